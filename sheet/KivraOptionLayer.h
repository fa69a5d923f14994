#pragma once
/// \file
/// The layer page.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/StringArray.h>
#include <kivraconfig/platform/afxui/Menu.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>
#include <kivraconfig/platform/grid/GridCtrl.h>
#include <kivraconfig/sheet/ShownValues.h>
#include <kivraconfig/store/LayerList.h>

#include <span>
#include <vector>

class CKivraOptionStd;
struct LayerColumn;

/// The layer page: edits the store's current layer list in a grid, one row
/// per layer record, with the line type scale and the preset default
/// buttons. For the shop program type it shows the shop list of the store's
/// current shop kind.
class KIVRA_EXPORT CKivraOptionLayer : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionLayer)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15199 };

    CKivraOptionLayer();
    ~CKivraOptionLayer() override;

    /// Refills the choice arrays, takes the structure code switch and the
    /// line type scale from the store, and shows them when the window exists.
    void SetDefault();
    /// Builds the whole grid from the store's current layer list. A value
    /// outside its table (a lineweight index 24) is shown as its number.
    void SetGridTitle();
    /// The text styles changed on the text style page (a style made, renamed
    /// or deleted): the style column offers the new list, and what the user
    /// typed on this page and has not applied stays in its controls. Without
    /// a window it is SetDefault.
    void OnTextStylesChanged();
    /// Builds the grid again from the store (a style was renamed in its
    /// records) and puts back every cell the user changed and has not applied;
    /// a changed style cell naming sRenamedFrom names sRenamedTo.
    void RebuildGridKeepingEdits(const CString& sRenamedFrom, const CString& sRenamedTo);
    /// The index of a grid text: nKind 0 colour, 1 line type, 2 lineweight; -1 if none.
    /// For a colour, a text containing "Color" gives atoi of what follows its
    /// first six characters ("Color 300" 300, "Color 12x" 12).
    int FindDataNum(int nKind, CString sText);
    /// Shop type: m_lstLayer holds the records of the current shop kind's list.
    void GetLayerListByShopType();
    /// Shop type: writes m_lstLayer back into the current shop kind's list.
    void SetLayerListByShopType();

    BOOL OnApply() override;
    /// Builds the grid from the store (SetGridTitle, SetDefault) as the window opens.
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CKivraOptionStd* m_pOptStd = nullptr; ///< the store the page edits; set by the store, not owned
    CStringArray m_arrLineType; ///< the 25 line type names the line type column offers
    CStringArray m_arrYesNo; ///< "YES" and "NO", the Show column's choices
    CStringArray m_arrLineWeight; ///< the 24 lineweight names the lineweight column offers
    BOOL m_bUseStrcCode = FALSE; ///< the structure code switch, as shown
    double m_dLTScale = 5.5; ///< the line type scale, as shown
    BOOL m_bApplySameName = FALSE; ///< "Apply To Same Layer Name": an edit goes to every row of that layer name
    CGridCtrl m_Grid; ///< the layer grid: a title row, then one row per record

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;
    void OnButtonDefault();
    void OnButtonDefaultRail();
    void OnButtonDefaultHcad40();
    void OnCellChangedData(NMHDR* pNotify, LRESULT* pResult);

private:
    /// The default buttons' common start: structure code off, scale 5.5.
    void ResetScaleAndCode();
    CLayerListArray* ShopList() const;
    /// The store's program type's columns.
    std::span<const LayerColumn> Columns() const;
    /// Each list column offers its own choices, whatever cell has the focus.
    void SetColumnChoices();
    void FillCell(int nRow, int nCol, const LayerColumn& column, const CLayerList& rec);
    /// A cell the user changed, read into the record as the column reads it.
    void ReadCell(int nRow, int nCol, const LayerColumn& column, CLayerList& rec) const;

    CMenu m_menuInit;
    /// What each grid row was built from, and the text each of its cells was
    /// shown with (row by row): a cell still showing that text gives back the
    /// exact value it was built from, not its text read again.
    std::vector<CLayerList> m_rowSource;
    std::vector<CString> m_shownText;
    /// The line type scale's edit as it was shown.
    CShownValues m_shown;
};
