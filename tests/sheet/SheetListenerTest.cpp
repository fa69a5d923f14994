// A host hears its modeless option sheet (Apply, OK, a page's refusal, the
// window's end) and refreshes its pages after it changed the store.
#include "resources/resource.h"
#include "sheet/KivraOptionDim.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionLinePara.h"
#include "sheet/KivraOptionSheet.h"
#include "sheet/KivraOptionSheetListener.h"
#include "store/KivraOptionStd.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using S = CKivraOptionSheet;

// Each callback appends one short text to events and the sheet's pointer to sheets at the same
// index, so a test can compare a whole conversation, its order included, with one equality check.
class RecordingListener : public CKivraOptionSheetListener {
public:
    void OnSheetApplied(CKivraOptionSheet& sheet, bool bOK) override
    {
        events.push_back(bOK ? "applied OK" : "applied");
        sheets.push_back(&sheet);
        // The hook runs after the event is recorded. If it closes the sheet, the nested
        // OnSheetClosed is therefore listed behind "applied OK" and not in front of it.
        if (onApplied)
            onApplied(sheet);
    }
    void OnSheetRefused(CKivraOptionSheet& sheet, CPropertyPage& page, bool bOK) override
    {
        events.push_back(std::string("refused by ") + page.GetTitle().GetString() + (bOK ? " on OK" : " on Apply"));
        sheets.push_back(&sheet);
    }
    void OnSheetClosed(CKivraOptionSheet& sheet, int nResult) override
    {
        events.push_back("closed " + std::to_string(nResult));
        sheets.push_back(&sheet);
    }
    std::vector<std::string> events;
    std::vector<CKivraOptionSheet*> sheets;
    std::function<void(CKivraOptionSheet&)> onApplied;
};

