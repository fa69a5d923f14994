/*
 * Flattens a drawing into the simple objects it shows and estimates the room a text takes.
 * WalkDrawing starts a recursion that goes through the object map in order, descends into the
 * blocks of inserts with a combined transform, and calls the visitor for the rest. Objects are
 * passed in their own coordinates along with the transform, which the visitor has to apply itself.
 */
#include "platform/kresta/DrawingWalk.h"

#include "platform/afx/Utf8.h"
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawDim.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawMText.h"
#include "platform/kresta/KrestaBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KRPOINT KRTRANSFORM::Apply(KRPOINT pt) const
{
    const double a = dAngle * std::numbers::pi / 180.0;
    const double px = pt.x * dScale, py = pt.y * dScale;
    return {x + px * std::cos(a) - py * std::sin(a), y + px * std::sin(a) + py * std::cos(a)};
}

KRTRANSFORM KRTRANSFORM::Then(const KRTRANSFORM& inner) const
{
    // The inner origin goes through the outer transform, while scales multiply and angles add. An
    // outer move to (10, 0) with scale 2 and 90 degrees puts an inner origin of (3, 0) at (10, 6).
    const KRPOINT o = Apply({inner.x, inner.y});
    return {o.x, o.y, dScale * inner.dScale, dAngle + inner.dAngle};
}

namespace {

constexpr int kMaxDepth = 16;

void Walk(const CKrestaBase& drawing, const KRTRANSFORM& xf, long nInsertColor, int nDepth, const KRVISITOR& visit)
{
    for (const auto& [nId, pObj] : drawing.GetObjectMap()) {
        switch (pObj->GetEttKind()) {
        case ETT_INSERT: {
            const auto& ins = static_cast<const CDrawInsert&>(*pObj);
            // Blocks are looked up in the top parent, so an insert inside a block finds them too.
            const CKrestaBase* pBlock = drawing.GetTopParent()->GetBlockArray().Lookup(ins.m_sBlockName);
            if (pBlock && nDepth < kMaxDepth)
                Walk(*pBlock, xf.Then({ins.m_ptInsert.x, ins.m_ptInsert.y, ins.m_dScale, ins.m_dAngle}), ins.m_nColor,
                     nDepth + 1, visit);
            // Attribute points are in the coordinates of the drawing that holds the insert, so
            // they take xf, not the block's transform.
            for (const CDrawObject* pAtt : ins.GetAttachedList())
                visit(*pAtt, xf, nInsertColor);
            break;
        }
        case ETT_DIMENSION:
            // The parts live only for this loop, so a visitor must not keep references to them.
            for (const auto& pPart : static_cast<const CDrawDim&>(*pObj).Explode())
                visit(*pPart, xf, nInsertColor);
            break;
        case ETT_ATTDEF:
            // A definition shows its tag, as CAD programs show it in the block.
            {
                CDrawText tag(static_cast<const CDrawText&>(*pObj));
                tag.m_sText = static_cast<const CDrawAttDef&>(*pObj).m_sTag;
                visit(tag, xf, nInsertColor);
            }
            break;
        default:
            visit(*pObj, xf, nInsertColor);
        }
    }
}

// Code points of UTF-8 text, each as narrow (false) or wide (true).
template <class Fn> void ForEachChar(const CString& s, Fn fn)
{
    const std::string& t = s.str();
    for (size_t i = 0; i < t.size();) {
        const Utf8::Char c = Utf8::Decode(t, i);
        fn(c.cp >= 0x1100);
        i += c.nSize;
    }
}

} // namespace

void WalkDrawing(const CKrestaBase& drawing, const KRVISITOR& visit) { Walk(drawing, {}, -1, 0, visit); }

void EstimateTextBox(const CDrawText& text, KRPOINT corners[4])
{
    const double h = text.m_dHeight;
    double dLongest = 0.0;
    double dLine = 0.0;
    int nLines = 1;
    const CString& s = text.m_sText;
    CString sLine;
    // Runs one step past the end so that the last line is measured too; an empty text counts as
    // one line of zero width.
    for (int i = 0; i <= s.GetLength(); ++i) {
        if (i == s.GetLength() || s[i] == '\n') {
            ForEachChar(sLine, [&](bool bWide) { dLine += bWide ? 1.4 : 0.85; });
            dLongest = std::max(dLongest, dLine);
            dLine = 0.0;
            sLine.Empty();
            if (i < s.GetLength())
                ++nLines;
        } else {
            sLine += s[i];
        }
    }
    const double w = dLongest * h * text.m_dWidthFactor;
    // Lines after the first add 1.67 heights each, so three lines take 4.34 heights.
    const double th = h * (nLines + (nLines - 1) * 0.67);
    const long nAlign = text.m_nAlign >= 0 && text.m_nAlign < kAlignCount ? text.m_nAlign : kAlignBottomLeft;
    // Code 7 gives row 2 and column 1: the box is centred on the insertion point and stands above
    // it.
    const int nRow = static_cast<int>(nAlign / 3), nCol = static_cast<int>(nAlign % 3);
    const double x0 = -w * nCol / 2.0;
    // Multi-line text hangs down from its first line; rows top, middle, bottom.
    const double y0 = nRow == 0 ? -th : nRow == 1 ? -th / 2.0 : 0.0;
    const KRTRANSFORM xf{text.m_ptInsert.x, text.m_ptInsert.y, 1.0, text.m_dAngle};
    corners[0] = xf.Apply({x0, y0});
    corners[1] = xf.Apply({x0 + w, y0});
    corners[2] = xf.Apply({x0 + w, y0 + th});
    corners[3] = xf.Apply({x0, y0 + th});
}
