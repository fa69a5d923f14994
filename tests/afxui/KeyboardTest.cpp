// The keyboard in sheets and dialogs, as on the platform: Ctrl+Tab and
// Ctrl+Shift+Tab turn the pages from any control (the sheet's buttons
// included), Tab runs from the page's first control to the sheet's buttons,
// Escape cancels and Enter presses the default button.
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/PropertySheet.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

enum { IDD_KEY_PAGE_A = 30401, IDD_KEY_PAGE_B, IDD_KEY_DLG };
enum { IDC_FIRST = 100, IDC_SECOND, IDC_THIRD };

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
const CDialogTemplateRegistration g_regA(&g_pageA);
const CDialogTemplateRegistration g_regB(&g_pageB);
const CDialogTemplateRegistration g_regDlg(&g_dlg);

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

class KeyboardTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sheet.AddPage(&a);
        sheet.AddPage(&b);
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
    QWidget* Control(CWnd& page, int nID) { return Widget(page.GetDlgItem(nID)); }
    QWidget* Button(int nID) { return Widget(sheet.GetDlgItem(nID)); }
    // Tab from the focused widget; the widget that has the focus after it.
    QWidget* Tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    }

    CCountingPage a{IDD_KEY_PAGE_A};
    CCountingPage b{IDD_KEY_PAGE_B};
    CPropertySheet sheet{"Keys"};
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

} // namespace
