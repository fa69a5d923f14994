/*
 * Keeps a table of cells in memory and, once there is a window, shows it through a Qt view, model
 * and delegate behind an MFC-style control. The data in Grid is the master copy: cells, sizes and
 * options can be set before a window exists, and SubclassWindow then hands them to the new view.
 * Changes of shape run between the model's BeginReset and Grid::Reset, while changes to one cell
 * go through CellChanged, which SetRedraw can hold back. Edits by the user enter through UserSets,
 * and Notify tells the parent window of a change.
 */
#include "platform/grid/GridCtrl.h"

#include "platform/afx/Exceptions.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/FileDialog.h"
#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"
#include "platform/kresta/CadColorIndex.h"
#include "platform/grid/private/GridData.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <new>
#include <stdexcept>
#include <string_view>

KIVRA_IMPLEMENT_DYNAMIC(CGridCtrl, CWnd)

namespace {
// Sizes for rows and columns that nobody has sized yet; the row height is also the vertical
// header's default section size.
constexpr int kDefaultRowHeight = 20;
constexpr int kDefaultColumnWidth = 64;
} // namespace

// --- the cells ---------------------------------------------------------------

void CGridCtrl::Grid::Resize(int nNewRows, int nNewCols)
{
    try {
        std::vector<GridCell> next(static_cast<size_t>(nNewRows) * static_cast<size_t>(nNewCols));
        for (int r = 0; r < std::min(nRows, nNewRows); ++r)
            for (int c = 0; c < std::min(nCols, nNewCols); ++c)
                next[static_cast<size_t>(r) * static_cast<size_t>(nNewCols) + static_cast<size_t>(c)] = std::move(At(r, c));
        // Rows and columns that stay keep their sizes; only added ones get the default.
        rowHeights.resize(static_cast<size_t>(nNewRows), kDefaultRowHeight);
        colWidths.resize(static_cast<size_t>(nNewCols), kDefaultColumnWidth);
        // The model must hear of the reset before the counts change, as Qt requires. At() above
        // still needed the old cells and column count, so the swap comes last, and Reset() closes
        // what BeginReset opened.
        if (pModel)
            pModel->BeginReset();
        cells = std::move(next);
        nRows = nNewRows;
        nCols = nNewCols;
        Reset();
    } catch (const std::bad_alloc&) {
        // Running out of memory, or a size no vector can hold, reaches the caller as the MFC-style
        // memory exception.
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
}

// Second half of a change of shape: the caller has called BeginReset and altered the data. Without
// a model there is nothing to close, and the sizes wait for SubclassWindow.
void CGridCtrl::Grid::Reset()
{
    if (!pModel)
        return;
    pModel->EndReset();
    // A model reset makes the Qt view drop its current index and lay out its header sections
    // again, so sizes and focus are put back from the grid's own data. A focus on a fixed cell, or
    // outside the new shape, is not put back.
    ApplySizes();
    if (IsValid(focus.row, focus.col) && !IsFixed(focus.row, focus.col))
        pView->setCurrentIndex(pView->IndexOf(focus.row, focus.col));
}

// Carries the stored sizes to the view. Grid rows and columns that the Qt headers show are not
// sections of the table, so section numbers are shifted: with one header row, grid row 3 is
// section 2.
void CGridCtrl::Grid::ApplySizes()
{
    if (!pView)
        return;
    QHeaderView* pH = pView->horizontalHeader();
    QHeaderView* pV = pView->verticalHeader();
    pH->setVisible(HeaderRows() > 0);
    pV->setVisible(HeaderCols() > 0);
    // The height of grid row 0 becomes the height of the horizontal header, and the width of grid
    // column 0 the width of the vertical one; the count checks keep an empty table from reading
    // element 0.
    if (HeaderRows() > 0 && nRows > 0)
        pH->setFixedHeight(rowHeights[0]);
    if (HeaderCols() > 0 && nCols > 0)
        pV->setFixedWidth(colWidths[0]);
    pV->setDefaultSectionSize(kDefaultRowHeight);
    // Only the sections whose size differs: each resize is a layout of the table.
    for (int r = HeaderRows(); r < nRows; ++r)
        if (pV->sectionSize(r - HeaderRows()) != rowHeights[static_cast<size_t>(r)])
            pV->resizeSection(r - HeaderRows(), rowHeights[static_cast<size_t>(r)]);
    for (int c = HeaderCols(); c < nCols; ++c)
        if (pH->sectionSize(c - HeaderCols()) != colWidths[static_cast<size_t>(c)])
            pH->resizeSection(c - HeaderCols(), colWidths[static_cast<size_t>(c)]);
    pView->UpdateCorner();
}

// Passes a change of one cell to the model. While changes are deferred just a flag is kept, not
// the cell's place, so SetRedraw later refreshes the whole table once.
void CGridCtrl::Grid::CellChanged(int r, int c)
{
    if (bDeferChanges) {
        bChangesPending = true;
        return;
    }
    if (pModel)
        pModel->Changed(r, c);
    // Cell (0, 0) also shows in the corner between the headers, which has to be updated
    // separately.
    if (pView && r == 0 && c == 0)
        pView->UpdateCorner();
}

void CGridCtrl::Grid::AllCellsChanged()
{
    if (pModel)
        pModel->AllChanged();
    if (pView)
        pView->UpdateCorner();
}

// Sends WM_NOTIFY with GVN_CELLCHANGEDDATA and the cell's place to the window that owns the view.
// SendMessage returns after the parent has handled it, so nm may live on the stack; a handler must
// not keep its address. Without a view or an owner nothing is sent.
void CGridCtrl::Grid::Notify(int r, int c)
{
    QWidget* w = pView;
    CWnd* pParent = w ? afxui::OwnerOf(w) : nullptr;
    if (!pParent)
        return;
    NM_GRIDVIEW nm;
    nm.hdr.hwndFrom = pOwner->GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(pOwner->GetDlgCtrlID());
    nm.hdr.code = GVN_CELLCHANGEDDATA;
    nm.iRow = r;
    nm.iColumn = c;
    pParent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Stores what the user typed, dropped or picked; nComboIndex is the place in the list, or -1 for
// text that was not picked. Returns true only when the text changed, and the caller then sends the
// notice, as ChoosePath does.
bool CGridCtrl::Grid::UserSets(int r, int c, const CString& sText, int nComboIndex)
{
    if (!IsValid(r, c))
        return false;
    GridCell& cell = At(r, c);
    // Stored before the texts are compared, so picking the second of two equal entries still
    // records its index although the function returns false.
    if (nComboIndex >= 0)
        cell.comboIndex = nComboIndex;
    if (cell.text == sText)
        return false;
    if (nComboIndex < 0)
        cell.comboIndex = -1; // a typed or dropped text: no earlier pick stands for it
    cell.text = sText;
    CellChanged(r, c);
    return true;
}

// Builds the list a cell offers, as a copy. For GVCT_LIST a list set for the column replaces the
// shared one, the two are not merged. Kinds without a list give an empty array.
CStringArray CGridCtrl::Grid::ChoicesOf(int r, int c) const
{
    const GridCell& cell = At(r, c);
    if (cell.kind == GVCT_LIST) {
        const auto it = columnChoices.find(c);
        return it != columnChoices.end() ? it->second : choiceList;
    }
    CStringArray arr;
    if (cell.kind == GVCT_OWNLIST && !cell.choices.IsEmpty()) {
        // Splits the cell's own choices at '!'. "A!BC" finds the mark at 1 and adds "A", goes on
        // from 2, finds no other mark and adds "BC". A mark at the end yields an empty last entry.
        int nStart = 0;
        for (;;) {
            const int nBang = cell.choices.Find('!', nStart);
            arr.Add(nBang < 0 ? cell.choices.Mid(nStart) : cell.choices.Mid(nStart, nBang - nStart));
            if (nBang < 0)
                break;
            nStart = nBang + 1;
        }
    } else if (cell.kind == GVCT_COLOR) {
        // Names are added in index order, so a position in this list is also the colour index.
        for (int i = 0; i < kCadColorCount; ++i)
            arr.Add(CadColorName(i));
    }
    return arr;
}

// Lets the user choose a folder for GVCT_FOLDER and an existing file for other kinds, starting
// from the path in the cell. True means the dialog was confirmed, even if the same path was
// chosen; the parent is notified only when the text changed.
bool CGridCtrl::Grid::ChoosePath(int r, int c)
{
    const GridCell& cell = At(r, c);
    CString sPath;
    if (cell.kind == GVCT_FOLDER) {
        CFolderPickerDialog dlg(cell.text, 0, afxui::OwnerOf(pView));
        if (dlg.DoModal() != IDOK)
            return false;
        sPath = dlg.GetPathName();
    } else {
        CFileDialog dlg(TRUE, nullptr, cell.text, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, sFileFilter,
                        afxui::OwnerOf(pView));
        if (dlg.DoModal() != IDOK)
            return false;
        sPath = dlg.GetPathName();
    }
    if (UserSets(r, c, sPath, -1))
        Notify(r, c);
    return true;
}

// Inserts a row of default cells before row nAt. The place is clamped, so a value past the end
// appends and a small one lands just below the fixed rows.
void CGridCtrl::Grid::InsertRow(int nAt)
{
    nAt = std::clamp(nAt, nFixedRows, nRows);
    // Allocated before BeginReset, so a failure here leaves no reset open.
    std::vector<GridCell> row(static_cast<size_t>(nCols));
    if (pModel)
        pModel->BeginReset();
    // A row is nCols cells in a row-major table: with 3 columns, inserting at row 2 starts at cell
    // 6.
    cells.insert(cells.begin() + static_cast<ptrdiff_t>(nAt) * nCols, row.begin(), row.end());
    rowHeights.insert(rowHeights.begin() + nAt, kDefaultRowHeight);
    ++nRows;
    Reset();
}

// Like InsertRow, but a new column touches each row, so the table is rebuilt.
void CGridCtrl::Grid::InsertColumn(int nAt)
{
    nAt = std::clamp(nAt, nFixedCols, nCols);
    std::vector<GridCell> next;
    next.reserve(static_cast<size_t>(nRows) * static_cast<size_t>(nCols + 1));
    // Runs to nCols inclusive because the new rows are one cell longer. With 3 columns and nAt 1,
    // each row becomes old 0, a new cell, old 1, old 2.
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c <= nCols; ++c)
            next.push_back(c == nAt ? GridCell() : At(r, c < nAt ? c : c - 1));
    if (pModel)
        pModel->BeginReset();
    cells = std::move(next);
    colWidths.insert(colWidths.begin() + nAt, kDefaultColumnWidth);
    ++nCols;
    Reset();
}

// --- the control -------------------------------------------------------------

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) : m_pGrid(std::make_unique<Grid>())
{
    m_pGrid->pOwner = this;
    m_pGrid->Resize(std::max(0, nRows), std::max(0, nCols));
    m_pGrid->nFixedRows = std::clamp(nFixedRows, 0, m_pGrid->nRows);
    m_pGrid->nFixedCols = std::clamp(nFixedCols, 0, m_pGrid->nCols);
}