class SheetListenerTest : public UiTest {
protected:
    // The listener is attached before Create, so nothing the window reports can be missed. A
    // failed ASSERT in here ends this helper, not the test that called it.
    void Open(long nPages = S::PAGE_LAYER | S::PAGE_DIM)
    {
        sheet = std::make_unique<S>("Drawing Option", &store, nullptr, nPages);
        sheet->SetListener(&listener);
        ASSERT_TRUE(sheet->Create());
    }
    void TearDown() override
    {
        // The sheet goes while the store and the listener it points to still exist, and before the
        // base class tears down its part.
        sheet.reset();
        UiTest::TearDown();
    }
    CGridCtrl& LayerGrid() { return store.GetOptLayer()->m_Grid; }
    CString FirstName() const { return store.m_lstLayer.GetAt(0)->m_sName; }
    // Types as a user would: the old text is selected first, so the key clicks replace it instead
    // of adding to it. If the control is not a line edit, the cast gives null and the assertion
    // leaves the helper before the pointer is used.
    static void Type(CWnd& page, int nID, const char* pszText)
    {
        auto* pEdit = qobject_cast<QLineEdit*>(static_cast<QWidget*>(page.GetDlgItem(nID)->GetSafeHwnd()));
        ASSERT_NE(pEdit, nullptr);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, QString::fromUtf8(pszText));
    }

    // Order matters: members are destroyed from the last to the first, so the sheet ends before
    // the listener and the store it was given.
    CKivraOptionStd store{NV_DRW_KIVRA};
    RecordingListener listener;
    std::unique_ptr<S> sheet;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(SheetListenerTest, HostHearsApplyOkCancelAndEveryWayTheWindowCloses)
{
    // The number behind "closed" is the sheet's result: 1 for OK, 2 for Cancel, the close button
    // and Escape, 0 when the host destroys the window. The first cell edit reaches the store in
    // the OK row and is dropped in the others.
    const struct Row {
        const char* pszName;
        std::function<void(S&)> close;
        Events events;
        bool bEditKept;
    } rows[] = {
        {"OK", [](S& s) { ASSERT_TRUE(s.PressButton(PSBTN_OK)); }, {"applied OK", "closed 1"}, true},
        {"Cancel", [](S& s) { ASSERT_TRUE(s.PressButton(PSBTN_CANCEL)); }, {"closed 2"}, false},
        {"close button", [](S& s) { EXPECT_TRUE(static_cast<QWidget*>(s.GetSafeHwnd())->close()) << "the close was refused"; },
         {"closed 2"}, false},
        {"Escape", [](S& s) { QTest::keyClick(static_cast<QWidget*>(s.GetSafeHwnd()), Qt::Key_Escape); }, {"closed 2"}, false},
        {"host's DestroyWindow", [](S& s) { s.DestroyWindow(); }, {"closed 0"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The store outlives each row, and the OK row leaves "CS-EDITED" in it, so the name is put
        // back before the next sheet opens.
        store.m_lstLayer.GetAt(0)->m_sName = "CS-START";
        listener.events.clear();
        listener.sheets.clear();
        Open();
        TypeIntoCell(LayerGrid(), 1, 1, "CS-EDITED");
        row.close(*sheet);
        EXPECT_EQ(listener.events, row.events);
        // The window is gone here, but the sheet object still lives and can be asked.
        EXPECT_EQ(sheet->GetSafeHwnd(), nullptr);
        EXPECT_EQ(FirstName(), row.bEditKept ? "CS-EDITED" : "CS-START");
        for (CKivraOptionSheet* p : listener.sheets)
            EXPECT_EQ(p, sheet.get());
        // Destroying the object after its window has closed must not report a second close, so the
        // same list is compared again.
        sheet.reset();
        EXPECT_EQ(listener.events, row.events) << "the sheet object's end told more";
    }
}

TEST_F(SheetListenerTest, ApplyIsHeardWithTheStoreAlreadyWrittenAndTheSheetStaysOpen)
{
    Open();
    CString sSeen;
    // Reading the store inside the callback, not after the button press, is what proves that the
    // write comes before the notification.
    listener.onApplied = [&](S&) { sSeen = FirstName(); };
    TypeIntoCell(LayerGrid(), 1, 1, "CS-APPLIED");
    ASSERT_TRUE(sheet->SetActivePage(1));
    Type(*store.m_pOptDim, IDC_EDIT_DIM1, "7"); // an edit box's change enables Apply
    ASSERT_TRUE(sheet->PressButton(PSBTN_APPLYNOW));
    EXPECT_EQ(listener.events, Events{"applied"});
    EXPECT_EQ(sSeen, "CS-APPLIED");
    // One Apply wrote both pages: the layer name above came from the page that was no longer
    // active.
    EXPECT_DOUBLE_EQ(store.m_dDimExo, 7.0);
    EXPECT_NE(sheet->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());

    // A listener that closes the sheet itself on OK hears the close once.
    listener.onApplied = [](S& s) { s.DestroyWindow(); };
    // The hook destroys the window in the middle of OK. The close is told once, with
    // DestroyWindow's result 0, and OK adds no "closed 1" after it. The list still starts with the
    // earlier "applied" because it was not cleared.
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_EQ(listener.events, (Events{"applied", "applied OK", "closed 0"}));
}

TEST_F(SheetListenerTest, PageThatRefusesIsNamedAndTheSheetStaysOpen)
{
    const double dOld = store.m_dDimLevelDis;
    Open();
    ASSERT_TRUE(sheet->SetActivePage(1));
    CKivraOptionDim& dim = *store.m_pOptDim;
    Type(dim, IDC_EDIT_DIM3, "abc");
    // Both buttons meet the same text, which is not a number. Each press must name the page, keep
    // it active, leave the window open and leave the store's old value alone.
    for (const int nButton : {PSBTN_APPLYNOW, PSBTN_OK}) {
        SCOPED_TRACE(nButton);
        listener.events.clear();
        ASSERT_TRUE(sheet->PressButton(nButton));
        EXPECT_EQ(listener.events,
                  Events{nButton == PSBTN_OK ? "refused by Dimension on OK" : "refused by Dimension on Apply"});
        EXPECT_NE(sheet->GetSafeHwnd(), nullptr);
        EXPECT_EQ(sheet->GetActivePage(), &dim);
        EXPECT_DOUBLE_EQ(store.m_dDimLevelDis, dOld);
    }
    // One message for each refused press, Apply and OK.
    EXPECT_EQ(responder.messages.size(), 2u);
    Type(dim, IDC_EDIT_DIM3, "4.5");
    listener.events.clear();
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_EQ(listener.events, (Events{"applied OK", "closed 1"}));
    EXPECT_DOUBLE_EQ(store.m_dDimLevelDis, 4.5);
}

TEST_F(SheetListenerTest, RefreshShowsTheReloadedStoreSoOkKeepsIt)
{
    Open(S::PAGE_LAYER | S::PAGE_DIM | S::PAGE_FONT | S::PAGE_LINEPARA);
    // Visits all four pages, so that each of them has been shown before the store changes beneath
    // it.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(sheet->SetActivePage(i));
    Type(*store.m_pOptDim, IDC_EDIT_DIM1, "7");
    ASSERT_TRUE(sheet->SetActivePage(0));
    TypeIntoCell(LayerGrid(), 1, 1, "CS-TYPED");
    EXPECT_TRUE(sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());

    // The host reloads its store while the sheet is open.
    CKivraOptionStd reloaded(NV_DRW_KIVRA);
    reloaded.m_lstLayer.GetAt(0)->m_sName = "CS-RELOADED";
    reloaded.m_dDimExo = 9.5;
    reloaded.m_PenData[0].dWidth = 0.7;
    reloaded.m_dLTScale = 3.0;
    // The values are copied into the same store object, since the sheet and its pages keep
    // pointing at that one.
    store.m_lstLayer.GetAt(0)->m_sName = reloaded.m_lstLayer.GetAt(0)->m_sName;
    store.m_dDimExo = reloaded.m_dDimExo;
    store.m_PenData[0].dWidth = reloaded.m_PenData[0].dWidth;
    store.m_dLTScale = reloaded.m_dLTScale;
    sheet->RefreshPages();

    EXPECT_EQ(LayerGrid().GetTextMatrix(1, 1), "CS-RELOADED");
    EXPECT_EQ(store.m_pOptLinePara->m_Grid.GetTextMatrix(1, 3), "0.700");
    EXPECT_FALSE(sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled()) << "the dropped edit still counts";
    // OK writes the pages back. A page that still held its old content would put "CS-TYPED" or 7
    // over the reloaded "CS-RELOADED" and 9.5.
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_EQ(FirstName(), "CS-RELOADED");
    EXPECT_DOUBLE_EQ(store.m_dDimExo, 9.5);
    EXPECT_DOUBLE_EQ(store.m_PenData[0].dWidth, 0.7);
    EXPECT_DOUBLE_EQ(store.m_dLTScale, 3.0);

    // Without a window there is nothing to refresh.
    sheet->RefreshPages();
    EXPECT_EQ(sheet->GetSafeHwnd(), nullptr);
}
