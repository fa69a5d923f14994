#include "sheet/KivraOptionLayer.h"

#include "platform/afx/Exceptions.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/MessageBox.h"
#include "resources/resource.h"
#include "settings/EnvRegist.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"

#include <cstdlib>
#include <string>

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionLayer, CPropertyPage)

const AFX_MSGMAP* CKivraOptionLayer::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {
        MsgMap::Clicked(IDC_BUTTON_DEFAULT, &CKivraOptionLayer::OnButtonDefault),
        MsgMap::Clicked(IDC_BUTTON_DEFAULT_RAIL, &CKivraOptionLayer::OnButtonDefaultRail),
        MsgMap::Clicked(IDC_BUTTON_DEFAULT_HCAD40, &CKivraOptionLayer::OnButtonDefaultHcad40),
        MsgMap::Notify(GVN_CELLCHANGEDDATA, IDC_GRID_LAYER, &CKivraOptionLayer::OnCellChangedData),
    });
    return &map;
}

const AFX_MSGMAP* CKivraOptionLayer::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

const char* const g_arrColorName[10] = {"ByBlock", "Red", "Yellow", "Green", "Cyan",
                                        "Blue", "Magenta", "White", "8", "9"};

constexpr UINT kLeft = 36, kCentre = 37, kRight = 38;

struct Column {
    const char* pszTitle;
    int nWidth;
};
const Column g_columns[10] = {{"Type", 150},      {"Name", 100},       {"Text Color", 70}, {"Line Color", 70},
                              {"Linetype", 90},   {"Lineweight", 80}, {"FontStyle", 100}, {"Size", 40},
                              {"Width", 40},      {"Show", 60}};
const Column g_columnsZelpo[9] = {{"Type", 150},     {"Name", 100},      {"Color", 90},
                                  {"Linetype", 90},  {"Lineweight", 80}, {"FontStyle", 100},
                                  {"Size", 40},      {"Width", 40},      {"Show", 60}};


void SetCell(CGridCtrl& grid, int nRow, int nCol, UINT nFormat, const char* pszText)
{
    GV_ITEM item;
    item.row = nRow;
    item.col = nCol;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.nFormat = nFormat;
    item.strText = pszText;
    grid.SetItem(&item);
}

} // namespace

CKivraOptionLayer::CKivraOptionLayer() : CPropertyPage(IDD), m_Grid(0, 0, 0, 0)
{
    m_menuInit.LoadMenu(IDR_MENU_LAYER_INIT);
    SetDefault();
}

CKivraOptionLayer::~CKivraOptionLayer()
{
    if (GetSafeHwnd())
        DestroyWindow();
    m_menuInit.DestroyMenu();
}

void CKivraOptionLayer::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CHECK_STRC_CODE, m_bUseStrcCode);
    DDX_Text(pDX, IDC_EDIT_LTSCALE, m_dLTScale);
    DDX_GridControl(pDX, IDC_GRID_LAYER, m_Grid);
    DDX_Check(pDX, IDC_CHECK_APPLY_SAME_NAME, m_bApplySameName);
}

