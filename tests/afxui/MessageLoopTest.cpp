// The application object's message loop on the window library: a modeless
// sheet lives while the host pumps, Run ends with the last window or a quit.
#include "platform/afx/WinApp.h"
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/PropertySheet.h"
#include "support/UiTest.h"

#include <QTimer>

#include <chrono>
#include <thread>

namespace {

enum { IDD_LOOP_PAGE = 30101 };
using K = DLGITEMKIND;
const CDialogTemplate g_page = {IDD_LOOP_PAGE, "Loop", 100, 50, "굴림", 9, {{100, K::EDIT, "", 5, 5, 40, 12, 0, nullptr}}};
const CDialogTemplateRegistration g_regPage(&g_page);

class CApplyPage : public CPropertyPage {
public:
    CApplyPage() : CPropertyPage(IDD_LOOP_PAGE) {}
    BOOL OnApply() override
    {
        ++m_nApplied;
        return TRUE;
    }
    int m_nApplied = 0;
};

// A host's application object with a modeless sheet of one page open.
class MessageLoopTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_sheet.AddPage(&m_page);
        ASSERT_TRUE(m_sheet.Create());
    }
    void TearDown() override
    {
        if (m_sheet.GetSafeHwnd())
            m_sheet.PressButton(PSBTN_CANCEL);
        UiTest::TearDown();
    }

    CWinApp m_app{"LoopHost"};
    CApplyPage m_page;
    CPropertySheet m_sheet{"Modeless"};
};

TEST_F(MessageLoopTest, AModelessSheetLivesWhileTheHostPumpsBetweenItsOwnWork)
{
    // A click that arrives as a message, as the user's would.
    QTimer::singleShot(0, [this] { m_sheet.PressButton(PSBTN_OK); });
    int nRounds = 0;
    while (m_app.PumpPendingMessages() && m_sheet.GetSafeHwnd() && nRounds < 1000)
        ++nRounds; // the host's own work
    EXPECT_EQ(m_sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_page.m_nApplied, 1);
    EXPECT_LT(nRounds, 1000);
}

TEST_F(MessageLoopTest, RunEndsWhenTheLastWindowCloses)
{
    QTimer::singleShot(10, [this] { m_sheet.PressButton(PSBTN_CANCEL); });
    EXPECT_EQ(m_app.Run(), 0);
    EXPECT_EQ(m_sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_page.m_nApplied, 0);
    // With no window open there is nothing to wait for.
    EXPECT_EQ(m_app.Run(), 0);
}

TEST_F(MessageLoopTest, AQuitEndsRunWithItsCodeAndRunTakesIt)
{
    QTimer::singleShot(10, [] { AfxPostQuitMessage(7); });
    EXPECT_EQ(m_app.Run(), 7);
    EXPECT_NE(m_sheet.GetSafeHwnd(), nullptr);

    // A quit from another thread wakes a loop that waits for messages.
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        AfxPostQuitMessage(3);
    });
    EXPECT_EQ(m_app.Run(), 3);
    poster.join();

    // Until Run takes a quit, the pumps refuse.
    AfxPostQuitMessage(4);
    EXPECT_FALSE(m_app.PumpPendingMessages());
    EXPECT_FALSE(m_app.PumpMessage());
    EXPECT_EQ(m_app.Run(), 4);
    EXPECT_TRUE(m_app.PumpPendingMessages());
}

class CCountingApp : public CWinApp {
public:
    explicit CCountingApp(BOOL bInit) : CWinApp("LoopHost"), m_bInit(bInit) {}
    BOOL InitInstance() override
    {
        m_log += "init ";
        return m_bInit;
    }
    int Run() override
    {
        m_log += "run ";
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        m_log += "exit";
        return m_bInit ? 5 : 6;
    }
    BOOL m_bInit;
    std::string m_log;
};

using WinMainTest = UiTest;

TEST_F(WinMainTest, RunsTheApplicationInTheFrameworksOrder)
{
    {
        CCountingApp app(TRUE);
        EXPECT_EQ(AfxWinMain(), 5);
        EXPECT_EQ(app.m_log, "init run exit");
    }
    {
        CCountingApp app(FALSE);
        EXPECT_EQ(AfxWinMain(), 6);
        EXPECT_EQ(app.m_log, "init exit");
    }
    EXPECT_EQ(AfxWinMain(), -1);
}

} // namespace
