// The ENTITIES section (model space), and how each object of a drawing or
// block is written: LINE, ARC/CIRCLE, TEXT, MTEXT in pieces, ATTDEF,
// INSERT with its attributes, a dimension as its parts.
#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawDim.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawMText.h"
#include "platform/kresta/DxfTextAlign.h"
#include "platform/kresta/DxfTextEncoder.h"
#include "platform/kresta/DxfWriteContext.h"
#include "platform/kresta/Kresta.h"

namespace {

// The colour of an entity: 0 ByBlock, 1 to 255, anything else ByLayer (256).
int EntityColor(long nColor) { return nColor >= 0 && nColor <= 255 ? static_cast<int>(nColor) : 256; }

// The row part of the alignment alone. Callers write it themselves because its group differs: 73
// in a TEXT, 74 in an ATTDEF or ATTRIB. Code 4, the middle of the sheet of nine, gives 2.
int VerticalOf(const CDrawText& t)
{
    int h = 0, v = 0;
    DxfJustify(t.m_nAlign, h, v);
    return v;
}

// Keeps only references to the context and its plan, so a writer made for a single object costs
// next to nothing and carries nothing over to the next.
class EntityWriter {
public:
    explicit EntityWriter(CDxfWriteContext& cx) : m_cx(cx), m_plan(cx.Plan()) {}

    void Entity(const CDrawObject& obj, const std::string& owner)
    {
        // Taken before the kind is known, so a dimension or an unhandled kind uses up a handle
        // that no entity carries. The header's $HANDSEED comes from the plan's count, so a change
        // in how many handles are taken here has to agree with that count.
        const std::string h = m_cx.NewHandle();
        switch (obj.GetEttKind()) {
        case ETT_LINE: {
            const auto& l = static_cast<const CDrawLine&>(obj);
            Common("LINE", obj, owner, h);
            m_cx.Tag(100, "AcDbLine");
            m_cx.Point(10, l.m_ptStart);
            m_cx.Point(11, l.m_ptEnd);
            break;
        }
        case ETT_ARC: {
            const auto& a = static_cast<const CDrawArc&>(obj);
            Common(a.m_bFullCircle ? "CIRCLE" : "ARC", obj, owner, h);
            m_cx.Tag(100, "AcDbCircle");
            m_cx.Point(10, a.m_ptCenter);
            // The comparison also fails for a NaN, so a negative or NaN radius is written as 0.
            m_cx.Dbl(40, a.m_dRadius > 0.0 ? a.m_dRadius : 0.0);
            // In DXF an arc is the circle's groups followed by an AcDbArc part with the two
            // angles; a full circle ends after the first part.
            if (!a.m_bFullCircle) {
                m_cx.Tag(100, "AcDbArc");
                m_cx.Dbl(50, a.m_dStartAngle);
                m_cx.Dbl(51, a.m_dEndAngle);
            }
            break;
        }
        case ETT_TEXT: {
            const auto& t = static_cast<const CDrawText&>(obj);
            Common("TEXT", obj, owner, h);
            TextBody(t, t.m_ptInsert, false);
            // TextBody has already written this marker once. DXF wants it a second time in a TEXT,
            // with the vertical alignment after it.
            m_cx.Tag(100, "AcDbText");
            if (VerticalOf(t) != 0)
                m_cx.Int(73, VerticalOf(t));
            break;
        }
        case ETT_MTEXT:
            MText(static_cast<const CDrawMText&>(obj), owner, h);
            break;
        case ETT_ATTDEF: {
            const auto& t = static_cast<const CDrawAttDef&>(obj);
            Common("ATTDEF", obj, owner, h);
            // An ATTDEF has a second point of its own for the alignment, and true makes TextBody
            // write it even for bottom left text.
            TextBody(t, t.m_ptSecond, true);
            m_cx.Tag(100, "AcDbAttributeDefinition");
            m_cx.Tag(3, m_cx.Enc().Text(t.m_sPrompt));
            m_cx.Tag(2, AttTag(t.m_sTag));
            m_cx.Int(70, 0);
            if (VerticalOf(t) != 0)
                m_cx.Int(74, VerticalOf(t));
            break;
        }
        case ETT_INSERT:
            Insert(static_cast<const CDrawInsert&>(obj), owner, h);
            break;
        case ETT_DIMENSION:
            // The parts go through Entity again, each with a handle of its own but with the owner
            // of the dimension, so they stand in the file as independent entities.
            for (const auto& p : static_cast<const CDrawDim&>(obj).Explode())
                Entity(*p, owner);
            break;
        default:
            break;
        }
    }

private:
    // The groups every entity starts with; the caller's subclass marker has to follow at once. The
    // handle comes from the caller because an insert needs its own again, as owner of its
    // attributes.
    void Common(const char* pszType, const CDrawObject& obj, const std::string& owner, const std::string& h)
    {
        m_cx.Tag(0, pszType);
        m_cx.Handle(h, owner);
        m_cx.Tag(100, "AcDbEntity");
        // Map returns the same DXF name for the same drawing name each time, which is what ties
        // the entity to its row in the LAYER table.
        m_cx.Tag(8, m_plan.layers.Map(obj.m_sLayer).first);
        // Line type and colour are left out when they are ByLayer, which is what a DXF reader
        // assumes without them. Colour 0 is written, since ByBlock is not the default.
        if (!obj.m_sLType.IsEmpty())
            m_cx.Tag(6, m_plan.LTypeName(obj.m_sLType));
        if (EntityColor(obj.m_nColor) != 256)
            m_cx.Int(62, EntityColor(obj.m_nColor));
    }

