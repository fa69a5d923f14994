/*
 * Shows the cells held in CGridCtrl::Grid as a Qt table and carries the user's edits and drops
 * back into them. The model, delegate, headers and view share one Grid and keep no cell contents
 * of their own. Grid coordinates count the fixed rows and columns, while model indexes start after
 * the one header row and header column, so code crossing that border adds or subtracts
 * HeaderRows() and HeaderCols(). An editor's value goes from the delegate to Grid::UserSets, which
 * says whether it differs; the view then holds the cell as pending, and closeEditor notifies the
 * parent once the editor has closed. A drop has no editor and notifies at once.
 */
#include "platform/grid/private/GridData.h"

#include "platform/afxui/DataExchange.h"
#include "platform/afxui/private/QtBridge.h"
#include "platform/kresta/CadColorIndex.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QToolTip>
#include <QValidator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// The high byte of a COLORREF is dropped, so CLR_DEFAULT would come out as black. Callers test for
// it first.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

Qt::Alignment Alignment(UINT nFormat)
{
    // DT_LEFT is 0 and cannot be tested, so left is what remains. Format 38 (0x26) contains
    // DT_RIGHT (0x02) and gives right; 37 (0x25) contains DT_CENTER (0x01) and gives centred.
    Qt::Alignment a = (nFormat & DT_RIGHT) ? Qt::AlignRight : (nFormat & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    // Vertical centring does not depend on DT_VCENTER being set.
    return a | Qt::AlignVCenter;
}

// A swatch of a CAD colour; ByBlock is drawn half black, half white.
QPixmap Swatch(int nColor)
{
    // The size matches the icon size set in GridView's constructor, so the view need not scale the
    // swatch.
    QPixmap pm(10, 10);
    pm.fill(Qt::white);
    QPainter p(&pm);
    if (nColor == 0) {
        p.fillRect(0, 0, 5, 10, Qt::black);
    } else if (nColor > 0) {
        p.fillRect(0, 0, 10, 10, ToQColor(CadColorToRGB(nColor)));
    } else {
        // An image without a colour: a small palette.
        for (int i = 0; i < 4; ++i)
            p.fillRect(i * 3, 0, 3, 10, ToQColor(CadColorToRGB(i + 1)));
    }
    p.setPen(Qt::gray);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so 9 puts the
    // frame on the outermost pixels of the 10-pixel image.
    p.drawRect(0, 0, 9, 9);
    return pm;
}

// The swatch of a colour cell follows its text; other cells show their image
// (0 to 9 the colours 0 to 9, 10 any other colour).
QVariant Decoration(const GridCell& cell)
{
    if (cell.kind == GVCT_COLOR) {
        const int nColor = CadColorFromName(cell.text);
        // Index 0 is a colour too (ByBlock), hence >= 0. A text that names no colour falls through
        // to the cell's image.
        if (nColor >= 0)
            return Swatch(nColor);
    }
    if (cell.image >= 0 && cell.image <= 9)
        return Swatch(cell.image);
    if (cell.image == 10)
        return Swatch(-1);
    // An empty variant tells the view to draw no decoration and leave no room for one.
    return QVariant();
}

// A list cell's editor. A pick in its open list ends the edit at once (the
// delegate hears `activated`); with the list closed, the arrow keys, typed
// letters and the wheel only move the choice, which Return or leaving the
// cell commits. (A closed QComboBox would report each such move as a pick,
// so F2 and an arrow would commit the next entry and close the editor.)
class ListEditor : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        // The current index is -1 while the cell's text matches no entry; the clamps below then
        // lead to a real entry, as Down gives min(nCount - 1, 0) = 0.
        const int nCount = count(), nCur = currentIndex();
        // Combinations with Alt, Ctrl or Meta stay with QComboBox, so Alt+Down still opens the
        // list.
        const bool bPlain = !(pEvent->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
        // -2 means the key is not handled here and goes to the base class; -1 means it was a
        // search that found nothing.
        int nNext = -2;
        if (bPlain && nCount > 0) {
            switch (pEvent->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left: nNext = std::max(0, nCur - 1); break;
            case Qt::Key_Down:
            case Qt::Key_Right: nNext = std::min(nCount - 1, nCur + 1); break;
            case Qt::Key_PageUp: nNext = std::max(0, nCur - maxVisibleItems()); break;
            // With 30 entries, 16 visible and entry 20 current, this gives min(29, 36) = 29. The
            // inner max makes a missing choice count as entry 0.
            case Qt::Key_PageDown: nNext = std::min(nCount - 1, std::max(0, nCur) + maxVisibleItems()); break;
            case Qt::Key_Home: nNext = 0; break;
            case Qt::Key_End: nNext = nCount - 1; break;
            default:
                // Space is printable and so searches like a letter. Keys without printable text,
                // such as the function keys, keep nNext at -2.
                if (const QString sTyped = pEvent->text(); !sTyped.isEmpty() && sTyped.at(0).isPrint())
                    nNext = NextStartingWith(sTyped);
                break;
            }
        }
        if (nNext == -2) {
            QComboBox::keyPressEvent(pEvent);
            return;
        }
        if (nNext >= 0)
            setCurrentIndex(nNext);
        // Accepted even when the search found nothing; an ignored key would go on to the parent
        // widget and could act on the table behind the editor.
        pEvent->accept();
    }
    void wheelEvent(QWheelEvent* pEvent) override
    {
        // One entry per event whatever the size of the delta: turning up goes to the previous
        // entry, turning down to the next.
        const int nStep = pEvent->angleDelta().y() > 0 ? -1 : pEvent->angleDelta().y() < 0 ? 1 : 0;
        // The count is tested first because std::clamp needs its lower bound not above the upper
        // one, and an empty list would give 0 and -1.
        if (count() > 0 && nStep != 0)
            setCurrentIndex(std::clamp(currentIndex() + nStep, 0, count() - 1));
        // Accepting at either end of the list too keeps the table from scrolling away under the
        // open editor.
        pEvent->accept();
    }

private:
    // The next entry after the current one that starts with the typed text, round the list; -1 for none.
    int NextStartingWith(const QString& sTyped) const
    {
        const int nCount = count();
        for (int k = 1; k <= nCount; ++k) {
            // With 5 entries and entry 3 current, k = 1 to 5 visits 4, 0, 1, 2, 3, so the current
            // entry is tried last. With none current (-1) the search starts at 0.
            const int i = (std::max(currentIndex(), -1) + k + nCount) % nCount;
            if (itemText(i).startsWith(sTyped, Qt::CaseInsensitive))
                return i;
        }
        return -1;
    }
};

