/*
 * Turns an object's line type and lineweight into screen pixels for the view's pen.
 * LineTypePatternOf and LineWeightOf look up the values, falling back to the object's layer;
 * ScreenDashes and LineWeightPixels convert them. An unknown line type yields an empty pattern,
 * which ScreenDashes passes on as a solid line.
 */
#include "platform/kresta_view/KrestaViewPen.h"

#include "platform/kresta/DrawObject.h"
#include "platform/kresta/KrestaBase.h"
#include "platform/kresta/LineTypeCatalog.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <strings.h>

namespace {

struct Piece {
    double dLength;
    bool bDash;
};

} // namespace

KRSCREENDASHES ScreenDashes(std::span<const double> pattern, double dPixelsPerUnit, double dDotPixels)
{
    KRSCREENDASHES out;
    if (pattern.empty() || !(dPixelsPerUnit > 0.0) || !std::isfinite(dPixelsPerUnit))
        return out;
    std::vector<Piece> pieces;
    for (double d : pattern) {
        if (!std::isfinite(d))
            return out;
        const Piece p{d == 0.0 ? dDotPixels : std::fabs(d) * dPixelsPerUnit, d >= 0.0};
        // Neighbours of the same kind are joined, so dashes and gaps alternate here: 10, 0, -5
        // becomes one dash and one gap.
        if (!pieces.empty() && pieces.back().bDash == p.bDash)
            pieces.back().dLength += p.dLength;
        else
            pieces.push_back(p);
    }
    const double dTotal = std::accumulate(pieces.begin(), pieces.end(), 0.0,
                                          [](double s, const Piece& p) { return s + p.dLength; });
    const auto firstDash = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.bDash; });
    if (dTotal < 3.0 || firstDash == pieces.end() || pieces.size() < 2)
        return out; // too fine to see, or all gap or all dash: solid
    // Start the pattern at its first dash; the line starts where the
    // original pattern starts, that far into the rotated one.
    double dOffset = std::accumulate(firstDash, pieces.end(), 0.0, [](double s, const Piece& p) { return s + p.dLength; });
    // A 10 pixel gap followed by a 20 pixel dash becomes 20, 10 with offset 20, so the line still
    // starts in the gap.
    std::rotate(pieces.begin(), firstDash, pieces.end());
    // A pattern that ends with a dash runs it on into the first one.
    if (pieces.back().bDash) {
        // Dash 4, gap 2, dash 6 becomes 10, 2. The offset is 12 + 6 = 18, which wraps to 6,
        // leaving the original 4 pixels before the gap.
        pieces.front().dLength += pieces.back().dLength;
        dOffset += pieces.back().dLength;
        pieces.pop_back();
    }
    for (const Piece& p : pieces)
        out.pattern.push_back(p.dLength);
    out.dOffset = std::fmod(dOffset, dTotal);
    return out;
}

double LineWeightPixels(long nLineWeightIndex)
{
    int nHundredths = LineWeightToHundredths(nLineWeightIndex);
    if (nHundredths < 0)
        nHundredths = 25; // "Default"
    // 100 hundredths of a millimetre give about 3.78 pixels; the default 25 gives 0.94 and is
    // raised to 1.
    return std::max(1.0, nHundredths / 100.0 / 25.4 * 96.0);
}

std::span<const double> LineTypePatternOf(const CKrestaBase& drawing, const CDrawObject& obj)
{
    CString sName = obj.m_sLType;
    if (sName.IsEmpty() || strcasecmp(sName.GetString(), "BYLAYER") == 0 || strcasecmp(sName.GetString(), "BYBLOCK") == 0) {
        const KRLAYER* pLayer = drawing.FindLayer(obj.m_sLayer);
        sName = pLayer ? pLayer->sLType : CString();
    }
    const KRLINETYPE* pType = sName.IsEmpty() ? nullptr : FindLineType(sName);
    return pType ? pType->pattern : std::span<const double>();
}

long LineWeightOf(const CKrestaBase& drawing, const CDrawObject& obj)
{
    const KRLAYER* pLayer = drawing.FindLayer(obj.m_sLayer);
    return pLayer ? pLayer->nLineWeight : 0;
}
