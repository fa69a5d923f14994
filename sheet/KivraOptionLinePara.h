#pragma once
/// \file
/// The pen width page.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>
#include <kivraconfig/platform/grid/GridCtrl.h>

class CKivraOptionStd;

/// The pen width page: a grid of the 255 pens of the store's pen table.
class KIVRA_EXPORT CKivraOptionLinePara : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionLinePara)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15200 };

    CKivraOptionLinePara();
    ~CKivraOptionLinePara() override;

    /// Sets up the grid: 256 rows (the titles and one per pen), 4 columns.
    void SetGridTitle();
    /// Writes the 255 pen rows from the store.
    void SetDefault();

    /// Builds the pen grid from the store as the window opens.
    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    CKivraOptionStd* m_pOptStd = nullptr; ///< the store the page edits; set by the store, not owned
    CGridCtrl m_Grid; ///< the pen grid: a title row, then pen 1 to 255 with its width in millimetres

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnButtonDefault();
    void OnCellChangedData(NMHDR* pNotify, LRESULT* pResult);

private:
    // Pen row nRow's width cell, "%.3f", giving the exact width back while it shows it.
    void ShowWidth(int nRow, double dWidth);
};