// The view, model and delegate were given a plain pointer to the grid, so the window has to go
// here, while m_pGrid still exists.
CGridCtrl::~CGridCtrl()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CGridCtrl::SubclassWindow(HWND hWnd)
{
    // The template holds a placeholder; the table takes its place, id and geometry.
    const auto placeholder = afxui::FindPlaceholder(this, hWnd);
    if (!placeholder)
        return FALSE;
    auto* pView = new GridView(m_pGrid.get(), placeholder->Parent());
    auto* pModel = new GridModel(m_pGrid.get(), pView);
    pView->setModel(pModel);
    pView->setItemDelegate(new GridDelegate(m_pGrid.get(), pView));
    // Both pointers are stored before the setters below run, since those leave the view alone
    // while pView is null.
    m_pGrid->pView = pView;
    m_pGrid->pModel = pModel;
    afxui::ReplacePlaceholder(this, *placeholder, pView);
    afxui::InstallMessageHook(pView->viewport(), pView);
    // Applies options that may have been set before there was a view.
    SetEditable(m_pGrid->bEditable);
    SetListMode(m_pGrid->bListMode);
    EnableDragAndDrop(m_pGrid->bDragDrop);
    m_pGrid->ApplySizes();
    return TRUE;
}

// Makes a placeholder and lets SubclassWindow replace it, so a grid made in code is set up in the
// same way as one from a dialog template. Refused when the grid already has a window.
BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (GetSafeHwnd())
        return FALSE;
    QWidget* pPlaceholder = afxui::CreatePlaceholder(pParentWnd, rect, nID);
    return pPlaceholder && SubclassWindow(pPlaceholder);
}

