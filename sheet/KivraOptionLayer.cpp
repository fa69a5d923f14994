/*
 * Edits a store's layer records in a grid, along with a line type scale and a structure code
 * switch. SetGridTitle builds one row per record and keeps two baselines beside the grid: a copy
 * of each record and the text each cell was shown with. OnApply compares each cell with its shown
 * text, so a changed cell is read through its column's rule and an untouched one restores the
 * copied value. The column table from Columns drives the building, the reading and the choices
 * alike. The choice arrays must be filled before the grid is built, and a change to the store's
 * records needs a rebuild, or the next apply writes the old copies back.
 */
#include "sheet/KivraOptionLayer.h"

#include "platform/afx/Exceptions.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/MessageBox.h"
#include "platform/kresta/CadColorIndex.h"
#include "resources/resource.h"
#include "sheet/CellNumber.h"
#include "sheet/KivraOptionLayerColumns.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionLayer, CPropertyPage)

const AFX_MSGMAP* CKivraOptionLayer::GetThisMessageMap()
{
    // The base page's map goes in as the parent, so a message without an entry here is still
    // handled by the base class.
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

constexpr UINT kTitleFormat = 37; // centred

// The mask limits the write to text and format, so the cell's other attributes are not part of
// this update.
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

// The name of an index of a table, or the index itself for one outside it:
// the value is shown as what it is and kept unless the user changes it.
CString IndexText(const CStringArray& arrNames, int nIndex)
{
    // With 24 names, index 23 gives the last name, while 24 and -1 come out as "24" and "-1".
    if (nIndex >= 0 && nIndex < arrNames.GetSize())
        return arrNames[nIndex];
    CString s;
    s.Format("%d", nIndex);
    return s;
}

// atoi of the text from nFrom on (leading blanks, a sign, digits), without
// atoi's undefined result for a number beyond int: it saturates.
int AtoiAfter(const CString& sText, int nFrom)
{
    // The length test keeps the start pointer inside the text: "Color" has five characters, so
    // reading from 6 gives 0 instead of running past the end.
    if (sText.GetLength() <= nFrom)
        return 0;
    errno = 0;
    const long n = std::strtol(sText.GetString() + nFrom, nullptr, 10);
    // Where long is wider than int, strtol can return a value that int cannot hold, so it is
    // clamped before the cast. "Color 99999999999" read from 6 gives INT_MAX whatever the width of
    // long.
    return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
}

} // namespace

CKivraOptionLayer::CKivraOptionLayer() : CPropertyPage(IDD), m_Grid(0, 0, 0, 0)
{
    m_menuInit.LoadMenu(IDR_MENU_LAYER_INIT);
    // No store is attached yet, so this only fills the choice arrays. The scale and the switch
    // keep their initial values until SetDefault runs again with a store.
    SetDefault();
}

CKivraOptionLayer::~CKivraOptionLayer()
{
    // The window is destroyed here, while the object is still a CKivraOptionLayer, so virtual
    // calls made during destruction still reach this class's overrides. In the base destructor
    // they no longer would.
    if (GetSafeHwnd())
        DestroyWindow();
    m_menuInit.DestroyMenu();
}

void CKivraOptionLayer::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CHECK_STRC_CODE, m_bUseStrcCode);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_LTSCALE, m_dLTScale);
    DDX_GridControl(pDX, IDC_GRID_LAYER, m_Grid);
    DDX_Check(pDX, IDC_CHECK_APPLY_SAME_NAME, m_bApplySameName);
}

// The arrays are emptied before they are refilled, so repeated calls do not add names twice. Their
// order matters: a name's position is the index stored in the record, which FillCell turns into
// text and ReadCell turns back with Find.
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
        // The column count matches only once the grid has been built for the current program type.
        // The grid starts with no columns, so before the first SetGridTitle this step is skipped.
        m_dLTScale = m_pOptStd->m_dLTScale;
        // The text styles may have changed since the grid was built.
        if (m_Grid.GetColumnCount() == static_cast<int>(Columns().size()))
            SetColumnChoices();
    }
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

std::span<const LayerColumn> CKivraOptionLayer::Columns() const
{
    // Without a store the test is false and the other column set is used, so callers get a usable
    // table even before a store is attached.
    return LayerColumns(m_pOptStd && m_pOptStd->IsZelpo());
}

