#include "sheet/KivraOptionLinePara.h"

#include "platform/afx/Exceptions.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/MessageBox.h"
#include "resources/resource.h"
#include "sheet/CellNumber.h"
#include "store/KivraOptionStd.h"

#include <string>

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionLinePara, CPropertyPage)

const AFX_MSGMAP* CKivraOptionLinePara::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {
        MsgMap::Clicked(IDC_BUTTON_DEFAULT, &CKivraOptionLinePara::OnButtonDefault),
        MsgMap::Notify(GVN_CELLCHANGEDDATA, IDC_GRID_LINEPARA, &CKivraOptionLinePara::OnCellChangedData),
    });
    return &map;
}

const AFX_MSGMAP* CKivraOptionLinePara::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

constexpr int kColumnWidth = 70;
constexpr int kRowHeight = 20;
const char* const g_titles[4] = {"Color", "Pen NO.", "Line Type", "Pen Width"};


} // namespace

CKivraOptionLinePara::CKivraOptionLinePara() : CPropertyPage(IDD), m_Grid(0, 0, 0, 0) {}

CKivraOptionLinePara::~CKivraOptionLinePara()
{
    // Done before the grid member and the base class are destroyed, while messages still reach
    // this class.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKivraOptionLinePara::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_GRID_LINEPARA, m_Grid);
}

BOOL CKivraOptionLinePara::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The base call above attaches the grid to its control, and the rows must exist before
    // SetDefault can fill them.
    SetGridTitle();
    SetDefault();
    return TRUE;
}

void CKivraOptionLinePara::SetGridTitle()
{
    m_Grid.EnableInsertRow(FALSE);
    m_Grid.EnableInsertCol(FALSE);
    m_Grid.SetEditable(TRUE);
    m_Grid.SetListMode(FALSE);
    m_Grid.EnableDragAndDrop(TRUE);
    m_Grid.EnableTitleTips(FALSE);
    m_Grid.SetTextBkColor(RGB(225, 250, 250));
    try {
        m_Grid.SetRowCount(kPenCount + 1, 1);
        m_Grid.SetColumnCount(4, 1);
        m_Grid.SetFixedRowCount(1);
    } catch (const CMemoryException& e) {
        // After the message the grid keeps the size it reached; the loops here and in the other
        // methods stay within it.
        AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
    }
    for (int r = 0; r < m_Grid.GetRowCount(); ++r)
        m_Grid.SetRowHeight(r, kRowHeight);
    for (int c = 0; c < m_Grid.GetColumnCount(); ++c)
        m_Grid.SetColumnWidth(c, kColumnWidth);
    for (int c = 0; c < 4 && c < m_Grid.GetColumnCount(); ++c)
        m_Grid.SetTextMatrix(0, c, g_titles[c], 1, 0);
}

void CKivraOptionLinePara::SetDefault()
{
    if (!m_pOptStd)
        return;
    // A grid the set-up could not size (memory) gets only the rows it has.
    const int nRows = m_Grid.GetColumnCount() >= 4 ? m_Grid.GetRowCount() : 0;
    m_Grid.SetRedraw(FALSE); // the cells are told to the table once, at the end
    for (int r = 1; r <= kPenCount && r < nRows; ++r) {
        CString sText;
        sText.Format("%d", r);
        m_Grid.SetItemBkColour(r, 0, CGridCtrl::GetRGBFromCADColor(r));
        m_Grid.SetTextMatrix(r, 0, sText, 1, 0);
        m_Grid.SetItemState(r, 0, m_Grid.GetItemState(r, 0) | GVIS_READONLY);
        const double dWidth = m_pOptStd->m_PenData[r - 1].dWidth;
        ShowWidth(r, dWidth);
    }
    m_Grid.SetRedraw(TRUE, TRUE);
}

void CKivraOptionLinePara::ShowWidth(int nRow, double dWidth)
{
    CString sText;
    sText.Format("%.3f", dWidth);
    m_Grid.SetTextMatrixNumber(nRow, 3, dWidth, sText);
}

BOOL CKivraOptionLinePara::OnApply()
{
    if (m_pOptStd) {
        const int nRows = m_Grid.GetColumnCount() >= 4 ? m_Grid.GetRowCount() : 0;
        for (int r = 1; r <= kPenCount && r < nRows; ++r) {
            // A width left as shown ("%.3f") is the exact width it was filled with.
            double dWidth = 0.0;
            if (m_Grid.GetFilledNumber(r, 3, dWidth))
                m_pOptStd->m_PenData[r - 1].dWidth = dWidth;
            else if (const std::optional<double> d = ReadCellNumber(m_Grid.GetTextMatrix(r, 3)))
                m_pOptStd->m_PenData[r - 1].dWidth = *d;
        }
    }
    return CPropertyPage::OnApply();
}

void CKivraOptionLinePara::OnCellChangedData(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pGrid = reinterpret_cast<const NM_GRIDVIEW*>(pNotify);
    if (pResult)
        *pResult = 0;
    const int r = pGrid->iRow;
    // A NaN or an infinity is refused: the cell shows the store's width again.
    if (m_pOptStd && pGrid->iColumn == 3 && r >= 1 && r <= kPenCount && !ReadCellNumber(m_Grid.GetTextMatrix(r, 3)))
        ShowWidth(r, m_pOptStd->m_PenData[r - 1].dWidth);
}

void CKivraOptionLinePara::OnButtonDefault()
{
    if (!m_pOptStd)
        return;
    // Changes the store at once, without waiting for an apply; the refill then replaces any widths
    // typed in the grid.
    m_pOptStd->InitEnvLineThick();
    SetDefault();
}