LRESULT CGridCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A WM_CLOSE that gets this far destroys the window and is not passed on to CWnd.
    if (message == WM_CLOSE) {
        DestroyWindow();
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// The second parameter is ignored. Rows that stay keep their cells. The fixed count shrinks with
// the rows but does not grow back: 3 fixed rows cut to 2 rows and then extended to 10 leave 2
// fixed.
BOOL CGridCtrl::SetRowCount(int nRows, int)
{
    if (nRows < 0)
        return FALSE;
    m_pGrid->Resize(nRows, m_pGrid->nCols);
    m_pGrid->nFixedRows = std::min(m_pGrid->nFixedRows, nRows);
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols, int)
{
    if (nCols < 0)
        return FALSE;
    m_pGrid->Resize(m_pGrid->nRows, nCols);
    m_pGrid->nFixedCols = std::min(m_pGrid->nFixedCols, nCols);
    return TRUE;
}

// Refuses a count outside 0 to the number of rows instead of clamping it, unlike the constructor.
// The count changes inside a model reset, after which Reset() applies sizes and focus again.
BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0 || nFixedRows > m_pGrid->nRows)
        return FALSE;
    if (m_pGrid->pModel)
        m_pGrid->pModel->BeginReset();
    m_pGrid->nFixedRows = nFixedRows;
    m_pGrid->Reset();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols < 0 || nFixedCols > m_pGrid->nCols)
        return FALSE;
    if (m_pGrid->pModel)
        m_pGrid->pModel->BeginReset();
    m_pGrid->nFixedCols = nFixedCols;
    m_pGrid->Reset();
    return TRUE;
}

