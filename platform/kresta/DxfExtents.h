#pragma once
// The part of a drawing its objects cover, as a DXF header and view state
// it: texts by an estimate of their box (height, width factor, characters,
// wide ones a full em), so a reader that fits its view to the extents sees
// whole texts, not only their insertion points.
#include "platform/kresta/KrestaTypes.h"

class CDrawObject;

struct DxfExtents {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(KRPOINT p, double r = 0.0);
    // A line's ends, an arc's circle, a text's box, an insert's point; nothing for other kinds.
    void Add(const CDrawObject& obj);
    bool Empty() const { return x0 > x1; }
};