    // The AcDbText part shared by TEXT, ATTDEF and ATTRIB. It leaves out the vertical alignment,
    // which the caller adds after its own second marker.
    void TextBody(const CDrawText& t, const KRPOINT& ptAlign, bool bAlwaysAlignPoint)
    {
        int h = 0, v = 0;
        DxfJustify(t.m_nAlign, h, v);
        m_cx.Tag(100, "AcDbText");
        m_cx.Point(10, t.m_ptInsert);
        // AddText in DxfExtents.cpp falls back to the same 2.5, so the estimated box fits the text
        // written here; change both together.
        m_cx.Dbl(40, t.m_dHeight > 0.0 ? t.m_dHeight : 2.5);
        m_cx.Tag(1, m_cx.Enc().Text(t.m_sText));
        if (t.m_dAngle != 0.0)
            m_cx.Dbl(50, t.m_dAngle);
        if (t.m_dWidthFactor > 0.0 && t.m_dWidthFactor != 1.0)
            m_cx.Dbl(41, t.m_dWidthFactor);
        m_cx.Tag(7, m_plan.styles.Map(t.m_sStyle).first);
        if (h != 0)
            m_cx.Int(72, h);
        // Once a text is not left and baseline aligned, DXF places it by point 11 instead of point
        // 10. Code 8 (bottom right) gives h 2, v 0 and so needs the point; code 6 (bottom left)
        // gives 0 and 0 and does without it in a TEXT.
        if (h != 0 || v != 0 || bAlwaysAlignPoint)
            m_cx.Point(11, ptAlign);
    }

    void MText(const CDrawMText& t, const std::string& owner, const std::string& h)
    {
        Common("MTEXT", t, owner, h);
        m_cx.Tag(100, "AcDbMText");
        m_cx.Point(10, t.m_ptInsert);
        m_cx.Dbl(40, t.m_dHeight > 0.0 ? t.m_dHeight : 2.5);
        m_cx.Dbl(41, t.m_dWidth > 0.0 ? t.m_dWidth : 0.0);
        // DXF counts the nine attachment points from 1, row by row from the top left, so code 4
        // becomes 5 (middle centre). A code out of range becomes bottom left, 7.
        m_cx.Int(71, (t.m_nAlign >= 0 && t.m_nAlign < kAlignCount ? t.m_nAlign : kAlignBottomLeft) + 1);
        m_cx.Int(72, 1);
        // Values are at most 250 characters: the text goes in pieces,
        // never cutting an escape or a two-byte code page 949 character
        // (a reader decodes every piece on its own).
        const std::string s = m_cx.Enc().Text(t.m_sText, DxfTextKind::MText);
        // The current piece starts at i, and j is the start of the next unit to place. The bytes
        // from i up to j are whole units and at most 250 of them.
        size_t i = 0;
        for (size_t j = 0; j < s.size();) {
            // The size of the unit at j: a two-byte character, a plain character, a \U+XXXX escape
            // (7) or another escape such as \P (2). A backslash typed in the text arrives doubled
            // and is taken as a pair, so a typed \U+ is not mistaken for an escape.
            const size_t n = static_cast<unsigned char>(s[j]) >= 0x80 ? 2
                           : s[j] != '\\'                            ? 1
                           : s.compare(j, 3, "\\U+") == 0            ? 7
                                                                      : 2;
            // With 248 plain characters followed by a \U+ escape, 248 + 7 exceeds 250: the 248 go
            // out as group 3 and the escape opens the next piece. No unit is longer than 7, so a
            // piece written here is never empty.
            if (j + n - i > 250) {
                m_cx.Tag(3, s.substr(i, j - i));
                i = j;
            }
            j += n;
        }
        // The rest, at most 250 bytes, closes the text as group 1, which DXF expects after the
        // group 3 pieces. An empty text still gets this one empty value.
        m_cx.Tag(1, s.substr(i));
        m_cx.Tag(7, m_plan.styles.Map(t.m_sStyle).first);
        if (t.m_dAngle != 0.0)
            m_cx.Dbl(50, t.m_dAngle);
    }

