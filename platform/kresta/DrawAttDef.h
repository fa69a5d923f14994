#pragma once
// An attribute definition of a block; attached to an insert it is the
// attribute's value. The second point is the alignment point.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawText.h>

/// An attribute definition of a block; attached to an insert it is the
/// attribute's value. The second point is the alignment point.
class KIVRA_EXPORT CDrawAttDef : public CDrawText {
public:
    int GetEttKind() const override { return ETT_ATTDEF; }

    CString m_sTag;
    CString m_sPrompt;
    KRPOINT m_ptSecond;
};
