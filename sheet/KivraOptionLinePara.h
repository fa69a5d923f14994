#pragma once
// The pen width page: a grid of the 255 pens of the store's pen table.
#include "platform/afxui/PropertyPage.h"

class CKivraOptionStd;

class CKivraOptionLinePara : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionLinePara)
public:
    enum { IDD = 15200 };

    CKivraOptionLinePara();
    ~CKivraOptionLinePara() override;

    CKivraOptionStd* m_pOptStd = nullptr;
};