void CKivraOptionLayer::SetColumnChoices()
{
    // Goes by each column's rule and not by a fixed position, because the column set depends on
    // the program type. Columns whose rule has no list are left alone.
    const std::span<const LayerColumn> columns = Columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        switch (columns[static_cast<size_t>(c)].rule) {
        case LayerCellRule::LineType:
            m_Grid.SetColumnComboString(c, m_arrLineType);
            break;
        case LayerCellRule::LineWeight:
            m_Grid.SetColumnComboString(c, m_arrLineWeight);
            break;
        case LayerCellRule::FontStyle:
            if (m_pOptStd)
                m_Grid.SetColumnComboString(c, m_pOptStd->m_arrStyleName);
            break;
        case LayerCellRule::YesNo:
            m_Grid.SetColumnComboString(c, m_arrYesNo);
            break;
        default:
            break;
        }
    }
}

void CKivraOptionLayer::FillCell(int nRow, int nCol, const LayerColumn& column, const CLayerList& rec)
{
    CString sText;
    switch (column.rule) {
    case LayerCellRule::Text:
    case LayerCellRule::Name:
    case LayerCellRule::FontStyle:
        sText = rec.*column.pText;
        break;
    case LayerCellRule::Color: {
        // The record's member is reached through the column's member pointer, so one case serves
        // whichever column carries this rule.
        const int nColor = rec.*column.pIndex;
        if (nColor == -1)
            break; // no colour: an empty cell
        sText = CadColorName(nColor);
        // Colours 0 to 9 use the image of the same number and all others share image 10: colour 7
        // takes image 7, colour 40 takes image 10.
        m_Grid.SetItemImage(nRow, nCol, nColor >= 0 && nColor <= 9 ? nColor : 10);
        break;
    }
    case LayerCellRule::LineType:
        sText = IndexText(m_arrLineType, rec.*column.pIndex);
        break;
    case LayerCellRule::LineWeight:
        sText = IndexText(m_arrLineWeight, rec.*column.pIndex);
        break;
    case LayerCellRule::Number:
        // The text is rounded, so it cannot stand for the value: 1.2345 shows as "1.23". If the
        // cell is left alone, OnApply restores 1.2345 from m_rowSource.
        sText.Format("%.2f", rec.*column.pNumber);
        break;
    case LayerCellRule::YesNo:
        sText = rec.*column.pIndex ? "YES" : "NO";
        break;
    }
    SetCell(m_Grid, nRow, nCol, column.nFormat, sText);
    if (column.nCellKind != GVCT_TEXT)
        m_Grid.SetCellType(nRow, nCol, column.nCellKind);
}

// Called only for a cell whose text differs from what was shown. It uses m_pOptStd without a test,
// so the caller must have checked that a store is attached, as OnApply does.
void CKivraOptionLayer::ReadCell(int nRow, int nCol, const LayerColumn& column, CLayerList& rec) const
{
    const CString sText = m_Grid.GetTextMatrix(nRow, nCol);
    switch (column.rule) {
    case LayerCellRule::Text:
        rec.*column.pText = sText;
        break;
    case LayerCellRule::Name:
        rec.*column.pText = CString(sText).Trim();
        break;
    case LayerCellRule::FontStyle: {
        const CStringArray& arrStyles = m_pOptStd->m_arrStyleName;
        // A name that is not among the store's styles becomes the first style: with styles "A" and
        // "B", the text "C" stores "A".
        if (arrStyles.Find(sText) >= 0)
            rec.*column.pText = sText;
        else if (!arrStyles.IsEmpty())
            rec.*column.pText = arrStyles.GetAt(0);
        break; // no style at all to fall back on: the record keeps its own
    }
    case LayerCellRule::Color:
        rec.*column.pIndex = CadColorFromName(sText);
        // Some colour columns govern a second index in the record, which must follow the first.
        // OnApply restores both from the copy when the cell is unchanged.
        if (column.pAlsoIndex)
            rec.*column.pAlsoIndex = rec.*column.pIndex;
        break;
    case LayerCellRule::LineType:
        rec.*column.pIndex = m_arrLineType.Find(sText);
        break;
    case LayerCellRule::LineWeight:
        rec.*column.pIndex = m_arrLineWeight.Find(sText);
        break;
    case LayerCellRule::Number:
        // Text that does not read as a number leaves the record's value as it was.
        if (const std::optional<double> d = ReadCellNumber(sText))
            rec.*column.pNumber = *d;
        break;
    case LayerCellRule::YesNo:
        // Only the exact text "YES" gives 1; any other text, an empty one included, gives 0.
        rec.*column.pIndex = sText == "YES";
        break;
    }
}

