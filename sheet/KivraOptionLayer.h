#pragma once
// The layer page: edits the store's current layer list in a grid.
#include "platform/afxui/PropertyPage.h"

class CKivraOptionStd;

class CKivraOptionLayer : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionLayer)
public:
    enum { IDD = 15199 };

    CKivraOptionLayer();
    ~CKivraOptionLayer() override;

    CKivraOptionStd* m_pOptStd = nullptr;
    BOOL m_bUseStrcCode = FALSE;
    double m_dLTScale = 5.5;
};
