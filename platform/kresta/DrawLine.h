#pragma once
/// \file
/// A straight line between two points.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawObject.h>

/// A straight line between two points.
class KIVRA_EXPORT CDrawLine : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_LINE; } ///< ETT_LINE

    KRPOINT m_ptStart; ///< the start point
    KRPOINT m_ptEnd; ///< the end point
};
