/*
 * Grows a box by one object at a time. Each kind is reduced to points, with a radius where it has
 * one, and these all pass through the point overload of Add, the one place that changes the
 * corners.
 */
#include "platform/kresta/DxfExtents.h"

#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/DxfTextAlign.h"

#include <algorithm>
#include <cmath>

void DxfExtents::Add(KRPOINT p, double r)
{
    // A NaN or infinite coordinate is dropped whole, so one broken object can't spoil the box.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r))
        return;
    x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
    x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
}

namespace {

void AddText(DxfExtents& ext, const CDrawText& t)
{
    const double dHeight = t.m_dHeight > 0.0 ? t.m_dHeight : 2.5;
    double dEms = 0.0;
    for (size_t i = 0; i < t.m_sText.str().size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t.m_sText.str()[i]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte of a UTF-8 sequence
        // Lead bytes from 0xE0 start sequences of three or more bytes, such as Hangul. "A가" counts
        // 0.7 + 1.0 = 1.7 ems, 17 units wide at height 10.
        dEms += c >= 0xE0 ? 1.0 : 0.7;
    }
    const double dWidth = dEms * dHeight * (t.m_dWidthFactor > 0.0 ? t.m_dWidthFactor : 1.0);
    if (t.m_dAngle != 0.0) {
        // A circle of this radius about the insertion point holds the text at whatever angle it is
        // turned.
        ext.Add(t.m_ptInsert, dWidth + dHeight);
        return;
    }
    int h = 0, v = 0;
    DxfJustify(t.m_nAlign, h, v);
    // A centred text (h 1) starts half its width to the left, a right aligned one (h 2) its full
    // width.
    const double x0 = t.m_ptInsert.x - dWidth * h / 2.0;
    const double y0 = v == 3 ? t.m_ptInsert.y - dHeight : v == 2 ? t.m_ptInsert.y - dHeight / 2.0 : t.m_ptInsert.y;
    ext.Add({x0, y0 - dHeight * 0.3});
    ext.Add({x0 + dWidth, y0 + dHeight});
}

} // namespace

void DxfExtents::Add(const CDrawObject& obj)
{
    switch (obj.GetEttKind()) {
    case ETT_LINE:
        Add(static_cast<const CDrawLine&>(obj).m_ptStart);
        Add(static_cast<const CDrawLine&>(obj).m_ptEnd);
        break;
    case ETT_ARC:
        Add(static_cast<const CDrawArc&>(obj).m_ptCenter, static_cast<const CDrawArc&>(obj).m_dRadius);
        break;
    case ETT_TEXT:
    case ETT_MTEXT:
    case ETT_ATTDEF:
        AddText(*this, static_cast<const CDrawText&>(obj));
        break;
    case ETT_INSERT:
        Add(static_cast<const CDrawInsert&>(obj).m_ptInsert);
        break;
    default:
        break;
    }
}
