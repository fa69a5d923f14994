#pragma once
/// \file
/// A single-line text.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawObject.h>

/// A single-line text. The insertion point is the point the alignment code
/// refers to.
class KIVRA_EXPORT CDrawText : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_TEXT; } ///< ETT_TEXT

    CString m_sText; ///< the text (UTF-8)
    KRPOINT m_ptInsert; ///< the insertion point
    double m_dHeight = 2.5; ///< height, in drawing units
    double m_dWidthFactor = 1.0; ///< width factor
    double m_dAngle = 0.0; ///< angle, in degrees
    long m_nAlign = kAlignBottomLeft; ///< alignment code
    CString m_sStyle; ///< text style
};
