/*
 * Turns a live widget tree into plain values, and those values into a second tree. Capture tests a
 * widget's class, fills the WidgetShape fields its kind uses, and recurses through containers,
 * group boxes and tab pages. Build switches on that kind, makes the widget, then sets the state
 * common to all kinds and builds the children. A shape holds no pointer to the widgets it came
 * from, so they may be destroyed before building, and one shape can be built many times. Capture
 * sees the tree as it stands, so tabs must be laid out beforehand.
 */
#pragma once
// The baseline of the page and sheet benchmarks: the same widgets built with
// bare Qt. A shown sheet is captured once (every control's Qt class,
// geometry, font, text, items, check state, a label's picture; a grid's cells, icons, headers
// and section sizes; a custom-painted view as the painting commands it issues), and
// the baseline builds that tree anew with plain Qt classes, filled directly,
// and paints it as the library's sheet is painted.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <typeinfo>
#include <vector>

// One widget by value. Geometry, font and the visible and enabled flags are filled for every kind;
// the other fields keep their defaults unless the kind uses them.
struct WidgetShape {
    enum Kind { Container, PushButton, CheckBox, RadioButton, GroupBox, Label, Frame, LineEdit, PlainText,
                ComboBox, List, Table, Tabs, Picture };
    Kind kind = Container;
    QRect geometry;
    QFont font;
    QString text;
    bool bVisible = true, bEnabled = true, bChecked = false, bEditable = false;
    QStringList items;
    // -1 is Qt's index for no current entry, as in an empty combo box.
    int nCurrent = -1;
    // A table: cells row by row, with their icons; the headers; the sizes.
    int nRows = 0, nCols = 0;
    // Cell (r, c) is at r * nCols + c, and icons uses the same index, so both must get one entry
    // per cell.
    std::vector<QString> cells;
    std::vector<QIcon> icons;
    QStringList horizontalHeader, verticalHeader;
    std::vector<int> columnWidths, rowHeights;
    // 0 stands for a hidden header, and Build reads it that way.
    int nHeaderHeight = 0, nHeaderWidth = 0;
    QPicture picture;
    QPixmap pixmap; // a label's picture
    // A container's controls, or a tab widget's pages (with their titles in items).
    std::vector<WidgetShape> children;
};

namespace bare_qt_mirror {

// Direct children in Qt's order, which is also their stacking order. Layouts and other non-widgets
// drop out, and so do child windows such as popups, which are not part of the parent's surface.
inline std::vector<QWidget*> ChildWidgets(QWidget* w)
{
    std::vector<QWidget*> out;
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow())
            out.push_back(c);
    return out;
}

// Declared ahead because CaptureChildren and Capture call each other.
inline WidgetShape Capture(QWidget* w);

inline void CaptureChildren(QWidget* w, WidgetShape& shape)
{
    for (QWidget* c : ChildWidgets(w))
        shape.children.push_back(Capture(c));
}

