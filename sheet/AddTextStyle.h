#pragma once
// The small dialog that asks for a text style name (new or renamed style).
#include "platform/afxui/Dialog.h"

class CAddTextStyle : public CDialog {
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15193 };

    explicit CAddTextStyle(CWnd* pParent = nullptr);
    ~CAddTextStyle() override;

    BOOL OnInitDialog() override;

    CString m_sName;
    // Replaces the template's title when not empty.
    CString m_sTitle;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnChangeEditName();
};
