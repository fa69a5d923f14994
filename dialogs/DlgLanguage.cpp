/*
 * Offers the installed language packs by display name and stores the locale code of the one
 * picked. OnInitDialog gets the codes from EnumLanguagePacks, which searches the folder
 * GetI18nFolder settles on, and turns them into names through one table; a pick goes back through
 * the same table to a code. The share folder is process-wide state, so a host has to name it
 * before the dialog opens.
 */
#include "dialogs/DlgLanguage.h"

#include "platform/afx/WinApp.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/MessageBox.h"
#include "platform/win/Path.h"
#include "resources/resource.h"

#include <filesystem>
#include <system_error>

KIVRA_IMPLEMENT_DYNAMIC(CDlgLanguage, CDialog)

namespace {

struct LocaleRow {
    const char* pszLocale;
    const char* pszName;
};

// Both lookups use this table, so codes and names must each stay unique. A pack whose code has no
// row here gets an empty display name.
constexpr LocaleRow g_locales[] = {
    {"en_US", "English"},
    {"ko_KR", "한국어"},
    {"ja_JP", "日本語"},
    {"zh_CN", "中文 (Simplified)"},
    {"zh_TW", "中文 (Traditional)"},
};

constexpr const char* szSettings = "Settings";
constexpr const char* szLocale = "Locale";

// The host's share folder of language packs (SetI18nFolder); empty: the default.
CString& HostI18nFolder()
{
    // Created on the first call, so SetI18nFolder also works while other global objects are still
    // being constructed.
    static CString s_sFolder;
    return s_sFolder;
}

} // namespace

const AFX_MSGMAP* CDlgLanguage::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CDialog::GetThisMessageMap(), {
        MsgMap::Command(CBN_SELCHANGE, IDC_LANGUAGE_COMBO, &CDlgLanguage::OnSelchangeLanguageCombo),
    });
    return &map;
}

const AFX_MSGMAP* CDlgLanguage::GetMessageMap() const { return GetThisMessageMap(); }

CDlgLanguage::CDlgLanguage(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgLanguage::~CDlgLanguage() = default;

void CDlgLanguage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LANGUAGE_COMBO, m_cmbLanguage);
}

CString CDlgLanguage::LocaleToLanguageName(const char* pszLocale)
{
    for (const LocaleRow& row : g_locales)
        if (CString(row.pszLocale).CompareNoCase(pszLocale) == 0)
            return row.pszName;
    return CString();
}

CString CDlgLanguage::LanguageNameToLocale(const char* pszName)
{
    // The result has the table's spelling, whatever the case of the name passed in.
    for (const LocaleRow& row : g_locales)
        if (CString(row.pszName).CompareNoCase(pszName) == 0)
            return row.pszLocale;
    return CString();
}

CString CDlgLanguage::GetModuleFolder(BOOL bFullPath)
{
    CString sPath = CWinApp::GetModuleFileName();
    if (bFullPath)
        return sPath;
    // The file name is cut off in place. A remainder shorter than two characters counts as
    // unknown, so a program directly in "/" gives an empty folder.
    if (!PathRemoveFileSpec(sPath) || sPath.GetLength() < 2)
        return CString();
    return sPath;
}

// Null is stored as an empty name, so it restores the default as well.
void CDlgLanguage::SetI18nFolder(const char* pszFolder) { HostI18nFolder() = pszFolder ? pszFolder : ""; }

CString CDlgLanguage::GetSharedI18nFolder()
{
    if (!HostI18nFolder().IsEmpty())
        return HostI18nFolder();
    const CString sProgramFolder = GetModuleFolder();
    if (sProgramFolder.IsEmpty())
        return CString();
    // Goes one level up by text alone: "/opt/app/bin" gives "/opt/app/share/kivraconfig/i18n".
    // Nothing is checked on disk here; GetI18nFolder does that.
    const std::filesystem::path prefix = std::filesystem::path(sProgramFolder.str()).parent_path();
    return CString((prefix / "share" / "kivraconfig" / "i18n").string());
}

