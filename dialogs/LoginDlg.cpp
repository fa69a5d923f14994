/*
 * Carries a login from the profile to the host. The constructor preloads the saved id,
 * OnInitDialog labels the controls and picks the first focus, and OnOK copies the boxes into the
 * members, updates the profile and closes. Both exits empty the password box, while m_strPassword
 * lasts until the destructor wipes it, so the host must read it while the dialog object lives.
 */
#include "dialogs/LoginDlg.h"

#include "platform/afx/WinApp.h"
#include "platform/afxui/DataExchange.h"
#include "resources/resource.h"

#include <cstring>

KIVRA_IMPLEMENT_DYNAMIC(CLoginDlg, CDialog)

const AFX_MSGMAP* CLoginDlg::GetThisMessageMap()
{
    // OK (the login button) and Cancel reach OnOK and OnCancel without a row.
    static const AFX_MSGMAP map(CDialog::GetThisMessageMap(), {});
    return &map;
}

const AFX_MSGMAP* CLoginDlg::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

constexpr const char* kSection = "Settings";

// Overwrites the bytes before letting the string go, so the password does
// not linger in freed memory.
void Wipe(CString& s)
{
    std::string& str = s.str();
    if (!str.empty())
        explicit_bzero(str.data(), str.size());
    // The overwrite has to come before this: after clear() the size is 0 and no byte would be
    // reached.
    str.clear();
    str.shrink_to_fit();
}

} // namespace

CLoginDlg::CLoginDlg(CWnd* pParent) : CDialog(IDD_LOGIN_DLG, pParent)
{
    if (CWinApp* pApp = AfxGetApp()) {
        m_bSaveID = static_cast<int>(pApp->GetProfileInt(kSection, "SaveID", 0));
        if (m_bSaveID)
            m_strLoginID = pApp->GetProfileString(kSection, "LoginID", "");
    }
}

CLoginDlg::~CLoginDlg() { Wipe(m_strPassword); }

void CLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EDIT_LOGIN_ID, m_strLoginID);
    DDX_Text(pDX, IDC_EDIT_LOGIN_PASSWORD, m_strPassword);
    DDX_Check(pDX, IDC_CHECK_SAVE_ID, m_bSaveID);
    DDX_Control(pDX, IDC_SHOCKWAVE_LOGIN, m_wndFlash);
}

BOOL CLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    SetWindowText("로그인");
    GetDlgItem(IDOK)->SetWindowText("로그인");
    GetDlgItem(IDC_CHECK_SAVE_ID)->SetWindowText("아이디 저장");
    GetDlgItem(IDC_STATIC_LOGIN_ID)->SetWindowText("아이디");
    GetDlgItem(IDC_STATIC_LOGIN_PASSWORD)->SetWindowText("비밀번호");

    if (!m_strFlashMovie.IsEmpty())
        m_wndFlash.SetMovie(m_strFlashMovie);

    // With a remembered id just the password is missing. FALSE tells the dialog manager to leave
    // the focus where it was put.
    if (m_bSaveID && !m_strLoginID.IsEmpty()) {
        GetDlgItem(IDC_EDIT_LOGIN_PASSWORD)->SetFocus();
        return FALSE;
    }
    GetDlgItem(IDC_EDIT_LOGIN_ID)->SetFocus();
    return TRUE;
}

void CLoginDlg::OnOK()
{
    // A failed transfer keeps the dialog open and the profile untouched.
    if (!UpdateData(TRUE))
        return;
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->WriteProfileInt(kSection, "SaveID", m_bSaveID);
        // An unticked box overwrites an id saved earlier with an empty string.
        pApp->WriteProfileString(kSection, "LoginID", m_bSaveID ? m_strLoginID.GetString() : "");
    }
    // The host has its copy in m_strPassword; the box need not keep one.
    ClearPasswordBox();
    EndDialog(IDOK);
}

void CLoginDlg::OnCancel()
{
    ClearPasswordBox();
    CDialog::OnCancel();
}

void CLoginDlg::ClearPasswordBox()
{
    if (CWnd* pBox = GetDlgItem(IDC_EDIT_LOGIN_PASSWORD))
        pBox->SetWindowText("");
}
