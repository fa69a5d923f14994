#pragma once
/// \file
/// An arc, or a circle when the full-circle flag is set.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawObject.h>

/// An arc, or a circle when the full-circle flag is set. Angles in degrees,
/// counter-clockwise from the start to the end angle.
class KIVRA_EXPORT CDrawArc : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_ARC; } ///< ETT_ARC

    KRPOINT m_ptCenter; ///< the centre
    double m_dRadius = 1.0; ///< the radius, in drawing units
    double m_dStartAngle = 0.0; ///< the start angle, in degrees
    double m_dEndAngle = 360.0; ///< the end angle, in degrees
    bool m_bFullCircle = true; ///< whether it is a full circle
};