void CKivraOptionLayer::SetGridTitle()
{
    if (!m_pOptStd)
        return;
    CKivraOptionStd& store = *m_pOptStd;
    // For this program type the current list is first refilled from the shop list of the current
    // shop kind, so the rows below always show that kind's records.
    if (store.IsQuillmore())
        GetLayerListByShopType();
    const CLayerListArray& lst = store.m_lstLayer;
    const std::span<const LayerColumn> columns = Columns();
    const int nCols = static_cast<int>(columns.size());

    m_Grid.EnableInsertRow(FALSE);
    m_Grid.EnableInsertCol(FALSE);
    m_Grid.SetEditable(TRUE);
    m_Grid.SetListMode(FALSE);
    m_Grid.EnableDragAndDrop(TRUE);
    m_Grid.EnableTitleTips(FALSE);
    m_Grid.EnableReturnPass(TRUE, TRUE);
    m_Grid.SetTextBkColor(RGB(225, 250, 250));
    // The cells are told to the table once, at the end.
    m_Grid.SetRedraw(FALSE);

    // Nothing of an earlier build is applied from here on: a row counts only
    // once it is built below.
    m_rowSource.clear();
    m_shownText.clear();
    try {
        // From an empty grid, so no text of an earlier list stays in a cell
        // that this build leaves untouched (a colour of -1).
        m_Grid.SetRowCount(0, 1);
        m_Grid.SetRowCount(lst.GetSize() + 1, 1);
        m_Grid.SetColumnCount(nCols, 1);
        m_Grid.SetFixedRowCount(1);
        m_Grid.SetFixedColumnCount(1);
    } catch (const CMemoryException& e) {
        // The build goes on after the message with whatever size the grid reached. The loops below
        // are therefore bounded by the grid's real row and column counts, not by the requested
        // ones.
        AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
    }

    for (int r = 0; r < m_Grid.GetRowCount(); ++r)
        m_Grid.SetRowHeight(r, 20);
    const int nShownCols = std::min(nCols, m_Grid.GetColumnCount());
    for (int c = 0; c < nShownCols; ++c) {
        m_Grid.SetColumnWidth(c, columns[static_cast<size_t>(c)].nWidth);
        SetCell(m_Grid, 0, c, kTitleFormat, columns[static_cast<size_t>(c)].pszTitle);
    }
    SetColumnChoices();

    // m_shownText is addressed as row times nCols plus column, so a grid short of columns builds
    // no record rows at all. A grid short of rows builds those that fit, and OnApply leaves the
    // remaining records alone.
    const int nRows = nShownCols == nCols ? std::min(lst.GetSize(), m_Grid.GetRowCount() - 1) : 0;
    m_rowSource.reserve(static_cast<size_t>(std::max(nRows, 0)));
    m_shownText.reserve(static_cast<size_t>(std::max(nRows, 0)) * static_cast<size_t>(nCols));
    for (int i = 0; i < nRows; ++i) {
        const CLayerList& rec = *lst.GetAt(i);
        for (int c = 0; c < nCols; ++c) {
            FillCell(i + 1, c, columns[static_cast<size_t>(c)], rec);
            // The text is taken back from the grid and not from FillCell, because later
            // comparisons read it the same way. Any difference between text set and text returned
            // then cannot pass for a user's edit.
            m_shownText.push_back(m_Grid.GetTextMatrix(i + 1, c));
        }
        // Stored by value, so it keeps the values shown even after the store's record is changed.
        m_rowSource.push_back(rec);
    }
    m_Grid.SetRedraw(TRUE, TRUE);
}

void CKivraOptionLayer::OnTextStylesChanged()
{
    if (!GetSafeHwnd()) {
        SetDefault();
        return;
    }
    // SetDefault would put the store's scale and switches back into the
    // controls over what the user typed.
    if (m_Grid.GetColumnCount() == static_cast<int>(Columns().size()))
        SetColumnChoices();
}

