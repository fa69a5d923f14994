// The library's windows parented to a Qt host's own widgets: a QMainWindow
// and a widget inside it, whichever of the two goes first.
#include "sheet/AddTextStyle.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionSheet.h"
#include "store/KivraOptionStd.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace {

// Checks how library windows behave under a parent widget that belongs to a Qt host. Two rules run
// through the tests: closing a library window leaves the host's widget alone, and deleting the
// host's widget empties the handles of the library objects tied to it. The tests go from the
// host's window object, to a modeless sheet that closes before or after its host, to a modal
// dialog.
class HostParentTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        main = new QMainWindow;
        main->setCentralWidget(new QWidget);
        main->resize(800, 600);
        main->show();
    }
    void TearDown() override
    {
        // A test may already have deleted the main window; the pointer is null then, and deleting
        // null does nothing.
        delete main.data();
        UiTest::TearDown();
    }
    static QWidget* Widget(const CWnd& wnd) { return static_cast<QWidget*>(wnd.GetSafeHwnd()); }

    // A QPointer turns null when its widget is destroyed, so isNull() tells whether the host's
    // window survived.
    QPointer<QMainWindow> main;
    CKivraOptionStd store{NV_DRW_KIVRA};
};

} // namespace

TEST_F(HostParentTest, HostWidgetGivesOneWindowObjectThatNeverDeletesIt)
{
    CWnd* pHost = CWnd::FromHostWidget(main);
    ASSERT_NE(pHost, nullptr);
    EXPECT_EQ(Widget(*pHost), main.data());
    EXPECT_EQ(CWnd::FromHostWidget(main), pHost);
    EXPECT_EQ(CWnd::FromHandlePermanent(main.data()), pHost);
    EXPECT_EQ(CWnd::FromHostWidget(nullptr), nullptr);

    // For a host's widget DestroyWindow succeeds by letting go of it: the handle becomes null and
    // the widget lives on.
    EXPECT_TRUE(pHost->DestroyWindow());
    ASSERT_FALSE(main.isNull()) << "the host's window was deleted";
    EXPECT_EQ(pHost->GetSafeHwnd(), nullptr);

    // A library window's own widget gives its own object.
    CKivraOptionSheet sheet("Drawing Option", &store, CWnd::FromHostWidget(main), CKivraOptionSheet::PAGE_LAYER);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(CWnd::FromHostWidget(Widget(sheet)), &sheet);
}

TEST_F(HostParentTest, ModelessSheetStaysAboveTheHostWhicheverGoesFirst)
{
    const struct Row {
        const char* pszName;
        bool bCentral; // parented to the widget inside the main window
        bool bHostFirst;
    } rows[] = {
        {"sheet goes first", false, false},
        {"main window goes first", false, true},
        {"inside the main window, sheet first", true, false},
        {"inside the main window, main window first", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Both branches below end with the main window deleted, so each row after the first builds
        // its own.
        if (!main) {
            main = new QMainWindow;
            main->setCentralWidget(new QWidget);
            main->show();
        }
        QWidget* pParentWidget = row.bCentral ? main->centralWidget() : main.data();
        CWnd* pHost = CWnd::FromHostWidget(pParentWidget);
        auto sheet = std::make_unique<CKivraOptionSheet>("Drawing Option", &store, pHost, CKivraOptionSheet::PAGE_LAYER);
        ASSERT_TRUE(sheet->Create());
        ASSERT_NE(Widget(*sheet), nullptr);
        EXPECT_EQ(Widget(*sheet)->parentWidget(), pParentWidget);
        // The sheet is still a top-level window, even when its parent is the central widget.
        EXPECT_TRUE(Widget(*sheet)->isWindow());
        CKivraOptionLayer& page = *store.GetOptLayer();
        ASSERT_NE(page.GetSafeHwnd(), nullptr);
        TypeIntoCell(page.m_Grid, 1, 1, "CS-EDITED");

        if (row.bHostFirst) {
            // Qt deletes child widgets with their parent, so the sheet's window goes too. The C++
            // objects stay, and their handles must read null instead of pointing at deleted
            // widgets.
            delete main.data();
            EXPECT_EQ(sheet->GetSafeHwnd(), nullptr);
            EXPECT_EQ(page.GetSafeHwnd(), nullptr);
            EXPECT_EQ(pHost->GetSafeHwnd(), nullptr);
            // The sheet opens again, now with no parent, and its OK still applies.
            ASSERT_TRUE(sheet->Create());
            EXPECT_EQ(Widget(*sheet)->parentWidget(), nullptr);
            TypeIntoCell(store.GetOptLayer()->m_Grid, 1, 1, "CS-AGAIN");
            ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
            EXPECT_EQ(store.m_lstLayer.GetAt(0)->m_sName, "CS-AGAIN");
            sheet.reset();
        } else {
            sheet.reset();
            ASSERT_FALSE(main.isNull()) << "the host's window went with the sheet";
            // No dialog widget may stay behind under the host once the sheet object is gone.
            EXPECT_EQ(main->findChildren<QDialog*>().size(), 0);
            EXPECT_EQ(Widget(*pHost), pParentWidget);
            delete main.data();
            EXPECT_EQ(pHost->GetSafeHwnd(), nullptr);
        }
    }
}

TEST_F(HostParentTest, ModalDialogIsParentedToTheHostWindow)
{
    CAddTextStyle dlg(CWnd::FromHostWidget(main));
    QWidget* pShownParent = nullptr;
    // Runs while the dialog is open, when its widget and parent can be read; EndDialog then lets
    // DoModal return IDCANCEL.
    responder.onModal = [&](CWnd* pWnd) {
        pShownParent = Widget(*pWnd)->parentWidget();
        static_cast<CDialog*>(pWnd)->EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(pShownParent, main.data());
    EXPECT_FALSE(main.isNull());
}