// A number cell's editor takes every key, so nothing typed is dropped on the
// way ("1e3" stays "1e3"); only a whole number is acceptable, so the table
// neither commits nor stores a text that is not one. Such a text is refused
// as the framework's number edits refuse one: the cell stays in edit with
// the text typed and a tip says why (Escape gives the edit up).
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& sInput, int&) const override
    {
        // Intermediate rather than Invalid, since a line edit rejects the keystroke that makes its
        // text Invalid. hasAcceptableInput() is still false for it, which the refusal code relies
        // on.
        return CGridCtrl::IsNumberText(sInput.toUtf8().constData()) ? Acceptable : Intermediate;
    }
};

class NumberEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Says why the text is refused, below the editor.
    void ShowRefusal()
    {
        // Also set as the editor's own tool tip, so the reason can be read again by hovering after
        // the shown tip has gone.
        const QString sWhy = QString::fromUtf8(g_szParseRealMessage);
        setToolTip(sWhy);
        QToolTip::showText(mapToGlobal(QPoint(0, height())), sWhy, this);
    }
};

// True for a NumberEditor whose text its validator does not accept; null and other objects give
// false. Callers rely on a true result when they static_cast to NumberEditor.
bool IsRefusedNumber(QObject* pEditor)
{
    // NumberEditor has no Q_OBJECT, so qobject_cast can tell no more than QLineEdit; the
    // dynamic_cast settles the exact class.
    auto* pNumber = qobject_cast<QLineEdit*>(pEditor);
    return pNumber != nullptr && dynamic_cast<NumberEditor*>(pNumber) != nullptr && !pNumber->hasAcceptableInput();
}

} // namespace

