#pragma once
/// \file
/// The option sheet.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Button.h>
#include <kivraconfig/platform/afxui/ComboBox.h>
#include <kivraconfig/platform/afxui/Font.h>
#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/sheet/KivraOptionSheetListener.h>

class CKivraOptionStd;
class CKivraOptionLayer;
class CKivraOptionDim;
class CKivraOptionDimShop;
class CKivraOptionFont;
class CKivraOptionLinePara;

/// The option sheet: the property sheet over a drawing option store, with the
/// store's pages, its own Load and Save buttons for option files and, for the
/// shop drawing program type, the selector of the shop drawing kind. The sheet
/// borrows the store's page objects and never owns the store.
class KIVRA_EXPORT CKivraOptionSheet : public CPropertySheet {
    KIVRA_DECLARE_DYNAMIC(CKivraOptionSheet)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    /// Which pages the sheet shows (m_nPageFlags); added in the order layer,
    /// dimension, shop dimension, text style, pen width.
    enum : long {
        PAGE_LAYER = 1,
        PAGE_DIM = 2,
        PAGE_FONT = 4,
        PAGE_LINEPARA = 8,
        PAGE_DIMSHOP = 16,
    };

    /// The sheet a host opens over its store.
    CKivraOptionSheet(const char* pszCaption, CKivraOptionStd* pOptStd, CWnd* pParentWnd, long nPageFlags);
    /// The framework's sheet constructors: no store, no pages.
    explicit CKivraOptionSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CKivraOptionSheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0); ///<\copydoc CKivraOptionSheet(UINT, CWnd*, UINT)
    ~CKivraOptionSheet() override;

    BOOL OnInitDialog() override;

    /// The listener that hears Apply, OK, a page's refusal and the end of the
    /// window (null: none). Not owned; it must outlive the sheet's window.
    void SetListener(CKivraOptionSheetListener* pListener) { m_pListener = pListener; }
    /// The listener SetListener gave, or null.
    CKivraOptionSheetListener* GetListener() const { return m_pListener; }

    /// Shows the store again on every page that has a window, after the host
    /// changed or reloaded the store while the sheet is open (as the sheet's
    /// own Load does): the layer grid is rebuilt, the other pages reload, the
    /// shop kind list shows the store's kind, and what the pages held unapplied
    /// is dropped, so the next OK or Apply writes back the store's values, not
    /// the ones shown before. Pages without a window read the store when they
    /// are next shown. Does nothing without a window.
    void RefreshPages();

    long m_nPageFlags = 0; ///< the PAGE_ flags the sheet was made with
    CButton m_btnLoad; ///< the sheet's Load button (an option file into the store)
    CButton m_btnSave; ///< the sheet's Save button (the store into an option file)
    /// Created only for the shop drawing program type.
    CComboBox m_comboShopType;
    CKivraOptionStd* m_pOptStd = nullptr; ///< the store; not owned
    CKivraOptionLayer* m_pPageLayer = nullptr; ///< the store's layer page, borrowed
    CKivraOptionDim* m_pPageDim = nullptr; ///< the store's dimension page, borrowed
    CKivraOptionDimShop* m_pPageDimShop = nullptr; ///< the store's shop dimension page, borrowed
    CKivraOptionFont* m_pPageFont = nullptr; ///< the store's text style page, borrowed
    CKivraOptionLinePara* m_pPageLinePara = nullptr; ///< the store's pen width page, borrowed
    // The parent window given to the constructor is the sheet's own
    // m_pParentWnd (CPropertySheet); the text style page is handed it too.

protected:
    /// OK and Apply as the property sheet does them, told to the listener.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSave();
    void OnLoad();
    void OnTypeShop();

private:
    void MakePage();
    LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);

    /// The control font of the sheet's own controls, made in OnInitDialog.
    CFont m_font;
    CKivraOptionSheetListener* m_pListener = nullptr;
    /// How the window is ending (IDOK, IDCANCEL), for OnSheetClosed; 0 otherwise.
    int m_nClosing = 0;
};
