#pragma once
/// \file
/// The about box every product shows.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/ComboBox.h>
#include <kivraconfig/platform/afxui/Dialog.h>

/// The about box every product shows: a page with product, version, user and
/// company, the choice of how often to look for updates, and a button that
/// starts the maker's updater or offers to download it.
class KIVRA_EXPORT CDialogAbout : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CDialogAbout)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15180 };

    CDialogAbout();
    ~CDialogAbout() override;

    /// The version text the page shows (set before DoModal; copied).
    void SetVersion(const char* pszVersion) { m_sVersion = pszVersion; }
    /// The product name the page shows (set before DoModal; copied).
    void SetProgramName(const char* pszName) { m_sProgramName = pszName; }
    /// A further line of the page (set before DoModal; copied).
    void SetEtcInfo(const char* pszInfo) { m_sEtcInfo = pszInfo; }

    /// Fills the page, the update choice and the updater button as the window opens.
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnUpdateStart();

    void InitAboutStatic();
    void InitUpdateCombo();
    /// The updater's installation folder from its registry key, or empty.
    CString GetRefronaProgramInstallPath();

    CComboBox m_cmbUpdate;
    CString m_sVersion;
    CString m_sProgramName;
    CString m_sEtcInfo;
};