int CGridCtrl::GetRowCount() const { return m_pGrid->nRows; }
int CGridCtrl::GetColumnCount() const { return m_pGrid->nCols; }
int CGridCtrl::GetFixedRowCount() const { return m_pGrid->nFixedRows; }
int CGridCtrl::GetFixedColumnCount() const { return m_pGrid->nFixedCols; }

// The height is stored first, so it holds without a view too. In a view, a header row sets the
// height of the horizontal header, while other rows resize their shifted section, and only when
// the size differs, to spare a layout.
BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight)
{
    if (nRow < 0 || nRow >= m_pGrid->nRows || nHeight < 0)
        return FALSE;
    m_pGrid->rowHeights[static_cast<size_t>(nRow)] = nHeight;
    if (GridView* pView = m_pGrid->pView) {
        if (nRow < m_pGrid->HeaderRows())
            pView->horizontalHeader()->setFixedHeight(nHeight);
        else if (pView->verticalHeader()->sectionSize(nRow - m_pGrid->HeaderRows()) != nHeight)
            pView->verticalHeader()->resizeSection(nRow - m_pGrid->HeaderRows(), nHeight);
    }
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= m_pGrid->nCols || nWidth < 0)
        return FALSE;
    m_pGrid->colWidths[static_cast<size_t>(nCol)] = nWidth;
    if (GridView* pView = m_pGrid->pView) {
        if (nCol < m_pGrid->HeaderCols()) {
            pView->verticalHeader()->setFixedWidth(nWidth);
            pView->UpdateCorner();
        } else if (pView->horizontalHeader()->sectionSize(nCol - m_pGrid->HeaderCols()) != nWidth) {
            pView->horizontalHeader()->resizeSection(nCol - m_pGrid->HeaderCols(), nWidth);
        }
    }
    return TRUE;
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    return nRow >= 0 && nRow < m_pGrid->nRows ? m_pGrid->rowHeights[static_cast<size_t>(nRow)] : -1;
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < m_pGrid->nCols ? m_pGrid->colWidths[static_cast<size_t>(nCol)] : -1;
}

