#pragma once
// One page of a property sheet. The page object is a plain object until the
// sheet shows it; constructing it creates no window.
#include "platform/afxui/Dialog.h"

class CPropertyPage : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0)
        : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}
    ~CPropertyPage() override = default;

protected:
    UINT m_nIDCaption;
};
