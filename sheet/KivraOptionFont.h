#pragma once
// The text style page: creates, renames and deletes the store's text styles.
#include "platform/afx/StringArray.h"
#include "platform/afxui/PropertyPage.h"

class CKivraOptionStd;

class CKivraOptionFont : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionFont)
public:
    enum { IDD = 15198 };

    CKivraOptionFont();
    ~CKivraOptionFont() override;

    CKivraOptionStd* m_pOptStd = nullptr;
    // The store's three parallel text style arrays, set by the store.
    CStringArray* m_pArrFontShx = nullptr;
    CStringArray* m_pArrFontBig = nullptr;
    CStringArray* m_pArrStyleName = nullptr;
};
