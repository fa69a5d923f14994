// The keyboard in sheets and dialogs, as on the platform: Ctrl+Tab and
// Ctrl+Shift+Tab turn the pages from any control (the sheet's buttons
// included), Tab runs from the page's first control to the sheet's buttons
// and stops only at controls whose template style has WS_TABSTOP (a radio
// group at its checked radio, the arrow keys moving within the group),
// Escape cancels and Enter presses the default button.
#include "platform/afxui/Button.h"
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/PropertySheet.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

enum { IDD_KEY_PAGE_A = 30401, IDD_KEY_PAGE_B, IDD_KEY_DLG, IDD_KEY_STOPS };
enum { IDC_FIRST = 100, IDC_SECOND, IDC_THIRD };
enum { IDC_EDIT = 110, IDC_RADIO1, IDC_RADIO2, IDC_RADIO3, IDC_CHECK_NOSTOP, IDC_EDIT_NOSTOP, IDC_BUTTON };

using K = DLGITEMKIND;
const CDialogTemplate g_pageA = {IDD_KEY_PAGE_A, "A", 120, 60, "굴림", 9,
                                 {{IDC_STATIC, K::STATIC, "Label", 5, 5, 30, 9, 0, nullptr},
                                  {IDC_FIRST, K::EDIT, "", 40, 5, 40, 12, WS_TABSTOP, nullptr},
                                  {IDC_SECOND, K::CHECKBOX, "Check", 5, 20, 40, 10, WS_TABSTOP, nullptr},
                                  {IDC_THIRD, K::COMBOBOX, "x\ny", 5, 35, 40, 40, CBS_DROPDOWNLIST | WS_TABSTOP, nullptr}}};
const CDialogTemplate g_pageB = {IDD_KEY_PAGE_B, "B", 120, 60, "굴림", 9,
                                 {{IDC_FIRST, K::EDIT, "", 5, 5, 40, 12, WS_TABSTOP, nullptr}}};
const CDialogTemplate g_dlg = {IDD_KEY_DLG, "Dialog", 120, 60, "굴림", 9,
                               {{IDC_FIRST, K::EDIT, "", 5, 5, 40, 12, WS_TABSTOP, nullptr},
                                {IDOK, K::PUSHBUTTON, "OK", 5, 40, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, nullptr},
                                {IDCANCEL, K::PUSHBUTTON, "Cancel", 60, 40, 40, 14, WS_TABSTOP, nullptr}}};
// Controls with and without tab stops: a label and a group box (never
// stops), a radio group whose first radio carries the stop, a check box and
// an edit a host left without one.
const CDialogTemplate g_stops = {
    IDD_KEY_STOPS, "Stops", 200, 80, "굴림", 9,
    {{IDC_STATIC, K::STATIC, "Label", 5, 5, 30, 9, 0, nullptr},
     {IDC_EDIT, K::EDIT, "", 40, 5, 40, 12, WS_TABSTOP, nullptr},
     {IDC_STATIC, K::GROUPBOX, "Group", 5, 20, 150, 26, 0, nullptr},
     {IDC_RADIO1, K::RADIOBUTTON, "One", 10, 30, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, nullptr},
     {IDC_RADIO2, K::RADIOBUTTON, "Two", 55, 30, 40, 10, BS_AUTORADIOBUTTON, nullptr},
     {IDC_RADIO3, K::RADIOBUTTON, "Three", 100, 30, 40, 10, BS_AUTORADIOBUTTON, nullptr},
     {IDC_CHECK_NOSTOP, K::CHECKBOX, "Check", 5, 50, 40, 10, BS_AUTOCHECKBOX, nullptr},
     {IDC_EDIT_NOSTOP, K::EDIT, "", 50, 50, 40, 12, 0, nullptr},
     {IDC_BUTTON, K::PUSHBUTTON, "Button", 100, 50, 40, 14, WS_TABSTOP, nullptr}}};
const CDialogTemplateRegistration g_regA(&g_pageA);
const CDialogTemplateRegistration g_regB(&g_pageB);
const CDialogTemplateRegistration g_regDlg(&g_dlg);
const CDialogTemplateRegistration g_regStops(&g_stops);

