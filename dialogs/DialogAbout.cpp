/*
 * Shows the product page, keeps the update cycle in the host's profile and launches the updater or
 * offers its download. The name, version and extra line must be set before the window opens,
 * because OnInitDialog copies them into the title and the page just once. The update choice
 * travels as a list index: InitUpdateCombo reads it from the profile and OnOK writes it back.
 * OnUpdateStart finishes through OnOK, so using the updater button saves that choice too.
 */
#include "dialogs/DialogAbout.h"

#include "dialogs/AboutProductInfo.h"
#include "platform/afx/WinApp.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/MessageBox.h"
#include "platform/markup/MarkupFill.h"
#include "platform/markup/MarkupStatic.h"
#include "platform/markup/ResourceManager.h"
#include "platform/win/Path.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "resources/resource.h"
#include "settings/EnvRegist.h"

KIVRA_IMPLEMENT_DYNAMIC(CDialogAbout, CDialog)

namespace {

// The one markup static of the library: only one about box is open at a time.
CMarkupStatic g_markupAbout;

// The position of a text is the value stored in the profile: picking the weekly check, the fourth
// entry, stores "3". Reordering or inserting entries would change the meaning of values already
// saved.
const char* const g_szUpdateCycles[] = {
    "항상, 그리고 주기적으로 검사", "항상 검사", "하루에 한번씩 검사", "한주에 한번씩 검사", "한달에 한번씩 검사", "검사 안함",
};

// Only a string of length zero gets the default; one made of blanks is kept.
CString OrDefault(const CString& s, const char* pszDefault) { return s.IsEmpty() ? CString(pszDefault) : s; }

} // namespace

const AFX_MSGMAP* CDialogAbout::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CDialog::GetThisMessageMap(), {
        MsgMap::Clicked(IDC_BUTTON_UPDATE_START, &CDialogAbout::OnUpdateStart),
    });
    return &map;
}

const AFX_MSGMAP* CDialogAbout::GetMessageMap() const { return GetThisMessageMap(); }

CDialogAbout::CDialogAbout() : CDialog(IDD) {}

CDialogAbout::~CDialogAbout() = default;

void CDialogAbout::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATIC_MARKUP, g_markupAbout);
    DDX_Control(pDX, IDC_COMBO_UPDATE, m_cmbUpdate);
}

BOOL CDialogAbout::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches the combo and the
    // markup static, which the Init methods below fill.
    CDialog::OnInitDialog();
    CString sTitle;
    sTitle.Format("%s 정보", m_sProgramName.GetString());
    SetWindowText(sTitle);
    GetDlgItem(IDOK)->SetWindowText("확인(&O)");
    GetDlgItem(IDC_STATIC_UPDATE)->SetWindowText("업데이트 주기(&I) :");
    GetDlgItem(IDC_BUTTON_UPDATE_START)->SetWindowText("Refrona 바로가기");
    InitAboutStatic();
    InitUpdateCombo();
    return TRUE;
}

void CDialogAbout::InitAboutStatic()
{
    // The user and company come from the application's profile, so without an application object
    // the page text is not set at all.
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    CString sText;
    XTPResourceManager()->LoadHTML(&sText, IDR_HTML_ABOUT);
    const CString sUser = pApp->GetProfileString("Settings", "UserName");
    const CString sCompany = pApp->GetProfileString("Settings", "UserCompany");
    // A user name reading "%HOMEPAGE%" or holding "<" stays what was typed.
    sText = FillMarkupFields(sText, {
        {"PRODUCTNAME", m_sProgramName},
        {"VERSION", OrDefault(m_sVersion, "Unknown")},
        {"USERNAME", OrDefault(sUser, "- Unknown User -")},
        {"COMPANYNAME", OrDefault(sCompany, "- Unknown Company -")},
        {"ETCINFO", OrDefault(m_sEtcInfo, " ")},
        {"CONTACTMAIL", CAboutProductInfo::GetContactMail()},
        {"HOMEPAGE", CAboutProductInfo::GetHomePage()},
    });
    g_markupAbout.SetMarkupText(sText);
}

void CDialogAbout::InitUpdateCombo()
{
    m_cmbUpdate.ResetContent();
    for (const char* pszEntry : g_szUpdateCycles)
        m_cmbUpdate.AddString(pszEntry);
    // Without an application object this stays empty and still passes through ParseInt, which then
    // decides the selected entry.
    CString sValue;
    if (CWinApp* pApp = AfxGetApp())
        sValue = pApp->GetProfileString(CEnvRegist::GetcsSectionOpt(),
                                       CEnvRegist::GetCfgName(CEnvRegist::CFG_CHECKVERSION), "");
    m_cmbUpdate.SetCurSel(CEnvRegist::ParseInt(sValue));
}

void CDialogAbout::OnOK()
{
    CString sValue;
    // Stored as decimal text, the form InitUpdateCombo parses, and written before the base call
    // ends the dialog.
    sValue.Format("%d", m_cmbUpdate.GetCurSel());
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(CEnvRegist::GetcsSectionOpt(), CEnvRegist::GetCfgName(CEnvRegist::CFG_CHECKVERSION),
                                 sValue);
    CDialog::OnOK();
}

CString CDialogAbout::GetRefronaProgramInstallPath()
{
    char szPath[260] = "";
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\NorvaleIT\\Refrona\\Afx Directory", 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return CString();
    DWORD dwType = REG_SZ;
    // Holds the buffer's size going in and the number of bytes read coming out, so it must be set
    // before the query.
    DWORD cbData = sizeof(szPath);
    // A failed query may leave anything in the buffer; emptying it makes the result an empty path,
    // the same as a missing key.
    if (RegQueryValueEx(hKey, "Fixed Directory", nullptr, &dwType, reinterpret_cast<BYTE*>(szPath), &cbData) !=
        ERROR_SUCCESS)
        szPath[0] = '\0';
    RegCloseKey(hKey);
    // A registry string may be stored without its terminator. A value that fills all 260 bytes
    // loses its last one here.
    szPath[sizeof(szPath) - 1] = '\0';
    return CString(szPath);
}

void CDialogAbout::OnUpdateStart()
{
    // Stays false both when no folder is registered and when the folder lacks the program, so both
    // cases lead to the same download question.
    bool bStarted = false;
    CString sPath = GetRefronaProgramInstallPath();
    // The folder may be stored with a trailing separator of either kind.
    while (sPath.GetLength() > 1 && (sPath.Right(1) == "/" || sPath.Right(1) == "\\"))
        sPath = sPath.Left(sPath.GetLength() - 1);
    if (!sPath.IsEmpty()) {
        PathAppend(sPath, "\\Refrona.exe");
        if (PathFileExists(sPath)) {
            ShellExecute(GetSafeHwnd(), "open", sPath, nullptr, nullptr, SW_SHOWNORMAL);
            bStarted = true;
        }
    }
    if (!bStarted) {
        CString sMessage = "Refrona가 설치되지 않았습니다.";
        sMessage += "\n다운로드하여 설치 하시겠습니까?";
        if (AfxMessageBox(sMessage, MB_YESNO | MB_ICONQUESTION) == IDYES)
            ShellExecute(GetSafeHwnd(), "open", CAboutProductInfo::GetDownloadUrl(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    // Reached whatever the answer was: the box closes and the update cycle is saved even when the
    // download is declined.
    OnOK();
}