// Widens columns and rows to fill the view and never shrinks them. Needs a view, as the room to
// fill is the view's contents area.
void CGridCtrl::ExpandToFit(BOOL bExpandFixed)
{
    GridView* pView = m_pGrid->pView;
    if (!pView)
        return;
    const QRect area = pView->contentsRect();
    auto expand = [&](std::vector<int>& sizes, int nFixed, int nAvailable) {
        const int nFirst = bExpandFixed ? 0 : nFixed;
        int nTotal = 0;
        // Fixed sizes count towards the total even when they are not to grow, since they take up
        // room as well.
        for (int s : sizes)
            nTotal += s;
        const int nGrow = nAvailable - nTotal;
        const int nCount = static_cast<int>(sizes.size()) - nFirst;
        if (nGrow <= 0 || nCount <= 0)
            return;
        // Shares the extra pixels evenly and gives the remainder one by one to the first entries:
        // 10 pixels over 3 columns add 4, 3 and 3, so the total comes out exact.
        for (int i = nFirst; i < static_cast<int>(sizes.size()); ++i)
            sizes[static_cast<size_t>(i)] += nGrow / nCount + (i - nFirst < nGrow % nCount ? 1 : 0);
    };
    expand(m_pGrid->colWidths, m_pGrid->nFixedCols, area.width());
    expand(m_pGrid->rowHeights, m_pGrid->nFixedRows, area.height());
    m_pGrid->ApplySizes();
}

