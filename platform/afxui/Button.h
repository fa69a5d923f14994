#pragma once
/// \file
/// A push button, check box, radio button or group box.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Wnd.h>

/// A push button, check box, radio button or group box.
class KIVRA_EXPORT CButton : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    ~CButton() override = default;

    /// dwStyle: WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON (or BS_AUTOCHECKBOX,
    /// BS_AUTORADIOBUTTON with WS_GROUP on the first of a group, BS_GROUPBOX);
    /// rect in the parent's client pixels.
    BOOL Create(const char* pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    /// BST_UNCHECKED, BST_CHECKED (BST_INDETERMINATE for three-state boxes).
    int GetCheck() const;
    /// Checking a radio button clears the others of its group; unchecking
    /// the checked one leaves the group with none checked.
    void SetCheck(int nCheck);
    /// A click as the user makes it: the owner hears BN_CLICKED.
    void Click();
};