CString CDlgLanguage::GetI18nFolder()
{
    CString sFolder = GetModuleFolder();
    if (PathIsDirectory(sFolder)) {
        PathAppend(sFolder, "\\i18n");
        if (PathIsDirectory(sFolder))
            return sFolder;
    }
    // Reached when the program's folder is unknown as well as when it has no i18n folder.
    const CString sShared = GetSharedI18nFolder();
    if (!sShared.IsEmpty() && PathIsDirectory(sShared))
        return sShared;
    return CString();
}

BOOL CDlgLanguage::EnumLanguagePacks(CStringArray& arrLocales)
{
    const CString sFolder = GetI18nFolder();
    if (!PathIsDirectory(sFolder))
        return FALSE;
    // Cleared only once a folder is found. A folder without any pack therefore also returns FALSE,
    // but with the array emptied.
    arrLocales.RemoveAll();
    // The error-code forms keep a file system failure from throwing. If the listing breaks off,
    // the packs found so far are kept; an entry that cannot be examined is just skipped, since the
    // next increment resets the code.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(sFolder.str(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string sName = it->path().filename().string();
        if (sName.empty() || sName[0] == '.' || !it->is_directory(ec))
            continue;
        // A subfolder counts as a pack only if it holds the catalogue, so a bare "ko_KR" folder is
        // not listed.
        CString sCatalogue(it->path().string());
        PathAppend(sCatalogue, "LC_MESSAGES\\norvale.mo");
        if (PathFileExists(sCatalogue))
            arrLocales.Add(CString(sName));
    }
    return arrLocales.GetSize() > 0;
}

BOOL CDlgLanguage::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDOK)->SetWindowText("적용(&A)");
    SetWindowText("사용할 언어를 선택해 주세요.");

    CStringArray arrLocales;
    // Without packs the combo stays empty, English included, so there is nothing to pick and the
    // stored locale is left alone.
    if (!EnumLanguagePacks(arrLocales)) {
        AfxMessageBox("Available language pack does not exist.", MB_OK);
        return FALSE;
    }
    // English is offered whether or not it has a pack of its own, as long as some pack was found.
    m_cmbLanguage.AddString("English");
    for (int i = 0; i < arrLocales.GetSize(); ++i)
        m_cmbLanguage.AddString(LocaleToLanguageName(arrLocales[i]));
    // The list starts without a selection; only a stored locale selects one.
    m_cmbLanguage.SetCurSel(-1);

    CString sLocale;
    if (CWinApp* pApp = AfxGetApp())
        sLocale = pApp->GetProfileString(szSettings, szLocale, "");
    if (!sLocale.IsEmpty()) {
        // The list holds names, not codes, so the stored code is translated first: "ja_JP" is
        // looked up as "日本語". If that pack is no longer installed, nothing is selected.
        const CString sName = LocaleToLanguageName(sLocale);
        // An unknown stored code has no name; it must not match an empty entry.
        const int nFound = sName.IsEmpty() ? CB_ERR : m_cmbLanguage.FindStringExact(-1, sName);
        if (nFound != CB_ERR)
            m_cmbLanguage.SetCurSel(nFound);
    }
    return TRUE;
}

void CDlgLanguage::OnSelchangeLanguageCombo()
{
    const int nSel = m_cmbLanguage.GetCurSel();
    if (nSel == CB_ERR)
        return;
    // The entry's text is the only link back to the code: picking "한국어" stores "ko_KR".
    const CString sLocale = LanguageNameToLocale(m_cmbLanguage.GetLBText(nSel));
    // Written as soon as the pick changes, so closing the dialog afterwards, by whatever button,
    // does not undo it.
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(szSettings, szLocale, sLocale);
    AfxMessageBox("변경사항을 적용하기 위해서\n\n프로그램을 재 시작해 주시기 바랍니다.", MB_OK);
}