void CKivraOptionLayer::SetDefault()
{
    m_arrLineType.RemoveAll();
    for (const char* pszName : g_arrLineTypeDisplayName)
        m_arrLineType.Add(pszName);
    m_arrYesNo.RemoveAll();
    m_arrYesNo.Add("YES");
    m_arrYesNo.Add("NO");
    m_arrLineWeight.RemoveAll();
    for (const char* pszName : g_arrLineWeightName)
        m_arrLineWeight.Add(pszName);
    if (m_pOptStd) {
        m_bUseStrcCode = m_pOptStd->m_bUseStrcCode;
        m_dLTScale = m_pOptStd->m_dLTScale;
    }
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

int CKivraOptionLayer::LineTypeColumn() const { return m_pOptStd && m_pOptStd->IsZelpo() ? 3 : 4; }

void CKivraOptionLayer::FillColorCell(int nRow, int nCol, int nColor)
{
    m_Grid.SetCellType(nRow, nCol, GVCT_COLOR);
    if (nColor == -1)
        return;
    CString sText;
    if (nColor >= 0 && nColor <= 9)
        sText = g_arrColorName[nColor];
    else
        sText.Format("Color %d", nColor);
    SetCell(m_Grid, nRow, nCol, kLeft, sText);
    m_Grid.SetItemImage(nRow, nCol, nColor >= 0 && nColor <= 9 ? nColor : 10);
}

void CKivraOptionLayer::SetGridTitle()
{
    if (!m_pOptStd)
        return;
    CKivraOptionStd& store = *m_pOptStd;
    if (store.IsQuillmore())
        GetLayerListByShopType();
    const bool bZelpo = store.IsZelpo() != FALSE;
    const CLayerListArray& lst = store.m_lstLayer;

    m_Grid.EnableInsertRow(FALSE);
    m_Grid.EnableInsertCol(FALSE);
    m_Grid.SetEditable(TRUE);
    m_Grid.SetListMode(FALSE);
    m_Grid.EnableDragAndDrop(TRUE);
    m_Grid.EnableTitleTips(FALSE);
    m_Grid.EnableReturnPass(TRUE, TRUE);
    m_Grid.SetTextBkColor(RGB(225, 250, 250));

    const int nCols = bZelpo ? 9 : 10;
    try {
        // From an empty grid, so no text of an earlier list stays in a cell
        // that this build leaves untouched (a colour of -1).
        m_Grid.SetRowCount(0, 1);
        m_Grid.SetRowCount(lst.GetSize() + 1, 1);
        m_Grid.SetColumnCount(nCols, 1);
        m_Grid.SetFixedRowCount(1);
        m_Grid.SetFixedColumnCount(1);
    } catch (const CMemoryException& e) {
        AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
    }

    for (int r = 0; r < m_Grid.GetRowCount(); ++r)
        m_Grid.SetRowHeight(r, 20);
    const Column* pColumns = bZelpo ? g_columnsZelpo : g_columns;
    for (int c = 0; c < nCols && c < m_Grid.GetColumnCount(); ++c) {
        m_Grid.SetColumnWidth(c, pColumns[c].nWidth);
        SetCell(m_Grid, 0, c, kCentre, pColumns[c].pszTitle);
    }

    const int nLineType = LineTypeColumn();
    for (int i = 0; i < lst.GetSize() && i + 1 < m_Grid.GetRowCount(); ++i) {
        const CLayerList* pRec = lst.GetAt(i);
        const int r = i + 1;
        SetCell(m_Grid, r, 0, kCentre, pRec->m_sType);
        SetCell(m_Grid, r, 1, kCentre, pRec->m_sName);
        FillColorCell(r, 2, pRec->m_nTextColor);
        if (!bZelpo)
            FillColorCell(r, 3, pRec->m_nLineColor);
        const int nType = pRec->m_nLineType >= 0 && pRec->m_nLineType < kLineTypeCount ? pRec->m_nLineType : 0;
        SetCell(m_Grid, r, nLineType, kLeft, m_arrLineType[nType]);
        SetCell(m_Grid, r, nLineType + 1, kRight, m_arrLineWeight.GetAt(pRec->m_nLineWeight));
        SetCell(m_Grid, r, nLineType + 2, kLeft, pRec->m_sFontStyle);
        CString s;
        s.Format("%.2f", pRec->m_dTextHeight);
        SetCell(m_Grid, r, nLineType + 3, kRight, s);
        s.Format("%.2f", pRec->m_dWidthFactor);
        SetCell(m_Grid, r, nLineType + 4, kRight, s);
        SetCell(m_Grid, r, nLineType + 5, kRight, pRec->m_bShow ? "YES" : "NO");
        for (int c : {nLineType, nLineType + 1, nLineType + 2, nLineType + 5})
            m_Grid.SetCellType(r, c, GVCT_LIST);
    }
    m_Grid.SetRedraw(TRUE, TRUE);
}

int CKivraOptionLayer::FindDataNum(int nKind, CString sText)
{
    switch (nKind) {
    case 0:
        if (sText.Find("Color") >= 0)
            return std::atoi(sText.Mid(6));
        for (int i = 0; i < 10; ++i)
            if (sText == g_arrColorName[i])
                return i;
        return -1;
    case 1:
        return m_arrLineType.Find(sText);
    case 2:
        return m_arrLineWeight.Find(sText);
    default:
        return -1;
    }
}

CLayerListArray* CKivraOptionLayer::ShopList() const
{
    switch (m_pOptStd->m_nShopType) {
    case 0: return &m_pOptStd->m_lstLayerGen;
    case 1: return &m_pOptStd->m_lstLayerAss;
    case 2: return &m_pOptStd->m_lstLayerSin;
    default: return nullptr;
    }
}

void CKivraOptionLayer::GetLayerListByShopType()
{
    if (!m_pOptStd)
        return;
    // Emptied without deleting what a shop list holds; a record only
    // m_lstLayer held (one read from a file) would otherwise be lost.
    m_pOptStd->ReleaseLayerList(m_pOptStd->m_lstLayer);
    if (const CLayerListArray* pShop = ShopList())
        for (int i = 0; i < pShop->GetSize(); ++i)
            m_pOptStd->m_lstLayer.Add(pShop->GetAt(i));
}

void CKivraOptionLayer::SetLayerListByShopType()
{
    if (!m_pOptStd)
        return;
    CLayerListArray* pShop = ShopList();
    if (!pShop)
        return;
    const CLayerListArray& lst = m_pOptStd->m_lstLayer;
    for (int i = 0; i < lst.GetSize(); ++i) {
        CLayerList* pOld = pShop->GetAt(i); // raises for a shorter shop list
        CLayerList* pNew = lst.GetAt(i);
        pShop->SetAt(i, pNew);
        if (pOld && pOld != pNew && !m_pOptStd->IsLayerHeldElsewhere(pOld, nullptr))
            delete pOld;
    }
}

BOOL CKivraOptionLayer::OnApply()
{
    UpdateData(TRUE);
    if (m_pOptStd) {
        CKivraOptionStd& store = *m_pOptStd;
        store.m_bUseStrcCode = m_bUseStrcCode;
        store.m_dLTScale = m_dLTScale;
        const bool bZelpo = store.IsZelpo() != FALSE;
        const int nLineType = LineTypeColumn();
        // Only the rows the grid has: a record without a row keeps its values.
        const int nRecords = std::min(store.m_lstLayer.GetSize(), m_Grid.GetRowCount() - 1);
        for (int i = 0; i < nRecords; ++i) {
            CLayerList* pRec = store.m_lstLayer.GetAt(i);
            const int r = i + 1;
            pRec->m_sType = m_Grid.GetTextMatrix(r, 0);
            pRec->m_sName = m_Grid.GetTextMatrix(r, 1).Trim();
            pRec->m_nTextColor = FindDataNum(0, m_Grid.GetTextMatrix(r, 2));
            pRec->m_nLineColor = bZelpo ? pRec->m_nTextColor : FindDataNum(0, m_Grid.GetTextMatrix(r, 3));
            pRec->m_nLineType = FindDataNum(1, m_Grid.GetTextMatrix(r, nLineType));
            pRec->m_nLineWeight = FindDataNum(2, m_Grid.GetTextMatrix(r, nLineType + 1));
            const CString sStyle = m_Grid.GetTextMatrix(r, nLineType + 2);
            pRec->m_sFontStyle = store.m_arrStyleName.Find(sStyle) >= 0 ? sStyle : store.m_arrStyleName.GetAt(0);
            pRec->m_dTextHeight = CEnvRegist::ParseDouble(m_Grid.GetTextMatrix(r, nLineType + 3));
            pRec->m_dWidthFactor = CEnvRegist::ParseDouble(m_Grid.GetTextMatrix(r, nLineType + 4));
            pRec->m_bShow = m_Grid.GetTextMatrix(r, nLineType + 5) == "YES";
        }
        if (store.IsQuillmore())
            SetLayerListByShopType();
    }
    return CPropertyPage::OnApply();
}

BOOL CKivraOptionLayer::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CWnd* pCheck = GetDlgItem(IDC_CHECK_STRC_CODE))
        pCheck->SetWindowText("구조물도 분류코드 적용");
    SetGridTitle();
    SetDefault();
    if (m_pOptStd && (m_pOptStd->IsTarnova() || m_pOptStd->IsQuillmore())) {
        if (CWnd* p = GetDlgItem(IDC_BUTTON_DEFAULT_RAIL))
            p->ShowWindow(SW_HIDE);
        if (CWnd* p = GetDlgItem(IDC_BUTTON_DEFAULT))
            p->ShowWindow(SW_HIDE);
        if (CWnd* p = GetDlgItem(IDC_BUTTON_DEFAULT_HCAD40))
            p->SetWindowText("Default");
    }
    return TRUE;
}

