/*
 * Turns a drawing's entities into text records in page millimetres: S strokes, F fills, T texts
 * and C clip rectangles. PlotModelSpace, and PlotLayoutPage when a layout has no usable limits,
 * first runs a Renderer that measures the extents; Fit makes a page of them and a second Renderer
 * writes the records. Entity settles layer, visibility and extrusion, then calls the handler for
 * the type; blocks and viewports lead back to it with a child Ctx holding the matrix and inherited
 * properties. Marks are written after the entities, and Finish moves the records out last.
 */
#include "PlotRender.h"

#include "platform/kresta/CadColorIndex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// A coordinate or length beyond this is no drawing's: the entity is skipped.
constexpr double kAbsurd = 1e12;
// Nested inserts deeper than this are taken as a loop.
constexpr int kMaxDepth = 32;
// Copies of one array insert, and points of one page, at most.
constexpr double kMaxArray = 100000;
constexpr long long kMaxPagePoints = 10000000;
// Entities visited by one Renderer, nested ones included. An array of 100000 copies of a 100-line
// block would need ten million visits; it stops after two million, about 20000 copies in.
constexpr long long kMaxPageVisits = 2000000;
// Pattern lines of a hatch times its boundary's edges, at most.
constexpr double kMaxHatchWork = 5e7;
// The flattening tolerance on the page, millimetres.
constexpr double kTolMm = 0.02;

struct Pt {
    double x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f
struct Mat {
    // The defaults are the identity, so a fresh Ctx leaves drawing units unchanged, which is what
    // the measuring passes rely on.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Pt operator()(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The right operand is applied first: Translate(10, 0) * Scaling(2, 2) takes (1, 1) to (2, 2)
    // and then to (12, 2). The matrix chains below therefore read from right to left.
    Mat operator*(const Mat& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    // The root of the area factor, one number for lengths even when x and y scale differently:
    // Scaling(2, 8) gives 4. The absolute value keeps mirrored matrices, whose determinant is
    // negative, from a root of a negative number.
    double Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    static Mat Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Mat Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Mat Rotate(double r) { return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0}; }
};

// The object coordinate system of an extrusion direction, as CAD programs
// derive it (the arbitrary axis rule), projected on the plan.
Mat OcsMatrix(double nx, double ny, double nz, double dElevation = 0.0)
{
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Plain +Z is the common case and needs no change of axes. A direction of no length gets the
    // identity too, which keeps the division by len below from meeting zero.
    if (len < 1e-12 || (std::fabs(nx) < 1e-12 && std::fabs(ny) < 1e-12 && nz > 0))
        return Mat{};
    nx /= len, ny /= len, nz /= len;
    // Extrusion (0, 0, -1), as mirrored objects have, takes the first branch: the x axis becomes
    // (-1, 0, 0) and the y axis (0, 1, 0), so the point (10, 5) lands at (-10, 5).
    double ax, ay, az;
    if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) // Wy x N
        ax = nz, ay = 0, az = -nx;
    else // Wz x N
        ax = -ny, ay = nx, az = 0;
    // Cannot be zero: in the first branch nz is close to 1 or -1, and in the second nx or ny is at
    // least 1/64.
    const double la = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= la, ay /= la, az /= la;
    const double bx = ny * az - nz * ay, by = nz * ax - nx * az; // N x Ax
    // The z parts of both axes are dropped, which is the projection on the plan; a circle on a
    // tilted plane thus comes out as an ellipse.
    return {ax, ay, bx, by, nx * dElevation, ny * dElevation};
}

// When nRgb is set it decides the colour drawn, but nAci stays in use beside it, since the pen
// widths are looked up by index.
struct Color {
    int nAci = 7;
    int nRgb = -1; // true colour
};

// What an entity inherits from where it stands. Block copies the parent's and changes the copy,
// while Viewport starts from a fresh one, so nothing of paper space but the matrix reaches model
// space. The pointers are borrowed and must outlive the walk over the entities.
struct Ctx {
    Mat m;                            // entity coordinates to page millimetres
    double dLtDivisor = 1.0;          // a viewport's scale, taken out of dashes when $PSLTSCALE
    // Null outside blocks, and then layer 0 is looked up like any other layer.
    const PlotLayer* pBlockLayer = nullptr; // what layer 0 means inside a block
    Color byBlock;
    int nByBlockLw = -3;
    std::string sByBlockLt = "CONTINUOUS";
    const std::set<size_t>* pFrozen = nullptr; // layers frozen in the viewport
    const std::string* psViewport = nullptr;   // the viewport's handle, for its layer overrides
    std::vector<const PlotBlock*> stack;
};

// The properties of one entity after layer, block and viewport have been resolved; the functions
// that write records need no entity any more.
struct Style {
    int nRgb = 0;
    double dWidth = 0.25;
    std::vector<double> dashes; // page millimetres; empty: solid
};

std::string Hex(int nRgb)
{
    // Six digits and no terminator, hence the explicit length on return. The shift starts at 20 to
    // put the highest digit of red first.
    char buf[8];
    static const char* kDigits = "0123456789abcdef";
    for (int i = 0; i < 6; ++i)
        buf[i] = kDigits[(nRgb >> (20 - 4 * i)) & 0xF];
    return std::string(buf, 6);
}

// Holds references to the drawing and the settings, so both must outlive it. One instance serves
// one pass over one page: the record text, the extents, the marks and the work limits all build up
// in it and are not reset.
class Renderer {
public:
    Renderer(const PlotDrawing& d, const PlotSettings& s, PlotCounts& counts) : m_d(d), m_s(s), m_counts(&counts) {}

    bool m_bBox = false; // only measure the extents
    // Starts inside out, so the first point sets all four sides; a minimum still above the maximum
    // afterwards means that nothing was measured.
    double m_minX = 1e300, m_minY = 1e300, m_maxX = -1e300, m_maxY = -1e300;
    std::string m_out;

    void Entities(const std::vector<const PlotEntity*>& list, Ctx& ctx, bool bPaper)
    {
        for (const PlotEntity* e : list)
            Entity(*e, ctx, bPaper);
    }
    // Used for block contents and for model space. It passes false for bPaper, so a VIEWPORT found
    // there is ignored and one viewport cannot open another.
    void Entities(const std::vector<PlotEntity>& list, Ctx& ctx)
    {
        for (const PlotEntity& e : list)
            Entity(e, ctx, false);
    }

