// The grid control: cells without a window, the table's editors driven as a
// user drives them, and the change notification to the parent.
#include "platform/afxui/Dialog.h"
#include "platform/afxui/DialogTemplate.h"
#include "platform/grid/GridCtrl.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {

// Drives the grid control both as a bare table of cells and inside a real dialog, where keys,
// clicks and drops go to its Qt view and the parent records each change it is told of. The
// templates describe the dialogs, CGridDialog ties its grid member to the control and collects
// notifications, and GridTest builds a small grid before each test. Most tests follow one path:
// set a cell's kind and choices, edit it through the helpers, then compare the cell's text with
// the recorded changes. That record is shared by all steps of a test, so loops clear it before
// each case.
enum { IDD_GRID = 30101, IDC_GRID = 200 };
const CDialogTemplate g_grid = {
    IDD_GRID, "Grid", 300, 160, "굴림", 9,
    {{IDC_GRID, DLGITEMKIND::CUSTOM, "", 2, 2, 296, 156, 0, "MFCGridCtrl"}},
};
// Holds the template's address, so both live at namespace scope. Objects in one source file are
// constructed in the order they are written, which is why the registration comes after its
// template.
const CDialogTemplateRegistration g_regGrid(&g_grid);

// The grid between two controls, listed before the button as a page lists it.
enum { IDD_GRID_TABS = 30102, IDC_TABS_EDIT = 201, IDC_TABS_BUTTON };
const CDialogTemplate g_gridTabs = {
    IDD_GRID_TABS, "Tabs", 300, 160, "굴림", 9,
    {{IDC_TABS_EDIT, DLGITEMKIND::EDIT, "", 2, 2, 60, 12, WS_TABSTOP, nullptr},
     {IDC_GRID, DLGITEMKIND::CUSTOM, "", 2, 16, 296, 120, WS_TABSTOP, "MFCGridCtrl"},
     {IDC_TABS_BUTTON, DLGITEMKIND::PUSHBUTTON, "Button", 2, 140, 50, 14, WS_TABSTOP, nullptr}},
};
const CDialogTemplateRegistration g_regGridTabs(&g_gridTabs);

// Serves both templates, because each gives the grid the id IDC_GRID, which the data exchange and
// the message map rely on. The grid starts with no rows or columns; a test sizes it once the
// window exists.
class CGridDialog : public CDialog {
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    CGridDialog() : CDialog(IDD_GRID), m_grid(0, 0, 0, 0) {}
    CGridCtrl m_grid;
    // Row and column of each change notification, in order of arrival. A repeated notification
    // shows as a second entry, so comparing the whole vector also proves that a change was
    // reported once.
    std::vector<std::pair<int, int>> m_changes;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, IDC_GRID, m_grid); }
    void OnChanged(NMHDR* pHdr, LRESULT*)
    {
        // The cast holds because the map entry sends just GVN_CELLCHANGEDDATA from IDC_GRID here;
        // a notification with another structure must not be mapped to this handler.
        const auto* p = reinterpret_cast<const NM_GRIDVIEW*>(pHdr);
        m_changes.emplace_back(p->iRow, p->iColumn);
    }
};

const AFX_MSGMAP* CGridDialog::GetThisMessageMap()
{
    // Built on the first call and linked to the map of CDialog, so messages without an entry here
    // still reach the base class.
    static const AFX_MSGMAP map(CDialog::GetThisMessageMap(),
                                {MsgMap::Notify(GVN_CELLCHANGEDDATA, IDC_GRID, &CGridDialog::OnChanged)});
    return &map;
}
const AFX_MSGMAP* CGridDialog::GetMessageMap() const { return GetThisMessageMap(); }

// Gives each test a 4 by 4 grid whose row 0 and column 0 are fixed, leaving rows and columns 1 to
// 3 as ordinary cells. A failed ASSERT in SetUp keeps the test body from running on a missing
// window.
class GridTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_GRID));
        CGridCtrl& g = dlg.m_grid;
        ASSERT_NE(g.GetSafeHwnd(), nullptr);
        g.SetRowCount(4);
        g.SetColumnCount(4);
        g.SetFixedRowCount(1);
        g.SetFixedColumnCount(1);
    }
    void TearDown() override
    {
        // The dialog goes before the base class tears down, the reverse of SetUp.
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    CGridDialog dlg;
};

