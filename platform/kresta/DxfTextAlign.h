#pragma once
// A text alignment code (row x 3 + column) as DXF splits it: horizontal
// (group 72: 0 left, 1 centre, 2 right) and vertical (73 or 74: 3 top,
// 2 middle, 0 baseline). A code outside 0 to 8 is bottom left.
#include "platform/kresta/KrestaTypes.h"

inline void DxfJustify(long nAlign, int& h, int& v)
{
    if (nAlign < 0 || nAlign >= kAlignCount)
        nAlign = kAlignBottomLeft;
    h = static_cast<int>(nAlign % 3);
    constexpr int kVertical[] = {3, 2, 0}; // top, middle, baseline
    v = kVertical[nAlign / 3];
}