    void Clip(Pt a, Pt b)
    {
        // The corners may come in any order, as a turned or mirrored matrix swaps them; the tests
        // in Inside and ClipSegment need the smaller one in m_clip0.
        m_bClip = true;
        m_clip0 = {std::min(a.x, b.x), std::min(a.y, b.y)};
        m_clip1 = {std::max(a.x, b.x), std::max(a.y, b.y)};
        if (m_bBox)
            return;
        m_out += "C ";
        Num(std::min(a.x, b.x)), Num(std::min(a.y, b.y)), Num(std::max(a.x, b.x)), Num(std::max(a.y, b.y));
        // Num leaves a space after each number; the last one is overwritten by the line end.
        // EmitPiece does the same.
        m_out.back() = '\n';
    }
    void Unclip()
    {
        // There is one clip rectangle and no stack of them, which is enough because viewports do
        // not nest. A C record without numbers ends the clip.
        m_bClip = false;
        if (!m_bBox)
            m_out += "C\n";
    }

private:
    void Num(double d)
    {
        char buf[32];
        // Values that would round to zero are written as 0.0, or a tiny negative one would come
        // out as -0.000. std::to_chars ignores the locale, so the decimal separator stays a point.
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d) < 5e-4 ? 0.0 : d, std::chars_format::fixed, 3);
        m_out.append(buf, res.ptr);
        m_out += ' ';
    }

    // Matrix entries, whose scale may be anything: nine significant digits.
    void NumG(double d)
    {
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 9);
        m_out.append(buf, res.ptr);
        m_out += ' ';
    }

    bool Budget(size_t n)
    {
        // The sum keeps growing after a refusal, so once a page is over the limit later strokes
        // and fills are refused as well, each adding one to nTooMuch.
        m_nPoints += static_cast<long long>(n);
        if (m_nPoints > kMaxPagePoints) {
            ++m_counts->nTooMuch;
            return false;
        }
        return true;
    }

    // Points on the page lie within 10 km of it; while measuring extents, the
    // points are a drawing's own (site coordinates in millimetres reach 1e9).
    bool Sane(const std::vector<Pt>& pts) const
    {
        const double dLimit = m_bBox ? 1e13 : 1e7;
        for (const Pt& p : pts)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > dLimit || std::fabs(p.y) > dLimit)
                return false;
        return true;
    }

    void Extend(const std::vector<Pt>& pts)
    {
        for (const Pt& p : pts) {
            m_minX = std::min(m_minX, p.x), m_maxX = std::max(m_maxX, p.x);
            m_minY = std::min(m_minY, p.y), m_maxY = std::max(m_maxY, p.y);
        }
    }

    // A polyline on the page, dashed by the style.
    void Stroke(const std::vector<Pt>& pts, const Style& st, bool bClosed = false)
    {
        // An empty path is dropped silently, while one with a coordinate out of range is counted
        // as absurd. One bad point rejects the whole path, as leaving out just that point would
        // draw a false line.
        if (pts.empty() || !Sane(pts)) {
            if (!pts.empty())
                ++m_counts->nAbsurd;
            return;
        }
        // Measuring ends here, before closing and dashing, neither of which would widen the box.
        if (m_bBox) {
            Extend(pts);
            return;
        }
        std::vector<Pt> path = pts;
        // Two points have no area to close; returning to the first would just draw the same line
        // twice.
        if (bClosed && pts.size() > 2)
            path.push_back(pts.front());
        if (st.dashes.empty()) {
            Emit(path, st);
            return;
        }
        Dash(path, st, 0.0);
    }

    // Cuts the path into the pattern's dashes, the pattern starting dPhase
    // millimetres in.
    void Dash(const std::vector<Pt>& path, const Style& st, double dPhase)
    {
        // Gaps are stored as negative lengths, so the period adds absolute values: {6, -3} repeats
        // every 9 mm.
        double dPeriod = 0.0;
        for (double d : st.dashes)
            dPeriod += std::fabs(d);
        double dLength = 0.0;
        for (size_t i = 1; i < path.size(); ++i)
            dLength += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // A pattern finer than the pen, or one of too many dashes, plots as a line.
        if (dPeriod < 0.2 || dLength / dPeriod * static_cast<double>(st.dashes.size()) > 200000) {
            Emit(path, st);
            return;
        }
        size_t k = 0;
        double dLeft = std::fabs(st.dashes[0]);
        double p = std::fmod(dPhase, dPeriod);
        if (p < 0)
            p += dPeriod;
        // With {6, -3} and a phase of 7, the 6 mm dash is used up, 1 mm goes into the gap, and the
        // path starts with 2 mm of gap left. A phase below zero was first moved up by one period.
        while (p > 0) { // move into the pattern
            if (p < dLeft) {
                dLeft -= p;
                break;
            }
            p -= dLeft;
            k = (k + 1) % st.dashes.size();
            dLeft = std::fabs(st.dashes[k]);
        }
        std::vector<Pt> piece;
        bool bOn = st.dashes[k] >= 0;
        if (bOn)
            piece.push_back(path[0]);
        // k, dLeft and bOn carry over from one segment to the next, so the pattern runs round
        // corners instead of starting again at each vertex. A 10 mm line with {6, -3} gives
        // strokes from 0 to 6 and from 9 to 10.
        for (size_t i = 1; i < path.size(); ++i) {
            Pt a = path[i - 1];
            const Pt b = path[i];
            double seg = std::hypot(b.x - a.x, b.y - a.y);
            while (seg > 0) {
                // The rest of the segment fits into the current dash or gap. Its end point joins
                // the piece, which stays open for the next segment.
                if (dLeft >= seg) {
                    dLeft -= seg;
                    seg = 0;
                    a = b;
                    if (bOn)
                        piece.push_back(b);
                    break;
                }
                const double t = dLeft / seg;
                const Pt c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                seg -= dLeft;
                a = c;
                // A dash ends at c. For a dot, of length 0, c is also the point where the piece
                // began, so two equal points are written.
                if (bOn) {
                    piece.push_back(c);
                    Emit(piece, st);
                    piece.clear();
                }
                k = (k + 1) % st.dashes.size();
                dLeft = std::fabs(st.dashes[k]);
                bOn = st.dashes[k] >= 0;
                if (bOn)
                    piece.push_back(c);
            }
        }
        // The path may end in the middle of a dash; the part drawn so far is still pending.
        if (bOn && !piece.empty())
            Emit(piece, st);
    }

    // The part of segment a-b inside the viewport (Liang-Barsky); false when none is.
    bool ClipSegment(Pt& a, Pt& b) const
    {
        // t0 and t1 bound the visible part as fractions of a-b. With a viewport from (0, 0) to
        // (10, 10) and a segment from (-5, 5) to (5, 5), the left side raises t0 to 0.5, t1 stays
        // 1, and a moves to (0, 5).
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - m_clip0.x, m_clip1.x - a.x, a.y - m_clip0.y, m_clip1.y - a.y};
        for (int i = 0; i < 4; ++i) {
            // The segment runs parallel to this side, so it lies wholly within it or wholly beyond
            // it, and there is no crossing to divide for.
            if (p[i] == 0) {
                if (q[i] < 0)
                    return false;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1)
                return false;
        }
        const Pt a0 = a;
        // Both ends are computed from the old a; without the copy, b would be measured from the
        // point just moved.
        a = {a0.x + dx * t0, a0.y + dy * t0};
        b = {a0.x + dx * t1, a0.y + dy * t1};
        return true;
    }

    bool Inside(Pt p) const
    {
        return p.x >= m_clip0.x && p.x <= m_clip1.x && p.y >= m_clip0.y && p.y <= m_clip1.y;
    }

    // Strokes are cut to the viewport here, so every format clips alike (an
    // SVG keeps no clip).
    void Emit(const std::vector<Pt>& pts, const Style& st)
    {
        // Without a clip the path goes out whole. A single point has no segment for the loop
        // below, so one inside is passed on here and one outside is lost, as intended for a point
        // beyond the viewport.
        if (!m_bClip || (pts.size() == 1 && Inside(pts[0]))) {
            EmitPiece(pts, st);
            return;
        }
        std::vector<Pt> piece;
        // A path may leave the viewport and come back, so it can give several strokes; piece holds
        // the part that is currently inside.
        for (size_t i = 1; i < pts.size(); ++i) {
            Pt a = pts[i - 1], b = pts[i];
            if (!ClipSegment(a, b)) {
                if (!piece.empty())
                    EmitPiece(piece, st), piece.clear();
                continue;
            }
            if (piece.empty())
                piece.push_back(a);
            piece.push_back(b);
            // The segment ended outside, so its cut end is where this part stops. Left open, the
            // piece would be joined straight across to the place where the path comes in again.
            if (!Inside(pts[i]))
                EmitPiece(piece, st), piece.clear();
        }
        if (!piece.empty())
            EmitPiece(piece, st);
    }

    // A ring cut to the viewport (Sutherland-Hodgman, edge by edge).
    std::vector<Pt> ClipRing(std::vector<Pt> ring) const
    {
        // Each pass cuts the ring along one side and hands the result to the next. A ring wholly
        // beyond a side becomes empty, which ends the loop.
        for (int edge = 0; edge < 4 && !ring.empty(); ++edge) {
            auto in = [&](Pt p) {
                switch (edge) {
                case 0: return p.x >= m_clip0.x;
                case 1: return p.x <= m_clip1.x;
                case 2: return p.y >= m_clip0.y;
                default: return p.y <= m_clip1.y;
                }
            };
            auto cut = [&](Pt a, Pt b) {
                // Called for an edge with one end on each side of the boundary, so the two
                // coordinates differ and the divisor is not zero.
                const double t = edge == 0 ? (m_clip0.x - a.x) / (b.x - a.x)
                               : edge == 1 ? (m_clip1.x - a.x) / (b.x - a.x)
                               : edge == 2 ? (m_clip0.y - a.y) / (b.y - a.y)
                                           : (m_clip1.y - a.y) / (b.y - a.y);
                return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            };
            std::vector<Pt> out;
            for (size_t i = 0; i < ring.size(); ++i) {
                const Pt a = ring[i], b = ring[(i + 1) % ring.size()];
                // A point inside is kept, and a crossing is added wherever the edge changes sides;
                // the modulo covers the edge from the last point back to the first.
                if (in(a)) {
                    out.push_back(a);
                    if (!in(b))
                        out.push_back(cut(a, b));
                } else if (in(b)) {
                    out.push_back(cut(a, b));
                }
            }
            ring = std::move(out);
        }
        return ring;
    }

    void EmitPiece(const std::vector<Pt>& pts, const Style& st)
    {
        if (!Budget(pts.size()))
            return;
        m_out += "S ";
        m_out += Hex(st.nRgb);
        m_out += ' ';
        Num(st.dWidth);
        for (const Pt& p : pts)
            Num(p.x), Num(p.y);
        // A single point is written twice, as a line of no length, so the record still has a start
        // and an end.
        if (pts.size() == 1)
            Num(pts[0].x), Num(pts[0].y);
        m_out.back() = '\n';
    }

    // Rings filled with the even-odd rule.
    void Fill(const std::vector<std::vector<Pt>>& rings, int nRgb)
    {
        size_t n = 0;
        for (const auto& r : rings) {
            // One bad ring drops the whole fill: under the even-odd rule a missing hole would come
            // out filled, and a missing outline would fill its holes.
            if (!Sane(r)) {
                ++m_counts->nAbsurd;
                return;
            }
            n += r.size();
        }
        if (n == 0)
            return;
        if (m_bBox) {
            for (const auto& r : rings)
                Extend(r);
            return;
        }
        std::vector<std::vector<Pt>> clipped;
        if (m_bClip) {
            // Clipping can leave a ring empty; what has fewer than three points encloses nothing.
            // If no ring survives, no F record is written.
            for (const auto& r : rings)
                if (std::vector<Pt> c = ClipRing(r); c.size() >= 3)
                    clipped.push_back(std::move(c));
            if (clipped.empty())
                return;
        }
        // Counted with the rings as they were before clipping, so n may be more than the points
        // written.
        if (!Budget(n))
            return;
        m_out += "F ";
        m_out += Hex(nRgb);
        for (const auto& r : m_bClip ? clipped : rings) {
            m_out += " ";
            // Each ring is preceded by its number of points, which is what tells several rings in
            // one record apart.
            m_out += std::to_string(r.size());
            m_out += ' ';
            for (const Pt& p : r)
                Num(p.x), Num(p.y);
            m_out.pop_back();
        }
        m_out += '\n';
    }

    // --- what an entity plots with ---

    const PlotLayer* LayerOf(const PlotEntity& e, const Ctx& ctx) const
    {
        // Block passes on the layer already resolved for the insert, so an object on layer 0 in a
        // nested block takes the layer of the outermost insert if those between are on layer 0
        // too.
        if (ctx.pBlockLayer && e.sLayer == "0")
            return ctx.pBlockLayer;
        return m_d.Layer(e.sLayer);
    }

    bool Visible(const PlotLayer* pLayer, const Ctx& ctx, bool bOnToo = true) const
    {
        // An entity naming a layer that the table lacks is plotted, with colour 7 and the default
        // width.
        if (!pLayer)
            return true;
        if (pLayer->bFrozen || !pLayer->bPlot || PlotFold(pLayer->sName) == "DEFPOINTS")
            return false;
        // A negative colour number means that the layer is off. Inserts and dimensions pass false
        // for bOnToo, but frozen layers stop them with all they hold.
        if (bOnToo && pLayer->nColor < 0)
            return false;
        // pFrozen holds positions in m_d.layers, so the pointer is turned into its index; pLayer
        // must therefore point into that vector.
        if (ctx.pFrozen && ctx.pFrozen->count(static_cast<size_t>(pLayer - m_d.layers.data())))
            return false;
        return true;
    }

    // Null stands for no override: outside a viewport, without a layer, or when the layer has none
    // for this viewport.
    static const PlotLayerOverride* OverrideOf(const PlotLayer* pLayer, const Ctx& ctx)
    {
        if (!pLayer || !ctx.psViewport || pLayer->viewports.empty())
            return nullptr;
        const auto it = pLayer->viewports.find(*ctx.psViewport);
        return it == pLayer->viewports.end() ? nullptr : &it->second;
    }

    Color ColorOf(const PlotEntity& e, const PlotLayer* pLayer, const Ctx& ctx) const
    {
        Color c{e.nColor, e.nTrueColor};
        // Both 256 and 257 start from the layer, or from the viewport's override of it. They
        // differ in the entity's own true colour, which replaces the layer's with 257 and is
        // ignored with 256.
        if (e.nColor == 256 || (e.nColor == 257)) {
            c = pLayer ? Color{std::abs(pLayer->nColor), pLayer->nTrueColor} : Color{7, -1};
            if (const PlotLayerOverride* o = OverrideOf(pLayer, ctx); o && o->nColor >= 0)
                c = Color{o->nColor, o->nTrueColor};
            if (e.nTrueColor >= 0 && e.nColor != 256)
                c.nRgb = e.nTrueColor;
        } else if (e.nColor == 0) {
            c = ctx.byBlock;
        }
        // A layer that is off has its colour negated, hence the absolute value. What remains
        // outside 1 to 255 becomes 7, and StyleOf depends on this range when it indexes the pen
        // table.
        c.nAci = std::abs(c.nAci);
        if (c.nAci < 1 || c.nAci > 255)
            c.nAci = 7;
        return c;
    }

    int Rgb(const Color& c) const
    {
        if (m_s.bMonochrome)
            return 0;
        int n;
        if (c.nRgb >= 0) {
            n = c.nRgb;
        } else {
            const COLORREF ref = CadColorToRGB(c.nAci);
            // COLORREF keeps red in the lowest byte, records want it in the highest, so the two
            // are swapped: 0x0000FF becomes 0xFF0000, both pure red.
            n = static_cast<int>(((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF));
        }
        // White plots black on white paper, as colour 7 does.
        return n == 0xFFFFFF ? 0 : n;
    }

    int LineWeightOf(const PlotEntity& e, const PlotLayer* pLayer, const Ctx& ctx) const
    {
        int n = e.nLineWeight;
        if (n == -1) {
            n = pLayer ? pLayer->nLineWeight : -3;
            // An override counts from -3 upwards, so it can set the default weight as well as a
            // real one; -4 means that it has none.
            if (const PlotLayerOverride* o = OverrideOf(pLayer, ctx); o && o->nLineWeight >= -3)
                n = o->nLineWeight;
        }
        else if (n == -2)
            n = ctx.nByBlockLw;
        return n;
    }

    // Returns the name as the drawing spells it; StyleOf folds it for the table. An override's
    // name comes before the layer's, but an entity with its own line type ignores both.
    std::string LineTypeOf(const PlotEntity& e, const PlotLayer* pLayer, const Ctx& ctx) const
    {
        const std::string sFold = PlotFold(e.sLineType);
        if (sFold == "BYLAYER") {
            if (const PlotLayerOverride* o = OverrideOf(pLayer, ctx); o && !o->sLineType.empty())
                return o->sLineType;
            return pLayer ? pLayer->sLineType : "CONTINUOUS";
        }
        if (sFold == "BYBLOCK")
            return ctx.sByBlockLt;
        return e.sLineType;
    }

    Style StyleOf(const PlotEntity& e, const PlotLayer* pLayer, const Ctx& ctx, const Mat& m) const
    {
        Style st;
        const Color c = ColorOf(e, pLayer, ctx);
        st.nRgb = Rgb(c);
        const std::optional<double>& pen = m_s.pens.widths[static_cast<size_t>(c.nAci - 1)];
        const int nLw = LineWeightOf(e, pLayer, ctx);
        // The pen table comes first, then the line weight in hundredths of a millimetre, so 35
        // gives 0.35. Weights still negative here, such as -3 for the default, plot at 0.25.
        st.dWidth = pen ? *pen : nLw >= 0 ? nLw / 100.0 : 0.25;
        const auto it = m_d.lineTypes.find(PlotFold(LineTypeOf(e, pLayer, ctx)));
        if (it != m_d.lineTypes.end() && it->second.dashes.size() >= 2) {
            // Brings dashes from drawing units to page millimetres. In a 1:100 viewport with
            // $PSLTSCALE on, m scales by 0.01 and dLtDivisor is 0.01 too, so a dash of 6 plots 6
            // mm long whatever the viewport's scale.
            const double k = m_d.dLtScale * e.dLtScale * m.Scale() / ctx.dLtDivisor;
            for (double dash : it->second.dashes)
                st.dashes.push_back(dash * k);
        }
        return st;
    }

    // --- geometry ---

    // Points of an arc in its own plane, counter-clockwise from a0 to a1 (radians).
    static std::vector<Pt> Arc(Pt c, double r, double a0, double a1, const Mat& m, bool bFull = false)
    {
        // An arc across the zero angle has its end below its start: from 350 to 10 degrees the
        // difference is -340, and one full turn more gives the true 20.
        double sweep = bFull ? 2 * kPi : a1 - a0;
        if (!bFull) {
            while (sweep <= 0)
                sweep += 2 * kPi;
            while (sweep > 2 * kPi)
                sweep -= 2 * kPi;
        }
        const double rPage = std::max(r * m.Scale(), 1e-9);
        // The angle whose chord strays from the arc by kTolMm at most. At a page radius of 10 mm
        // it is about 0.127, so a full circle gets 50 pieces. Below the tolerance acos would have
        // no useful argument, and a quarter turn is used.
        const double step = rPage > kTolMm ? 2 * std::acos(1 - kTolMm / rPage) : kPi / 2;
        const int n = std::clamp(static_cast<int>(std::ceil(sweep / step)), 4, 4096);
        std::vector<Pt> pts;
        pts.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + sweep * i / n;
            // Points go through m one by one, so a mirrored or unevenly scaled circle comes out in
            // its true shape.
            pts.push_back(m({c.x + r * std::cos(a), c.y + r * std::sin(a)}));
        }
        return pts;
    }

    // A polyline vertex list with bulges (and widths) flattened into points in entity coordinates.
    struct Vertex {
        Pt p;
        double w0 = 0, w1 = 0, bulge = 0;
    };

    // Appends the points from v to b without v itself, which the caller has already placed; this
    // way segments join without doubled points. The points stay in entity coordinates, and m
    // serves just to choose how fine the steps are.
    static void BulgeArc(const Vertex& v, Pt b, std::vector<Pt>& out, const Mat& m)
    {
        const Pt a = v.p;
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        if (std::fabs(v.bulge) < 1e-9 || chord < 1e-12) {
            out.push_back(b);
            return;
        }
        // The bulge is the tangent of a quarter of the arc's angle. From (0, 0) to (2, 0) with
        // bulge 1, theta is a half turn, r is 1, h is 0 and the centre is (1, 0); the arc passes
        // through (1, -1), to the right of the chord.
        const double theta = 4 * std::atan(v.bulge);
        const double r = chord / (2 * std::sin(std::fabs(theta) / 2));
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        // For a half turn rounding may put the difference slightly below zero, and the root would
        // then be no number.
        const double h = std::sqrt(std::max(0.0, r * r - chord * chord / 4));
        const double ux = -(b.y - a.y) / chord, uy = (b.x - a.x) / chord; // left of a->b
        // The centre lies left of the chord for a counter-clockwise arc under a half turn.
        const double s = (v.bulge > 0) == (std::fabs(theta) < kPi) ? 1.0 : -1.0;
        const Pt c{mx + ux * h * s, my + uy * h * s};
        const double a0 = std::atan2(a.y - c.y, a.x - c.x);
        const double rPage = std::max(r * m.Scale(), 1e-9);
        const double step = rPage > kTolMm ? 2 * std::acos(1 - kTolMm / rPage) : kPi / 2;
        const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(theta) / step)), 2, 4096);
        for (int i = 1; i <= n; ++i) {
            const double ang = a0 + theta * i / n;
            out.push_back({c.x + r * std::cos(ang), c.y + r * std::sin(ang)});
        }
        // The exact vertex replaces the computed one, so rounding cannot open a gap to the next
        // segment.
        out.back() = b;
    }

    static std::vector<Pt> Flatten(const std::vector<Vertex>& vs, bool bClosed, const Mat& m)
    {
        std::vector<Pt> out;
        if (vs.empty())
            return out;
        out.push_back(vs[0].p);
        for (size_t i = 1; i < vs.size(); ++i)
            BulgeArc(vs[i - 1], vs[i].p, out, m);
        // Closing adds the last segment with its own bulge and ends on the first point again.
        // Callers therefore stroke the result without asking for it to be closed.
        if (bClosed && vs.size() > 1)
            BulgeArc(vs.back(), vs[0].p, out, m);
        return out;
    }

    void PolylineVertices(const std::vector<Vertex>& vs, bool bClosed, const Mat& m, const Style& st, int nRgb)
    {
        const bool bWide = std::any_of(vs.begin(), vs.end(), [](const Vertex& v) { return v.w0 > 0 || v.w1 > 0; });
        // No widths: one stroke for the whole polyline, so dashes run on across its vertices. An
        // empty vertex list ends here too, which keeps the size() - 1 below from wrapping round.
        if (!bWide) {
            std::vector<Pt> pts = Flatten(vs, bClosed, m);
            for (Pt& p : pts)
                p = m(p);
            Stroke(pts, st);
            return;
        }
        // A wide segment is a band: each flattened piece a quadrilateral with
        // the width running from its start to its end.
        const size_t nSeg = bClosed ? vs.size() : vs.size() - 1;
        for (size_t i = 0; i < nSeg; ++i) {
            const Vertex& v = vs[i];
            const Pt b = vs[(i + 1) % vs.size()].p;
            std::vector<Pt> pts{v.p};
            BulgeArc(v, b, pts, m);
            // In a polyline that is wide elsewhere, a segment of no width is still drawn as a line
            // of its own.
            if (v.w0 <= 0 && v.w1 <= 0) {
                for (Pt& p : pts)
                    p = m(p);
                Stroke(pts, st);
                continue;
            }
            std::vector<Pt> left, right;
            double total = 0.0;
            std::vector<double> at{0.0};
            // Distances along the flattened arc let the width change evenly with length: from 2 to
            // 4, halfway along it is 3, so 1.5 to each side.
            for (size_t j = 1; j < pts.size(); ++j)
                at.push_back(total += std::hypot(pts[j].x - pts[j - 1].x, pts[j].y - pts[j - 1].y));
            for (size_t j = 0; j < pts.size(); ++j) {
                // The first point has no piece before it and borrows the direction of the one
                // after it.
                const Pt p0 = pts[j == 0 ? 0 : j - 1], p1 = pts[j == 0 ? 1 : j];
                const double len = std::hypot(p1.x - p0.x, p1.y - p0.y);
                if (len < 1e-12)
                    continue;
                const double w = (v.w0 + (v.w1 - v.w0) * (total > 0 ? at[j] / total : 0)) / 2;
                const double nx = -(p1.y - p0.y) / len * w, ny = (p1.x - p0.x) / len * w;
                left.push_back(m({pts[j].x + nx, pts[j].y + ny}));
                right.push_back(m({pts[j].x - nx, pts[j].y - ny}));
            }
            // Out along the left side and back along the right gives one ring without a crossing.
            std::reverse(right.begin(), right.end());
            left.insert(left.end(), right.begin(), right.end());
            Fill({left}, nRgb);
        }
    }

    // --- entities ---

    bool Absurd(const PlotEntity& e)
    {
        if (e.bTooBig)
            return true;
        // Codes 10 to 49 hold coordinates, lengths and scales and get the size limit; for other
        // codes the value just has to be finite. Later conversions of counts and flags to integers
        // rely on that much.
        for (const auto& [n, v] : e.nums)
            if (!std::isfinite(v) || (n >= 10 && n <= 49 && std::fabs(v) > kAbsurd))
                return true;
        return false;
    }

    void Skip(const PlotEntity& e) { ++m_counts->skipped[e.sType]; }

    bool Marked(const PlotEntity& e, const Ctx& ctx) const
    {
        // Objects within a block are not marked by themselves, as the stack is not empty there;
        // marking the insert frames the block as a whole.
        if (!ctx.stack.empty() || (m_s.markHandles.empty() && m_s.markLayers.empty()))
            return false;
        if (!e.sHandle.empty() && m_s.markHandles.count(PlotFold(e.sHandle)))
            return true;
        const PlotLayer* pLayer = LayerOf(e, ctx);
        return m_s.markLayers.count(PlotFold(pLayer ? pLayer->sName : e.sLayer)) > 0;
    }

    // The page box of an entity: it is run once more, measured only.
    void Mark(const PlotEntity& e, Ctx& ctx, bool bPaper)
    {
        PlotCounts scratch;
        PlotCounts* pCounts = m_counts;
        const double box[4] = {m_minX, m_minY, m_maxX, m_maxY};
        m_counts = &scratch;
        // Entity below tests this flag before calling Mark, so the second run does not mark the
        // object again.
        m_bBox = true;
        m_minX = m_minY = 1e300, m_maxX = m_maxY = -1e300;
        Entity(e, ctx, bPaper);
        // An object that is hidden or draws nothing leaves the box inside out and gets no frame.
        if (m_minX <= m_maxX)
            m_marks.push_back({{m_minX, m_minY}, {m_maxX, m_maxY}});
        m_bBox = false;
        m_minX = box[0], m_minY = box[1], m_maxX = box[2], m_maxY = box[3];
        // The counts of the second run went to scratch, so an object skipped or refused is not
        // reported twice. Its visits, however, do count towards the page's limit.
        m_counts = pCounts;
    }

