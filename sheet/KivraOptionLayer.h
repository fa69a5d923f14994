#pragma once
// The layer page: edits the store's current layer list in a grid, one row
// per layer record, with the line type scale and the preset default
// buttons. For the shop program type it shows the shop list of the store's
// current shop kind.
#include "platform/afx/StringArray.h"
#include "platform/afxui/Menu.h"
#include "platform/afxui/PropertyPage.h"
#include "platform/grid/GridCtrl.h"
#include "store/LayerList.h"

class CKivraOptionStd;

class CKivraOptionLayer : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionLayer)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15199 };

    CKivraOptionLayer();
    ~CKivraOptionLayer() override;

    // Refills the choice arrays, takes the structure code switch and the
    // line type scale from the store, and shows them when the window exists.
    void SetDefault();
    // Builds the whole grid from the store's current layer list.
    void SetGridTitle();
    // The index of a grid text: nKind 0 colour, 1 line type, 2 lineweight; -1 if none.
    int FindDataNum(int nKind, CString sText);
    // Shop type: m_lstLayer holds the records of the current shop kind's list.
    void GetLayerListByShopType();
    // Shop type: writes m_lstLayer back into the current shop kind's list.
    void SetLayerListByShopType();

    BOOL OnApply() override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CKivraOptionStd* m_pOptStd = nullptr;
    CStringArray m_arrLineType;
    CStringArray m_arrYesNo;
    CStringArray m_arrLineWeight;
    BOOL m_bUseStrcCode = FALSE;
    double m_dLTScale = 5.5;
    BOOL m_bApplySameName = FALSE;
    CGridCtrl m_Grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;
    void OnButtonDefault();
    void OnButtonDefaultRail();
    void OnButtonDefaultHcad40();
    void OnCellChangedData(NMHDR* pNotify, LRESULT* pResult);

private:
    // The default buttons' common start: structure code off, scale 5.5.
    void ResetScaleAndCode();
    // Grid columns of the list fields: Zelpo has one colour column.
    int LineTypeColumn() const;
    CLayerListArray* ShopList() const;
    void FillColorCell(int nRow, int nCol, int nColor);

    CMenu m_menuInit;
};
