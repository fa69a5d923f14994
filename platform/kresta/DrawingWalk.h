#pragma once
/// \file
/// Visits what a drawing shows as plain objects (lines, arcs, texts) in the
/// coordinates of the drawing: an insert becomes its block's objects moved,
/// scaled and turned, a dimension its lines, heads and text. Views draw and
/// measure drawings through it.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/KrestaTypes.h>

#include <functional>

class CDrawObject;
class CDrawText;
class CKrestaBase;

/// Block coordinates to drawing coordinates: scale, turn, then move.
struct KIVRA_EXPORT KRTRANSFORM {
    double x = 0.0;      ///< the move in x, in drawing units
    double y = 0.0;      ///< the move in y, in drawing units
    double dScale = 1.0; ///< the scale
    double dAngle = 0.0; ///< the turn, in degrees counter-clockwise
    KRPOINT Apply(KRPOINT pt) const; ///< the point in drawing coordinates
    /// This transform after the inner one.
    KRTRANSFORM Then(const KRTRANSFORM& inner) const;
};

/// nInsertColor is the colour of the insert a block object comes from (-1 at the top).
using KRVISITOR = std::function<void(const CDrawObject&, const KRTRANSFORM&, long nInsertColor)>;

/// Inserts nest at most 16 deep, so a block that inserts itself ends.
KIVRA_EXPORT void WalkDrawing(const CKrestaBase& drawing, const KRVISITOR& visit);

/// The four corners of a text in its own coordinates (before the transform),
/// from the insertion point, height, width factor, angle and alignment, with
/// an advance of 0.85 height per narrow character and 1.4 per wide (Hangul, CJK) one.
KIVRA_EXPORT void EstimateTextBox(const CDrawText& text, KRPOINT corners[4]);
