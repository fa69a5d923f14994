#pragma once
// A dialog built from a dialog template identified by its resource id.
#include "platform/afxui/Wnd.h"

class CDialog : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate = 0) : m_nIDTemplate(nIDTemplate) {}
    ~CDialog() override = default;

    UINT GetTemplateId() const { return m_nIDTemplate; }

protected:
    UINT m_nIDTemplate;
};