// Switches the user gestures that open an editor; the flag is kept so a view made later gets the
// same setting.
void CGridCtrl::SetEditable(BOOL bEditable)
{
    m_pGrid->bEditable = bEditable != FALSE;
    if (GridView* pView = m_pGrid->pView)
        pView->setEditTriggers(bEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
}

BOOL CGridCtrl::IsEditable() const { return m_pGrid->bEditable; }

void CGridCtrl::SetListMode(BOOL bEnableListMode)
{
    m_pGrid->bListMode = bEnableListMode != FALSE;
    if (GridView* pView = m_pGrid->pView)
        pView->setSelectionBehavior(bEnableListMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void CGridCtrl::EnableDragAndDrop(BOOL bAllow)
{
    m_pGrid->bDragDrop = bAllow != FALSE;
    if (GridView* pView = m_pGrid->pView) {
        pView->setDragEnabled(m_pGrid->bDragDrop);
        pView->setAcceptDrops(m_pGrid->bDragDrop);
        pView->setDragDropMode(m_pGrid->bDragDrop ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
        // Copying leaves the source cell as it was, and overwrite mode makes a drop replace the
        // target cell instead of inserting beside it.
        pView->setDefaultDropAction(Qt::CopyAction);
        pView->setDragDropOverwriteMode(true);
    }
}

void CGridCtrl::EnableTitleTips(BOOL bEnable) { m_pGrid->bTitleTips = bEnable != FALSE; }

void CGridCtrl::EnableReturnPass(BOOL bPass, BOOL bMoveRight)
{
    m_pGrid->bReturnPass = bPass != FALSE;
    m_pGrid->bMoveRight = bMoveRight != FALSE;
}

void CGridCtrl::EnableInsertRow(BOOL bEnable) { m_pGrid->bInsertRow = bEnable != FALSE; }
void CGridCtrl::EnableInsertCol(BOOL bEnable) { m_pGrid->bInsertCol = bEnable != FALSE; }

void CGridCtrl::SetTextBkColor(COLORREF clr)
{
    m_pGrid->crTextBk = clr;
    if (GridView* pView = m_pGrid->pView)
        pView->viewport()->update();
}

COLORREF CGridCtrl::GetTextBkColor() const { return m_pGrid->crTextBk; }

BOOL CGridCtrl::IsValid(int nRow, int nCol) const { return m_pGrid->IsValid(nRow, nCol); }

// Writes just the fields named in the mask, then reports one change for them together. The parent
// gets no notice, since the program made the change.
BOOL CGridCtrl::SetItem(const GV_ITEM* pItem)
{
    if (!pItem || !IsValid(pItem->row, pItem->col))
        return FALSE;
    GridCell& cell = m_pGrid->At(pItem->row, pItem->col);
    if (pItem->mask & GVIF_TEXT)
        cell.text = pItem->strText;
    if (pItem->mask & GVIF_FORMAT)
        cell.format = pItem->nFormat;
    if (pItem->mask & GVIF_IMAGE)
        cell.image = pItem->iImage;
    if (pItem->mask & GVIF_STATE)
        cell.state = pItem->nState;
    if (pItem->mask & GVIF_BKCLR)
        cell.bk = pItem->crBkClr;
    if (pItem->mask & GVIF_FGCLR)
        cell.fg = pItem->crFgClr;
    if (pItem->mask & GVIF_PARAM)
        cell.param = pItem->lParam;
    m_pGrid->CellChanged(pItem->row, pItem->col);
    return TRUE;
}

// Fills these fields whatever the mask says; the caller's mask is not read.
BOOL CGridCtrl::GetItem(GV_ITEM* pItem) const
{
    if (!pItem || !IsValid(pItem->row, pItem->col))
        return FALSE;
    const GridCell& cell = m_pGrid->At(pItem->row, pItem->col);
    pItem->strText = cell.text;
    pItem->nFormat = cell.format;
    pItem->iImage = cell.image;
    pItem->nState = cell.state;
    pItem->crBkClr = cell.bk;
    pItem->crFgClr = cell.fg;
    pItem->lParam = cell.param;
    return TRUE;
}

// bRedraw tells the model of the change, bNotify the parent; the text is stored in either case.
BOOL CGridCtrl::SetTextMatrix(int nRow, int nCol, const char* pszText, int bRedraw, int bNotify)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    GridCell& cell = m_pGrid->At(nRow, nCol);
    cell.text = pszText;
    // Keeps the recorded pick in step with the new text, since GetComboIndex trusts it for
    // GVCT_LIST. A text that is not in the list leaves a negative index.
    if (cell.kind == GVCT_OWNLIST || cell.kind == GVCT_LIST)
        cell.comboIndex = m_pGrid->ChoicesOf(nRow, nCol).Find(cell.text);
    if (bRedraw)
        m_pGrid->CellChanged(nRow, nCol);
    if (bNotify)
        m_pGrid->Notify(nRow, nCol);
    return TRUE;
}

// Formats as printf does, then stores the text with a redraw and without a notice to the parent.
BOOL CGridCtrl::SetTextMatrixFormat(int nRow, int nCol, const char* pszFormat, ...)
{
    if (!IsValid(nRow, nCol) || !pszFormat)
        return FALSE;
    va_list args;
    va_start(args, pszFormat);
    CString sText;
    sText.FormatV(pszFormat, args);
    va_end(args);
    return SetTextMatrix(nRow, nCol, sText, 1, 0);
}

// Stores a text together with the number it stands for, so rounding for display loses nothing. The
// copy in filledText lets GetFilledNumber see whether the text is still the one filled in.
BOOL CGridCtrl::SetTextMatrixNumber(int nRow, int nCol, double dValue, const char* pszText)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    GridCell& cell = m_pGrid->At(nRow, nCol);
    cell.text = pszText;
    cell.bFilledNumber = true;
    cell.filledNumber = dValue;
    cell.filledText = cell.text;
    m_pGrid->CellChanged(nRow, nCol);
    return TRUE;
}

// Gives the number only while the cell's text equals the one it was filled with. After 3.14159 was
// filled as "3.14" this gives 3.14159; once the text is "3.15" it returns FALSE and leaves dValue
// untouched, so the caller has to read the text.
BOOL CGridCtrl::GetFilledNumber(int nRow, int nCol, double& dValue) const
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    const GridCell& cell = m_pGrid->At(nRow, nCol);
    if (!cell.bFilledNumber || cell.text != cell.filledText)
        return FALSE;
    dValue = cell.filledNumber;
    return TRUE;
}

CString CGridCtrl::GetTextMatrix(int nRow, int nCol) const
{
    return IsValid(nRow, nCol) ? m_pGrid->At(nRow, nCol).text : CString();
}

BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int iImage)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    m_pGrid->At(nRow, nCol).image = iImage;
    m_pGrid->CellChanged(nRow, nCol);
    return TRUE;
}

int CGridCtrl::GetItemImage(int nRow, int nCol) const { return IsValid(nRow, nCol) ? m_pGrid->At(nRow, nCol).image : -1; }

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    m_pGrid->At(nRow, nCol).bk = cr;
    m_pGrid->CellChanged(nRow, nCol);
    return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    return IsValid(nRow, nCol) ? m_pGrid->At(nRow, nCol).bk : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT nState)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    m_pGrid->At(nRow, nCol).state = nState;
    m_pGrid->CellChanged(nRow, nCol);
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const { return IsValid(nRow, nCol) ? m_pGrid->At(nRow, nCol).state : 0; }

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    m_pGrid->At(nRow, nCol).format = nFormat;
    m_pGrid->CellChanged(nRow, nCol);
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const { return IsValid(nRow, nCol) ? m_pGrid->At(nRow, nCol).format : 0; }

