/*
 * Runs a modal prompt for one name: the caller sets the name and an optional title, calls DoModal,
 * and reads the name back after IDOK. Typing keeps OK disabled while the box is empty; confirming
 * trims the text.
 */
#include "sheet/AddTextStyle.h"

#include "platform/afxui/DataExchange.h"
#include "platform/afxui/MessageBox.h"
#include "resources/resource.h"

const AFX_MSGMAP* CAddTextStyle::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CDialog::GetThisMessageMap(), {
        MsgMap::Command(EN_CHANGE, IDC_EDIT_NAME, &CAddTextStyle::OnChangeEditName),
    });
    return &map;
}

const AFX_MSGMAP* CAddTextStyle::GetMessageMap() const { return GetThisMessageMap(); }

CAddTextStyle::CAddTextStyle(CWnd* pParent) : CDialog(IDD, pParent) {}

CAddTextStyle::~CAddTextStyle() = default;

void CAddTextStyle::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EDIT_NAME, m_sName);
}

BOOL CAddTextStyle::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_sTitle.IsEmpty())
        SetWindowText(m_sTitle);
    return TRUE;
}

void CAddTextStyle::OnChangeEditName()
{
    UpdateData(TRUE);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!m_sName.IsEmpty());
}

void CAddTextStyle::OnOK()
{
    UpdateData(TRUE);
    m_sName.Trim();
    // A parenthesis keeps the dialog open with the typed text, so the user can correct it and
    // press OK again.
    if (m_sName.Find('(') >= 0 || m_sName.Find(')') >= 0) {
        AfxMessageBox("괄호 문자는 이름으로 사용할 수 없습니다!", MB_OK | MB_ICONERROR);
        return;
    }
    UpdateData(FALSE);
    EndDialog(IDOK);
}
