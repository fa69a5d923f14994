#pragma once
// A single-line text. The insertion point is the point the alignment code
// refers to.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawObject.h>

/// A single-line text. The insertion point is the point the alignment code
/// refers to.
class KIVRA_EXPORT CDrawText : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_TEXT; }

    CString m_sText;
    KRPOINT m_ptInsert;
    double m_dHeight = 2.5;
    double m_dWidthFactor = 1.0;
    double m_dAngle = 0.0;
    long m_nAlign = kAlignBottomLeft;
    CString m_sStyle;
};