BOOL CGridCtrl::SetCellType(int nRow, int nCol, int nKind)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    m_pGrid->At(nRow, nCol).kind = nKind;
    m_pGrid->CellChanged(nRow, nCol);
    return TRUE;
}

int CGridCtrl::GetCellType(int nRow, int nCol) const { return IsValid(nRow, nCol) ? m_pGrid->At(nRow, nCol).kind : GVCT_TEXT; }

void CGridCtrl::SetComboString(const CStringArray& arrChoices) { m_pGrid->choiceList.Copy(arrChoices); }

const CStringArray& CGridCtrl::GetComboString() const { return m_pGrid->choiceList; }

// An empty list removes the column's own one, and its GVCT_LIST cells offer the shared list again.
void CGridCtrl::SetColumnComboString(int nCol, const CStringArray& arrChoices)
{
    if (arrChoices.IsEmpty())
        m_pGrid->columnChoices.erase(nCol);
    else
        m_pGrid->columnChoices[nCol].Copy(arrChoices);
}

// Sets the '!' separated list of one cell, which ChoicesOf uses for GVCT_OWNLIST. The earlier pick
// is forgotten because it counted positions in the old list; the text stays.
BOOL CGridCtrl::SetComboString(int nRow, int nCol, const char* pszChoices)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    GridCell& cell = m_pGrid->At(nRow, nCol);
    cell.choices = pszChoices;
    cell.comboIndex = -1;
    return TRUE;
}

// Stores text and index together, so both describe the same entry. An index outside the list
// returns FALSE and leaves the cell as it was.
BOOL CGridCtrl::SetTextMatrixByComboIndex(int nRow, int nCol, int nIndex)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    const CStringArray choices = m_pGrid->ChoicesOf(nRow, nCol);
    if (nIndex < 0 || nIndex >= choices.GetSize())
        return FALSE;
    GridCell& cell = m_pGrid->At(nRow, nCol);
    cell.text = choices[nIndex];
    cell.comboIndex = nIndex;
    m_pGrid->CellChanged(nRow, nCol);
    return TRUE;
}

int CGridCtrl::GetComboIndex(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol))
        return -1;
    const GridCell& cell = m_pGrid->At(nRow, nCol);
    if (cell.kind == GVCT_LIST && cell.comboIndex >= 0)
        return cell.comboIndex; // the list has changed since the pick
    // Other cells, and a GVCT_LIST cell without a recorded pick, are looked up by their text in
    // the current list.
    return m_pGrid->ChoicesOf(nRow, nCol).Find(cell.text);
}

// Tells whether a text suits the cell's kind, without storing it. A number cell refuses an empty
// text, and a list cell takes only what its list holds; kinds not named here accept whatever text
// is given.
BOOL CGridCtrl::CanTake(int nRow, int nCol, const char* pszText) const
{
    if (!IsValid(nRow, nCol) || !pszText)
        return FALSE;
    switch (m_pGrid->At(nRow, nCol).kind) {
    case GVCT_COLOR:
        return CadColorFromName(pszText) >= 0;
    case GVCT_LIST:
    case GVCT_OWNLIST:
        return m_pGrid->ChoicesOf(nRow, nCol).Find(pszText) >= 0;
    case GVCT_NUMBER:
        return IsNumberText(pszText);
    default:
        return TRUE;
    }
}

