#pragma once
// The choice of the host's user-interface language among the language packs
// installed beside the program (<program folder>/i18n/<locale>/LC_MESSAGES/
// norvale.mo). The pick is stored at once as "Locale" in the profile's
// "Settings"; the host loads the catalogue when it next starts.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/StringArray.h>
#include <kivraconfig/platform/afxui/ComboBox.h>
#include <kivraconfig/platform/afxui/Dialog.h>

class KIVRA_EXPORT CDlgLanguage : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CDlgLanguage)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15204 };

    explicit CDlgLanguage(CWnd* pParent = nullptr);
    ~CDlgLanguage() override;

    BOOL OnInitDialog() override;

    // The list's display name of a locale code and back, without regard to
    // case; empty when the table has no such row.
    static CString LocaleToLanguageName(const char* pszLocale);
    static CString LanguageNameToLocale(const char* pszName);
    // The program's executable (bFullPath) or its folder; empty when unknown.
    static CString GetModuleFolder(BOOL bFullPath = FALSE);
    // The program folder's "i18n" folder, or empty.
    static CString GetI18nFolder();
    // The locale codes of the installed packs, in the order the folder lists
    // them; FALSE (array unchanged) without an i18n folder.
    static BOOL EnumLanguagePacks(CStringArray& arrLocales);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeLanguageCombo();

    CComboBox m_cmbLanguage;
};