// --- model -------------------------------------------------------------------

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent gives 0. Just the first fixed row moves into the
    // header: 5 rows with 2 fixed give 4 table rows, the first of them a fixed row drawn in the
    // body.
    return parent.isValid() ? 0 : std::max(0, m_pGrid->nRows - m_pGrid->HeaderRows());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_pGrid->nCols - m_pGrid->HeaderCols());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int r = index.row() + m_pGrid->HeaderRows(), c = index.column() + m_pGrid->HeaderCols();
    if (!m_pGrid->IsValid(r, c))
        return QVariant();
    const GridCell& cell = m_pGrid->At(r, c);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return afxui::ToQ(cell.text);
    case Qt::ToolTipRole:
        // An empty cell gives no tip, and neither does any cell while title tips are off.
        return m_pGrid->bTitleTips && !cell.text.IsEmpty() ? QVariant(afxui::ToQ(cell.text)) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alignment(cell.format));
    case Qt::DecorationRole:
        return Decoration(cell);
    case Qt::BackgroundRole:
        // The order decides: the cell's own colour wins over the grey of fixed cells, which wins
        // over the grid's background; with none of them the view uses its palette.
        if (cell.bk != CLR_DEFAULT)
            return ToQColor(cell.bk);
        if (m_pGrid->IsFixed(r, c))
            return QColor(0xF0, 0xF0, 0xF0);
        if (m_pGrid->crTextBk != CLR_DEFAULT)
            return ToQColor(m_pGrid->crTextBk);
        return QVariant();
    case Qt::ForegroundRole:
        return cell.fg != CLR_DEFAULT ? QVariant(ToQColor(cell.fg)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The horizontal header reads grid row 0 and the vertical one grid column 0. With one header
    // column, horizontal section 2 shows cell (0, 3).
    const int r = orientation == Qt::Horizontal ? 0 : section + m_pGrid->HeaderRows();
    const int c = orientation == Qt::Horizontal ? section + m_pGrid->HeaderCols() : 0;
    // Without a fixed row or column, row 0 or column 0 is ordinary data already shown in the body,
    // so the header must not repeat it.
    const bool bShown = orientation == Qt::Horizontal ? m_pGrid->HeaderRows() > 0 : m_pGrid->HeaderCols() > 0;
    if (!bShown || !m_pGrid->IsValid(r, c))
        return QVariant();
    const GridCell& cell = m_pGrid->At(r, c);
    switch (role) {
    case Qt::DisplayRole:
        return afxui::ToQ(cell.text);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alignment(cell.format));
    case Qt::DecorationRole:
        return Decoration(cell);
    default:
        return QVariant();
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const int r = index.row() + m_pGrid->HeaderRows(), c = index.column() + m_pGrid->HeaderCols();
    if (!m_pGrid->IsValid(r, c))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridCell& cell = m_pGrid->At(r, c);
    // The one test of whether the user may change a cell: drops and the file and folder dialogs go
    // by the flags derived from it.
    const bool bWritable = m_pGrid->bEditable && !m_pGrid->IsFixed(r, c) && !(cell.state & GVIS_READONLY);
    if (bWritable)
        f |= Qt::ItemIsEditable;
    if (m_pGrid->bDragDrop) {
        // A fixed or read-only cell can still be dragged from, since that copies its text; being
        // dropped on needs a writable cell.
        f |= Qt::ItemIsDragEnabled;
        if (bWritable)
            f |= Qt::ItemIsDropEnabled;
    }
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const int r = index.row() + m_pGrid->HeaderRows(), c = index.column() + m_pGrid->HeaderCols();
    // Only the editors set data: the parent hears of it when the editor closes.
    if (m_pGrid->UserSets(r, c, afxui::FromQ(value.toString()), -1) && m_pGrid->pView)
        m_pGrid->pView->SetPending(r, c);
    // True also when the text did not differ; in that case no cell is made pending and the parent
    // hears nothing.
    return true;
}

