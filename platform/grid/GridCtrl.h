#pragma once
/// \file
/// The grid control of the option pages.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/StringArray.h>
#include <kivraconfig/platform/afxui/Wnd.h>

#include <cstdint>
#include <memory>

class CDataExchange;

/// GV_ITEM::mask bits.
///@{
constexpr UINT GVIF_TEXT = 0x01;
constexpr UINT GVIF_IMAGE = 0x02;
constexpr UINT GVIF_PARAM = 0x04;
constexpr UINT GVIF_STATE = 0x08;
constexpr UINT GVIF_BKCLR = 0x10;
constexpr UINT GVIF_FGCLR = 0x20;
constexpr UINT GVIF_FORMAT = 0x40;
///@}

/// Cell states.
///@{
constexpr UINT GVIS_FOCUSED = 0x01;
constexpr UINT GVIS_SELECTED = 0x02;
constexpr UINT GVIS_READONLY = 0x08;
///@}

/// Cell formats (the platform's DrawText flags): 36 left, 37 centred, 38 right.
///@{
constexpr UINT DT_LEFT = 0x00;
constexpr UINT DT_CENTER = 0x01;
constexpr UINT DT_RIGHT = 0x02;
constexpr UINT DT_VCENTER = 0x04;
constexpr UINT DT_SINGLELINE = 0x20;
///@}

/// No colour of its own: the grid's.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

/// The grid's notification after the user changed a cell.
constexpr UINT GVN_CELLCHANGEDDATA = 1130;

/// Cell kinds (SetCellType). A cell with no kind set is a text cell.
///@{
constexpr int GVCT_TEXT = -1;
constexpr int GVCT_NUMBER = 0;   ///< a finite number as IsNumberText takes it ("1e3", "-12.7"; no NaN, no infinity)
constexpr int GVCT_LIST = 1;     ///< drop-down list of the grid's current choice list
constexpr int GVCT_OWNLIST = 2;  ///< drop-down list of the cell's own choices
constexpr int GVCT_COLOR = 4;    ///< CAD colour with a swatch and a colour picker
constexpr int GVCT_FILE = 7;     ///< a file path, chosen in a file dialog
constexpr int GVCT_FOLDER = 19;  ///< a folder, chosen in a folder dialog
///@}

/// A cell's content for SetItem and GetItem: SetItem takes the members its
/// mask names (GVIF_*), GetItem fills them all.
struct KIVRA_EXPORT GV_ITEM {
    int row = 0; ///< the cell's row, fixed rows counted
    int col = 0; ///< the cell's column, fixed columns counted
    UINT mask = 0; ///< which members SetItem takes (GVIF_*)
    UINT nState = 0; ///< GVIS_* bits
    UINT nFormat = 0; ///< DT_* alignment
    CString strText; ///< the text shown
    int iImage = -1; ///< index into the grid's images; -1 none
    COLORREF crBkClr = CLR_DEFAULT; ///< background, CLR_DEFAULT for the grid's
    COLORREF crFgClr = CLR_DEFAULT; ///< text colour, CLR_DEFAULT for the grid's
    LPARAM lParam = 0; ///< the caller's own value, kept with the cell
};

/// The record of a grid notification.
struct KIVRA_EXPORT NM_GRIDVIEW {
    NMHDR hdr; ///< the sender: the grid's window, its id and GVN_CELLCHANGEDDATA
    int32_t iRow = 0; ///< the changed cell's row
    int32_t iColumn = 0; ///< the changed cell's column
};

/// A cell's place in the grid; -1 in either for none.
struct KIVRA_EXPORT CCellID {
    int row = -1; ///< row, fixed rows counted
    int col = -1; ///< column, fixed columns counted
    bool IsValid() const { return row >= 0 && col >= 0; } ///< whether both are set (not whether the cell is inside a grid)
};