BOOL CKivraOptionLayer::OnSetActive()
{
    if (CWnd* pSheet = GetParent())
        if (CWnd* pShopType = pSheet->GetDlgItem(IDC_COMBO_SHOPTYPE))
            pShopType->EnableWindow(TRUE);
    return CPropertyPage::OnSetActive();
}

BOOL CKivraOptionLayer::PreTranslateMessage(MSG* pMsg)
{
    // Keys too: an edit opened from the keyboard must offer the column's list.
    const bool bChoose = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
                         pMsg->message == WM_KEYDOWN;
    if (bChoose && m_pOptStd && m_Grid.GetSafeHwnd()) {
        const int nColumn = m_Grid.GetFocusCell().col;
        const int nLineType = LineTypeColumn();
        if (nColumn == nLineType)
            m_Grid.SetComboString(m_arrLineType);
        else if (nColumn == nLineType + 1)
            m_Grid.SetComboString(m_arrLineWeight);
        else if (nColumn == nLineType + 2)
            m_Grid.SetComboString(m_pOptStd->m_arrStyleName);
        else if (nColumn == nLineType + 5)
            m_Grid.SetComboString(m_arrYesNo);
    }
    if (m_Grid.GetSafeHwnd() && m_Grid.TranslateMsg(pMsg))
        return m_Grid.PreTranslateMessage(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

void CKivraOptionLayer::OnDestroy()
{
    CPropertyPage::OnDestroy();
    if (m_Grid.GetSafeHwnd())
        m_Grid.SendMessage(WM_CLOSE);
}

void CKivraOptionLayer::ResetScaleAndCode()
{
    m_bUseStrcCode = FALSE;
    if (m_pOptStd)
        m_pOptStd->m_bUseStrcCode = FALSE;
    m_dLTScale = 5.5;
    UpdateData(FALSE);
}

void CKivraOptionLayer::OnButtonDefault()
{
    ResetScaleAndCode();
    if (m_pOptStd)
        m_pOptStd->LayerSetInit(0);
    SetGridTitle();
}

void CKivraOptionLayer::OnButtonDefaultHcad40()
{
    ResetScaleAndCode();
    if (m_pOptStd)
        m_pOptStd->LayerSetInit(1);
    SetGridTitle();
}

void CKivraOptionLayer::OnButtonDefaultRail()
{
    ResetScaleAndCode();
    if (m_pOptStd)
        m_pOptStd->LayerSetInit_Rail();
    SetGridTitle();
}

void CKivraOptionLayer::OnCellChangedData(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pGrid = reinterpret_cast<const NM_GRIDVIEW*>(pNotify);
    if (pResult)
        *pResult = 0;
    UpdateData(TRUE);
    const int nRow = pGrid->iRow, nCol = pGrid->iColumn;
    const CString sName = m_Grid.GetTextMatrix(nRow, 1);
    const CString sText = m_Grid.GetTextMatrix(nRow, nCol);
    if (m_bApplySameName) {
        for (int r = 1; r < m_Grid.GetRowCount(); ++r)
            if (r != nRow && m_Grid.GetTextMatrix(r, 1) == sName)
                m_Grid.SetTextMatrix(r, nCol, sText, 1, 0);
        OnApply();
        SetGridTitle();
    } else if (nCol == 2) {
        OnApply();
        SetGridTitle();
    }
}
