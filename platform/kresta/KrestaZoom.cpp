// The drawing's view rectangle: what a view of the drawing shows.
#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/DrawingWalk.h"
#include "platform/kresta/Kresta.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Collects the extremes of the drawing's points through the same walk the canvas paints with, so
// the contents of inserts count where they are drawn. The box starts inverted, from plus to minus
// infinity; if no finite point is taken it stays so, and the default rectangle is used.
void CKresta::ZoomAll()
{
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    auto take = [&](KRPOINT pt) {
        if (!std::isfinite(pt.x) || !std::isfinite(pt.y))
            return;
        x0 = std::min(x0, pt.x), y0 = std::min(y0, pt.y), x1 = std::max(x1, pt.x), y1 = std::max(y1, pt.y);
    };
    WalkDrawing(*this, [&](const CDrawObject& obj, const KRTRANSFORM& xf, long) {
        switch (obj.GetEttKind()) {
        case ETT_LINE: {
            const auto& l = static_cast<const CDrawLine&>(obj);
            take(xf.Apply(l.m_ptStart));
            take(xf.Apply(l.m_ptEnd));
            break;
        }
        case ETT_ARC: {
            // The circle's box: enough for a view to hold the arc.
            const auto& a = static_cast<const CDrawArc&>(obj);
            // All four corners are needed because the transform may rotate the box, and two
            // opposite corners would then no longer bound it.
            take(xf.Apply({a.m_ptCenter.x - a.m_dRadius, a.m_ptCenter.y - a.m_dRadius}));
            take(xf.Apply({a.m_ptCenter.x + a.m_dRadius, a.m_ptCenter.y + a.m_dRadius}));
            take(xf.Apply({a.m_ptCenter.x - a.m_dRadius, a.m_ptCenter.y + a.m_dRadius}));
            take(xf.Apply({a.m_ptCenter.x + a.m_dRadius, a.m_ptCenter.y - a.m_dRadius}));
            break;
        }
        case ETT_TEXT:
        case ETT_MTEXT:
        case ETT_ATTDEF: {
            KRPOINT box[4];
            EstimateTextBox(static_cast<const CDrawText&>(obj), box);
            for (const KRPOINT& pt : box)
                take(xf.Apply(pt));
            break;
        }
        default:
            break;
        }
    });
    if (!(x0 <= x1)) {
        m_view = KRVIEWRECT();
    } else {
        // A point or a flat drawing still gets an area to show.
        const double dPad = std::max({x1 - x0, y1 - y0, 1.0}) * 1e-3;
        m_view = {x0 - dPad, y0 - dPad, x1 + dPad, y1 + dPad};
    }
    InvalidateWnd();
}

void CKresta::Zoom(double dFactor)
{
    if (!std::isfinite(dFactor) || dFactor <= -1e6 || dFactor >= 1e6)
        return;
    // A factor of 1 doubles the magnification and -1 halves it, so the two undo each other, and 0
    // changes nothing. A view from 0 to 100 becomes 25 to 75 for 1, or -50 to 150 for -1; the
    // centre and the proportions stay.
    const double dMagnify = dFactor >= 0.0 ? 1.0 + dFactor : 1.0 / (1.0 - dFactor);
    const double cx = (m_view.xMin + m_view.xMax) / 2.0, cy = (m_view.yMin + m_view.yMax) / 2.0;
    const double hw = (m_view.xMax - m_view.xMin) / 2.0 / dMagnify, hh = (m_view.yMax - m_view.yMin) / 2.0 / dMagnify;
    m_view = {cx - hw, cy - hh, cx + hw, cy + hh};
    InvalidateWnd();
}
