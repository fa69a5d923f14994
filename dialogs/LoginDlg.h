#pragma once
/// \file
/// The login box.
#include <kivraconfig/Export.h>
#include <kivraconfig/dialogs/ShockwaveFlash.h>
#include <kivraconfig/platform/afxui/Dialog.h>

/// The login box: asks for a login id and a password and hands both to the
/// host, which authenticates. The id is remembered in the profile
/// ("Settings"/"LoginID") when the user asks for it ("SaveID"); the
/// password is never stored.
class KIVRA_EXPORT CLoginDlg : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CLoginDlg)
public:
    /// A login box above pParent (not owned; null: no parent).
    explicit CLoginDlg(CWnd* pParent = nullptr);
    /// Wipes the password from the object's memory.
    ~CLoginDlg() override;

    CString m_strLoginID; ///< the login id: shown at the start (the remembered one), typed after OK
    CString m_strPassword; ///< the password typed, after OK; never stored, wiped with the object
    int m_bSaveID = 0; ///< non-zero: "아이디 저장" is checked and the id is remembered in the profile
    /// When set, the banner plays this movie in place of its stored one.
    CString m_strFlashMovie;
    CShockwaveFlash m_wndFlash; ///< the banner control

    /// Reads the remembered id and starts the banner as the window opens.
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    KIVRA_DECLARE_MESSAGE_MAP()

private:
    void ClearPasswordBox();
};
