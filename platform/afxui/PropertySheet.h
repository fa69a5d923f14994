#pragma once
/// \file
/// A property sheet.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>
#include <kivraconfig/platform/afxui/Wnd.h>

#include <memory>
#include <vector>

/// PressButton's buttons.
///@{
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
///@}

/// A property sheet: pages on tabs with the buttons OK (IDOK), Cancel
/// (IDCANCEL) and Apply (ID_APPLY_NOW). Apply is available once a page called
/// SetModified; OK and Apply let every page that has a window apply
/// (OnApply). Modal (DoModal) or modeless (Create). The sheet borrows its
/// pages; it never deletes them.
class KIVRA_EXPORT CPropertySheet : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    /// A sheet above pParentWnd (not owned) that starts on page iSelectPage; its caption is empty.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    /// A sheet with the caption, above pParentWnd (not owned), starting on page iSelectPage.
    explicit CPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    /// Adds a page (borrowed: it must outlive the sheet's use of it); a page already there is not added twice.
    void AddPage(CPropertyPage* pPage);
    /// Takes the page out of the sheet; its window, when it has one, goes.
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage); ///< \copydoc RemovePage(CPropertyPage*)
    int GetPageCount() const { return static_cast<int>(m_pages.size()); } ///< how many pages the sheet has
    CPropertyPage* GetPage(int nPage) const; ///< the page at nPage, or null
    int GetPageIndex(CPropertyPage* pPage) const; ///< the page's position, or -1
    CPropertyPage* GetActivePage() const; ///< the current page (before the window exists: the one it will start on)
    int GetActiveIndex() const; ///< the current page's position
    /// Makes the page current (a page may refuse); FALSE for no such page or a refusal.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage); ///< \copydoc SetActivePage(int)
    /// The sheet's caption.
    void SetTitle(const char* pszText);

    /// Returns IDOK or IDCANCEL (-1 when no window could be made). With a
    /// responder set, the responder drives the sheet.
    virtual INT_PTR DoModal();
    /// Creates the sheet modeless and shows it; OK and Cancel destroy it.
    virtual BOOL Create(CWnd* pParentWnd = nullptr);
    /// Ends the sheet: a modal one's DoModal returns nResult; a modeless one is destroyed.
    void EndDialog(int nResult);
    /// As a click on the button: PSBTN_OK, PSBTN_APPLYNOW or PSBTN_CANCEL.
    BOOL PressButton(int nButton);

    /// Runs when the sheet's window and buttons exist, before the first page is shown.
    virtual BOOL OnInitDialog();

    /// Enables Apply when a page is modified.
    void UpdateApplyButton();

    CString m_strCaption; ///< the caption
    CWnd* m_pParentWnd = nullptr; ///< the window the sheet stays above; not owned

protected:
    /// IDOK, IDCANCEL and ID_APPLY_NOW without a table row do the sheet's work.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    /// Applies every page that has a window; FALSE when one refused (it is
    /// then the current page).
    BOOL ApplyPages();

private:
    friend class CPropertyPage;
    struct State;
    /// The page's tab shows its present title.
    void RefreshPageTitle(CPropertyPage* pPage);
    BOOL CreateSheetWindow(BOOL bModal);
    BOOL ShowPage(int nPage);
    void OrderFocus(CPropertyPage* pPage);
    void OnTabChanged(int nIndex);

    std::vector<CPropertyPage*> m_pages;
    UINT m_nStartPage = 0;
    std::unique_ptr<State> m_pState;
    BOOL m_bModal = FALSE;
    int m_nModalResult = -1;
};