public:
    // Red frames around the marked objects, over everything else.
    void EmitMarks()
    {
        // Frames stand 1.5 mm off the object and may reach beyond its viewport, so they are
        // written without clipping. Call this after all entities, since later records lie on top.
        m_bClip = false;
        Style st;
        st.nRgb = 0xFF0000;
        st.dWidth = 0.8;
        for (const auto& [a, b] : m_marks) {
            const double m = 1.5;
            EmitPiece({{a.x - m, a.y - m}, {b.x + m, a.y - m}, {b.x + m, b.y + m}, {a.x - m, b.y + m}, {a.x - m, a.y - m}}, st);
        }
    }

private:
    void Entity(const PlotEntity& e, Ctx& ctx, bool bPaper)
    {
        // Inserts of arrays of inserts multiply: a page visits so many objects at most.
        if (++m_nVisits > kMaxPageVisits) {
            // Reported once per page, though every later entity is turned away here as well.
            if (m_nVisits == kMaxPageVisits + 1)
                ++m_counts->nTooMuch;
            return;
        }
        if (!m_bBox && Marked(e, ctx))
            Mark(e, ctx, bPaper);
        const std::string& t = e.sType;
        if (e.bInvisible || t == "ATTDEF" || t == "SEQEND")
            return;
        const PlotLayer* pLayer = LayerOf(e, ctx);
        const bool bInsert = t == "INSERT" || t == "DIMENSION";
        // A block on a layer that is off still shows what it holds on other layers.
        if (!Visible(pLayer, ctx, !bInsert))
            return;
        // Tested after visibility, so an absurd entity on a frozen layer is not reported. It must
        // come before the handlers, which convert and loop on these numbers without testing them
        // again.
        if (Absurd(e)) {
            ++m_counts->nAbsurd;
            return;
        }
        const Mat ocs = OcsMatrix(e.Num(210, 0), e.Num(220, 0), e.Num(230, 1));
        // For types stored in the plane of their extrusion, such as arcs, solids and texts. LINE,
        // POINT, ELLIPSE, SPLINE and LEADER have world coordinates, and applying the extrusion to
        // them would mirror them wrongly.
        const Mat m = ctx.m * ocs;
        if (t == "LINE") {
            const Style st = StyleOf(e, pLayer, ctx, ctx.m);
            Stroke({ctx.m({e.Num(10), e.Num(20)}), ctx.m({e.Num(11), e.Num(21)})}, st);
        } else if (t == "POINT") {
            Style st = StyleOf(e, pLayer, ctx, ctx.m);
            // A point has no length to dash.
            st.dashes.clear();
            Stroke({ctx.m({e.Num(10), e.Num(20)})}, st);
        } else if (t == "CIRCLE" || t == "ARC") {
            const Style st = StyleOf(e, pLayer, ctx, m);
            const double r = e.Num(40);
            if (r <= 0)
                return;
            const bool bFull = t == "CIRCLE";
            Stroke(Arc({e.Num(10), e.Num(20)}, r, e.Num(50) * kPi / 180, e.Num(51) * kPi / 180, m, bFull), st);
        } else if (t == "ELLIPSE") {
            Ellipse(e, pLayer, ctx);
        } else if (t == "LWPOLYLINE") {
            LwPolyline(e, pLayer, ctx, m);
        } else if (t == "POLYLINE") {
            Polyline(e, pLayer, ctx);
        } else if (t == "SOLID" || t == "TRACE") {
            const Pt p0{e.Num(10), e.Num(20)}, p1{e.Num(11), e.Num(21)}, p2{e.Num(12), e.Num(22)};
            // SOLID stores its corners in zigzag order, so the last two are swapped to go round
            // the outline; in stored order a square would come out as a bow tie. Without a fourth
            // corner the third is used twice, which gives a triangle.
            const Pt p3 = e.Has(13) ? Pt{e.Num(13), e.Num(23)} : p2;
            Fill({{m(p0), m(p1), m(p3), m(p2)}}, StyleOf(e, pLayer, ctx, m).nRgb);
        } else if (t == "SPLINE") {
            Spline(e, pLayer, ctx);
        } else if (t == "HATCH") {
            Hatch(e, pLayer, ctx, m);
        } else if (t == "TEXT" || t == "ATTRIB") {
            // Bit 1 of group 70 marks an attribute as invisible.
            if (t == "ATTRIB" && (static_cast<int>(e.Num(70)) & 1))
                return;
            Text(e, pLayer, ctx, m, t == "ATTRIB");
        } else if (t == "MTEXT") {
            MText(e, pLayer, ctx);
        } else if (t == "INSERT") {
            Insert(e, pLayer, ctx, m);
        } else if (t == "DIMENSION") {
            // A dimension is drawn from the block that the drawing holds for it. The block's
            // contents are already in place, so neither an insertion point nor the extrusion is
            // applied.
            const std::string* psBlock = e.Str(2);
            if (psBlock)
                Block(*psBlock, e, pLayer, ctx, ctx.m);
        } else if (t == "LEADER") {
            Leader(e, pLayer, ctx);
        } else if (t == "VIEWPORT") {
            if (bPaper)
                Viewport(e, ctx);
        } else {
            Skip(e);
        }
    }

    void Ellipse(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx)
    {
        const Pt c{e.Num(10), e.Num(20)};
        // Group 11/21 is the end of the major axis as seen from the centre, and group 40 the
        // length of the minor axis relative to it.
        const double mx = e.Num(11), my = e.Num(21), ratio = e.Num(40, 1);
        const double nz = e.Num(230, 1);
        // The minor axis is the extrusion crossed with the major one.
        const double sx = nz >= 0 ? -my : my, sy = nz >= 0 ? mx : -mx;
        double p0 = e.Num(41, 0), p1 = e.Num(42, 2 * kPi);
        double sweep = p1 - p0;
        while (sweep <= 0)
            sweep += 2 * kPi;
        if (sweep > 2 * kPi + 1e-9)
            sweep = 2 * kPi;
        const double rPage = std::hypot(mx, my) * ctx.m.Scale();
        const double step = rPage > kTolMm ? 2 * std::acos(1 - kTolMm / rPage) : kPi / 2;
        const int n = std::clamp(static_cast<int>(std::ceil(sweep / step)), 8, 4096);
        std::vector<Pt> pts;
        for (int i = 0; i <= n; ++i) {
            // The parameter a is not the angle seen from the centre unless the ratio is 1. With
            // the major axis (10, 0) and ratio 0.5, a quarter turn gives a point 5 above the
            // centre, or 5 below it when the extrusion points down.
            const double a = p0 + sweep * i / n;
            pts.push_back(ctx.m({c.x + mx * std::cos(a) + ratio * sx * std::sin(a),
                                 c.y + my * std::cos(a) + ratio * sy * std::sin(a)}));
        }
        Stroke(pts, StyleOf(e, pLayer, ctx, ctx.m));
    }

    void LwPolyline(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx, const Mat& m)
    {
        std::vector<Vertex> vs;
        // The constant width applies to each vertex until its own 40 or 41 replaces it.
        const double w = e.Num(43, 0);
        for (const auto& [n, v] : e.nums) {
            switch (n) {
            // A 10 begins a vertex and the codes after it belong to that vertex, so the order in
            // the file matters. The guards below ignore such codes where no vertex has begun yet.
            case 10: vs.push_back({{v, 0}, w, w, 0}); break;
            case 20: if (!vs.empty()) vs.back().p.y = v; break;
            case 40: if (!vs.empty()) vs.back().w0 = v; break;
            case 41: if (!vs.empty()) vs.back().w1 = v; break;
            case 42: if (!vs.empty()) vs.back().bulge = v; break;
            default: break;
            }
        }
        const Style st = StyleOf(e, pLayer, ctx, m);
        PolylineVertices(vs, (static_cast<int>(e.Num(70)) & 1) != 0, m, st, st.nRgb);
    }

    void Polyline(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx)
    {
        const int nFlags = static_cast<int>(e.Num(70));
        if (nFlags & (16 | 64)) { // meshes and polyface meshes
            Skip(e);
            return;
        }
        const bool b3d = nFlags & 8;
        // A 3D polyline has world coordinates, so its extrusion is left out.
        const Mat m = b3d ? ctx.m : ctx.m * OcsMatrix(e.Num(210, 0), e.Num(220, 0), e.Num(230, 1));
        // The widths given for the whole polyline are what its vertices start from.
        const double w0 = e.Num(40, 0), w1 = e.Num(41, 0);
        std::vector<Vertex> vs;
        bool bInVertex = false;
        int nVertexFlags = 0;
        auto endVertex = [&] {
            // Spline frame points are not on the curve; the fitted vertices are.
            if (bInVertex && (nVertexFlags & 16))
                vs.pop_back();
        };
        for (const auto& [n, v] : e.nums) {
            if (n == -1) {
                endVertex();
                vs.push_back({{0, 0}, w0, w1, 0});
                bInVertex = true;
                nVertexFlags = 0;
                continue;
            }
            // Pairs before the first -1 belong to the polyline itself and must not be taken for a
            // vertex.
            if (!bInVertex)
                continue;
            switch (n) {
            case 10: vs.back().p.x = v; break;
            case 20: vs.back().p.y = v; break;
            case 40: vs.back().w0 = v; break;
            case 41: vs.back().w1 = v; break;
            case 42: vs.back().bulge = v; break;
            case 70: nVertexFlags = static_cast<int>(v); break;
            default: break;
            }
        }
        endVertex();
        const Style st = StyleOf(e, pLayer, ctx, m);
        PolylineVertices(vs, (nFlags & 1) != 0, m, st, st.nRgb);
    }

    // Evaluates a B-spline at u. The caller must ensure more than p points, P.size() + p + 1
    // knots, and either no weights or one for each point; the indices below are not tested again.
    static Pt DeBoor(int p, const std::vector<double>& U, const std::vector<Pt>& P, const std::vector<double>& W,
                     double u)
    {
        const int n = static_cast<int>(P.size()) - 1;
        int k = p;
        // Finds the knot span holding u. Stopping at n keeps the end of the curve, where u equals
        // the last knots, in the last span.
        while (k < n && U[static_cast<size_t>(k + 1)] <= u)
            ++k;
        std::vector<double> dx(static_cast<size_t>(p + 1)), dy(dx), dw(dx);
        for (int j = 0; j <= p; ++j) {
            const size_t i = static_cast<size_t>(j + k - p);
            // Points are multiplied by their weights and divided by the blended weight at the end,
            // which makes rational curves exact; without weights the divisor is 1.
            const double w = W.empty() ? 1.0 : W[i];
            dx[static_cast<size_t>(j)] = P[i].x * w, dy[static_cast<size_t>(j)] = P[i].y * w, dw[static_cast<size_t>(j)] = w;
        }
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                const double u0 = U[static_cast<size_t>(j + k - p)], u1 = U[static_cast<size_t>(j + 1 + k - r)];
                // Repeated knots give a span of no length, and 0 then stands in for 0/0.
                const double a = u1 - u0 > 0 ? (u - u0) / (u1 - u0) : 0.0;
                const size_t J = static_cast<size_t>(j);
                dx[J] = (1 - a) * dx[J - 1] + a * dx[J];
                dy[J] = (1 - a) * dy[J - 1] + a * dy[J];
                dw[J] = (1 - a) * dw[J - 1] + a * dw[J];
            }
        const size_t P_ = static_cast<size_t>(p);
        return dw[P_] != 0 ? Pt{dx[P_] / dw[P_], dy[P_] / dw[P_]} : Pt{dx[P_], dy[P_]};
    }

    void Spline(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx)
    {
        const int p = static_cast<int>(e.Num(71, 3));
        std::vector<double> U, W;
        std::vector<Pt> P, F;
        for (const auto& [n, v] : e.nums) {
            switch (n) {
            case 40: U.push_back(v); break;
            case 41: W.push_back(v); break;
            case 10: P.push_back({v, 0}); break;
            case 20: if (!P.empty()) P.back().y = v; break;
            case 11: F.push_back({v, 0}); break;
            case 21: if (!F.empty()) F.back().y = v; break;
            default: break;
            }
        }
        const Style st = StyleOf(e, pLayer, ctx, ctx.m);
        std::vector<Pt> pts;
        // Full curve data is preferred. Where it is missing or does not fit together, the fit
        // points are used, then the control points joined by straight lines; with none of these
        // the entity is counted as absurd.
        if (p >= 1 && p <= 10 && P.size() > static_cast<size_t>(p) && U.size() == P.size() + static_cast<size_t>(p) + 1 &&
            (W.empty() || W.size() == P.size()) && std::is_sorted(U.begin(), U.end())) {
            const double u0 = U[static_cast<size_t>(p)], u1 = U[P.size()];
            // Sixteen steps for each control point: four points give 64 steps and 65 points.
            // Unlike arcs, this does not depend on the size on the page.
            const int n = std::clamp(static_cast<int>(P.size()) * 16, 16, 20000);
            for (int i = 0; i <= n; ++i)
                pts.push_back(ctx.m(DeBoor(p, U, P, W, u0 + (u1 - u0) * i / n)));
        } else if (F.size() >= 2) {
            // Through the fit points: a Catmull-Rom curve, their usual interpolation.
            for (size_t i = 0; i + 1 < F.size(); ++i) {
                // At both ends the missing neighbour is replaced by the end point itself.
                const Pt p0 = F[i == 0 ? 0 : i - 1], p1 = F[i], p2 = F[i + 1], p3 = F[std::min(i + 2, F.size() - 1)];
                // t stops at 15/16, because t = 1 is the first point of the next span; the very
                // last point is added after the loop.
                for (int j = 0; j < 16; ++j) {
                    const double t = j / 16.0, t2 = t * t, t3 = t2 * t;
                    pts.push_back(ctx.m({0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                                                (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
                                         0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                                                (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)}));
                }
            }
            pts.push_back(ctx.m(F.back()));
        } else if (P.size() >= 2) {
            for (const Pt& q : P)
                pts.push_back(ctx.m(q));
        } else {
            ++m_counts->nAbsurd;
            return;
        }
        Stroke(pts, st);
    }

    // --- hatches ---

    struct Cursor {
        // Reads pairs strictly in file order, as the same codes mean different things in different
        // parts of a hatch, where Num could not tell them apart.
        const std::vector<std::pair<int, double>>& v;
        size_t i = 0;
        bool bad = false;
        // A pair other than the expected one is not consumed: bad is set, it stays set, and 0 is
        // returned. Callers can thus read several values and test bad afterwards.
        double Take(int nCode)
        {
            if (i < v.size() && v[i].first == nCode)
                return v[i++].second;
            bad = true;
            return 0.0;
        }
        bool Peek(int nCode) const { return i < v.size() && v[i].first == nCode; }
        void SkipTo(int nCode)
        {
            while (i < v.size() && v[i].first != nCode)
                ++i;
        }
    };

    static size_t Count(double d, size_t nMax)
    {
        // Converts a count from the file without trusting it. One that is negative or too large
        // becomes nMax + 1, so the loop using it runs on until the pairs give out and bad stops
        // it, instead of passing for an empty list.
        return d < 0 || d > static_cast<double>(nMax) ? nMax + 1 : static_cast<size_t>(d);
    }

    bool HatchPaths(Cursor& c, std::vector<std::vector<Pt>>& rings, const Mat& m)
    {
        // Rings are returned in entity coordinates, because pattern lines are laid out in them; m
        // is used for the fineness of arcs. False means that the data did not follow the expected
        // order, and the hatch is then not drawn at all.
        const size_t nPaths = Count(c.Take(91), 100000);
        for (size_t k = 0; k < nPaths && !c.bad; ++k) {
            const int nType = static_cast<int>(c.Take(92));
            std::vector<Pt> ring;
            // Bit 2 marks a boundary given as a polyline; the others are lists of line, arc,
            // ellipse and spline edges.
            if (nType & 2) {
                const bool bBulge = c.Take(72) != 0;
                c.Take(73);
                const size_t n = Count(c.Take(93), c.v.size());
                std::vector<Vertex> vs;
                for (size_t j = 0; j < n && !c.bad; ++j) {
                    Vertex vx;
                    vx.p.x = c.Take(10), vx.p.y = c.Take(20);
                    if (bBulge && c.Peek(42))
                        vx.bulge = c.Take(42);
                    vs.push_back(vx);
                }
                // Closed whatever group 73 says, since a boundary has to enclose something.
                ring = Flatten(vs, true, m);
            } else {
                const size_t nEdges = Count(c.Take(93), c.v.size());
                for (size_t j = 0; j < nEdges && !c.bad; ++j) {
                    const int nEdge = static_cast<int>(c.Take(72));
                    if (nEdge == 1) {
                        // Braces evaluate their elements from left to right, so x is taken before
                        // y. As arguments of a function call, the two Takes could run in either
                        // order.
                        const Pt a{c.Take(10), c.Take(20)};
                        const Pt b{c.Take(11), c.Take(21)};
                        // Edges follow one another, so the start of a line is needed just for the
                        // first; later it is where the previous edge ended.
                        if (ring.empty())
                            ring.push_back(a);
                        ring.push_back(b);
                    } else if (nEdge == 2 || nEdge == 3) {
                        const Pt ctr{c.Take(10), c.Take(20)};
                        double mx = 0, my = 0, r = 0, ratio = 1;
                        if (nEdge == 2) {
                            r = c.Take(40);
                        } else {
                            mx = c.Take(11), my = c.Take(21);
                            ratio = c.Take(40);
                        }
                        double a0 = c.Take(50) * kPi / 180, a1 = c.Take(51) * kPi / 180;
                        const bool bCcw = c.Take(73) != 0;
                        if (!bCcw)
                            a0 = -a0, a1 = -a1;
                        double sweep = a1 - a0;
                        if (std::fabs(sweep) >= 2 * kPi - 1e-9)
                            sweep = 2 * kPi;
                        else
                            while (sweep <= 0)
                                sweep += 2 * kPi;
                        const double rr = nEdge == 2 ? r : std::hypot(mx, my);
                        const double rPage = std::max(rr * m.Scale(), 1e-9);
                        const double step = rPage > kTolMm ? 2 * std::acos(1 - kTolMm / rPage) : kPi / 2;
                        const int n = std::clamp(static_cast<int>(std::ceil(sweep / step)), 4, 4096);
                        for (int q = 0; q <= n; ++q) {
                            double a = a0 + sweep * q / n;
                            if (!bCcw)
                                a = -a;
                            if (nEdge == 2)
                                ring.push_back({ctr.x + r * std::cos(a), ctr.y + r * std::sin(a)});
                            else
                                ring.push_back({ctr.x + mx * std::cos(a) - ratio * my * std::sin(a),
                                                ctr.y + my * std::cos(a) + ratio * mx * std::sin(a)});
                        }
                    } else if (nEdge == 4) {
                        const int p = static_cast<int>(c.Take(94));
                        const bool bRational = c.Take(73) != 0;
                        c.Take(74);
                        const size_t nKnots = Count(c.Take(95), c.v.size()), nCtrl = Count(c.Take(96), c.v.size());
                        std::vector<double> U, W;
                        std::vector<Pt> P;
                        for (size_t q = 0; q < nKnots && !c.bad; ++q)
                            U.push_back(c.Take(40));
                        for (size_t q = 0; q < nCtrl && !c.bad; ++q) {
                            P.push_back({c.Take(10), c.Take(20)});
                            if (bRational && c.Peek(42))
                                W.push_back(c.Take(42));
                        }
                        if (c.Peek(97)) {
                            const size_t nFit = Count(c.Take(97), c.v.size());
                            for (size_t q = 0; q < nFit && !c.bad; ++q)
                                c.Take(11), c.Take(21);
                        }
                        if (c.Peek(12))
                            c.Take(12), c.Take(22);
                        if (c.Peek(13))
                            c.Take(13), c.Take(23);
                        // The conditions that DeBoor needs for its indices.
                        if (c.bad || p < 1 || p > 10 || P.size() <= static_cast<size_t>(p) ||
                            U.size() != P.size() + static_cast<size_t>(p) + 1 || (!W.empty() && W.size() != P.size()))
                            return false;
                        const double u0 = U[static_cast<size_t>(p)], u1 = U[P.size()];
                        const int n = std::clamp(static_cast<int>(P.size()) * 16, 16, 20000);
                        for (int q = 0; q <= n; ++q)
                            ring.push_back(DeBoor(p, U, P, W, u0 + (u1 - u0) * q / n));
                    } else {
                        return false;
                    }
                }
            }
            // Source objects of an associative hatch: a count, their handles are texts.
            if (c.Peek(97))
                c.Take(97);
            if (ring.size() >= 3)
                rings.push_back(std::move(ring));
        }
        return !c.bad;
    }

    void Hatch(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx, const Mat& m)
    {
        Cursor c{e.nums};
        // With a 450 pair, which gradient hatches have, the boundary is filled in the entity's one
        // colour, without a gradient.
        const bool bSolid = e.Num(70) != 0 || e.Has(450);
        // Skips the elevation point and other pairs before the path count, whose codes would be
        // mistaken for boundary data.
        c.SkipTo(91);
        std::vector<std::vector<Pt>> rings;
        if (!HatchPaths(c, rings, m)) {
            ++m_counts->nAbsurd;
            return;
        }
        const Style st = StyleOf(e, pLayer, ctx, m);
        if (bSolid) {
            std::vector<std::vector<Pt>> page = rings;
            for (auto& r : page)
                for (Pt& p : r)
                    p = m(p);
            Fill(page, st.nRgb);
            return;
        }
        // Pattern lines: each family clipped to the boundary by the even-odd rule.
        c.SkipTo(78);
        const size_t nLines = Count(c.Take(78), 1000);
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (const auto& r : rings)
            for (const Pt& p : r)
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        if (rings.empty())
            return;
        for (size_t k = 0; k < nLines && !c.bad; ++k) {
            const double ang = c.Take(53) * kPi / 180;
            const Pt base{c.Take(43), c.Take(44)};
            const Pt off{c.Take(45), c.Take(46)};
            const size_t nDash = Count(c.Take(79), 64);
            std::vector<double> dashes;
            for (size_t q = 0; q < nDash && !c.bad; ++q)
                dashes.push_back(c.Take(49));
            if (c.bad)
                break;
            const Pt d{std::cos(ang), std::sin(ang)};
            const Pt nrm{-d.y, d.x};
            // The step from line to line measured square to the lines. Its part along the lines is
            // not lost: it shifts the dashes of each further line through o. A step of nearly 0
            // would put all lines on one another and is skipped.
            const double spacing = off.x * nrm.x + off.y * nrm.y;
            if (std::fabs(spacing) < 1e-9)
                continue;
            double lo = 1e300, hi = -1e300;
            for (const Pt q : {Pt{minX, minY}, Pt{maxX, minY}, Pt{minX, maxY}, Pt{maxX, maxY}}) {
                const double s = ((q.x - base.x) * nrm.x + (q.y - base.y) * nrm.y) / spacing;
                lo = std::min(lo, s), hi = std::max(hi, s);
            }
            size_t nEdges = 0;
            for (const auto& r : rings)
                nEdges += r.size();
            // Each line is tested against each edge, so the product is what costs time: 2500 edges
            // reach the limit at 20000 lines, 5000 at 10000. Only this family of lines is left
            // out; the others are still drawn.
            if (hi - lo > 20000 || (hi - lo) * static_cast<double>(nEdges) > kMaxHatchWork) {
                ++m_counts->nTooMuch;
                continue;
            }
            Style lineStyle = st;
            lineStyle.dashes.clear();
            const double scale = m.Scale();
            for (double dash : dashes)
                lineStyle.dashes.push_back(dash * scale);
            for (long i = static_cast<long>(std::floor(lo)); i <= static_cast<long>(std::ceil(hi)); ++i) {
                const Pt o{base.x + off.x * static_cast<double>(i), base.y + off.y * static_cast<double>(i)};
                std::vector<double> ts;
                for (const auto& r : rings)
                    for (size_t j = 0; j < r.size(); ++j) {
                        const Pt a = r[j], b = r[(j + 1) % r.size()];
                        const double da = (a.x - o.x) * nrm.x + (a.y - o.y) * nrm.y;
                        const double db = (b.x - o.x) * nrm.x + (b.y - o.y) * nrm.y;
                        // An end lying on the line counts as below it. A corner touched by the
                        // line is thus crossed twice or not at all, and one passed through once,
                        // so the crossings of a closed ring stay even in number. The test also
                        // keeps da - db from being zero.
                        if ((da > 0) == (db > 0))
                            continue;
                        const double t = da / (da - db);
                        const Pt x{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                        ts.push_back((x.x - o.x) * d.x + (x.y - o.y) * d.y);
                    }
                std::sort(ts.begin(), ts.end());
                // Sorted along the line, the crossings alternate between entering and leaving, so
                // 0-1 and 2-3 are inside and 1-2 is a hole.
                for (size_t j = 0; j + 1 < ts.size(); j += 2) {
                    const Pt a{o.x + d.x * ts[j], o.y + d.y * ts[j]}, b{o.x + d.x * ts[j + 1], o.y + d.y * ts[j + 1]};
                    const std::vector<Pt> seg{m(a), m(b)};
                    // Tested here because Emit and Dash, unlike Stroke, do not look at the
                    // coordinates.
                    if (!Sane(seg))
                        continue;
                    if (lineStyle.dashes.size() < 1 || (lineStyle.dashes.size() == 1 && lineStyle.dashes[0] >= 0))
                        Emit(seg, lineStyle);
                    else
                        Dash(seg, lineStyle, ts[j] * scale);
                }
            }
        }
    }

    // --- texts ---

    void TextRecord(char kind, const Mat& m, double h, double wf, int a, int b, double box, double spacing, int nRgb,
                    const std::string& s)
    {
        if (!m_s.bTexts || s.empty() || h <= 0)
            return;
        // The matrix puts the text's insertion point at (0, 0), so its image is the place on the
        // page.
        const Pt o = m({0, 0});
        if (m_bBox) {
            // The text's box, guessed from its length: the painter measures it.
            size_t nChars = 0, nLines = 1, nLine = 0, nLongest = 0;
            for (unsigned char ch : s) {
                if (ch == '\n') {
                    ++nLines, nLine = 0;
                } else if ((ch & 0xC0) != 0x80) {
                    nLongest = std::max(nLongest, ++nLine);
                    ++nChars;
                }
            }
            // Height 5 and four characters give 0.8 * 5 * 4 = 16. A box width, from MTEXT or from
            // fitted text, is used instead where there is one.
            double w = box > 0 ? box : 0.8 * h * wf * static_cast<double>(nLongest);
            // Lines stand 5/3 of the text height apart at spacing 1: three lines of height 3 reach
            // 3 * (1 + 10/3) = 13.
            const double tall = h * (1 + (static_cast<double>(nLines) - 1) * 5.0 / 3.0 * (spacing > 0 ? spacing : 1));
            // MTEXT counts its nine attachment points row by row from the top left. Point 5 gives
            // column 1 and row 2, the middle both ways; 9 gives column 2 and row 1, bottom right.
            int col = a, row = b; // TEXT: 72 and 73
            if (kind == 'M')
                col = (a - 1) % 3, row = 3 - (a - 1) / 3; // MTEXT: top, middle, bottom rows
            const double x0 = col == 1 || col == 4 ? -w / 2 : col == 2 ? -w : 0;
            const double y0 = row == 2 || col == 4 ? -tall / 2 : row == 3 ? -tall : 0;
            Extend({o, m({x0, y0}), m({x0 + w, y0}), m({x0, y0 + tall}), m({x0 + w, y0 + tall})});
            return;
        }
        // Text is not cut like strokes: it is kept or dropped whole by its insertion point.
        if (!Sane({o}) || !std::isfinite(h * m.Scale()) || h * m.Scale() > 1e5 || (m_bClip && !Inside(o)))
            return;
        m_out += "T ";
        m_out += kind;
        m_out += ' ';
        m_out += Hex(nRgb);
        m_out += ' ';
        for (double v : {m.a, m.b, m.c, m.d})
            NumG(v);
        Num(m.e), Num(m.f), Num(h), Num(wf);
        m_out += std::to_string(a) + ' ' + std::to_string(b) + ' ';
        Num(box), Num(spacing);
        // A tab ends the numbers and the text follows. Escaping backslashes and line ends and
        // turning tabs into spaces keeps the record on one line with a single tab.
        m_out.back() = '\t';
        for (char ch : s) {
            if (ch == '\\')
                m_out += "\\\\";
            else if (ch == '\n')
                m_out += "\\n";
            else if (ch == '\r' || ch == '\t')
                m_out += ' ';
            else
                m_out += ch;
        }
        m_out += '\n';
    }

    void Text(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx, const Mat& m, bool bAttrib)
    {
        const std::string* ps = e.Str(1);
        if (!ps)
            return;
        const int h72 = static_cast<int>(e.Num(72));
        // TEXT has its vertical alignment in group 73, an attribute in 74.
        const int v73 = static_cast<int>(e.Num(bAttrib ? 74 : 73));
        const int gen = static_cast<int>(e.Num(71));
        Pt p{e.Num(10), e.Num(20)};
        // With any alignment but the default, the second point is the one that places the text.
        const bool bSecond = (h72 != 0 || v73 != 0) && e.Has(11);
        double rot = e.Num(50) * kPi / 180;
        double wf = e.Num(41, 1);
        double h = e.Num(40);
        double fit = 0;
        if (bSecond)
            p = {e.Num(11), e.Num(21)};
        // Aligned and fitted texts run between two points, which replace both the rotation and the
        // alignment point. From (0, 0) to (30, 40) the text turns by about 53 degrees and gets a
        // length of 50.
        if ((h72 == 3 || h72 == 5) && e.Has(11)) {
            const Pt p1{e.Num(10), e.Num(20)}, p2{e.Num(11), e.Num(21)};
            rot = std::atan2(p2.y - p1.y, p2.x - p1.x);
            fit = std::hypot(p2.x - p1.x, p2.y - p1.y);
            p = p1;
        }
        const double oblique = e.Num(51) * kPi / 180;
        // Applied from the right: slant, mirror, rotate, move. Bit 2 writes backwards and bit 4
        // upside down; mirroring must come before the rotation so that it works along the text's
        // own axes.
        Mat local = Mat::Translate(p.x, p.y) * Mat::Rotate(rot) * Mat::Scaling(gen & 2 ? -1 : 1, gen & 4 ? -1 : 1) *
                    Mat{1, 0, std::tan(oblique), 1, 0, 0};
        const Style st = StyleOf(e, pLayer, ctx, m);
        TextRecord('T', m * local, h, wf <= 0 ? 1 : wf, h72, v73, fit, 0, st.nRgb, PlotTextPlain(*ps));
    }

    void MText(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx)
    {
        std::string s;
        // A long text is split into pieces of code 3 with the remainder in code 1, so the 1 goes
        // last wherever it stands in the file.
        for (const auto& [n, v] : e.strs)
            if (n == 3)
                s += v;
        if (const std::string* p1 = e.Str(1))
            s += *p1;
        double rot = e.Num(50) * kPi / 180;
        if (e.Has(11))
            rot = std::atan2(e.Num(21), e.Num(11));
        const Mat ocs = OcsMatrix(e.Num(210, 0), e.Num(220, 0), e.Num(230, 1));
        // The x axis direction (11) is in world coordinates; the rotation (50) in the text's plane.
        const Mat m = e.Has(11) ? ctx.m * Mat::Translate(e.Num(10), e.Num(20)) * Mat::Rotate(rot)
                                : ctx.m * ocs * Mat::Translate(e.Num(10), e.Num(20)) * Mat::Rotate(rot);
        const Style st = StyleOf(e, pLayer, ctx, m);
        TextRecord('M', m, e.Num(40), 1.0, static_cast<int>(e.Num(71, 1)), 0, e.Num(41), e.Num(44, 1), st.nRgb,
                   PlotMTextPlain(s));
    }

    // --- blocks ---

    void Block(const std::string& sName, const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx, const Mat& m)
    {
        const PlotBlock* b = m_d.Block(sName);
        // A missing block and an external reference both draw nothing, and are not counted.
        if (!b || b->bXref)
            return;
        // The stack holds the blocks being drawn right now, so a block may appear many times on a
        // page but not within itself. Without this test a block that inserts itself would recurse
        // until the depth limit.
        if (static_cast<int>(ctx.stack.size()) >= kMaxDepth ||
            std::find(ctx.stack.begin(), ctx.stack.end(), b) != ctx.stack.end()) {
            ++m_counts->nSelfInsert;
            return;
        }
        Ctx child = ctx;
        // The block's base point is what lands on the insertion point, so it is moved to the
        // origin first.
        child.m = m * Mat::Translate(-b->dBaseX, -b->dBaseY);
        child.pBlockLayer = pLayer;
        // By-block values are resolved against the parent ctx, so an insert that is itself by
        // block hands down what it inherited, through any depth of nesting.
        child.byBlock = ColorOf(e, pLayer, ctx);
        child.nByBlockLw = LineWeightOf(e, pLayer, ctx);
        child.sByBlockLt = LineTypeOf(e, pLayer, ctx);
        child.stack.push_back(b);
        Entities(b->entities, child);
    }

    // The matrix named ocs is the complete one, from the insert's plane to the page.
    void Insert(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx, const Mat& ocs)
    {
        const std::string* psName = e.Str(2);
        if (!psName)
            return;
        const double sx = e.Num(41, 1), sy = e.Num(42, 1);
        // A scale of 0 would flatten the block to a line or a point.
        if (sx == 0 || sy == 0)
            return;
        const double cols = std::max(1.0, e.Num(70, 1)), rows = std::max(1.0, e.Num(71, 1));
        // Compared as doubles before the casts to int in the loops, so a huge count from the file
        // cannot overflow.
        if (cols * rows > kMaxArray) {
            ++m_counts->nAbsurd;
            return;
        }
        const double dc = e.Num(44), dr = e.Num(45);
        const Mat base = ocs * Mat::Translate(e.Num(10), e.Num(20)) * Mat::Rotate(e.Num(50) * kPi / 180);
        // The array's step is applied outside the scaling: with a column distance of 100 and a
        // scale of 2, the second copy stands at 100, not 200. It does turn with the insert's
        // rotation.
        for (int r = 0; r < static_cast<int>(rows); ++r)
            for (int c = 0; c < static_cast<int>(cols); ++c)
                Block(*psName, e, pLayer, ctx, base * Mat::Translate(c * dc, r * dr) * Mat::Scaling(sx, sy));
    }

    void Leader(const PlotEntity& e, const PlotLayer* pLayer, Ctx& ctx)
    {
        std::vector<Pt> vs;
        for (const auto& [n, v] : e.nums) {
            if (n == 10)
                vs.push_back({v, 0});
            else if (n == 20 && !vs.empty())
                vs.back().y = v;
        }
        if (vs.size() < 2)
            return;
        const Style st = StyleOf(e, pLayer, ctx, ctx.m);
        std::vector<Pt> pts;
        for (const Pt& p : vs)
            pts.push_back(ctx.m(p));
        Stroke(pts, st);
        // The arrowhead sits at the first vertex and points away from the second. It is size long
        // and size / 3 wide at its back, so 2.5 gives a base of about 0.83.
        if (e.Num(71, 1) != 0) {
            const double size = m_d.dDimAsz * (m_d.dDimScale > 0 ? m_d.dDimScale : 1.0);
            const double len = std::hypot(vs[1].x - vs[0].x, vs[1].y - vs[0].y);
            if (len <= 0 || size <= 0)
                return;
            const Pt d{(vs[1].x - vs[0].x) / len, (vs[1].y - vs[0].y) / len};
            const Pt b{vs[0].x + d.x * size, vs[0].y + d.y * size};
            Fill({{ctx.m(vs[0]), ctx.m({b.x - d.y * size / 6, b.y + d.x * size / 6}),
                   ctx.m({b.x + d.y * size / 6, b.y - d.x * size / 6})}},
                 st.nRgb);
        }
    }

    void Viewport(const PlotEntity& e, Ctx& ctx)
    {
        if (e.Num(69, 2) == 1 || e.Num(68, 1) <= 0)
            return; // the paper space's own view; a viewport that is off
        const double w = e.Num(40), h = e.Num(41), vh = e.Num(45);
        if (w <= 0 || h <= 0 || vh <= 0)
            return;
        // A view direction that is not straight down would need a 3D projection; such a viewport
        // is counted and left blank.
        if (std::fabs(e.Num(16, 0)) > 1e-9 || std::fabs(e.Num(26, 0)) > 1e-9 || e.Num(36, 1) <= 0) {
            ++m_counts->nViews;
            return;
        }
        const Pt c{e.Num(10), e.Num(20)};
        if (m_bBox) { // a layout's extents hold its viewports, not what they show
            Extend({ctx.m({c.x - w / 2, c.y - h / 2}), ctx.m({c.x + w / 2, c.y + h / 2})});
            return;
        }
        // Paper height over the height of the view: 200 mm showing 20000 units gives 0.01, a scale
        // of 1:100.
        const double k = h / vh;
        // Lives on this frame while child.pFrozen points to it, so child must not be kept beyond
        // this call.
        std::set<size_t> frozen;
        if (const auto vp = m_d.viewportFrozen.find(PlotFold(e.sHandle)); vp != m_d.viewportFrozen.end())
            for (const std::string& sLayer : vp->second)
                if (const auto it = m_d.layerByHandle.find(sLayer); it != m_d.layerByHandle.end())
                    frozen.insert(it->second);
        Ctx child;
        // From right to left: the centre of the view, offset by its target, goes to the origin, is
        // turned by the twist angle, scaled, and moved to the viewport's centre on the paper.
        child.m = ctx.m * Mat::Translate(c.x, c.y) * Mat::Scaling(k, k) * Mat::Rotate(e.Num(51) * kPi / 180) *
                  Mat::Translate(-(e.Num(12) + e.Num(17)), -(e.Num(22) + e.Num(27)));
        child.dLtDivisor = m_d.bPsLtScale ? k : 1.0;
        child.pFrozen = &frozen;
        child.psViewport = &e.sHandle;
        // Must enclose the drawing of model space: Emit cuts strokes by the rectangle set here,
        // and without Unclip the rest of the sheet would be cut to this viewport.
        Clip(ctx.m({c.x - w / 2, c.y - h / 2}), ctx.m({c.x + w / 2, c.y + h / 2}));
        Entities(m_d.model, child);
        Unclip();
    }

    const PlotDrawing& m_d;
    const PlotSettings& m_s;
    // A pointer where its neighbours are references, since Mark points it at other counts for a
    // while.
    PlotCounts* m_counts;
    long long m_nPoints = 0, m_nVisits = 0;
    std::vector<std::pair<Pt, Pt>> m_marks; // boxes of the objects marked, on the page
    bool m_bClip = false; // inside a viewport: m_clip0 to m_clip1 on the page
    Pt m_clip0, m_clip1;
};

// The page for content of this size (drawing units), and how drawing units map onto it.
struct PageFit {
    double w, h, scale, ox, oy;
};

PageFit Fit(const PlotSettings& s, double minX, double minY, double maxX, double maxY, bool bLayout)
{
    // A single point or a straight line has no width or height; the tiny minimum keeps the
    // divisions below finite.
    double w = std::max(maxX - minX, 1e-9), h = std::max(maxY - minY, 1e-9);
    PageFit f{};
    const double margin = bLayout ? 0.0 : 10.0;
    if (s.dPaperLong > 0) {
        // The paper is turned to suit the content, which is then fitted inside the margins. On 297
        // by 210 with margins of 10, content of 2770 by 1000 gets min(277/2770, 190/1000) = 0.1.
        f.w = w >= h ? s.dPaperLong : s.dPaperShort;
        f.h = w >= h ? s.dPaperShort : s.dPaperLong;
        f.scale = std::min((f.w - 2 * margin) / w, (f.h - 2 * margin) / h);
    } else if (bLayout && w >= 10 && h >= 10 && w <= 5000 && h <= 5000) {
        f.w = w, f.h = h, f.scale = 1.0; // the layout's paper, in millimetres
    } else {
        // Without a given paper the longer side becomes 400 mm: model content of 1000 by 500 is
        // scaled by 0.4 onto a page of 420 by 220.
        f.scale = 400.0 / std::max(w, h);
        f.w = w * f.scale + 2 * margin, f.h = h * f.scale + 2 * margin;
    }
    // Centres the content. The minimum is scaled before it is subtracted, as the offset is added
    // after scaling.
    f.ox = (f.w - w * f.scale) / 2 - minX * f.scale;
    f.oy = (f.h - h * f.scale) / 2 - minY * f.scale;
    return f;
}

PlotPage Finish(Renderer& r, const std::string& sName, const PageFit& f)
{
    PlotPage page;
    page.sName = sName;
    page.dWidth = f.w, page.dHeight = f.h;
    // Moves the text out of the renderer, so everything, the marks included, must have been
    // written before.
    page.records = std::move(r.m_out);
    return page;
}

} // namespace