class CCountingPage : public CPropertyPage {
public:
    explicit CCountingPage(UINT nID) : CPropertyPage(nID) {}
    BOOL OnApply() override
    {
        ++nApplied;
        return TRUE;
    }
    void OnReset() override { ++nReset; }
    int nApplied = 0;
    int nReset = 0;
};

QWidget* Widget(CWnd* p) { return static_cast<QWidget*>(p->GetSafeHwnd()); }

// A key pressed on the focused widget; the widget that has the focus after it.
QWidget* Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    return QApplication::focusWidget();
}

// A sheet of the fixture's pages, shown in the active window.
class ShownSheetTest : public UiTest {
protected:
    virtual std::vector<CPropertyPage*> Pages() = 0;
    void SetUp() override
    {
        UiTest::SetUp();
        for (CPropertyPage* pPage : Pages())
            sheet.AddPage(pPage);
        ASSERT_TRUE(sheet.Create());
        QWidget* w = Widget(&sheet);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        if (sheet.GetSafeHwnd())
            sheet.DestroyWindow();
        UiTest::TearDown();
    }

    CPropertySheet sheet{"Keys"};
};

class KeyboardTest : public ShownSheetTest {
protected:
    std::vector<CPropertyPage*> Pages() override { return {&a, &b}; }
    QWidget* Control(CWnd& page, int nID) { return Widget(page.GetDlgItem(nID)); }
    QWidget* Button(int nID) { return Widget(sheet.GetDlgItem(nID)); }
    QWidget* Tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return Press(Qt::Key_Tab, modifiers); }

    CCountingPage a{IDD_KEY_PAGE_A};
    CCountingPage b{IDD_KEY_PAGE_B};
};

TEST_F(KeyboardTest, TabRunsFromThePagesFirstControlToTheSheetsButtons)
{
    EXPECT_EQ(QApplication::focusWidget(), Control(a, IDC_FIRST));
    EXPECT_EQ(Tab(), Control(a, IDC_SECOND));
    EXPECT_EQ(Tab(), Control(a, IDC_THIRD));
    EXPECT_EQ(Tab(), Button(IDOK));
    EXPECT_EQ(Tab(), Button(IDCANCEL)); // Apply is disabled until a page is modified
    a.SetModified();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Button(IDOK));
    EXPECT_EQ(Tab(), Button(IDCANCEL));
    EXPECT_EQ(Tab(), Button(ID_APPLY_NOW));
}

