/*
 * Drives the warning dialog through real modal runs and checks what it shows, what it stores and
 * what it leaves in its members. A test sets the dialog's public members, then passes Run a lambda
 * that acts on the open window and closes it. Results that outlive the window, the return value,
 * m_bNoMoreShow and the stored switch, are checked after Run returns.
 */
#include "ProfileDialogTest.h"

#include "dialogs/WarnDlg.h"
#include "resources/resource.h"
#include "settings/EnvRegist.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

class WarnDlgTest : public ProfileDialogTest {
protected:
    // The handler has to be in place before DoModal, which returns once the box is closed. So
    // drive must end by closing it, with IDOK or Escape.
    INT_PTR Run(CWarnDlg& dlg, const std::function<void(CWnd*)>& drive)
    {
        responder.onModal = drive;
        return dlg.DoModal();
    }
    // Reads the setting through a fresh CEnvRegist, so the tests see what was stored and not the
    // dialog's own state. With nothing stored it yields 1, warnings on.
    static int WarnSwitch() { return CEnvRegist().LoadEnvInt(CEnvRegist::CFG_INPUTWARNMSG, nullptr); }
};

TEST_F(WarnDlgTest, ShowsTitleMessageAndItsTexts)
{
    CWarnDlg dlg;
    dlg.m_strTitle = "입력 오류";
    dlg.m_strMessage = "첫째 줄";
    Run(dlg, [&](CWnd* p) {
        EXPECT_EQ(p->GetWindowText(), "경고 메세지");
        EXPECT_EQ(p->GetDlgItem(IDOK)->GetWindowText(), "닫 기");
        EXPECT_EQ(p->GetDlgItem(IDC_CHECK_NOMORE_SHOW)->GetWindowText(), "경고메세지 안보여줌");
        EXPECT_EQ(p->GetDlgItem(IDC_STATIC_WARN_TITLE)->GetWindowText(), "입력 오류");
        EXPECT_EQ(p->GetDlgItem(IDC_EDIT_WARN_MESSAGE)->GetWindowText(), "첫째 줄");
        EXPECT_EQ(Checked(p, IDC_CHECK_NOMORE_SHOW), 0);
        // Enter in the text box starts a new line and leaves the box open.
        QWidget* pText = static_cast<QWidget*>(p->GetDlgItem(IDC_EDIT_WARN_MESSAGE)->GetSafeHwnd());
        // Ctrl+End puts the caret after the text, so the Return adds its line break at the end, as
        // the expected string needs.
        QTest::keyClick(pText, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(pText, Qt::Key_Return);
        EXPECT_NE(p->GetSafeHwnd(), nullptr);
        EXPECT_EQ(p->GetDlgItem(IDC_EDIT_WARN_MESSAGE)->GetWindowText(), "첫째 줄\n");
        Click(p, IDOK);
    });
}

TEST_F(WarnDlgTest, TheCheckBoxDecidesTheSwitchOnClose)
{
    // The second row shows that closing unchecked does not write 1: a stored 0 stays 0.
    const struct {
        const char* pszName;
        int nBefore;    // -1: never stored
        bool bCheck;
        bool bEscape;
        int nAfter;
        int nNoMoreShow;
    } rows[] = {
        {"unchecked, close: default stays", -1, false, false, 1, 0},
        {"unchecked, close: an earlier 0 stays 0", 0, false, false, 0, 0},
        {"checked, close: warnings off", 1, true, false, 0, 1},
        {"checked, Escape: nothing written", 1, true, true, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // A null key removes the whole section, so no row inherits the switch the row before it
        // left.
        app->WriteProfileString("Program Option", nullptr, nullptr);
        if (row.nBefore >= 0)
            CEnvRegist().SaveEnvInt(CEnvRegist::CFG_INPUTWARNMSG, row.nBefore);
        CWarnDlg dlg;
        const INT_PTR nResult = Run(dlg, [&](CWnd* p) {
            if (row.bCheck)
                Click(p, IDC_CHECK_NOMORE_SHOW);
            if (row.bEscape)
                PressEscape(p);
            else
                Click(p, IDOK);
        });
        EXPECT_EQ(nResult, row.bEscape ? IDCANCEL : IDOK);
        EXPECT_EQ(WarnSwitch(), row.nAfter);
        EXPECT_EQ(dlg.m_bNoMoreShow, row.nNoMoreShow);
    }
}

TEST_F(WarnDlgTest, EscapeKeepsTheMembersAsTheHostSetThem)
{
    CWarnDlg dlg;
    dlg.m_bNoMoreShow = 1;
    // The box opens checked from the member, so this click clears it.
    Run(dlg, [&](CWnd* p) {
        Click(p, IDC_CHECK_NOMORE_SHOW); // cleared on screen
        PressEscape(p);
    });
    EXPECT_EQ(dlg.m_bNoMoreShow, 1);
    EXPECT_EQ(WarnSwitch(), 1);
}

TEST_F(WarnDlgTest, ALongMessageWithLineBreaksScrolls)
{
    CWarnDlg dlg;
    dlg.m_strTitle = "경고";
    CString sMessage;
    for (int i = 1; i <= 60; ++i)
        sMessage.AppendFormat("%d번째 줄: 입력값을 확인하십시오. A rather long line that runs past the right edge of the box\r\n", i);
    dlg.m_strMessage = sMessage;
    // Filled while the window exists, checked after it has closed.
    int nLines = 0, nVMax = 0, nHMax = 0;
    Run(dlg, [&](CWnd* p) {
        auto* pEdit = static_cast<QPlainTextEdit*>(p->GetDlgItem(IDC_EDIT_WARN_MESSAGE)->GetSafeHwnd());
        nLines = pEdit->document()->blockCount();
        nVMax = pEdit->verticalScrollBar()->maximum();
        nHMax = pEdit->horizontalScrollBar()->maximum();
        EXPECT_EQ(pEdit->toPlainText().count('\r'), 0);
        SaveScreenshot(p, "warn-dialog.png");
        Click(p, IDOK);
    });
    EXPECT_GE(nLines, 60);
    EXPECT_GT(nVMax, 0);
    // A horizontal range above zero means long lines run on instead of wrapping.
    EXPECT_GT(nHMax, 0);
}

} // namespace