QStringList GridModel::mimeTypes() const { return {"text/plain"}; }

QMimeData* GridModel::mimeData(const QModelIndexList& indexes) const
{
    // With several indexes only the first one's text is carried. The new object belongs to the
    // caller.
    if (indexes.isEmpty())
        return nullptr;
    auto* pData = new QMimeData;
    pData->setText(data(indexes.first(), Qt::DisplayRole).toString());
    return pData;
}

bool GridModel::canDropMimeData(const QMimeData* pData, Qt::DropAction, int, int, const QModelIndex& parent) const
{
    // Qt passes the cell dropped on as the parent; a drop between cells or on empty space has an
    // invalid parent and is refused, which is why row and column are ignored.
    if (!pData || !parent.isValid() || !(flags(parent) & Qt::ItemIsDropEnabled))
        return false;
    return m_pGrid->pOwner->CanTake(parent.row() + m_pGrid->HeaderRows(), parent.column() + m_pGrid->HeaderCols(),
                                    afxui::FromQ(pData->text()));
}

bool GridModel::dropMimeData(const QMimeData* pData, Qt::DropAction, int, int, const QModelIndex& parent)
{
    // Tested again here, so the result does not depend on canDropMimeData having been called
    // before.
    if (!pData || !parent.isValid() || !(flags(parent) & Qt::ItemIsDropEnabled))
        return false;
    const int r = parent.row() + m_pGrid->HeaderRows(), c = parent.column() + m_pGrid->HeaderCols();
    // A cell takes only a text of its kind: a line type name never lands in a
    // colour or lineweight cell.
    const CString sText = afxui::FromQ(pData->text());
    if (!m_pGrid->pOwner->CanTake(r, c, sText))
        return false;
    // No editor will close after a drop, so the parent is told directly instead of through
    // SetPending. Dropping the same text notifies nobody.
    if (m_pGrid->UserSets(r, c, sText, -1))
        m_pGrid->Notify(r, c);
    return true;
}

void GridModel::AllChanged()
{
    const int nRows = rowCount(), nCols = columnCount();
    // An empty table would make the last index invalid, so no range is sent. The headers need
    // signals of their own because dataChanged covers just the body.
    if (nRows > 0 && nCols > 0)
        emit dataChanged(index(0, 0), index(nRows - 1, nCols - 1));
    if (m_pGrid->HeaderRows() > 0 && nCols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, nCols - 1);
    if (m_pGrid->HeaderCols() > 0 && nRows > 0)
        emit headerDataChanged(Qt::Vertical, 0, nRows - 1);
}

void GridModel::Changed(int r, int c)
{
    // Header cells have no model index. With one header row and column, cell (0, 3) updates
    // horizontal section 2, while cell (2, 1) is model index (1, 0).
    if (r < m_pGrid->HeaderRows() || c < m_pGrid->HeaderCols()) {
        if (r < m_pGrid->HeaderRows())
            emit headerDataChanged(Qt::Horizontal, c - m_pGrid->HeaderCols(), c - m_pGrid->HeaderCols());
        if (c < m_pGrid->HeaderCols())
            emit headerDataChanged(Qt::Vertical, r - m_pGrid->HeaderRows(), r - m_pGrid->HeaderRows());
        return;
    }
    const QModelIndex i = index(r - m_pGrid->HeaderRows(), c - m_pGrid->HeaderCols());
    emit dataChanged(i, i);
}

// --- delegate ----------------------------------------------------------------