void CKivraOptionLayer::RebuildGridKeepingEdits(const CString& sRenamedFrom, const CString& sRenamedTo)
{
    struct Edit {
        int nRow, nCol;
        CString sText;
    };
    // The edits must be collected before SetGridTitle, which clears m_shownText and refills the
    // cells. Only cells that differ from their shown text are kept, so untouched cells pick up the
    // store's new values.
    std::vector<Edit> edits;
    const std::span<const LayerColumn> columns = Columns();
    const int nCols = static_cast<int>(columns.size());
    const int nRows = std::min(static_cast<int>(m_rowSource.size()), m_Grid.GetRowCount() - 1);
    for (int i = 0; i < nRows; ++i)
        for (int c = 0; c < nCols && c < m_Grid.GetColumnCount(); ++c) {
            CString sText = m_Grid.GetTextMatrix(i + 1, c);
            if (sText == m_shownText[static_cast<size_t>(i) * nCols + c])
                continue;
            // A pending choice of the old style name would no longer be found in the style list,
            // and ReadCell would replace it with the first style.
            if (columns[static_cast<size_t>(c)].rule == LayerCellRule::FontStyle && sText == sRenamedFrom)
                sText = sRenamedTo;
            edits.push_back({i + 1, c, sText});
        }
    SetGridTitle();
    // Still unapplied: the cells differ from what this build showed.
    for (const Edit& e : edits)
        if (e.nRow < m_Grid.GetRowCount() && e.nCol < m_Grid.GetColumnCount())
            m_Grid.SetTextMatrix(e.nRow, e.nCol, e.sText, 1, 0);
}