PlotPage PlotModelSpace(const PlotDrawing& d, const PlotSettings& s, PlotCounts& counts)
{
    // The measuring pass meets the same entities as the drawing pass; counting into a throwaway
    // keeps each problem from being reported twice.
    PlotCounts ignored;
    Renderer box(d, s, ignored);
    box.m_bBox = true;
    Ctx ctx;
    box.Entities(d.model, ctx);
    const bool bEmpty = box.m_minX > box.m_maxX;
    // Empty model space still gives a page, 297 by 210 if no paper is set.
    const PageFit f = bEmpty ? Fit(s, 0, 0, 297, 210, true)
                             : Fit(s, box.m_minX, box.m_minY, box.m_maxX, box.m_maxY, false);
    Renderer r(d, s, counts);
    // The same ctx serves again, now with the page matrix; the first pass changed nothing in it,
    // as blocks and viewports work on contexts of their own.
    ctx.m = Mat::Translate(f.ox, f.oy) * Mat::Scaling(f.scale, f.scale);
    r.Entities(d.model, ctx);
    r.EmitMarks();
    return Finish(r, "Model", f);
}

PlotPage PlotLayoutPage(const PlotDrawing& d, const PlotLayout& layout, const PlotSettings& s, PlotCounts& counts)
{
    const std::vector<const PlotEntity*> list = d.LayoutEntities(layout);
    double minX = layout.dMinX, minY = layout.dMinY, maxX = layout.dMaxX, maxY = layout.dMaxY;
    // Limits that are missing or enclose no area are replaced by the measured extents, in which a
    // viewport counts with its frame and not with the model it shows.
    if (!layout.bLimits || maxX - minX <= 0 || maxY - minY <= 0) {
        PlotCounts ignored;
        Renderer box(d, s, ignored);
        box.m_bBox = true;
        Ctx ctx;
        box.Entities(list, ctx, true);
        minX = box.m_minX, minY = box.m_minY, maxX = box.m_maxX, maxY = box.m_maxY;
        if (minX > maxX)
            minX = 0, minY = 0, maxX = 297, maxY = 210;
    }
    const PageFit f = Fit(s, minX, minY, maxX, maxY, true);
    Renderer r(d, s, counts);
    Ctx ctx;
    ctx.m = Mat::Translate(f.ox, f.oy) * Mat::Scaling(f.scale, f.scale);
    r.Entities(list, ctx, true);
    r.EmitMarks();
    return Finish(r, layout.sName, f);
}