QWidget* GridDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int r = index.row() + m_pGrid->HeaderRows(), c = index.column() + m_pGrid->HeaderCols();
    // The kind is read when the editor opens, so a later change of kind takes effect at the next
    // edit.
    const int nKind = m_pGrid->IsValid(r, c) ? m_pGrid->At(r, c).kind : GVCT_TEXT;
    switch (nKind) {
    case GVCT_LIST:
    case GVCT_OWNLIST:
    case GVCT_COLOR: {
        auto* pCombo = new ListEditor(pParent);
        if (nKind == GVCT_COLOR) {
            // Entries are added in index order, so an entry's position is its colour index.
            for (int i = 0; i < kCadColorCount; ++i)
                pCombo->addItem(QIcon(Swatch(i)), afxui::ToQ(CadColorName(i)));
            // ListEditor also uses this number as its step for Page Up and Page Down.
            pCombo->setMaxVisibleItems(16);
        } else {
            for (const CString& s : m_pGrid->ChoicesOf(r, c))
                pCombo->addItem(afxui::ToQ(s));
        }
        // A pick ends the edit at once.
        auto* self = const_cast<GridDelegate*>(this);
        // The commit must come before the close: it stores the text and sets the pending cell that
        // closeEditor then reports. NoHint keeps the close from moving on as Return or Tab would.
        // The const_cast is needed because createEditor is const and the signals are not.
        QObject::connect(pCombo, &QComboBox::activated, pCombo, [self, pCombo] {
            emit self->commitData(pCombo);
            emit self->closeEditor(pCombo, QAbstractItemDelegate::NoHint);
        });
        return pCombo;
    }
    case GVCT_NUMBER: {
        auto* pEdit = new NumberEditor(pParent);
        pEdit->setValidator(new NumberValidator(pEdit));
        pEdit->setFrame(false);
        // Remembered for the refusal code. The QPointer becomes null when the editor is deleted,
        // and the persistent index follows its cell when the model reports moved rows or columns.
        m_pGrid->pNumberEditor = pEdit;
        m_pGrid->numberIndex = index;
        return pEdit;
    }
    default:
        return QStyledItemDelegate::createEditor(pParent, option, index);
    }
}

void GridDelegate::setEditorData(QWidget* pEditor, const QModelIndex& index) const
{
    if (auto* pCombo = dynamic_cast<ListEditor*>(pEditor)) {
        // The match needs the whole text in the same case. A text not among the entries gives -1,
        // so the list opens without a choice and setModelData writes nothing until one is made.
        const int i = pCombo->findText(index.data(Qt::EditRole).toString());
        // Filling the editor is no choice of the user's, so the combo box's signals are held for
        // it.
        const QSignalBlocker block(pCombo);
        pCombo->setCurrentIndex(i);
        return;
    }
    QStyledItemDelegate::setEditorData(pEditor, index);
}

// Keys not caught here go to the base class, which turns Tab, Return and Escape into the hints
// that closeEditor receives.
bool GridDelegate::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // Return on a text that is no number: the table would wait without a word.
    if (pEvent->type() == QEvent::KeyPress && IsRefusedNumber(pObject)) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
            static_cast<NumberEditor*>(pObject)->ShowRefusal();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(pObject, pEvent);
}

void GridDelegate::setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const
{
    if (auto* pCombo = dynamic_cast<ListEditor*>(pEditor)) {
        // No entry was chosen, so the cell keeps its text even if that is not in the list.
        if (pCombo->currentIndex() < 0)
            return;
        const int r = index.row() + m_pGrid->HeaderRows(), c = index.column() + m_pGrid->HeaderCols();
        // UserSets gets the entry's position besides its text, which the text route through
        // setData cannot supply (it passes -1).
        if (m_pGrid->UserSets(r, c, afxui::FromQ(pCombo->currentText()), pCombo->currentIndex()) && m_pGrid->pView)
            m_pGrid->pView->SetPending(r, c);
        return;
    }
    // Losing the focus can ask for a commit too, so a refused text is stopped here as well and
    // does not reach the cell.
    if (auto* pNumber = dynamic_cast<NumberEditor*>(pEditor); pNumber && !pNumber->hasAcceptableInput())
        return;
    // For other editors the base class calls GridModel::setData, which marks the cell as pending.
    QStyledItemDelegate::setModelData(pEditor, pModel, index);
}