// Tab runs cell to cell and leaves the grid from its last cell; Shift+Tab
// leaves it from the first; the grid sits where its template puts it in the
// tab order, although its window is made after the other controls.
TEST_F(UiTest, TabLeavesTheGridFromItsLastCellAndTheGridKeepsItsTemplatePlace)
{
    CGridDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_GRID_TABS));
    CGridCtrl& g = dlg.m_grid;
    g.SetRowCount(3);
    g.SetColumnCount(3);
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
    QWidget* w = static_cast<QWidget*>(dlg.GetSafeHwnd());
    w->show();
    w->activateWindow();
    // Focus moves only within an active window; without this wait focusWidget() could be null and
    // the key presses would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* pEdit = static_cast<QWidget*>(dlg.GetDlgItem(IDC_TABS_EDIT)->GetSafeHwnd());
    auto* pButton = static_cast<QWidget*>(dlg.GetDlgItem(IDC_TABS_BUTTON)->GetSafeHwnd());
    // Sends the key to whichever widget has the focus and returns the one that has it afterwards,
    // so each call checks a single step of the tab order.
    auto press = [](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, m);
        return QApplication::focusWidget();
    };
    pEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(press(Qt::Key_Tab), GridView(g));
    // The first Tab has already landed on a cell, so that cell is noted here and three more
    // presses cover the four ordinary cells of this 3 by 3 grid.
    std::vector<std::pair<int, int>> visited{{g.GetFocusCell().row, g.GetFocusCell().col}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(press(Qt::Key_Tab), GridView(g));
        visited.emplace_back(g.GetFocusCell().row, g.GetFocusCell().col);
    }
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(press(Qt::Key_Tab), pButton);
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), GridView(g));
    // Three steps back from the last cell use up the four cells and end on (1, 1); the next one
    // has to leave the grid.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), GridView(g));
    EXPECT_EQ(g.GetFocusCell().row, 1);
    EXPECT_EQ(g.GetFocusCell().col, 1);
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), pEdit);

    // Tab in the open editor of the last cell commits it and goes on to the button.
    ASSERT_TRUE(g.EditCell(2, 2));
    QLineEdit* pCellEdit = OpenEditor<QLineEdit>(g);
    ASSERT_NE(pCellEdit, nullptr);
    pCellEdit->selectAll();
    QTest::keyClicks(pCellEdit, "typed");
    QTest::keyClick(pCellEdit, Qt::Key_Tab);
    // Lets queued events run, so that closing the editor and moving the focus are finished before
    // the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(g.GetTextMatrix(2, 2), "typed");
    EXPECT_EQ(QApplication::focusWidget(), pButton);
    // Nothing has cleared the record since the dialog was made, so a single entry also shows that
    // tabbing through the cells reported no change.
    EXPECT_EQ(dlg.m_changes, (std::vector<std::pair<int, int>>{{2, 2}}));
    dlg.DestroyWindow();
}

