#pragma once
/// \file
/// A multi-line text.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawText.h>

/// A multi-line text; "\n" separates its lines.
class KIVRA_EXPORT CDrawMText : public CDrawText {
public:
    int GetEttKind() const override { return ETT_MTEXT; } ///< ETT_MTEXT

    double m_dWidth = 0.0; ///< 0: no wrapping
};
