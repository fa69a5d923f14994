#pragma once
/// \file
/// One page of a property sheet. The page object is a plain object until the
/// sheet shows it; constructing it creates no window. The sheet creates the
/// page's window the first time the page is shown.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Dialog.h>

class CPropertySheet;

constexpr DWORD PSP_USETITLE = 0x00000008; ///< PROPSHEETPAGE::pszTitle holds the tab title

/// The page's sheet settings: with PSP_USETITLE in dwFlags, pszTitle is the
/// tab title instead of the template's caption.
struct KIVRA_EXPORT PROPSHEETPAGE {
    DWORD dwFlags = 0; ///< PSP_USETITLE or 0
    const char* pszTitle = nullptr; ///< the tab title with PSP_USETITLE; not owned, must outlive the page
};

/// A page of a property sheet: a dialog template shown on a tab. A plain object
/// until the sheet shows it; the sheet borrows it and never deletes it.
class KIVRA_EXPORT CPropertyPage : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CPropertyPage)
public:
    /// A page of the template nIDTemplate; nIDCaption is not used.
    explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    /// The tab title: the text SetWindowText gave the page, else the
    /// PSP_USETITLE title, else the template's caption.
    CString GetTitle() const;

    /// The page became the sheet's current page; FALSE refuses.
    virtual BOOL OnSetActive();
    /// The page is about to stop being current (or the sheet applies):
    /// reads the controls; FALSE keeps the page current.
    virtual BOOL OnKillActive();
    /// OK or Apply of the sheet, for a page whose window exists; FALSE
    /// stops the sheet from closing.
    virtual BOOL OnApply();
    /// Cancel of the sheet.
    virtual void OnReset();
    /// Marks the page changed: the sheet's Apply button becomes available.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; } ///< whether SetModified marked the page changed since the last Apply
    CPropertySheet* GetSheet() const { return m_pSheet; } ///< the sheet the page is on, or null

    PROPSHEETPAGE m_psp; ///< the page's sheet settings (its tab title)

protected:
    void OnOK() override;
    void OnCancel() override;
    /// WM_SETTEXT and WM_GETTEXT are the page's tab title.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDCaption;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bFirstSetActive = TRUE;
    CString m_sTitle;
    BOOL m_bTitleSet = FALSE;
};