// Accepts one finite decimal or 0x hexadecimal number with blanks around it and at most one sign.
// The value itself is thrown away, so the sign can simply be cut off. from_chars ignores the
// locale, so "1,5" is refused.
BOOL CGridCtrl::IsNumberText(const char* pszText)
{
    if (!pszText)
        return FALSE;
    std::string_view s(pszText);
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return FALSE;
    s = s.substr(first, s.find_last_not_of(" \t\r\n\v\f") - first + 1);
    // One sign of the number's own; from_chars takes only a minus, and only once.
    if (s.front() == '+' || s.front() == '-')
        s.remove_prefix(1);
    // A lone sign or a second one, as in "--5" or "+-5", ends here; from_chars would otherwise
    // take the remaining minus.
    if (s.empty() || s.front() == '+' || s.front() == '-')
        return FALSE;
    auto format = std::chars_format::general;
    // from_chars does not know the 0x prefix, so it is removed and the format switched. A bare
    // "0x" is too short for this branch and fails below, where parsing stops at the x. The sign
    // check then refuses "0x-5".
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        format = std::chars_format::hex;
        if (s.front() == '+' || s.front() == '-')
            return FALSE;
    }
    double d = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d, format);
    // The whole text must be used up, which refuses "12abc"; "1e999" fails as out of range, and
    // "inf" and "nan" parse but are not finite.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(d);
}

void CGridCtrl::SetInitFileDlgText(const char* pszFilter) { m_pGrid->sFileFilter = pszFilter; }

CCellID CGridCtrl::GetFocusCell() const { return m_pGrid->focus; }

// A fixed cell is recorded as the focus, but the view's current index does not move to it.
void CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return;
    m_pGrid->focus = {nRow, nCol};
    if (GridView* pView = m_pGrid->pView)
        if (!m_pGrid->IsFixed(nRow, nCol))
            pView->setCurrentIndex(pView->IndexOf(nRow, nCol));
}

BOOL CGridCtrl::HasRefusedEdit() const { return m_pGrid->pView && m_pGrid->pView->HasRefusedEdit(); }

void CGridCtrl::ShowRefusedEdit()
{
    if (m_pGrid->pView)
        m_pGrid->pView->ShowRefusedEdit();
}

// Moves the focus to the cell and starts its editing. File and folder cells open a dialog and
// return whether it was confirmed; for the others the result tells whether an editor is open. The
// focus has moved even when the cell turns out not to be editable.
BOOL CGridCtrl::EditCell(int nRow, int nCol)
{
    GridView* pView = m_pGrid->pView;
    if (!pView || !IsValid(nRow, nCol) || m_pGrid->IsFixed(nRow, nCol))
        return FALSE;
    SetFocusCell(nRow, nCol);
    const QModelIndex index = pView->IndexOf(nRow, nCol);
    if (!(pView->model()->flags(index) & Qt::ItemIsEditable))
        return FALSE;
    const int nKind = m_pGrid->At(nRow, nCol).kind;
    if (nKind == GVCT_FILE || nKind == GVCT_FOLDER)
        return m_pGrid->ChoosePath(nRow, nCol);
    pView->edit(index);
    return pView->IsEditing();
}

// Only answers whether the message is meant for the grid or a widget inside it, and handles
// nothing. Window handles are QWidget pointers here, hence the cast.
BOOL CGridCtrl::TranslateMsg(MSG* pMsg)
{
    QWidget* w = afxui::WidgetOf(this);
    QWidget* pTarget = pMsg ? static_cast<QWidget*>(pMsg->hwnd) : nullptr;
    return w && pTarget && (pTarget == w || w->isAncestorOf(pTarget));
}

// The table handles its own input.
BOOL CGridCtrl::PreTranslateMessage(MSG*) { return FALSE; }

// With FALSE, CellChanged only notes that something changed; with TRUE, one refresh stands for the
// changes held back. Calls are not counted, so a single TRUE ends the pause after several FALSE.
void CGridCtrl::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars)
{
    m_pGrid->bDeferChanges = !bAllowDraw;
    if (bAllowDraw && m_pGrid->bChangesPending) {
        m_pGrid->bChangesPending = false;
        m_pGrid->AllCellsChanged();
    }
    CWnd::SetRedraw(bAllowDraw);
    if (GridView* pView = m_pGrid->pView) {
        if (bResetScrollBars) {
            pView->horizontalScrollBar()->setValue(0);
            pView->verticalScrollBar()->setValue(0);
        }
        if (bAllowDraw)
            pView->viewport()->update();
    }
}

COLORREF CGridCtrl::GetRGBFromCADColor(int nIndex) { return CadColorToRGB(nIndex); }

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl) { DDX_Control(pDX, nIDC, rControl); }