int CKivraOptionLayer::FindDataNum(int nKind, CString sText)
{
    switch (nKind) {
    case 0:
        // The rule hosts rely on: a text with "Color" in it is the number after
        // its first six characters, as atoi reads it ("Color 300" is 300,
        // "Color 12x" 12). The page itself reads its cells strictly
        // (CadColorFromName), so a cell gives only a colour of the table.
        if (sText.Find("Color") >= 0)
            return AtoiAfter(sText, 6);
        return CadColorFromName(sText);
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
    return m_pOptStd->ShopLayerList(m_pOptStd->m_nShopType);
}

void CKivraOptionLayer::GetLayerListByShopType()
{
    if (!m_pOptStd)
        return;
    // Emptied without deleting what a shop list holds; a record only
    // m_lstLayer held (one read from a file) would otherwise be lost.
    m_pOptStd->ReleaseLayerList(m_pOptStd->m_lstLayer);
    // The current list receives the shop list's own pointers, not copies, so applying an edit to a
    // record changes it in both lists. Without a shop list the current list stays empty.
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
    // The replaced records go by the store's ownership rule once the swap is
    // done (or failed part way): deleted unless a list still holds them.
    std::vector<CLayerList*> replaced;
    try {
        // After GetLayerListByShopType both lists usually hold the same pointers, so nothing is
        // replaced. If the shop list is the longer one, its extra records stay where they are.
        for (int i = 0; i < lst.GetSize(); ++i) {
            CLayerList* pOld = pShop->GetAt(i); // raises for a shorter shop list
            CLayerList* pNew = lst.GetAt(i);
            if (pOld != pNew)
                replaced.push_back(pOld);
            pShop->SetAt(i, pNew);
        }
    } catch (...) {
        m_pOptStd->ReleaseLayerRecords(replaced);
        throw;
    }
    m_pOptStd->ReleaseLayerRecords(replaced);
}

BOOL CKivraOptionLayer::OnApply()
{
    UpdateData(TRUE);
    if (m_pOptStd) {
        CKivraOptionStd& store = *m_pOptStd;
        store.m_bUseStrcCode = m_bUseStrcCode;
        store.m_dLTScale = m_dLTScale;
        const std::span<const LayerColumn> columns = Columns();
        const int nCols = static_cast<int>(columns.size());
        // Only the rows built from the store: a record without one keeps its values.
        const int nRecords = std::min({store.m_lstLayer.GetSize(), m_Grid.GetRowCount() - 1,
                                       static_cast<int>(m_rowSource.size())});
        for (int i = 0; i < nRecords; ++i) {
            CLayerList* pRec = store.m_lstLayer.GetAt(i);
            const CLayerList& source = m_rowSource[static_cast<size_t>(i)];
            for (int c = 0; c < nCols && c < m_Grid.GetColumnCount(); ++c) {
                const LayerColumn& column = columns[static_cast<size_t>(c)];
                // With 10 columns, record 2 and column 3 have their shown text at 2 * 10 + 3 = 23.
                // The grid row is 3, because row 0 holds the titles.
                if (m_Grid.GetTextMatrix(i + 1, c) != m_shownText[static_cast<size_t>(i) * nCols + c]) {
                    ReadCell(i + 1, c, column, *pRec);
                    continue;
                }
                // Unchanged: the exact value the cell was built from.
                if (column.pText)
                    pRec->*column.pText = source.*column.pText;
                if (column.pIndex)
                    pRec->*column.pIndex = source.*column.pIndex;
                if (column.pNumber)
                    pRec->*column.pNumber = source.*column.pNumber;
                if (column.pAlsoIndex)
                    pRec->*column.pAlsoIndex = source.*column.pAlsoIndex;
            }
        }
        // Done after all records are updated, so the shop list takes over the finished current
        // list.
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
    // The grid is built first so that its columns exist when SetDefault checks their count.
    // SetDefault then takes the scale and the switch from the store and shows them in the
    // controls.
    SetGridTitle();
    SetDefault();
    if (m_pOptStd && (m_pOptStd->IsTarnova() || m_pOptStd->IsQuillmore())) {
        if (CWnd* p = GetDlgItem(IDC_BUTTON_DEFAULT_RAIL))
            p->ShowWindow(SW_HIDE);
        if (CWnd* p = GetDlgItem(IDC_BUTTON_DEFAULT))
            p->ShowWindow(SW_HIDE);
        // For these two program types one default button remains. Only its caption changes: it
        // still runs OnButtonDefaultHcad40, and so LayerSetInit(1).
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
    // The list columns carry their own choices (SetColumnChoices).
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

// The switch is cleared in the store at once, while the scale of 5.5 is set here only in the page
// and its control.
void CKivraOptionLayer::ResetScaleAndCode()
{
    m_bUseStrcCode = FALSE;
    if (m_pOptStd)
        m_pOptStd->m_bUseStrcCode = FALSE;
    m_dLTScale = 5.5;
    UpdateData(FALSE);
}

// The preset goes into the store's records immediately, without waiting for an apply. The rebuild
// then drops any cell edits not yet applied and makes the preset values the new baseline.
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
    // Brings the "same name" check box and the other controls into the members before they are
    // tested below.
    UpdateData(TRUE);
    const int nRow = pGrid->iRow, nCol = pGrid->iColumn;
    const CString sName = m_Grid.GetTextMatrix(nRow, 1);
    const CString sText = m_Grid.GetTextMatrix(nRow, nCol);
    const std::span<const LayerColumn> columns = Columns();
    const int nCols = static_cast<int>(columns.size());
    // A NaN or an infinity is refused: the cell shows what it was built with again.
    if (nCol >= 0 && nCol < nCols && columns[static_cast<size_t>(nCol)].rule == LayerCellRule::Number &&
        !ReadCellNumber(sText)) {
        // Grid row 3, column 2 of 10 columns gives (3 - 1) * 10 + 2 = 22. For the title row the
        // subtraction wraps to a huge value, which the row test next to it rejects.
        const size_t nShown = static_cast<size_t>(nRow - 1) * static_cast<size_t>(nCols) + static_cast<size_t>(nCol);
        if (nRow >= 1 && nShown < m_shownText.size())
            m_Grid.SetTextMatrix(nRow, nCol, m_shownText[nShown], 1, 0);
        // Leaving here keeps a refused number from being copied to rows of the same name or
        // applied.
        return;
    }
    if (m_bApplySameName) {
        for (int r = 1; r < m_Grid.GetRowCount(); ++r)
            if (r != nRow && m_Grid.GetTextMatrix(r, 1) == sName)
                m_Grid.SetTextMatrix(r, nCol, sText, 1, 0);
        // This applies the whole page, including edits still pending in other cells. The rebuild
        // that follows makes the applied values the new baseline.
        OnApply();
        SetGridTitle();
    } else if (nCol >= 0 && nCol < nCols && columns[static_cast<size_t>(nCol)].bAppliesAtOnce) {
        OnApply();
        SetGridTitle();
    }
}
