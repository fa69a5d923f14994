#pragma once
// How the drawing view strokes a line: the dash pattern of its line type in
// screen pixels, and the width of its lineweight, as the DXF output has them.
#include "platform/kresta/KrestaTypes.h"

#include <span>
#include <vector>

class CDrawObject;
class CKrestaBase;

struct KRSCREENDASHES {
    // Dash, gap, dash, gap ... in pixels, starting with a dash; empty: solid.
    std::vector<double> pattern;
    // Where in the pattern the line starts (pixels), for a pattern that
    // begins with a gap.
    double dOffset = 0.0;
};

// A line type pattern (drawing units: positive a dash, negative a gap, 0 a
// dot) at dPixelsPerUnit (zoom times line type scale). A dot is dDotPixels
// long. A pattern too fine to see (one repeat under 3 pixels) is drawn solid.
KRSCREENDASHES ScreenDashes(std::span<const double> pattern, double dPixelsPerUnit, double dDotPixels);

// The width in pixels of a lineweight index (0 "Default" is 0.25 mm) at 96
// pixels per inch, never under one pixel.
double LineWeightPixels(long nLineWeightIndex);

// The line type an object is drawn with: its own, or its layer's for none,
// "BYLAYER" or "BYBLOCK"; the pattern of that name (empty: solid).
std::span<const double> LineTypePatternOf(const CKrestaBase& drawing, const CDrawObject& obj);
// The lineweight index of the object's layer (0 without a layer).
long LineWeightOf(const CKrestaBase& drawing, const CDrawObject& obj);