// --- headers -----------------------------------------------------------------

QSize GridHeader::sectionSizeFromContents(int nLogicalIndex) const
{
    // The size lists are in grid coordinates and must hold an entry for each row and column, as
    // the tests here compare with nRows and nCols, not with the lists' own sizes.
    const CGridCtrl::Grid& g = *m_pGrid;
    const int nHeaderHeight = g.HeaderRows() > 0 && g.nRows > 0 ? g.rowHeights[0] : 0;
    const int nHeaderWidth = g.HeaderCols() > 0 && g.nCols > 0 ? g.colWidths[0] : 0;
    if (orientation() == Qt::Horizontal) {
        const int c = nLogicalIndex + g.HeaderCols();
        // With one header column, section 0 takes colWidths[1], as colWidths[0] is the width of
        // the vertical header. A section beyond the grid gets the default size.
        return {c >= 0 && c < g.nCols ? g.colWidths[static_cast<size_t>(c)] : defaultSectionSize(), nHeaderHeight};
    }
    const int r = nLogicalIndex + g.HeaderRows();
    return {nHeaderWidth, r >= 0 && r < g.nRows ? g.rowHeights[static_cast<size_t>(r)] : defaultSectionSize()};
}

QSize GridHeader::sizeHint() const
{
    // The table takes the height of the horizontal header and the width of the vertical one from
    // here; 0 leaves no room for a header the grid does not have.
    const CGridCtrl::Grid& g = *m_pGrid;
    if (orientation() == Qt::Horizontal)
        return {length(), g.HeaderRows() > 0 && g.nRows > 0 ? g.rowHeights[0] : 0};
    return {g.HeaderCols() > 0 && g.nCols > 0 ? g.colWidths[0] : 0, length()};
}

// --- view --------------------------------------------------------------------

