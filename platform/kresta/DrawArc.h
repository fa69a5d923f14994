#pragma once
// An arc, or a circle when the full-circle flag is set. Angles in degrees,
// counter-clockwise from the start to the end angle.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawObject.h>

/// An arc, or a circle when the full-circle flag is set. Angles in degrees,
/// counter-clockwise from the start to the end angle.
class KIVRA_EXPORT CDrawArc : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_ARC; }

    KRPOINT m_ptCenter;
    double m_dRadius = 1.0;
    double m_dStartAngle = 0.0;
    double m_dEndAngle = 360.0;
    bool m_bFullCircle = true;
};