    void Insert(const CDrawInsert& ins, const std::string& owner, const std::string& h)
    {
        // Group 66 promises the reader a run of attributes ended by SEQEND, so the same flag
        // governs both. If Attrib skips all the attached objects, the SEQEND still follows.
        const bool bAttribs = !ins.GetAttachedList().empty();
        Common("INSERT", ins, owner, h);
        m_cx.Tag(100, "AcDbBlockReference");
        if (bAttribs)
            m_cx.Int(66, 1);
        m_cx.Tag(2, m_plan.blocks.Map(ins.m_sBlockName).first);
        m_cx.Point(10, ins.m_ptInsert);
        // Only a scale of exactly 0 is replaced; a negative one is kept, and applies to all three
        // axes.
        const double k = ins.m_dScale != 0.0 ? ins.m_dScale : 1.0;
        m_cx.Dbl(41, k);
        m_cx.Dbl(42, k);
        m_cx.Dbl(43, k);
        if (ins.m_dAngle != 0.0)
            m_cx.Dbl(50, ins.m_dAngle);
        if (bAttribs) {
            for (const CDrawObject* p : ins.GetAttachedList())
                Attrib(*p, h);
            // The insert owns the closing SEQEND as it owns the attributes, and lends it its
            // layer, line type and colour.
            Common("SEQEND", ins, h, m_cx.NewHandle());
        }
    }

    // Attribute tags may not contain spaces, so "PART NO" becomes "PART_NO". Equal tags within one
    // insert stay equal.
    std::string AttTag(const CString& sTag)
    {
        std::string s = m_cx.Enc().Name(sTag);
        for (char& c : s)
            if (c == ' ')
                c = '_';
        return s.empty() ? std::string("TAG") : s;
    }

    // An attached object of an insert is an attribute: its text, or the
    // default text of an attribute definition.
    void Attrib(const CDrawObject& obj, const std::string& insert)
    {
        const int k = obj.GetEttKind();
        // The check has to come before the cast below, which is valid only for these text kinds,
        // and before NewHandle, so a skipped object uses no handle.
        if (k != ETT_TEXT && k != ETT_ATTDEF && k != ETT_MTEXT)
            return;
        const auto& t = static_cast<const CDrawText&>(obj);
        Common("ATTRIB", obj, insert, m_cx.NewHandle());
        const KRPOINT ptAlign = k == ETT_ATTDEF ? static_cast<const CDrawAttDef&>(obj).m_ptSecond : t.m_ptInsert;
        TextBody(t, ptAlign, true);
        m_cx.Tag(100, "AcDbAttribute");
        // Only an attribute definition carries a tag; the other kinds pass an empty one and end up
        // as "TAG".
        m_cx.Tag(2, AttTag(k == ETT_ATTDEF ? static_cast<const CDrawAttDef&>(obj).m_sTag : CString()));
        m_cx.Int(70, 0);
        if (VerticalOf(t) != 0)
            m_cx.Int(74, VerticalOf(t));
    }

    CDxfWriteContext& m_cx;
    DxfWritePlan& m_plan;
};

} // namespace

void WriteDxfEntity(CDxfWriteContext& cx, const CDrawObject& obj, const std::string& owner)
{
    EntityWriter(cx).Entity(obj, owner);
}

// Needs WriteDxfTables to have run on the same context, since that is where hModelRecord gets its
// value.
void WriteDxfEntities(CDxfWriteContext& cx)
{
    cx.BeginSection("ENTITIES");
    for (const auto& [id, pObj] : cx.Plan().dom.GetObjectMap())
        WriteDxfEntity(cx, *pObj, cx.hModelRecord);
    cx.Tag(0, "ENDSEC");
}