inline WidgetShape Capture(QWidget* w)
{
    WidgetShape s;
    s.geometry = w->geometry();
    s.font = w->font();
    // isHidden is the widget's own flag; isVisible would be false for every control under an
    // ancestor that is not shown.
    s.bVisible = !w->isHidden();
    // The effective state: a control under a disabled parent is captured as disabled too.
    s.bEnabled = w->isEnabled();
    if (auto* p = qobject_cast<QTabWidget*>(w)) {
        s.kind = WidgetShape::Tabs;
        for (int i = 0; i < p->count(); ++i) {
            s.items << p->tabText(i);
            WidgetShape page = Capture(p->widget(i));
            // Build makes each page a plain QWidget and places its controls inside, so the page
            // must be a Container whatever its class gave.
            page.kind = WidgetShape::Container;
            s.children.push_back(page);
        }
        s.nCurrent = p->currentIndex();
    } else if (auto* p = qobject_cast<QTableView*>(w)) {
        s.kind = WidgetShape::Table;
        QAbstractItemModel* m = p->model();
        s.nRows = m->rowCount();
        s.nCols = m->columnCount();
        for (int r = 0; r < s.nRows; ++r)
            for (int c = 0; c < s.nCols; ++c) {
                const QModelIndex i = m->index(r, c);
                // Read through the model, so a view without table items is captured the same way
                // as a QTableWidget.
                s.cells.push_back(m->data(i, Qt::DisplayRole).toString());
                const QVariant deco = m->data(i, Qt::DecorationRole);
                // A cell without decoration still adds an empty icon, keeping icons in step with
                // cells.
                s.icons.push_back(deco.isValid() ? QIcon(deco.value<QPixmap>()) : QIcon());
            }
        for (int c = 0; c < s.nCols; ++c) {
            s.horizontalHeader << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            s.columnWidths.push_back(p->horizontalHeader()->sectionSize(c));
        }
        for (int r = 0; r < s.nRows; ++r) {
            s.verticalHeader << m->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
            s.rowHeights.push_back(p->verticalHeader()->sectionSize(r));
        }
        s.nHeaderHeight = p->horizontalHeader()->isVisible() ? p->horizontalHeader()->height() : 0;
        s.nHeaderWidth = p->verticalHeader()->isVisible() ? p->verticalHeader()->width() : 0;
    } else if (auto* p = qobject_cast<QComboBox*>(w)) {
        s.kind = WidgetShape::ComboBox;
        for (int i = 0; i < p->count(); ++i)
            s.items << p->itemText(i);
        s.nCurrent = p->currentIndex();
        s.bEditable = p->isEditable();
        // The text of an editable box may match none of its items, so the index alone would lose
        // it.
        s.text = p->currentText();
    } else if (auto* p = qobject_cast<QLineEdit*>(w)) {
        s.kind = WidgetShape::LineEdit;
        s.text = p->text();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        s.kind = WidgetShape::PlainText;
        s.text = p->toPlainText();
    } else if (auto* p = qobject_cast<QListWidget*>(w)) {
        s.kind = WidgetShape::List;
        for (int i = 0; i < p->count(); ++i)
            s.items << p->item(i)->text();
    } else if (auto* p = qobject_cast<QRadioButton*>(w)) {
        s.kind = WidgetShape::RadioButton;
        s.text = p->text();
        s.bChecked = p->isChecked();
    } else if (auto* p = qobject_cast<QCheckBox*>(w)) {
        s.kind = WidgetShape::CheckBox;
        s.text = p->text();
        s.bChecked = p->isChecked();
    } else if (auto* p = qobject_cast<QPushButton*>(w)) {
        s.kind = WidgetShape::PushButton;
        s.text = p->text();
    } else if (auto* p = qobject_cast<QGroupBox*>(w)) {
        s.kind = WidgetShape::GroupBox;
        s.text = p->title();
        CaptureChildren(w, s);
    } else if (auto* p = qobject_cast<QLabel*>(w)) {
        s.kind = WidgetShape::Label;
        s.text = p->text();
        s.pixmap = p->pixmap();
    } else if (typeid(*w) == typeid(QFrame)) {
        // An exact type match: a class derived from QFrame that paints itself must fall through to
        // Picture.
        s.kind = WidgetShape::Frame;
    } else if (typeid(*w) == typeid(QWidget) || qobject_cast<QDialog*>(w)) {
        // (By the C++ type: a class of its own that paints itself need not
        // declare itself to Qt's meta-object system.)
        s.kind = WidgetShape::Container;
        CaptureChildren(w, s);
    } else {
        // A view that paints itself (the text style preview): the Qt painting
        // commands it issues, which the baseline replays.
        s.kind = WidgetShape::Picture;
        // render draws the child widgets into the picture as well, so they are not captured
        // separately.
        w->render(&s.picture);
    }
    return s;
}

// A widget that issues the painting commands a view issued for its drawing.
class PictureWidget : public QWidget {
public:
    PictureWidget(const QPicture& picture, QWidget* pParent) : QWidget(pParent), m_picture(picture) {}

protected:
    // The commands were recorded in the view's own coordinates, so they replay at the origin. The
    // temporary painter ends with the statement, before the event returns.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPicture(0, 0, m_picture); }

private:
    QPicture m_picture;
};

