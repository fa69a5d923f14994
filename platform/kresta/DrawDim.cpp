/*
 * Turns a dimension between two points into separate line, circle and text objects. Explode works
 * in a frame of its own: u runs from the first point to the second, n points to the left of it,
 * and the parts are placed by stepping along these. They are new objects handed to the caller in
 * the order extension lines, dimension line, heads, text.
 */
#include "platform/kresta/DrawDim.h"

#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawText.h"

#include <cmath>
#include <numbers>

namespace {

KRPOINT Along(KRPOINT p, KRPOINT dir, double d) { return {p.x + dir.x * d, p.y + dir.y * d}; }

} // namespace

double CDrawDim::GetMeasurement() const { return std::hypot(m_pt2.x - m_pt1.x, m_pt2.y - m_pt1.y); }

std::vector<std::unique_ptr<CDrawObject>> CDrawDim::Explode() const
{
    std::vector<std::unique_ptr<CDrawObject>> out;
    const double dLen = GetMeasurement();
    // Coincident points have no direction, so the x axis stands in and nothing is divided by zero.
    const KRPOINT u = dLen > 0.0 ? KRPOINT{(m_pt2.x - m_pt1.x) / dLen, (m_pt2.y - m_pt1.y) / dLen} : KRPOINT{1.0, 0.0};
    const KRPOINT n{-u.y, u.x};
    const double k = m_dScale;
    const double dLine = (m_dVLen + m_nLevel * m_dLevelDis) * k;

    auto line = [&](KRPOINT a, KRPOINT b) {
        auto p = std::make_unique<CDrawLine>();
        p->m_sLayer = m_sLayer;
        p->m_nColor = m_nColor;
        p->m_ptStart = a;
        p->m_ptEnd = b;
        out.push_back(std::move(p));
    };
    auto circle = [&](KRPOINT c, double r) {
        // CDrawArc starts as a full circle, so centre and radius are enough.
        auto p = std::make_unique<CDrawArc>();
        p->m_sLayer = m_sLayer;
        p->m_nColor = m_nColor;
        p->m_ptCenter = c;
        p->m_dRadius = r;
        out.push_back(std::move(p));
    };

    for (const KRPOINT& pt : {m_pt1, m_pt2})
        line(Along(pt, n, m_dExo * k), Along(pt, n, dLine + m_dExe * k));
    const KRPOINT a = Along(m_pt1, n, dLine);
    const KRPOINT b = Along(m_pt2, n, dLine);
    line(a, b);

    const double e = m_dArrowHeadSize * k;
    if (e > 0.0) {
        for (int end = 0; end < 2; ++end) {
            const KRPOINT tip = end == 0 ? a : b;
            const double s = end == 0 ? 1.0 : -1.0; // heads point outwards
            switch (m_nDimDotValue) {
            case 0: circle(tip, e / 4.0); break;
            case 2: circle(tip, e / 2.0); break;
            case 3: {
                // The slash runs at 45 degrees between u and n, half of e to each side of the tip.
                const KRPOINT d{(u.x + n.x) / std::numbers::sqrt2, (u.y + n.y) / std::numbers::sqrt2};
                line(Along(tip, d, -e / 2.0), Along(tip, d, e / 2.0));
                break;
            }
            default: { // arrow: two strokes at 15 degrees to the line
                const double c = std::cos(std::numbers::pi / 12.0), sn = std::sin(std::numbers::pi / 12.0);
                // Points from this tip towards the other one, so both strokes lie on the inner
                // side.
                const KRPOINT back{u.x * s, u.y * s};
                line(tip, {tip.x + (back.x * c - back.y * sn) * e, tip.y + (back.y * c + back.x * sn) * e});
                line(tip, {tip.x + (back.x * c + back.y * sn) * e, tip.y + (back.y * c - back.x * sn) * e});
                break;
            }
            }
        }
    }

    auto text = std::make_unique<CDrawText>();
    text->m_sLayer = m_sLayer;
    text->m_nColor = m_nTextColor;
    // %g keeps six significant digits, so 1234.5678 shows as 1234.57.
    if (m_sText.IsEmpty())
        text->m_sText.Format("%g", dLen);
    else
        text->m_sText = m_sText;
    text->m_ptInsert = Along({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}, n, m_dTvp * k);
    text->m_dHeight = m_dTextHeight;
    text->m_dWidthFactor = m_dWidthFactor;
    text->m_dAngle = std::atan2(u.y, u.x) * 180.0 / std::numbers::pi;
    text->m_nAlign = 7; // bottom centre, above the line
    text->m_sStyle = m_sStyle;
    out.push_back(std::move(text));
    return out;
}