std::string PlotTextPlain(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && s[i + 1] == '%') {
            // Setting bit 0x20 makes a letter lower case and leaves digits and the percent sign as
            // they are, so %%C and %%c are one case.
            const char c = static_cast<char>(s[i + 2] | 0x20);
            if (c == 'c') { out += "\xC3\x98"; i += 2; continue; }      // diameter: Ø
            if (c == 'd') { out += "\xC2\xB0"; i += 2; continue; }      // degree
            if (c == 'p') { out += "\xC2\xB1"; i += 2; continue; }      // plus-minus
            if (c == 'u' || c == 'o' || c == 'k') { i += 2; continue; } // under/overline, strike toggles
            if (c == '%') { out += '%'; i += 2; continue; }
            if (s[i + 2] >= '0' && s[i + 2] <= '9') {
                // Up to three digits name a character: %%065 gives A. Numbers outside printable
                // ASCII are dropped together with their code.
                size_t j = i + 2;
                int n = 0;
                while (j < s.size() && j < i + 5 && s[j] >= '0' && s[j] <= '9')
                    n = n * 10 + (s[j++] - '0');
                if (n >= 32 && n < 127)
                    out += static_cast<char>(n);
                i = j - 1;
                continue;
            }
        }
        // Also reached by a %% whose next character is no known code; the percent signs then stay
        // in the text.
        out += s[i];
    }
    return out;
}

