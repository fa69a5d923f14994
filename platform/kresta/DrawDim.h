#pragma once
/// \file
/// A linear dimension between two points, drawn on the left of the line from the first to the
/// second point.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawObject.h>

#include <memory>
#include <vector>

/// A linear dimension between two points, drawn on the left of the line from
/// the first to the second point. It keeps the drawing's dimension settings of
/// the moment it was added and is written out as its lines, heads and text.
class KIVRA_EXPORT CDrawDim : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_DIMENSION; } ///< ETT_DIMENSION

    /// The lines, arrow heads and text that show the dimension.
    std::vector<std::unique_ptr<CDrawObject>> Explode() const;
    double GetMeasurement() const; ///< the distance between the two points, in drawing units

    KRPOINT m_pt1; ///< the first point measured
    KRPOINT m_pt2; ///< the second point measured
    int m_nLevel = 0;     ///< stacked dimensions: 0 nearest to the points
    CString m_sText;      ///< empty: the measured length
    double m_dExo = 0.0;  ///< gap between a point and its extension line
    double m_dVLen = 0.0; ///< distance from the points to the dimension line
    double m_dLevelDis = 0.0; ///< C, offset from dimension to dimension
    double m_dExe = 0.0;  ///< extension beyond the dimension line
    double m_dTvp = 0.0;  ///< text above the dimension line
    double m_dArrowHeadSize = 0.0; ///< E, arrow size
    long m_nDimDotValue = 1; ///< 0 Dot, 1 Arrow, 2 Circle, 3 Slash
    double m_dScale = 1.0;   ///< the drawing's dimension scale
    double m_dTextHeight = 2.5; ///< text height, in drawing units
    double m_dWidthFactor = 1.0; ///< text width factor
    CString m_sStyle; ///< text style
    long m_nTextColor = -1; ///< CAD colour of the text; -1 the layer's
};
