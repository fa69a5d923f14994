/*
 * Carries a title and message to the dialog's controls and saves the user's choice on closing. The
 * strings must be set before the dialog opens; DoDataExchange moves them to the controls, and OnOK
 * moves everything back before it reads the check box.
 */
#include "dialogs/WarnDlg.h"

#include "platform/afxui/DataExchange.h"
#include "resources/resource.h"
#include "settings/EnvRegist.h"

KIVRA_IMPLEMENT_DYNAMIC(CWarnDlg, CDialog)

const AFX_MSGMAP* CWarnDlg::GetThisMessageMap()
{
    // The close button is IDOK and reaches OnOK without a row.
    static const AFX_MSGMAP map(CDialog::GetThisMessageMap(), {});
    return &map;
}

const AFX_MSGMAP* CWarnDlg::GetMessageMap() const { return GetThisMessageMap(); }

CWarnDlg::CWarnDlg(CWnd* pParent) : CDialog(IDD_WARN_DLG, pParent) {}

void CWarnDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EDIT_WARN_MESSAGE, m_strMessage);
    DDX_Text(pDX, IDC_STATIC_WARN_TITLE, m_strTitle);
    DDX_Check(pDX, IDC_CHECK_NOMORE_SHOW, m_bNoMoreShow);
}

BOOL CWarnDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText("경고 메세지");
    GetDlgItem(IDOK)->SetWindowText("닫 기");
    CWnd* pCheck = GetDlgItem(IDC_CHECK_NOMORE_SHOW);
    pCheck->SetWindowText("경고메세지 안보여줌");
    // The control only refers to the font, so it lives in a member; a handle already made is used
    // again.
    if (m_fontCheck.GetSafeHandle() || m_fontCheck.CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "굴림"))
        pCheck->SetFont(&m_fontCheck);
    return TRUE;
}

void CWarnDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A clear box writes nothing, so it never turns the switch back on.
    if (m_bNoMoreShow)
        CEnvRegist().SaveEnvInt(CEnvRegist::CFG_INPUTWARNMSG, 0);
    EndDialog(IDOK);
}
