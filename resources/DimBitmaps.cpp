// The pictures of the dimension pages, drawn as a CAD screen shows them:
// 15347 the meaning of the distances A to F, 15255 a rebar mark.
#include "platform/afxui/BitmapTemplate.h"
#include "resources/resource.h"

namespace {

using S = BMPSTROKE;

CBitmapStroke Line(BYTE c, int x1, int y1, int x2, int y2)
{
    return {S::LINE, c, short(x1), short(y1), short(x2), short(y2), nullptr};
}
CBitmapStroke Text(BYTE c, int x, int y, int h, const char* psz) { return {S::TEXT, c, short(x), short(y), short(h), 0, psz}; }
CBitmapStroke Disc(BYTE c, int x, int y, int r) { return {S::DISC, c, short(x), short(y), short(r), 0, nullptr}; }
CBitmapStroke Circle(BYTE c, int x, int y, int r) { return {S::CIRCLE, c, short(x), short(y), short(r), 0, nullptr}; }

// The object edge at y 146, extension lines at x 24 and 136 from 136 (A = 10
// above the edge) to 34, dimension lines at 96 (B = 50) and 50 (C = 46),
// D = 16 beyond the upper one, texts 5 above their lines (F).
CBitmapTemplate MakeDimStyle(UINT nID)
{
    CBitmapTemplate b{nID, 204, 159, {}};
    auto& s = b.strokes;
    s.push_back(Line(BMP_WHITE, 4, 146, 150, 146));
    for (int x = 6; x < 146; x += 8)
        s.push_back(Line(BMP_GRAY, x, 148, x + 6, 154));
    for (int x : {24, 136})
        s.push_back(Line(BMP_GREEN, x, 136, x, 34));
    for (int y : {96, 50}) {
        s.push_back(Line(BMP_GREEN, 24, y, 136, y));
        s.push_back(Disc(BMP_GREEN, 24, y, 2));
        s.push_back(Disc(BMP_GREEN, 136, y, 2));
        s.push_back(Text(BMP_WHITE, 63, y - 5, 11, "2.370"));
    }
    // The marks of A to D along the right extension line.
    s.push_back(Line(BMP_CYAN, 139, 136, 160, 136));
    s.push_back(Line(BMP_CYAN, 152, 146, 176, 146));
    s.push_back(Line(BMP_CYAN, 140, 96, 176, 96));
    s.push_back(Line(BMP_CYAN, 140, 50, 160, 50));
    s.push_back(Line(BMP_CYAN, 139, 34, 160, 34));
    s.push_back(Line(BMP_CYAN, 156, 136, 156, 146));
    s.push_back(Line(BMP_CYAN, 172, 96, 172, 146));
    s.push_back(Line(BMP_CYAN, 156, 50, 156, 96));
    s.push_back(Line(BMP_CYAN, 156, 34, 156, 50));
    s.push_back(Text(BMP_YELLOW, 160, 145, 10, "A"));
    s.push_back(Text(BMP_YELLOW, 177, 126, 10, "B"));
    s.push_back(Text(BMP_YELLOW, 160, 78, 10, "C"));
    s.push_back(Text(BMP_YELLOW, 160, 47, 10, "D"));
    // E: the dot, circled, with its label.
    s.push_back(Circle(BMP_RED, 24, 50, 6));
    s.push_back(Line(BMP_CYAN, 20, 45, 14, 24));
    s.push_back(Text(BMP_YELLOW, 4, 21, 10, "E"));
    s.push_back(Text(BMP_CYAN, 14, 21, 9, "DOT SIZE"));
    // F: the gap between the lower dimension line and its text.
    s.push_back(Line(BMP_CYAN, 98, 91, 106, 91));
    s.push_back(Line(BMP_CYAN, 102, 91, 102, 96));
    s.push_back(Text(BMP_YELLOW, 108, 96, 10, "F"));
    return b;
}

CBitmapTemplate MakeRebarMark()
{
    CBitmapTemplate b{IDB_REBAR_MARK, 84, 54, {}};
    auto& s = b.strokes;
    s.push_back(Circle(BMP_RED, 15, 16, 11));
    s.push_back(Text(BMP_WHITE, 8, 20, 10, "XX"));
    s.push_back(Text(BMP_WHITE, 31, 21, 11, "D22"));
    s.push_back(Line(BMP_MAGENTA, 4, 34, 4, 46));
    s.push_back(Line(BMP_MAGENTA, 80, 34, 80, 46));
    s.push_back(Line(BMP_MAGENTA, 4, 40, 80, 40));
    s.push_back(Line(BMP_MAGENTA, 4, 40, 9, 37));
    s.push_back(Line(BMP_MAGENTA, 4, 40, 9, 43));
    s.push_back(Line(BMP_MAGENTA, 80, 40, 75, 37));
    s.push_back(Line(BMP_MAGENTA, 80, 40, 75, 43));
    s.push_back(Text(BMP_MAGENTA, 33, 52, 9, "LEN"));
    return b;
}

const CBitmapTemplate g_dimStyle = MakeDimStyle(IDB_DIM_STYLE);
const CBitmapTemplate g_rebarMark = MakeRebarMark();
const CBitmapTemplateRegistration g_regDimStyle(&g_dimStyle);
const CBitmapTemplateRegistration g_regRebarMark(&g_rebarMark);

} // namespace