// A widget built with a parent belongs to that parent; with null the caller owns the result.
inline QWidget* Build(const WidgetShape& s, QWidget* pParent)
{
    QWidget* w = nullptr;
    switch (s.kind) {
    case WidgetShape::Container:
        w = new QWidget(pParent);
        break;
    case WidgetShape::PushButton:
        w = new QPushButton(s.text, pParent);
        break;
    case WidgetShape::CheckBox: {
        auto* p = new QCheckBox(s.text, pParent);
        p->setChecked(s.bChecked);
        w = p;
        break;
    }
    case WidgetShape::RadioButton: {
        auto* p = new QRadioButton(s.text, pParent);
        // Radio buttons under one parent exclude each other by default. If two separate groups
        // there each have a checked button, checking the second would clear the first.
        p->setAutoExclusive(false);
        p->setChecked(s.bChecked);
        w = p;
        break;
    }
    case WidgetShape::GroupBox:
        w = new QGroupBox(s.text, pParent);
        break;
    case WidgetShape::Label: {
        auto* p = new QLabel(s.text, pParent);
        // Setting a pixmap clears a label's text, so a label without a picture must skip this.
        if (!s.pixmap.isNull())
            p->setPixmap(s.pixmap);
        w = p;
        break;
    }
    case WidgetShape::Frame: {
        auto* p = new QFrame(pParent);
        // The shape records no frame style, so every frame is drawn as a sunken box.
        p->setFrameStyle(QFrame::Box | QFrame::Sunken);
        w = p;
        break;
    }
    case WidgetShape::LineEdit:
        w = new QLineEdit(s.text, pParent);
        break;
    case WidgetShape::PlainText:
        w = new QPlainTextEdit(s.text, pParent);
        break;
    case WidgetShape::ComboBox: {
        auto* p = new QComboBox(pParent);
        if (s.bEditable)
            p->setEditable(true);
        p->addItems(s.items);
        // setEditText needs the line edit that setEditable made, and comes after addItems, which
        // selects the first item of an empty box.
        if (s.bEditable)
            p->setEditText(s.text);
        else
            p->setCurrentIndex(s.nCurrent);
        w = p;
        break;
    }
    case WidgetShape::List: {
        auto* p = new QListWidget(pParent);
        p->addItems(s.items);
        w = p;
        break;
    }
    case WidgetShape::Table: {
        auto* p = new QTableWidget(s.nRows, s.nCols, pParent);
        p->setHorizontalHeaderLabels(s.horizontalHeader);
        p->setVerticalHeaderLabels(s.verticalHeader);
        for (int r = 0; r < s.nRows; ++r)
            for (int c = 0; c < s.nCols; ++c) {
                // Row 2, column 3 of a 9-column table gives 2 * 9 + 3 = 21.
                const size_t i = static_cast<size_t>(r) * static_cast<size_t>(s.nCols) + static_cast<size_t>(c);
                auto* pItem = new QTableWidgetItem(s.icons[i], s.cells[i]);
                // The table takes ownership of the item.
                p->setItem(r, c, pItem);
            }
        for (int c = 0; c < s.nCols; ++c)
            p->horizontalHeader()->resizeSection(c, s.columnWidths[static_cast<size_t>(c)]);
        for (int r = 0; r < s.nRows; ++r)
            p->verticalHeader()->resizeSection(r, s.rowHeights[static_cast<size_t>(r)]);
        p->horizontalHeader()->setVisible(s.nHeaderHeight > 0);
        p->verticalHeader()->setVisible(s.nHeaderWidth > 0);
        if (s.nHeaderHeight > 0)
            p->horizontalHeader()->setFixedHeight(s.nHeaderHeight);
        if (s.nHeaderWidth > 0)
            p->verticalHeader()->setFixedWidth(s.nHeaderWidth);
        w = p;
        break;
    }
    case WidgetShape::Tabs: {
        auto* p = new QTabWidget(pParent);
        // addTab reparents the page, so it is built without a parent. Titles and pages share an
        // index.
        for (size_t i = 0; i < s.children.size(); ++i)
            p->addTab(Build(s.children[i], nullptr), s.items[static_cast<int>(i)]);
        w = p;
        break;
    }
    case WidgetShape::Picture:
        w = new PictureWidget(s.picture, pParent);
        break;
    }
    w->setGeometry(s.geometry);
    // Done before the children are built, so they inherit this font and their own comparison finds
    // nothing to set.
    if (w->font() != s.font) // as the library's controls: an inherited font is not set again
        w->setFont(s.font);
    w->setEnabled(s.bEnabled);
    // There is no matching show(): children appear with their parent, and a parentless widget
    // would open as a window before the caller wants it.
    if (!s.bVisible)
        w->hide();
    // Tab pages were already built in the switch and must not be built twice.
    if (s.kind == WidgetShape::Container || s.kind == WidgetShape::GroupBox)
        for (const WidgetShape& c : s.children)
            Build(c, w);
    return w;
}

// The tab widget of a built tree, or null.
inline QTabWidget* TabsOf(QWidget* w) { return w->findChild<QTabWidget*>(); }

} // namespace bare_qt_mirror