TEST_F(KeyboardTest, CtrlTabTurnsThePagesFromAnyControl)
{
    // From a control of the page, from a button of the sheet, back and round.
    QTest::keyClick(Control(a, IDC_SECOND), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Control(b, IDC_FIRST));
    QTest::keyClick(Button(IDCANCEL), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    QTest::keyClick(Button(IDOK), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    QTest::keyClick(Control(b, IDC_FIRST), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_NE(sheet.GetSafeHwnd(), nullptr); // nothing was pressed on the way
    EXPECT_EQ(a.nApplied + a.nReset, 0);
}

TEST_F(KeyboardTest, EscapeCancelsAndEnterPressesTheDefaultButton)
{
    QTest::keyClick(Control(a, IDC_FIRST), Qt::Key_Escape);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(a.nReset, 1);
    EXPECT_EQ(a.nApplied, 0);

    ASSERT_TRUE(sheet.Create());
    QTest::keyClick(Control(a, IDC_FIRST), Qt::Key_Return);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr); // OK, the default button
    EXPECT_EQ(a.nApplied, 1);

    // A modal dialog: Enter in its edit is OK, Escape is Cancel.
    for (const auto& [key, nResult] : {std::pair{Qt::Key_Return, IDOK}, std::pair{Qt::Key_Escape, IDCANCEL}}) {
        CDialog dlg(IDD_KEY_DLG);
        const Qt::Key k = key;
        responder.onModal = [k](CWnd* pDlg) { QTest::keyClick(Widget(pDlg->GetDlgItem(IDC_FIRST)), k); };
        EXPECT_EQ(dlg.DoModal(), nResult);
    }
}

class TabStopTest : public ShownSheetTest {
protected:
    std::vector<CPropertyPage*> Pages() override { return {&page}; }
    QWidget* Control(int nID) { return Widget(page.GetDlgItem(nID)); }
    bool Checked(int nID) { return static_cast<CButton*>(page.GetDlgItem(nID))->GetCheck() == BST_CHECKED; }

    CPropertyPage page{IDD_KEY_STOPS};
};

TEST_F(TabStopTest, TabAndShiftTabStopOnlyAtTabStops)
{
    EXPECT_EQ(QApplication::focusWidget(), Control(IDC_EDIT)); // not the label
    EXPECT_EQ(Press(Qt::Key_Tab), Control(IDC_RADIO1));       // not the group box
    EXPECT_EQ(Press(Qt::Key_Tab), Control(IDC_BUTTON));       // not the other radios, the check box or the edit
    EXPECT_EQ(Press(Qt::Key_Tab), Widget(sheet.GetDlgItem(IDOK)));
    EXPECT_EQ(Press(Qt::Key_Backtab, Qt::ShiftModifier), Control(IDC_BUTTON));
    EXPECT_EQ(Press(Qt::Key_Backtab, Qt::ShiftModifier), Control(IDC_RADIO1));
    EXPECT_EQ(Press(Qt::Key_Backtab, Qt::ShiftModifier), Control(IDC_EDIT));

    // A control without a tab stop still takes the focus from a click.
    QTest::mouseClick(Control(IDC_CHECK_NOSTOP), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Control(IDC_CHECK_NOSTOP));
    EXPECT_TRUE(Checked(IDC_CHECK_NOSTOP));
    EXPECT_EQ(Press(Qt::Key_Tab), Control(IDC_BUTTON));

    // A dialog of the same template: the focus starts at its first tab stop.
    CDialog dlg(IDD_KEY_STOPS);
    std::vector<int> order;
    responder.onModal = [&order](CWnd* pDlg) {
        Widget(pDlg)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(pDlg)));
        for (int i = 0; i < 3; ++i) {
            int nFocus = 0;
            for (int nID = IDC_EDIT; nID <= IDC_BUTTON; ++nID)
                if (Widget(pDlg->GetDlgItem(nID)) == QApplication::focusWidget())
                    nFocus = nID;
            order.push_back(nFocus);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    };
    dlg.DoModal();
    EXPECT_EQ(order, (std::vector<int>{IDC_EDIT, IDC_RADIO1, IDC_BUTTON}));
}

TEST_F(TabStopTest, ARadioGroupIsOneTabStopAtItsCheckedRadioAndTheArrowsMoveWithinIt)
{
    static_cast<CButton*>(page.GetDlgItem(IDC_RADIO2))->SetCheck(BST_CHECKED);
    Control(IDC_EDIT)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Press(Qt::Key_Tab), Control(IDC_RADIO2));
    EXPECT_EQ(Press(Qt::Key_Tab), Control(IDC_BUTTON));
    EXPECT_EQ(Press(Qt::Key_Backtab, Qt::ShiftModifier), Control(IDC_RADIO2));

    // The arrows check the radio they move to, round the group either way,
    // Up and Down as well as Left and Right.
    const struct {
        Qt::Key key;
        int nID;
    } moves[] = {{Qt::Key_Right, IDC_RADIO3}, {Qt::Key_Right, IDC_RADIO1}, {Qt::Key_Left, IDC_RADIO3},
                 {Qt::Key_Up, IDC_RADIO2},    {Qt::Key_Down, IDC_RADIO3}, {Qt::Key_Down, IDC_RADIO1}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.nID);
        EXPECT_EQ(Press(move.key), Control(move.nID));
        for (int nID : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
            EXPECT_EQ(Checked(nID), nID == move.nID);
    }
    // The group's stop moved with the check.
    EXPECT_EQ(Press(Qt::Key_Tab), Control(IDC_BUTTON));
    EXPECT_EQ(Press(Qt::Key_Backtab, Qt::ShiftModifier), Control(IDC_RADIO1));
    EXPECT_EQ(Press(Qt::Key_Backtab, Qt::ShiftModifier), Control(IDC_EDIT));

    // A disabled radio is passed over.
    page.GetDlgItem(IDC_RADIO2)->EnableWindow(FALSE);
    Control(IDC_RADIO1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Press(Qt::Key_Right), Control(IDC_RADIO3));
}

} // namespace