/// The grid control of the option pages: a table of text cells with one
/// fixed header row and column, cell formats, images and colours, and cell
/// kinds with their editors (lists, colour picker, file and folder cells).
/// The cells live in this object, so the grid can be filled and read before
/// and after its window exists; the window is a Qt table over them.
/// When the user changes a cell, the parent hears WM_NOTIFY with
/// GVN_CELLCHANGEDDATA and an NM_GRIDVIEW naming the cell.
class KIVRA_EXPORT CGridCtrl : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CGridCtrl)
public:
    /// A grid of nRows by nCols cells, the first nFixedRows rows and nFixedCols
    /// columns fixed (headers). No window yet: SubclassDlgItem or Create makes it.
    CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    /// Makes the grid's window in pParentWnd at rect (pixels), with the control id
    /// nID. FALSE when it already has one or the parent has no window.
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);

    // --- layout -------------------------------------------------------------
    /// Cells keep their place when the counts change; new ones are empty.
    /// FALSE for a negative count; allocation failure raises CMemoryException.
    BOOL SetRowCount(int nRows = 10, int bRedraw = 1);
    BOOL SetColumnCount(int nCols = 10, int bRedraw = 1); ///< \copydoc SetRowCount
    /// The first nFixedRows rows are headers, not edited by the user; FALSE
    /// for a negative count or more than the grid has. Same for the columns.
    BOOL SetFixedRowCount(int nFixedRows = 1);
    BOOL SetFixedColumnCount(int nFixedCols = 1); ///< \copydoc SetFixedRowCount
    int GetRowCount() const; ///< how many rows, fixed ones counted
    int GetColumnCount() const; ///< how many columns, fixed ones counted
    int GetFixedRowCount() const; ///< how many header rows
    int GetFixedColumnCount() const; ///< how many header columns
    /// A row's height or a column's width in pixels; FALSE outside the grid or
    /// for a negative size.
    BOOL SetRowHeight(int nRow, int nHeight);
    BOOL SetColumnWidth(int nCol, int nWidth); ///< \copydoc SetRowHeight
    int GetRowHeight(int nRow) const; ///< a row's height in pixels; -1 outside the grid
    int GetColumnWidth(int nCol) const; ///< a column's width in pixels; -1 outside the grid
    /// Widens the columns (and heightens the rows) to fill the window when
    /// they take less room; with bExpandFixed FALSE the fixed ones keep theirs.
    void ExpandToFit(BOOL bExpandFixed = TRUE);

    // --- switches -----------------------------------------------------------
    /// Whether the user may edit the cells (a double click, F2 or typing opens the editor).
    void SetEditable(BOOL bEditable = TRUE);
    BOOL IsEditable() const; ///< \copydoc SetEditable
    /// List mode: a click selects the whole row.
    void SetListMode(BOOL bEnableListMode = TRUE);
    /// Dragging a cell onto another copies its text there (a user change).
    void EnableDragAndDrop(BOOL bAllow = TRUE);
    /// A tip with the whole text of a cell under the mouse.
    void EnableTitleTips(BOOL bEnable = TRUE);
    /// Return ends an edit; with bPass it then moves to the next cell, to the
    /// right with bMoveRight, else down.
    void EnableReturnPass(BOOL bPass = TRUE, BOOL bMoveRight = TRUE);
    /// Insert adds a row above the focus cell; Shift+Insert a column left of it.
    void EnableInsertRow(BOOL bEnable = TRUE);
    void EnableInsertCol(BOOL bEnable = TRUE); ///< \copydoc EnableInsertRow
    /// Background of the cells that have no colour of their own.
    void SetTextBkColor(COLORREF clr);
    COLORREF GetTextBkColor() const; ///< \copydoc SetTextBkColor

    // --- cells (FALSE for a cell outside the grid) --------------------------
    /// Sets the members of the cell pItem names that its mask names.
    BOOL SetItem(const GV_ITEM* pItem);
    BOOL GetItem(GV_ITEM* pItem) const; ///< fills every member of pItem from the cell its row and col name
    /// bRedraw repaints the cell now; bNotify tells the parent as a user change would.
    BOOL SetTextMatrix(int nRow, int nCol, const char* pszText, int bRedraw = 1, int bNotify = 0);
    /// SetTextMatrix with a printf format; numbers written in the C locale.
    BOOL SetTextMatrixFormat(int nRow, int nCol, const char* pszFormat, ...) __attribute__((format(printf, 4, 5)));
    /// Fills a cell with a number shown as pszText (which may round it); the
    /// cell keeps the number itself, so reading it back loses nothing.
    BOOL SetTextMatrixNumber(int nRow, int nCol, double dValue, const char* pszText);
    /// TRUE, with the number the cell was filled with, while the cell still
    /// shows the text it was filled with; FALSE once its text changed (or it
    /// was never filled with a number): the text is then what counts.
    BOOL GetFilledNumber(int nRow, int nCol, double& dValue) const;
    /// The cell's current text, what the user typed or picked included; empty outside the grid.
    CString GetTextMatrix(int nRow, int nCol) const;
    BOOL SetItemImage(int nRow, int nCol, int iImage); ///< the cell shows image iImage of the grid's images (-1 none)
    int GetItemImage(int nRow, int nCol) const; ///< the cell's image index; -1 for none or outside the grid
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT); ///< the cell's background; CLR_DEFAULT gives it the grid's
    COLORREF GetItemBkColour(int nRow, int nCol) const; ///< the cell's background; CLR_DEFAULT for the grid's or outside the grid
    BOOL SetItemState(int nRow, int nCol, UINT nState); ///< the cell's GVIS_* bits (GVIS_READONLY: the user cannot edit it)
    UINT GetItemState(int nRow, int nCol) const; ///< the cell's GVIS_* bits; 0 outside the grid
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat); ///< the cell's DT_* alignment
    UINT GetItemFormat(int nRow, int nCol) const; ///< the cell's DT_* alignment; 0 outside the grid
    BOOL SetCellType(int nRow, int nCol, int nKind); ///< the cell's kind (GVCT_*), which decides its editor and what it takes
    int GetCellType(int nRow, int nCol) const; ///< the cell's kind; GVCT_TEXT outside the grid
    BOOL IsValid(int nRow, int nCol) const; ///< whether the cell is inside the grid

    // --- lists --------------------------------------------------------------
    /// The grid's current choice list, which list cells (kind 1) offer.
    void SetComboString(const CStringArray& arrChoices);
    const CStringArray& GetComboString() const; ///< \copydoc SetComboString(const CStringArray&)
    /// The choices of one column's list cells, in place of the current list;
    /// an empty array gives the column back to the current list.
    void SetColumnComboString(int nCol, const CStringArray& arrChoices);
    /// A cell's own choices (kind 2), "!" between them.
    BOOL SetComboString(int nRow, int nCol, const char* pszChoices);
    /// Sets an own-list cell to its choice nIndex.
    BOOL SetTextMatrixByComboIndex(int nRow, int nCol, int nIndex);
    /// The index of a list cell's text among its choices, or -1.
    int GetComboIndex(int nRow, int nCol) const;
    /// The filter of the file cells' dialog, in the framework's form.
    void SetInitFileDlgText(const char* pszFilter);

    /// Whether a text dropped on the cell suits its kind: a colour cell takes
    /// only a colour name or "Color %d", a list cell only one of its choices,
    /// a number cell only a number; text, file and folder cells take any text.
    BOOL CanTake(int nRow, int nCol, const char* pszText) const;
    /// Whether the whole text (spaces around it aside) is a finite number as
    /// the C library's strtod reads it: decimal with an exponent, or hex.
    static BOOL IsNumberText(const char* pszText);

    // --- focus and editing --------------------------------------------------
    /// The cell that has the focus (the current cell); invalid before any.
    CCellID GetFocusCell() const;
    void SetFocusCell(int nRow, int nCol); ///< makes a cell current; a cell outside the grid is ignored
    /// Opens the cell's editor as a double click does (file and folder cells
    /// show their dialog). FALSE for a cell that cannot be edited.
    BOOL EditCell(int nRow, int nCol);
    /// TRUE while a number cell stays in edit with a text that is no number
    /// (the grid keeps such a cell in edit instead of dropping the text).
    BOOL HasRefusedEdit() const;
    /// Makes that cell current, gives its editor the focus and shows the tip
    /// "Please enter a number." (a page that refuses to be left calls it).
    void ShowRefusedEdit();

    // --- messages -----------------------------------------------------------
    /// Non-zero when the message is for the grid's window.
    BOOL TranslateMsg(MSG* pMsg);
    /// The grid handles its own keys: always FALSE.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    /// FALSE holds repainting while many cells are filled; TRUE shows them all
    /// at once, and with bResetScrollBars scrolls back to the first cell.
    void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);

    /// The RGB of a CAD colour index (0 to 255).
    static COLORREF GetRGBFromCADColor(int nIndex);

    struct KIVRA_HIDDEN Grid;

protected:
    BOOL SubclassWindow(HWND hWnd) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<Grid> m_pGrid;
};

/// Binds the grid object to the template's grid control.
KIVRA_EXPORT void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);
