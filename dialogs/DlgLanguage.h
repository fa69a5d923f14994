#pragma once
/// \file
/// The choice of the host's user-interface language among its language packs.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/StringArray.h>
#include <kivraconfig/platform/afxui/ComboBox.h>
#include <kivraconfig/platform/afxui/Dialog.h>

/// The choice of the host's user-interface language among its language packs
/// (`<i18n folder>/<locale>/LC_MESSAGES/norvale.mo`, the folder GetI18nFolder
/// finds). The pick is stored at once as "Locale" in the profile's
/// "Settings"; the host loads the catalogue when it next starts.
class KIVRA_EXPORT CDlgLanguage : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CDlgLanguage)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15204 };

    /// A language choice above pParent (not owned; null: no parent).
    explicit CDlgLanguage(CWnd* pParent = nullptr);
    ~CDlgLanguage() override;

    /// Lists the installed packs and selects the stored locale as the window opens.
    BOOL OnInitDialog() override;

    /// The list's display name of a locale code and back, without regard to
    /// case; empty when the table has no such row.
    static CString LocaleToLanguageName(const char* pszLocale);
    static CString LanguageNameToLocale(const char* pszName); ///< \copydoc LocaleToLanguageName
    /// The program's executable (bFullPath) or its folder; empty when unknown.
    static CString GetModuleFolder(BOOL bFullPath = FALSE);
    /// The folder of the language packs: `<program folder>/i18n` when it is a
    /// folder (a program run where it was built, or a host that keeps its packs
    /// beside it), else the host's own share folder when it is one. That is the
    /// folder SetI18nFolder named or, by default,
    /// `<program folder>/../share/kivraconfig/i18n` (/usr/share/kivraconfig/i18n for a program in
    /// /usr/bin). Empty when neither is a folder.
    static CString GetI18nFolder();
    /// Names the host's own share folder of language packs (for a host
    /// installed in /usr/bin, for instance `/usr/share/<host>/i18n`); an empty
    /// name restores the default. Process-wide: it holds for every later
    /// GetI18nFolder, EnumLanguagePacks and dialog. The folder need not exist
    /// yet; it is looked at each time.
    static void SetI18nFolder(const char* pszFolder);
    /// The share folder GetI18nFolder falls back to: the one SetI18nFolder
    /// named, or the default.
    static CString GetSharedI18nFolder();
    /// The locale codes of the installed packs, in the order the folder lists
    /// them; FALSE (array unchanged) without an i18n folder.
    static BOOL EnumLanguagePacks(CStringArray& arrLocales);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeLanguageCombo();

    CComboBox m_cmbLanguage;
};