GridView::GridView(CGridCtrl::Grid* pGrid, QWidget* pParent) : QTableView(pParent), m_pGrid(pGrid)
{
    // The headers are replaced first, since the settings below apply to the header objects in
    // place at the time.
    setHorizontalHeader(new GridHeader(Qt::Horizontal, pGrid, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, pGrid, this));
    // A QHeaderView made by hand is not clickable by default, unlike those QTableView makes for
    // itself.
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionsClickable(true);
    m_pCorner = new QLabel(this);
    m_pCorner->setAlignment(Qt::AlignCenter);
    m_pCorner->setAutoFillBackground(true);
    m_pCorner->hide();
    // The label takes the place of Qt's corner button, which cannot show a cell's text.
    setCornerButtonEnabled(false);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionMode(SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setIconSize(QSize(10, 10));
    // The style's minimum section size would otherwise enlarge small rows and columns beyond the
    // sizes the grid asks for.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

QModelIndex GridView::IndexOf(int r, int c) const
{
    // A cell shown in a header gets a negative row or column here, for which the model returns an
    // invalid index.
    return model() ? model()->index(r - m_pGrid->HeaderRows(), c - m_pGrid->HeaderCols()) : QModelIndex();
}

bool GridView::AtEdge(bool bNext) const
{
    const QModelIndex cur = currentIndex();
    const int nRows = model() ? model()->rowCount() : 0, nCols = model() ? model()->columnCount() : 0;
    // Without a current cell or any cells Tab has nowhere to go inside the grid, so both
    // directions count as the edge.
    if (!cur.isValid() || nRows == 0 || nCols == 0)
        return true;
    return bNext ? cur.row() == nRows - 1 && cur.column() == nCols - 1 : cur.row() == 0 && cur.column() == 0;
}

// Tab runs from cell to cell as the table has it, but the table wraps from the
// last cell to the first: there the keyboard leaves the grid for the
// dialog's next control (Shift+Tab from the first cell for the one before).
bool GridView::focusNextPrevChild(bool bNext)
{
    // Naming QAbstractScrollArea skips the item view's own Tab handling, which would wrap round to
    // the other end.
    if (AtEdge(bNext))
        return QAbstractScrollArea::focusNextPrevChild(bNext);
    return QTableView::focusNextPrevChild(bNext);
}

void GridView::closeEditor(QWidget* pEditor, QAbstractItemDelegate::EndEditHint hint)
{
    // A text that is no number keeps its cell in edit, whether the user moved
    // to another cell, pressed Tab or left the grid.
    if (hint != QAbstractItemDelegate::RevertModelCache && IsRefusedNumber(pEditor)) {
        auto* pNumber = static_cast<NumberEditor*>(pEditor);
        // Copied now, because opening another number editor would overwrite numberIndex before the
        // queued call runs.
        const QPersistentModelIndex editing = m_pGrid->numberIndex;
        // Decided before the queued call, from where the focus is at this moment. If it went to a
        // control outside the grid it is left there, and just the tip is shown.
        const bool bStayInGrid = QApplication::focusWidget() == nullptr || QApplication::focusWidget() == pNumber ||
                                 isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == this;
        // After the move that asked for the close is done, so the cell is made current again.
        QMetaObject::invokeMethod(
            this,
            [this, editor = QPointer<NumberEditor>(pNumber), editing, bStayInGrid] {
                // The editor may have been deleted while the call was waiting.
                if (!editor)
                    return;
                if (bStayInGrid) {
                    if (editing.isValid() && currentIndex() != editing)
                        selectionModel()->setCurrentIndex(editing, QItemSelectionModel::ClearAndSelect);
                    editor->setFocus();
                }
                editor->ShowRefusal();
            },
            Qt::QueuedConnection);
        // The base class is not called, so the editor stays open and nothing is notified. Escape
        // (RevertModelCache) does not come this way.
        return;
    }
    const bool bReturn = hint == QAbstractItemDelegate::SubmitModelCache;
    // Tab in an open editor of the last (Shift+Tab: first) cell commits it and leaves the grid.
    const bool bLeave = (hint == QAbstractItemDelegate::EditNextItem && AtEdge(true)) ||
                        (hint == QAbstractItemDelegate::EditPreviousItem && AtEdge(false));
    // Return and a leaving Tab are passed as NoHint: the editor just closes, and the base class
    // does not open an editor in the next cell. Other hints keep their usual effect.
    QTableView::closeEditor(pEditor, bReturn || bLeave ? QAbstractItemDelegate::NoHint : hint);
    if (bLeave)
        QAbstractScrollArea::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    if (bReturn && m_pGrid->bReturnPass) {
        const QModelIndex cur = currentIndex();
        const QModelIndex next = m_pGrid->bMoveRight ? cur.sibling(cur.row(), cur.column() + 1)
                                                     : cur.sibling(cur.row() + 1, cur.column());
        // Beyond the last column or row the sibling is invalid, so Return in the last cell stays
        // there.
        if (next.isValid())
            setCurrentIndex(next);
    }
    // Taken and cleared before the call, so that a parent whose handler causes another editor to
    // close does not hear of the same cell twice. Notifying last means the handler runs with this
    // editor closed.
    const CCellID pending = m_pending;
    m_pending = CCellID();
    if (pending.IsValid())
        m_pGrid->Notify(pending.row, pending.col);
}

bool GridView::HasRefusedEdit() const
{
    // A closed editor is hidden first and deleted later, so a hidden one no longer counts.
    // isHidden() rather than !isVisible() keeps an editor counting while the page around it is not
    // shown.
    return m_pGrid->pNumberEditor && !m_pGrid->pNumberEditor->isHidden() && IsRefusedNumber(m_pGrid->pNumberEditor);
}

void GridView::ShowRefusedEdit()
{
    if (!HasRefusedEdit())
        return;
    auto* pNumber = static_cast<NumberEditor*>(m_pGrid->pNumberEditor.data());
    // The cell is made current before its editor gets the focus, so the move cannot take the focus
    // away again.
    if (m_pGrid->numberIndex.isValid() && currentIndex() != m_pGrid->numberIndex)
        selectionModel()->setCurrentIndex(m_pGrid->numberIndex, QItemSelectionModel::ClearAndSelect);
    pNumber->setFocus();
    pNumber->ShowRefusal();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* pEvent)
{
    const int r = GridRow(index), c = GridCol(index);
    // These two triggers do not stand for a user's request to edit, so moving onto a file cell
    // does not open its dialog.
    if (trigger != NoEditTriggers && trigger != CurrentChanged && m_pGrid->IsValid(r, c)) {
        const int nKind = m_pGrid->At(r, c).kind;
        if ((nKind == GVCT_FILE || nKind == GVCT_FOLDER) && (model()->flags(index) & Qt::ItemIsEditable)) {
            // A typed key must not bring up a dialog, so these cells ignore it.
            if (trigger == AnyKeyPressed)
                return false;
            m_pGrid->ChoosePath(r, c);
            // False because no editor was opened; ChoosePath sets the text and notifies by itself,
            // without the pending cell.
            return false;
        }
    }
    return QTableView::edit(index, trigger, pEvent);
}

void GridView::updateGeometries()
{
    // The base class lays out the headers first; the corner takes its size from them.
    QTableView::updateGeometries();
    UpdateCorner();
}

void GridView::UpdateCorner()
{
    // Cell (0, 0) belongs to both headers and so to no section of either. The label shows it when
    // both exist; IsValid rules out a grid without cells.
    const bool bShow = m_pGrid->HeaderRows() > 0 && m_pGrid->HeaderCols() > 0 && m_pGrid->IsValid(0, 0);
    m_pCorner->setVisible(bShow);
    if (!bShow)
        return;
    const QRect frame = contentsRect();
    m_pCorner->setGeometry(frame.left(), frame.top(), verticalHeader()->width(), horizontalHeader()->height());
    m_pCorner->setText(afxui::ToQ(m_pGrid->At(0, 0).text));
    QPalette pal = m_pCorner->palette();
    pal.setColor(QPalette::Window, horizontalHeader()->palette().color(QPalette::Button));
    m_pCorner->setPalette(pal);
    m_pCorner->setFont(horizontalHeader()->font());
    // The headers are siblings of the label, so it is raised to stay on top of them.
    m_pCorner->raise();
}

void GridView::keyPressEvent(QKeyEvent* pEvent)
{
    // While an editor is open, Insert is left to the base class.
    if (pEvent->key() == Qt::Key_Insert && state() != EditingState) {
        const CCellID focus = m_pGrid->pOwner->GetFocusCell();
        if (pEvent->modifiers() & Qt::ShiftModifier) {
            if (m_pGrid->bInsertCol) {
                // Without a focus cell the new column goes after the last one, and likewise the
                // new row below. With Shift held and column insertion off, no row is added
                // instead.
                m_pGrid->InsertColumn(focus.IsValid() ? focus.col : m_pGrid->nCols);
                return;
            }
        } else if (m_pGrid->bInsertRow) {
            m_pGrid->InsertRow(focus.IsValid() ? focus.row : m_pGrid->nRows);
            return;
        }
    }
    QTableView::keyPressEvent(pEvent);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // An invalid current index leaves the remembered focus cell as it was. Both coordinates are
    // converted to grid ones, the form GetFocusCell's callers here pass to InsertRow and
    // InsertColumn.
    if (current.isValid())
        m_pGrid->focus = {GridRow(current), GridCol(current)};
}
