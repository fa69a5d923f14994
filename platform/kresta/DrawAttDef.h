#pragma once
/// \file
/// An attribute definition of a block.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawText.h>

/// An attribute definition of a block; attached to an insert it is the
/// attribute's value. The second point is the alignment point.
class KIVRA_EXPORT CDrawAttDef : public CDrawText {
public:
    int GetEttKind() const override { return ETT_ATTDEF; } ///< ETT_ATTDEF

    CString m_sTag; ///< the attribute's tag
    CString m_sPrompt; ///< the prompt
    KRPOINT m_ptSecond; ///< the second alignment point
};