std::string PlotMTextPlain(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Braces just group formatting; a literal one is written with a backslash and handled
        // below. So {\H2.5;Level}\P2 becomes Level, a line break and 2.
        if (c == '{' || c == '}')
            continue;
        if (c == '^' && i + 1 < s.size() && (s[i + 1] == 'I' || s[i + 1] == 'J')) {
            out += s[i + 1] == 'J' ? '\n' : ' ';
            ++i;
            continue;
        }
        // A backslash at the very end has no code after it and is kept as text.
        if (c != '\\' || i + 1 >= s.size()) {
            out += c;
            continue;
        }
        const char k = s[++i];
        switch (k) {
        case 'P': case 'X': out += '\n'; break;
        case '~': out += ' '; break;
        case '\\': case '{': case '}': out += k; break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
        case 'S': { // a stacked fraction: its parts side by side
            const size_t e = s.find(';', i);
            // Takes the part up to the semicolon, so \S1^2; becomes 1/2. Without a semicolon the
            // rest of the text is taken as the fraction.
            std::string part = s.substr(i + 1, e == std::string::npos ? std::string::npos : e - i - 1);
            for (char& ch : part)
                if (ch == '^' || ch == '#')
                    ch = '/';
            out += part;
            i = e == std::string::npos ? s.size() : e;
            break;
        }
        case 'U':
            if (i + 5 < s.size() && s[i + 1] == '+') { // a \U+XXXX the reader left
                // Puts the backslash and the U back; the plus sign and the digits follow as
                // ordinary characters in the next rounds.
                out += "\\U";
                break;
            }
            [[fallthrough]];
        default: { // a code with a value up to ';': font, height, width, colour, ...
            const size_t e = s.find(';', i);
            // i stops on the semicolon and the loop steps past it. If there is none, the rest of
            // the text counts as the code's value and is dropped.
            i = e == std::string::npos ? s.size() : e;
            break;
        }
        }
    }
    return out;
}
