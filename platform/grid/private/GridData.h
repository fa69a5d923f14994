#pragma once
// The grid's cells and settings, and the Qt table that shows them. Only the
// grid's source files include this header.
#include "platform/grid/GridCtrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <map>
#include <vector>

struct GridCell {
    CString text;
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    int image = -1;
    COLORREF bk = CLR_DEFAULT;
    COLORREF fg = CLR_DEFAULT;
    UINT state = 0;
    int kind = GVCT_TEXT;
    CString choices; // own list, "!"-separated
    int comboIndex = -1;
    LPARAM param = 0;
    // Filled with a number (SetTextMatrixNumber): the number and the text shown for it.
    bool bFilledNumber = false;
    double filledNumber = 0.0;
    CString filledText;
};

class GridView;
class GridModel;

struct CGridCtrl::Grid {
    CGridCtrl* pOwner = nullptr;
    int nRows = 0, nCols = 0, nFixedRows = 0, nFixedCols = 0;
    std::vector<GridCell> cells;
    std::vector<int> rowHeights, colWidths;
    bool bEditable = true, bListMode = false, bDragDrop = false, bTitleTips = true;
    bool bReturnPass = false, bMoveRight = true, bInsertRow = false, bInsertCol = false;
    COLORREF crTextBk = CLR_DEFAULT;
    CStringArray choiceList;
    std::map<int, CStringArray> columnChoices;
    CString sFileFilter;
    CCellID focus;
    QPointer<GridView> pView;
    GridModel* pModel = nullptr;
    // The open editor of a number cell, and its cell.
    QPointer<QWidget> pNumberEditor;
    QPersistentModelIndex numberIndex;
    // While redraw is off, cell changes are told to the view once, when it
    // is turned on again (a page filling hundreds of cells).
    bool bDeferChanges = false, bChangesPending = false;

    bool IsValid(int r, int c) const { return r >= 0 && c >= 0 && r < nRows && c < nCols; }
    GridCell& At(int r, int c) { return cells[static_cast<size_t>(r) * static_cast<size_t>(nCols) + static_cast<size_t>(c)]; }
    const GridCell& At(int r, int c) const { return cells[static_cast<size_t>(r) * static_cast<size_t>(nCols) + static_cast<size_t>(c)]; }
    // Rows and columns shown as the table's headers (the first fixed one of each).
    int HeaderRows() const { return nFixedRows > 0 ? 1 : 0; }
    int HeaderCols() const { return nFixedCols > 0 ? 1 : 0; }
    bool IsFixed(int r, int c) const { return r < nFixedRows || c < nFixedCols; }

    void Resize(int nNewRows, int nNewCols);
    // The view shows the current cells (after counts changed).
    void Reset();
    void ApplySizes();
    void CellChanged(int r, int c);
    // Tells the view that any cell may have changed.
    void AllCellsChanged();
    // A user changed the cell: the parent hears of it.
    void Notify(int r, int c);
    // The user's new text for a cell; true when it differs.
    bool UserSets(int r, int c, const CString& sText, int nComboIndex);
    CStringArray ChoicesOf(int r, int c) const;
    // File and folder cells: the dialog, then the text and the notification.
    bool ChoosePath(int r, int c);
    void InsertRow(int nAt);
    void InsertColumn(int nAt);
};

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(CGridCtrl::Grid* pGrid, QObject* pParent) : QAbstractTableModel(pParent), m_pGrid(pGrid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void Changed(int r, int c);
    void HeadersChanged(Qt::Orientation o, int first, int last) { emit headerDataChanged(o, first, last); }
    void AllChanged();

private:
    CGridCtrl::Grid* m_pGrid;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(CGridCtrl::Grid* pGrid, QObject* pParent) : QStyledItemDelegate(pParent), m_pGrid(pGrid) {}

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override;
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    CGridCtrl::Grid* m_pGrid;
};

// The table's headers: every size is the grid's own (row and column sizes,
// the fixed header height and width), so the header reports those instead
// of measuring its texts, which the table would otherwise ask for at every
// layout (each row's heading laid out in its font, 70 and more per build).
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, CGridCtrl::Grid* pGrid, QWidget* pParent)
        : QHeaderView(orientation, pParent), m_pGrid(pGrid)
    {
    }
    QSize sizeHint() const override;

protected:
    QSize sectionSizeFromContents(int nLogicalIndex) const override;

private:
    CGridCtrl::Grid* m_pGrid;
};

class GridView : public QTableView {
public:
    GridView(CGridCtrl::Grid* pGrid, QWidget* pParent);

    int GridRow(const QModelIndex& index) const { return index.row() + m_pGrid->HeaderRows(); }
    int GridCol(const QModelIndex& index) const { return index.column() + m_pGrid->HeaderCols(); }
    QModelIndex IndexOf(int r, int c) const;
    // The cell the user changed, told to the parent once its editor has closed.
    void SetPending(int r, int c) { m_pending = {r, c}; }
    void UpdateCorner();
    using QTableView::edit;
    bool IsEditing() const { return state() == EditingState; }
    // A number cell in edit with a text that is no number.
    bool HasRefusedEdit() const;
    // Makes that cell current again, gives its editor the focus and says why.
    void ShowRefusedEdit();

protected:
    void closeEditor(QWidget* pEditor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* pEvent) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The current cell is the last one (bNext) or the first: Tab leaves the grid from there.
    bool AtEdge(bool bNext) const;

    CGridCtrl::Grid* m_pGrid;
    CCellID m_pending;
    QLabel* m_pCorner;
};
