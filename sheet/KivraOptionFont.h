#pragma once
/// \file
/// The text style page.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/StringArray.h>
#include <kivraconfig/platform/afxui/ComboBox.h>
#include <kivraconfig/platform/afxui/FontEnum.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>
#include <kivraconfig/platform/kresta_view/KrestaGLView.h>

class CKivraOptionStd;

/// Sent to the page's parent window after every apply: the text styles changed.
constexpr UINT WM_KIVRA_FONTSTYLE_CHANGED = 0x8000 + 1234;

/// The text style page: creates, renames and deletes the store's text
/// styles, chooses each style's SHX and big font (or an installed font) and
/// previews a sample text in the style.
class KIVRA_EXPORT CKivraOptionFont : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionFont)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15198 };

    CKivraOptionFont();
    ~CKivraOptionFont() override;

    /// Reloads the page from the store.
    void SetDefault();

    BOOL OnApply() override;
    BOOL OnSetActive() override;
    /// Fills the style list and the font lists and shows the first style as the window opens.
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CKivraOptionStd* m_pOptStd = nullptr; ///< the store the page edits; set by the store, not owned
    CComboBox m_comboStyleName; ///< the list of the store's text styles
    CComboBox m_comboShx; ///< the SHX fonts found in the font folder
    CComboBox m_comboBigFont; ///< the big fonts found in the font folder
    BOOL m_bUseBigFont = FALSE; ///< whether the shown style has a big font
    CString m_sBigFont; ///< the shown style's big font file
    CString m_sShxFont = "txt.shx"; ///< the shown style's SHX font file
    int m_nStyleIndex = 0; ///< the shown style: its index in the store's arrays
    CString m_sBigFontLabel; ///< the caption over the big font list
    CString m_sPreviewText = "ABCD 연습"; ///< the text the preview draws in the shown style
    CString m_sShxFontLabel; ///< the caption over the SHX font list
    CKrestaGLView m_viewPreview; ///< the preview of the shown style
    /// The store's three parallel text style arrays, set by the store.
    CStringArray* m_pArrFontShx = nullptr;
    CStringArray* m_pArrFontBig = nullptr; ///< \copydoc m_pArrFontShx
    CStringArray* m_pArrStyleName = nullptr; ///< \copydoc m_pArrFontShx
    /// The window told of every apply (set by the sheet); null for none.
    using CPropertyPage::m_pParentWnd;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnButtonNew();
    void OnButtonRename();
    void OnButtonDelete();
    void OnButtonDefault();
    void OnCheckUsebig();
    void OnSelchangeComboStylename();
    void OnDialogPrev();
    void OnPaint();
    void OnSelchangeComboShx();
    void OnSelchangeComboBigfont();
    void OnEditchangeComboShx();
    void OnEditchangeComboBigfont();
    void OnEditupdateComboShx();

private:
    int CmpStyleName(CString sName);
    /// The installed faces (raster ones aside) and then the SHX font names.
    static const CStringArray& InstalledFacesAndShxFonts();
    static int CALLBACK EnumFamScreenCallBackEx(ENUMLOGFONTEXA* pElf, NEWTEXTMETRICEXA* pNtm, int nFontType,
                                                LPARAM lParam);
    /// Whether m_nStyleIndex is a style of the arrays.
    bool HasStyle(int nIndex) const;
    /// Loads the style at m_nStyleIndex into the page (after a change of selection).
    void LoadSelectedStyle();
    void EnableStyleButtons(BOOL bEnable);
};