TEST(GridCells, LiveWithoutAWindowAndKeepTheirPlaceOnResize)
{
    CGridCtrl g(3, 3, 1, 1);
    EXPECT_EQ(g.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(g.SetTextMatrix(2, 2, "x"));
    // Rows run from 0 to 2 here. A write outside the table is refused, and a read outside it gives
    // an empty string.
    EXPECT_FALSE(g.SetTextMatrix(3, 0, "outside"));
    EXPECT_EQ(g.GetTextMatrix(9, 9), "");
    g.SetRowCount(5);
    g.SetColumnCount(4);
    EXPECT_EQ(g.GetTextMatrix(2, 2), "x");
    EXPECT_EQ(g.GetTextMatrix(4, 3), "");
    EXPECT_FALSE(g.SetRowCount(-1));
    g.SetTextMatrixFormat(1, 1, "%.2f", 2.5);
    EXPECT_EQ(g.GetTextMatrix(1, 1), "2.50");
    GV_ITEM item;
    item.row = 1;
    item.col = 2;
    // The mask names the fields of the item to apply, here the text and the format.
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.nFormat = 38;
    item.strText = "right";
    EXPECT_TRUE(g.SetItem(&item));
    EXPECT_EQ(g.GetItemFormat(1, 2), 38u);
    g.SetCellType(1, 3, GVCT_OWNLIST);
    // The exclamation mark separates the choices, so the indexes are 0 to 2 and index 3 is refused
    // below.
    g.SetComboString(1, 3, "one!two!three");
    EXPECT_TRUE(g.SetTextMatrixByComboIndex(1, 3, 2));
    EXPECT_EQ(g.GetTextMatrix(1, 3), "three");
    EXPECT_EQ(g.GetComboIndex(1, 3), 2);
    EXPECT_FALSE(g.SetTextMatrixByComboIndex(1, 3, 3));
    g.SetTextMatrix(1, 3, "two");
    // The index follows the text, also when the text was set directly: "two" is choice 1, and
    // "four", which is not in the list, gives -1.
    EXPECT_EQ(g.GetComboIndex(1, 3), 1);
    g.SetTextMatrix(1, 3, "four");
    EXPECT_EQ(g.GetComboIndex(1, 3), -1);
}

TEST_F(GridTest, TypingIntoACellNotifiesTheParent)
{
    TypeIntoCell(dlg.m_grid, 2, 1, "hello");
    EXPECT_EQ(dlg.m_grid.GetTextMatrix(2, 1), "hello");
    ASSERT_EQ(dlg.m_changes.size(), 1u);
    EXPECT_EQ(dlg.m_changes[0], std::make_pair(2, 1));
    // Programmatic writes notify only when asked to.
    dlg.m_grid.SetTextMatrix(1, 1, "quiet", 1, 0);
    dlg.m_grid.SetTextMatrix(1, 2, "loud", 1, 1);
    // One entry from typing and one from "loud". The last argument of SetTextMatrix decides: 0
    // stays silent, 1 notifies.
    EXPECT_EQ(dlg.m_changes.size(), 2u);
}

TEST_F(GridTest, ReadOnlyAndFixedCellsCannotBeEdited)
{
    CGridCtrl& g = dlg.m_grid;
    g.SetItemState(2, 2, GVIS_READONLY);
    EXPECT_FALSE(g.EditCell(2, 2));
    EXPECT_FALSE(g.EditCell(0, 2));
    g.SetEditable(FALSE);
    // This cell carries no read-only state of its own, so the refusal comes from the switch for
    // the whole grid; the same cell opens once that is back on.
    EXPECT_FALSE(g.EditCell(1, 1));
    g.SetEditable(TRUE);
    EXPECT_TRUE(g.EditCell(1, 1));
}

TEST(GridCells, NumberTextIsWhatStrtodReadsWhole)
{
    const struct {
        const char* pszText;
        bool bNumber;
    } cases[] = {
        {"1e3", true},   {"-12.7", true}, {"+4", true},    {" 2.5 ", true}, {".5", true},   {"5.", true},
        {"1E-3", true},  {"0x1A", true},  {"0x1p3", true}, {"-0x10", true}, {"1a.5", false}, {"1e", false},
        {"12abc", false}, {"", false},    {" ", false},    {"-", false},    {"--1", false}, {"+-1", false},
        {"0x", false},   {"inf", false},  {"nan", false},  {"1e999", false}, {"1,5", false}, {"0x-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        // The whole text must be used up: "1e" fails because strtod stops after the 1. The rule is
        // narrower than strtod for "inf", "nan" and the overflowing "1e999", and wider for blanks
        // after the number.
        EXPECT_EQ(CGridCtrl::IsNumberText(c.pszText) != FALSE, c.bNumber);
    }
}

TEST(GridCells, AFilledNumberReadsBackExactlyUntilItsTextChanges)
{
    CGridCtrl g(3, 3, 1, 1);
    double d = 0.0;
    EXPECT_FALSE(g.GetFilledNumber(1, 1, d)); // plain text
    ASSERT_TRUE(g.SetTextMatrixNumber(1, 1, 2.125, "2.13"));
    EXPECT_EQ(g.GetTextMatrix(1, 1), "2.13");
    ASSERT_TRUE(g.GetFilledNumber(1, 1, d));
    // 2.125 has an exact binary form, so plain equality is right. A value read back from the shown
    // text would be 2.13.
    EXPECT_EQ(d, 2.125);
    // The same text again is still the filled one.
    g.SetTextMatrix(1, 1, "2.13");
    EXPECT_TRUE(g.GetFilledNumber(1, 1, d));
    g.SetTextMatrix(1, 1, "2.14");
    // Changed text drops the stored number, so a caller must be ready to get FALSE and read the
    // text instead.
    EXPECT_FALSE(g.GetFilledNumber(1, 1, d));
    EXPECT_FALSE(g.SetTextMatrixNumber(5, 5, 1.0, "1"));
    EXPECT_FALSE(g.GetFilledNumber(5, 5, d));
}

// A number cell takes every key; what is kept is the whole number typed or
// nothing at all, never a number made of some of the keys.
TEST_F(GridTest, NumberCellKeepsTheWholeNumberTypedOrNothing)
{
    CGridCtrl& g = dlg.m_grid;
    const struct {
        const char* pszTyped;
        const char* pszKept;
    } cases[] = {{"1e3", "1e3"}, {"-12.7", "-12.7"}, {"0x10", "0x10"}, {"1a.5", "7"}, {"12abc", "7"}, {"1e", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        g.SetCellType(1, 1, GVCT_NUMBER);
        g.SetTextMatrix(1, 1, "7");
        // Cleared after the cell is reset to "7", so that the count below covers the editor alone.
        dlg.m_changes.clear();
        DoubleClickCell(g, 1, 1);
        QLineEdit* pEdit = OpenEditor<QLineEdit>(g);
        ASSERT_NE(pEdit, nullptr);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, QString::fromUtf8(c.pszTyped));
        // Checked before Return: the editor must show even wrong keys, since dropping the letter
        // from "1a.5" would quietly make it 1.5.
        EXPECT_EQ(pEdit->text(), QString::fromUtf8(c.pszTyped)) << "a key was dropped";
        QTest::keyClick(pEdit, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (QLineEdit* pStillOpen = OpenEditor<QLineEdit>(g)) {
            // Return does not take a text that is no number; Escape leaves it.
            QTest::keyClick(pStillOpen, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(g.GetTextMatrix(1, 1), c.pszKept);
        // "7" is the starting text, so keeping it means that nothing was stored and the parent
        // must hear nothing.
        EXPECT_EQ(dlg.m_changes.size(), std::string(c.pszKept) == "7" ? 0u : 1u);
    }
}

TEST_F(GridTest, ADropMustSuitTheCellKind)
{
    CGridCtrl& g = dlg.m_grid;
    g.EnableDragAndDrop(TRUE);
    CStringArray lineTypes, yesNo;
    lineTypes.Add("Solid Line");
    lineTypes.Add("CENTER");
    yesNo.Add("YES");
    yesNo.Add("NO");
    g.SetComboString(lineTypes); // the current list
    // Column 3 has its own list, which replaces the current one there: (1, 3) takes "NO" but not
    // "CENTER", and (1, 2) the reverse.
    g.SetColumnComboString(3, yesNo);
    g.SetCellType(1, 1, GVCT_COLOR);
    g.SetCellType(1, 2, GVCT_LIST);
    g.SetCellType(1, 3, GVCT_LIST);
    g.SetCellType(2, 1, GVCT_NUMBER);
    g.SetCellType(2, 2, GVCT_OWNLIST);
    g.SetComboString(2, 2, "a!b");
    const struct {
        int nRow, nCol;
        const char* pszText;
        bool bTaken;
    } cases[] = {
        {1, 1, "Solid Line", false}, {1, 1, "A-LAYER", false}, {1, 1, "Color 300", false}, {1, 1, "color 5", true}, {1, 1, "Color 256", false},
        {1, 1, "Red", true},         {1, 1, "Color 12", true}, {1, 1, "8", true},          {1, 2, "A-LAYER", false},
        {1, 2, "YES", false},        {1, 2, "CENTER", true},   {1, 3, "CENTER", false},    {1, 3, "NO", true},
        {2, 1, "abc", false},        {2, 1, "1e3", true},      {2, 2, "c", false},         {2, 2, "b", true},
        {2, 3, "anything", true},
    };
    // The cases build on one another, as a taken drop stays in its cell. After "color 5" is taken,
    // the refused "Color 256" must leave "color 5" standing, in the case it was dropped in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        const CString sBefore = g.GetTextMatrix(c.nRow, c.nCol);
        dlg.m_changes.clear();
        EXPECT_EQ(DropText(g, c.nRow, c.nCol, c.pszText), c.bTaken);
        EXPECT_EQ(g.GetTextMatrix(c.nRow, c.nCol), c.bTaken ? CString(c.pszText) : sBefore);
        EXPECT_EQ(dlg.m_changes.size(), c.bTaken ? 1u : 0u);
    }
    // A list cell's dropped choice is its index, not an earlier pick's.
    PickInCell(g, 1, 3, "YES");
    ASSERT_TRUE(DropText(g, 1, 3, "NO"));
    // The pick before the drop set index 0; had the drop changed the text alone, 0 would still be
    // returned here.
    EXPECT_EQ(g.GetComboIndex(1, 3), 1);
}

TEST_F(GridTest, ListCellsOfferTheirChoices)
{
    CGridCtrl& g = dlg.m_grid;
    CStringArray arr;
    arr.Add("YES");
    arr.Add("NO");
    g.SetComboString(arr);
    g.SetCellType(1, 1, GVCT_LIST);
    PickInCell(g, 1, 1, "NO");
    EXPECT_EQ(g.GetTextMatrix(1, 1), "NO");
    EXPECT_EQ(g.GetComboIndex(1, 1), 1);
    g.SetCellType(2, 2, GVCT_OWNLIST);
    g.SetComboString(2, 2, "a!b!c");
    EXPECT_EQ(ListOfCell(g, 2, 2), QStringList({"a", "b", "c"}));
    PickInCell(g, 2, 2, "c");
    EXPECT_EQ(g.GetComboIndex(2, 2), 2);
    EXPECT_EQ(dlg.m_changes.size(), 2u);
}

// F2 opens a list or colour cell's editor with its list closed: the arrow
// keys and typed letters move the choice and keep the editor open; Return or
// leaving the cell commits it, once.
TEST_F(GridTest, ArrowsInAClosedListMoveTheChoiceAndReturnOrLeavingCommits)
{
    CGridCtrl& g = dlg.m_grid;
    QWidget* w = static_cast<QWidget*>(dlg.GetSafeHwnd());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    g.SetCellType(1, 1, GVCT_OWNLIST);
    g.SetComboString(1, 1, "a!b!c!d");
    g.SetTextMatrix(1, 1, "a");
    g.SetCellType(2, 2, GVCT_COLOR);
    g.SetTextMatrix(2, 2, "Red");
    const struct {
        int nRow, nCol;
        std::vector<Qt::Key> keys;
        bool bLeave; // Tab out of the cell instead of Return
        const char* pszAfter;
    } rows[] = {
        {1, 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}, false, "d"},
        {1, 1, {Qt::Key_Home, Qt::Key_C}, true, "c"},
        {2, 2, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, false, "Cyan"},
        {2, 2, {Qt::Key_Up}, true, "Green"},
    };
    // Each row starts from what the one before left. From "a" the arrows go b, c, b, c, d; Home
    // and C then lead from "d" to "c". From Red, three steps down pass Yellow and Green to Cyan,
    // and one step up returns to Green.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszAfter);
        dlg.m_changes.clear();
        const CString sBefore = g.GetTextMatrix(row.nRow, row.nCol);
        g.SetFocusCell(row.nRow, row.nCol);
        GridView(g)->setFocus();
        QTest::keyClick(GridView(g), Qt::Key_F2);
        auto* pCombo = OpenEditor<QComboBox>(g);
        ASSERT_NE(pCombo, nullptr);
        for (Qt::Key key : row.keys) {
            QTest::keyClick(pCombo, key);
            // Compares the pointer, so an editor that closed and opened again fails too, and the
            // loop stops before it sends a key to a deleted combo box.
            ASSERT_EQ(OpenEditor<QComboBox>(g), pCombo) << "the editor closed";
        }
        EXPECT_EQ(g.GetTextMatrix(row.nRow, row.nCol), sBefore);
        EXPECT_TRUE(dlg.m_changes.empty());
        QTest::keyClick(pCombo, row.bLeave ? Qt::Key_Tab : Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.GetTextMatrix(row.nRow, row.nCol), row.pszAfter);
        // Leaving with Tab both commits and takes the focus away; the single entry shows that this
        // does not report the change twice.
        EXPECT_EQ(dlg.m_changes, (std::vector<std::pair<int, int>>{{row.nRow, row.nCol}}));
    }
}

TEST_F(GridTest, ColourCellPicksACadColour)
{
    CGridCtrl& g = dlg.m_grid;
    g.SetCellType(1, 1, GVCT_COLOR);
    PickInCell(g, 1, 1, "Color 200");
    EXPECT_EQ(g.GetTextMatrix(1, 1), "Color 200");
    PickInCell(g, 1, 1, "Magenta");
    EXPECT_EQ(g.GetTextMatrix(1, 1), "Magenta");
    EXPECT_EQ(dlg.m_changes.size(), 2u);
}

TEST_F(GridTest, FileAndFolderCellsAskThroughTheResponder)
{
    CGridCtrl& g = dlg.m_grid;
    g.SetCellType(1, 1, GVCT_FILE);
    g.SetCellType(1, 2, GVCT_FOLDER);
    g.SetInitFileDlgText("Programs (*.exe)|*.exe||");
    // The answers are used up in order, one for each dialog; the empty one stands for Cancel, on
    // which EditCell returns FALSE and no change is reported.
    responder.paths = {"/opt/x.exe", "", "/home/u"};
    EXPECT_TRUE(g.EditCell(1, 1));
    EXPECT_EQ(g.GetTextMatrix(1, 1), "/opt/x.exe");
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(responder.fileRequests[0].sFilter, "Programs (*.exe)|*.exe||");
    EXPECT_FALSE(g.EditCell(1, 1)); // cancelled: unchanged
    EXPECT_EQ(g.GetTextMatrix(1, 1), "/opt/x.exe");
    EXPECT_TRUE(g.EditCell(1, 2));
    EXPECT_EQ(g.GetTextMatrix(1, 2), "/home/u");
    EXPECT_EQ(responder.fileRequests[2].nKind, CFileDialogRequest::folder);
    EXPECT_EQ(dlg.m_changes.size(), 2u);
}

TEST_F(GridTest, SizesAndTranslateMsg)
{
    CGridCtrl& g = dlg.m_grid;
    g.SetRowHeight(1, 30);
    g.SetColumnWidth(0, 120);
    EXPECT_EQ(g.GetRowHeight(1), 30);
    // The fixed row is the view's horizontal header, so grid row 1 is section 0 of the vertical
    // header, whose width is that of the fixed column.
    EXPECT_EQ(GridView(g)->verticalHeader()->sectionSize(0), 30);
    EXPECT_EQ(GridView(g)->verticalHeader()->width(), 120);
    g.ExpandToFit();
    int nTotal = 0;
    for (int c = 0; c < g.GetColumnCount(); ++c)
        nTotal += g.GetColumnWidth(c);
    EXPECT_GE(nTotal, GridView(g)->contentsRect().width());
    MSG msg;
    // The viewport is a child of the grid's view, so its messages belong to the grid; those for
    // the dialog itself do not.
    msg.hwnd = GridView(g)->viewport();
    EXPECT_TRUE(g.TranslateMsg(&msg));
    msg.hwnd = dlg.GetSafeHwnd();
    EXPECT_FALSE(g.TranslateMsg(&msg));
}

// With redraw off the table hears of the filled cells once, when it is back on.
TEST_F(GridTest, CellsFilledWithRedrawOffAreShownOnceItIsOn)
{
    CGridCtrl& g = dlg.m_grid;
    QAbstractItemModel* m = GridView(g)->model();
    int nChanges = 0;
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
        ++nChanges;
        // One signal has to span the whole model, from the first cell to the last, because it
        // stands for all nine writes.
        EXPECT_EQ(a, m->index(0, 0));
        EXPECT_EQ(b, m->index(m->rowCount() - 1, m->columnCount() - 1));
    });
    g.SetRedraw(FALSE);
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 4; ++c)
            g.SetTextMatrixFormat(r, c, "%d", r * 10 + c);
    EXPECT_EQ(nChanges, 0);
    g.SetRedraw(TRUE);
    EXPECT_EQ(nChanges, 1);
    // The model leaves out the fixed row and column, so its index (2, 2) is grid cell (3, 3),
    // filled with 3 * 10 + 3.
    EXPECT_EQ(m->index(2, 2).data().toString(), "33");
    g.SetRedraw(TRUE); // nothing pending
    EXPECT_EQ(nChanges, 1);
}

TEST_F(GridTest, WmCloseDestroysTheGridWindow)
{
    dlg.m_grid.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.m_grid.GetSafeHwnd(), nullptr);
    // The dialog must forget the control as well, so code that looks it up after a close has to
    // expect null.
    EXPECT_EQ(dlg.GetDlgItem(IDC_GRID), nullptr);
    // The cells stay with the object.
    EXPECT_EQ(dlg.m_grid.GetRowCount(), 4);
}

} // namespace
