// The program option sheet on a real (offscreen) window over a profile in a
// temporary folder, driven through its grid and check boxes as a user
// drives them; the profile is checked after OK.
#include "platform/afx/WinApp.h"
#include "platform/afxui/Button.h"
#include "resources/resource.h"
#include "settings/EnvRegist.h"
#include "settings/ui/PrgOptSheet.h"
#include "support/GridDriver.h"
#include "support/TempConfigFolder.h"
#include "support/UiTest.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>

#include <memory>
#include <string>

namespace {

// The sheet saves to three sections: switches and cursor numbers to the first, the execution, work
// and font folders to the second, the editor and the two install folders to the third.
constexpr const char kOpt[] = "Program Option";
constexpr const char kDir[] = "Afx Directory";
constexpr const char kSettings[] = "Settings";

// Captions in grid order, so the index is the row number as long as no row is hidden. The row
// numbers used in the tests below follow this order.
const char* const g_captions[15] = {
    "실행 폴더", "작업 폴더", "폰트 폴더", "SHX 폰트 사용", "+자 커서 각도 (Degree)", "+자 커서 길이(%)",
    "이동박스 툴팁사용", "AVI 캡쳐 영역", "프로그레스 다이얼로그 사용", "페이지 탭 라인수", "입력 화면 선형",
    "업그레이드 자동체크", "Sap2000 설치경로", "MIDAS Civil 설치경로", "기본 Editor 설정"};

// The page's values stand in column 1, beside the fixed caption column.
void Type(CGridCtrl& grid, int nRow, const char* pszText) { TypeIntoCell(grid, nRow, 1, pszText); }

void Pick(CGridCtrl& grid, int nRow, const char* pszEntry)
{
    // The events left in the queue by the pick run before the caller looks at the cell.
    PickInCell(grid, nRow, 1, pszEntry);
    QCoreApplication::processEvents();
}

void DoubleClick(CGridCtrl& grid, int nRow, int nCol)
{
    DoubleClickCell(grid, nRow, nCol);
    QCoreApplication::processEvents();
}

// Fixture that owns one sheet at a time. A test usually puts values in the profile with Store(),
// calls Open(), edits cells or boxes, presses OK with Ok() and reads the result with Stored() or
// Ini(). The scripted responder answers file dialogs and modal sheets and collects messages, so
// nothing waits for a person.
class PrgOptSheetTest : public TempConfigFolder {
protected:
    void SetUp() override
    {
        TempConfigFolder::SetUp();
        EnsureTestApp();
        // The former responder is kept so that TearDown() can put it back for later tests.
        m_pOldResponder = AfxSetUiResponder(&responder);
        app = std::make_unique<CWinApp>("Kivra");
        app->SetRegistryKey("NorvaleIT");
    }
    void TearDown() override
    {
        // The sheet goes first, while the responder and the application it uses still exist.
        sheet.reset();
        AfxSetUiResponder(m_pOldResponder);
        // Widgets marked for later deletion are destroyed now. Otherwise the check below could
        // meet a window that is already on its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "a window was left open";
        app.reset();
        TempConfigFolder::TearDown();
    }

    // A modeless sheet with its own pages, shown on the general page.
    CPrgOptPage& Open(void (*prepare)(CPrgOptSheet&) = nullptr)
    {
        // The former sheet is destroyed here, so grid and page references taken from an earlier
        // Open() must not be used afterwards.
        sheet = std::make_unique<CPrgOptSheet>("프로그램 옵션");
        // Runs before Create(), so row switches set by the caller are in place when the grid is
        // filled.
        if (prepare)
            prepare(*sheet);
        EXPECT_TRUE(sheet->Create());
        return sheet->m_PrgOptPage;
    }
    // A page gets its window when it is first shown. Calling this therefore also decides that OK
    // will save the detail page.
    CPrgOptPage1& ShowDetail()
    {
        EXPECT_TRUE(sheet->SetActivePage(1));
        return sheet->m_PrgOptPage1;
    }
    // Presses OK and expects the window to close. The sheet object stays until the next Open() or
    // TearDown(). A failed assertion leaves only this helper, not the calling test.
    void Ok()
    {
        ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
        EXPECT_EQ(sheet->GetSafeHwnd(), nullptr);
    }
    // "<absent>" marks a name that is not in the profile, which differs from one stored as empty
    // text.
    std::string Stored(const char* pszSection, const char* pszName)
    {
        return app->GetProfileString(pszSection, pszName, "<absent>").str();
    }
    void Store(const char* pszSection, const char* pszName, const char* pszValue)
    {
        ASSERT_TRUE(app->WriteProfileString(pszSection, pszName, pszValue));
    }
    // The whole profile as bytes, for checks that nothing changed; the tests compare it with ""
    // when no profile was written.
    std::string Ini() { return ReadFile(Dir() / "NorvaleIT" / "Kivra.ini"); }

    // Members are destroyed in reverse order, so the sheet goes before the application and the
    // responder even without TearDown().
    ScriptedResponder responder;
    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CPrgOptSheet> sheet;

private:
    CUiResponder* m_pOldResponder = nullptr;
};

} // namespace

TEST_F(PrgOptSheetTest, EveryRowOfAnEmptyProfileShowsItsDefault)
{
    // The one stored value. It shows in row 0 and again in row 14, which falls back to it.
    Store(kDir, "Fixed Directory", "/opt/kivra");
    CGridCtrl& g = Open().m_Grid;
    ASSERT_NE(g.GetSafeHwnd(), nullptr);
    ASSERT_EQ(g.GetRowCount(), 15);
    EXPECT_EQ(g.GetColumnCount(), 2);
    EXPECT_EQ(g.GetFixedRowCount(), 0);
    EXPECT_EQ(g.GetFixedColumnCount(), 1);
    for (int r = 0; r < 15; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.GetTextMatrix(r, 0), g_captions[r]);
        EXPECT_EQ(g.GetRowHeight(r), 19);
    }
    const struct {
        int nRow;
        const char* pszText;
        int nKind;
    } cells[] = {
        {0, "/opt/kivra", GVCT_FOLDER},
        {1, "", GVCT_FOLDER},
        {2, "C:\\Program Files\\AutoCAD R14\\FONTS", GVCT_FOLDER},
        {3, "사용", GVCT_OWNLIST},
        {4, "0", GVCT_NUMBER},
        {5, "100", GVCT_NUMBER},
        {6, "사용", GVCT_OWNLIST},
        {7, "사용안함", GVCT_OWNLIST},
        {8, "사용안함", GVCT_OWNLIST},
        {9, "단일라인", GVCT_OWNLIST},
        {10, "수평으로 회전", GVCT_OWNLIST},
        {11, "실행시및 일정시간마다 체크", GVCT_OWNLIST},
        {12, "", GVCT_FOLDER},
        {13, "", GVCT_FOLDER},
        // No editor stored: the program folder.
        {14, "/opt/kivra", GVCT_FILE},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.nRow);
        EXPECT_EQ(g.GetTextMatrix(c.nRow, 1), c.pszText);
        // The cell type decides which editor a row opens: folder or file dialog, list, or number
        // edit.
        EXPECT_EQ(g.GetCellType(c.nRow, 1), c.nKind);
    }
    sheet->PressButton(PSBTN_CANCEL);
}

TEST_F(PrgOptSheetTest, ClearedSwitchesCloseTheGapsBetweenRows)
{
    CGridCtrl& g = Open([](CPrgOptSheet& s) {
                       // Switches 12 to 14 belong to the last three rows, the two install folders
                       // and the editor. A switch number is not always the row number, as switch 0
                       // below shows.
                       s.m_PrgOptPage.m_bShowRow[12] = 0;
                       s.m_PrgOptPage.m_bShowRow[13] = 0;
                       s.m_PrgOptPage.m_bShowRow[14] = 0;
                   }).m_Grid;
    // Counts the rows shown: 15 less the 3 cleared.
    EXPECT_EQ(sheet->m_PrgOptPage.GetRowCount(), 12);
    ASSERT_EQ(g.GetRowCount(), 12);
    EXPECT_EQ(g.GetTextMatrix(11, 0), "업그레이드 자동체크");
    EXPECT_EQ(g.GetColumnWidth(0), 170);
    EXPECT_EQ(g.GetColumnWidth(1), 200);
    sheet->PressButton(PSBTN_CANCEL);

    // Switch 0 is the second row (the working folder).
    Store(kDir, "Fixed Directory", "/opt/kivra");
    Store(kDir, "Work Directory", "/home/work");
    // With row 1 hidden, the font folder moves up from row 2 to row 1 and 14 rows remain. Saving
    // must follow this shift, or a value would land under its neighbour's name.
    CGridCtrl& g2 = Open([](CPrgOptSheet& s) { s.m_PrgOptPage.m_bShowRow[0] = 0; }).m_Grid;
    ASSERT_EQ(g2.GetRowCount(), 14);
    EXPECT_EQ(g2.GetTextMatrix(0, 0), "실행 폴더");
    EXPECT_EQ(g2.GetTextMatrix(0, 1), "/opt/kivra");
    EXPECT_EQ(g2.GetTextMatrix(1, 0), "폰트 폴더");
    Ok();
    // A row that was not shown is not written.
    EXPECT_EQ(Stored(kDir, "Work Directory"), "/home/work");
    EXPECT_EQ(Stored(kOpt, "SetPrgOpt"), "1");
}

TEST_F(PrgOptSheetTest, WhatTheUserEntersIsStoredOnOk)
{
    Store(kDir, "Fixed Directory", "/opt/kivra");
    CGridCtrl& g = Open().m_Grid;
    Type(g, 4, "12.7");
    Pick(g, 3, "사용안함");
    Pick(g, 9, "여러라인");
    Pick(g, 11, "체크안함");
    // The answer has to be in place before the double click, because the folder dialog opens and
    // is answered during it.
    responder.paths = {"/home/user/작업 폴더"};
    DoubleClick(g, 1, 1);
    ASSERT_FALSE(responder.fileRequests.empty());
    EXPECT_EQ(responder.fileRequests[0].nKind, CFileDialogRequest::folder);
    // Cleared so that the first request is again the one made by the next double click.
    responder.fileRequests.clear();
    responder.paths = {"/usr/bin/kate"};
    DoubleClick(g, 14, 1);
    ASSERT_FALSE(responder.fileRequests.empty());
    EXPECT_EQ(responder.fileRequests[0].sFilter, "Exe File(*.exe)|*.exe||");
    EXPECT_EQ(g.GetTextMatrix(14, 1), "/usr/bin/kate");
    // Nothing is written while the sheet is open.
    EXPECT_EQ(Stored(kOpt, "CrossCursorAngle"), "<absent>");
    Ok();

    const struct {
        const char* pszSection;
        const char* pszName;
        const char* pszValue;
    } stored[] = {
        {kOpt, "SetPrgOpt", "1"},
        {kOpt, "UseSHX", "0"},
        {kOpt, "CrossCursorAngle", "12.70000"},
        {kOpt, "CrossCursorLen", "100.00000"},
        {kOpt, "MultilineTab", "1"},
        {kOpt, "CheckVersion", "5"},
        {kOpt, "InputDomRotate", "1"},
        {kDir, "Fixed Directory", "/opt/kivra"},
        {kDir, "Work Directory", "/home/user/작업 폴더"},
        {kDir, "Font Directory", "C:\\Program Files\\AutoCAD R14\\FONTS"},
        {kSettings, "Editor", "/usr/bin/kate"},
        {kSettings, "Sap2000Directory", ""},
        {kSettings, "MIDAS Civil Directory", ""},
    };
    // Rows the user left alone are stored too, with the default they showed, such as "100.00000"
    // for the cursor length. A list entry is stored by its own value, not its place: "체크안함" is 5.
    for (const auto& s : stored) {
        SCOPED_TRACE(s.pszName);
        EXPECT_EQ(Stored(s.pszSection, s.pszName), s.pszValue);
    }
    // The detail page was never opened: none of its switches is written.
    EXPECT_EQ(Stored(kOpt, "StartDlg"), "<absent>");
    // Looks in the file itself, so the value has really reached the disk.
    EXPECT_NE(Ini().find("CrossCursorAngle"), std::string::npos);

    // Shown again with "%.0f".
    EXPECT_EQ(Open().m_Grid.GetTextMatrix(4, 1), "13");
    sheet->PressButton(PSBTN_CANCEL);
}

// OK on the general page writes SetPrgOpt as 1 even without an edit. The editor row, empty in the
// profile, shows the program folder and is saved as shown.
TEST_F(PrgOptSheetTest, AnUnchangedSheetStillMarksTheOptionsSetAndFillsTheEditor)
{
    Store(kDir, "Fixed Directory", "/opt/kivra");
    Open();
    Ok();
    EXPECT_EQ(Stored(kOpt, "SetPrgOpt"), "1");
    EXPECT_EQ(Stored(kSettings, "Editor"), "/opt/kivra");
    EXPECT_EQ(Stored(kOpt, "CrossCursorLen"), "100.00000");
}

// A profile holding values the pages show rounded ("%.0f") or as a plain
// check: OK on both pages without an edit leaves the file byte-identical.
TEST_F(PrgOptSheetTest, OkWithoutAnEditLeavesTheProfileByteIdentical)
{
    Store(kDir, "Fixed Directory", "/opt/kivra");
    // This first round puts a value under every name of both pages, so the second OK has no
    // missing names to add.
    Open();
    ShowDetail();
    Ok(); // every row is in the profile now, as the library writes it
    // Values the pages cannot show in full: 12.5 and 33.33333 lose their decimals in the cell, and
    // 2 is just a checked box. Saving what is shown would turn "12.50000" into "12.00000".
    Store(kOpt, "CrossCursorAngle", "12.50000");
    Store(kOpt, "CrossCursorLen", "33.33333");
    Store(kOpt, "AutoSave", "2");
    // Taken after the Store() calls, which change the file themselves.
    const std::string sBefore = Ini();
    ASSERT_NE(sBefore.find("CrossCursorAngle = 12.50000"), std::string::npos) << sBefore;
    EXPECT_EQ(Open().m_Grid.GetTextMatrix(4, 1), "12"); // "%.0f" rounds half to even
    ShowDetail();
    Ok();
    EXPECT_EQ(Ini(), sBefore);
}

// The cross-cursor rows take what the C library's atof takes, all of it.
TEST_F(PrgOptSheetTest, NumberRowsStoreTheWholeNumberTyped)
{
    CGridCtrl& g = Open().m_Grid;
    Type(g, 4, "1e3");
    // The length row has no lower limit, so a negative percentage is stored as typed.
    Type(g, 5, "-12.7");
    Ok();
    EXPECT_EQ(Stored(kOpt, "CrossCursorAngle"), "1000.00000");
    EXPECT_EQ(Stored(kOpt, "CrossCursorLen"), "-12.70000");
}

// Text that is no number is refused as the dimension edits refuse it: the
// cell stays in edit with what was typed and a tip says why.
TEST_F(PrgOptSheetTest, TextThatIsNoNumberKeepsTheCellInEditAndSaysWhy)
{
    CGridCtrl& g = Open().m_Grid;
    QTableView* v = GridView(g);
    // The window is shown because the steps below depend on keyboard focus and mouse clicks.
    v->window()->show();
    DoubleClick(g, 4, 1);
    QLineEdit* pEdit = OpenEditor<QLineEdit>(g);
    ASSERT_NE(pEdit, nullptr);
    pEdit->selectAll();
    // A comma is no decimal point here. Reading only the leading number would turn this into 12
    // without telling the user, so the whole text is refused.
    QTest::keyClicks(pEdit, "12,7");
    // Run after each attempt to leave the cell. Comparing with the same pEdit shows that the
    // editor was not closed and opened again, and the grid must still hold "0" behind it.
    const auto StillEditing = [&](const char* pszStep) {
        SCOPED_TRACE(pszStep);
        QCoreApplication::processEvents();
        EXPECT_EQ(OpenEditor<QLineEdit>(g), pEdit) << "the cell stays in edit";
        EXPECT_EQ(pEdit->text(), "12,7") << "with the text typed";
        EXPECT_EQ(pEdit->toolTip(), "Please enter a number.");
        EXPECT_EQ(g.GetFocusCell().row, 4);
        EXPECT_EQ(g.GetTextMatrix(4, 1), "0") << "the cell keeps its number";
    };
    // Return, Tab and a click elsewhere are three ways to end an edit, and each must be refused.
    QTest::keyClick(pEdit, Qt::Key_Return);
    StillEditing("Return");
    QTest::keyClick(pEdit, Qt::Key_Tab);
    StillEditing("Tab");
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, CellPoint(g, 6, 1));
    StillEditing("a click on another cell");
    EXPECT_EQ(pEdit->window()->focusWidget(), pEdit) << "the focus back in it";
    // Up to here the tip alone tells the user; no message box has opened.
    EXPECT_TRUE(responder.messages.empty());

    // OK and the other page are refused as a number edit of the framework refuses them.
    EXPECT_FALSE(sheet->PressButton(PSBTN_OK) && sheet->GetSafeHwnd() == nullptr);
    ASSERT_NE(sheet->GetSafeHwnd(), nullptr) << "the sheet stays open";
    // Leaving by OK is told in a message box as well, and exactly once.
    EXPECT_EQ(responder.messages, std::vector<std::string>{"Please enter a number."});
    StillEditing("OK");
    EXPECT_FALSE(sheet->SetActivePage(1));
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    StillEditing("the detail page");
    EXPECT_EQ(Ini(), "") << "nothing written";

    // Escape drops the typed text and gives the cell its old number back, after which a valid
    // number can be entered and OK works again.
    QTest::keyClick(pEdit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenEditor<QLineEdit>(g), nullptr) << "Escape gives the edit up";
    EXPECT_EQ(g.GetTextMatrix(4, 1), "0");
    Type(g, 4, "12.7");
    EXPECT_EQ(OpenEditor<QLineEdit>(g), nullptr) << "a number ends the edit";
    Ok();
    EXPECT_EQ(Stored(kOpt, "CrossCursorAngle"), "12.70000");
}

TEST_F(PrgOptSheetTest, CancelWritesNothing)
{
    CGridCtrl& g = Open().m_Grid;
    Type(g, 5, "50");
    Pick(g, 3, "사용안함");
    // With the detail page opened too, Cancel has two pages that could write, and neither may.
    ShowDetail();
    sheet->PressButton(PSBTN_CANCEL);
    EXPECT_EQ(Ini(), "");
}

TEST_F(PrgOptSheetTest, TextThatIsNoNumberIsStoredAsZero)
{
    CGridCtrl& g = Open().m_Grid;
    // The number editor takes no letters, so put the text in the cell directly.
    g.SetTextMatrix(4, 1, "abc", 0, 0);
    // Text set by the program skips the editor's check and is read up to the first character that
    // does not fit: "45.5 %" gives 45.5, and "abc" in the row above gives 0.
    g.SetTextMatrix(5, 1, "45.5 %", 0, 0);
    Ok();
    EXPECT_EQ(Stored(kOpt, "CrossCursorAngle"), "0.00000");
    EXPECT_EQ(Stored(kOpt, "CrossCursorLen"), "45.50000");
}

TEST_F(PrgOptSheetTest, AStoredChoiceTheListLacksIsKeptUnlessTheUserPicks)
{
    // No list entry has the value 9 or -1, so such a cell shows empty. Saving must tell an
    // untouched empty cell from a choice, or it would overwrite a value it does not know.
    Store(kOpt, "CheckVersion", "9");
    Store(kOpt, "MultilineTab", "-1");
    CGridCtrl& g = Open().m_Grid;
    EXPECT_EQ(g.GetTextMatrix(11, 1), "");
    Pick(g, 9, "단일라인");
    Ok();
    EXPECT_EQ(Stored(kOpt, "CheckVersion"), "9");
    EXPECT_EQ(Stored(kOpt, "MultilineTab"), "0");
}

TEST_F(PrgOptSheetTest, DetailPageShowsAndStoresItsSwitches)
{
    // Both stored values are the opposite of the defaults (0 for AutoSave, 1 for StartDlg), so the
    // boxes must come from the profile. The other five show their defaults.
    Store(kOpt, "AutoSave", "1");
    Store(kOpt, "StartDlg", "0");
    Open();
    CPrgOptPage1& page = ShowDetail();
    const struct {
        int nID;
        const char* pszName;
        const char* pszCaption;
        int nShown;
        int nAfterClick;
    } boxes[] = {
        {IDC_CHECK_STARTDLG, "StartDlg", "프로그램 시작시 새 프로젝트 창 보이기", 0, 1},
        {IDC_CHECK_DOMDRAWATSTART, "DomDrawAtStart", "프로그램 시작시 도면위치일 경우 도면 자동생성", 1, 0},
        {IDC_CHECK_INPUTWARNMSG, "InputWarnMsg", "입력 경고 메세지 보이기", 1, 0},
        {IDC_CHECK_USERGRIDCOMBOBUTTON, "UserGridComboButton", "그리드 창에서 콤보버튼 모양 보이기", 1, 0},
        {IDC_CHECK_REDRAWINPUTAPPLY, "RedrawInputApply", "입력 데이터 수정 적용시 입력그림 자동으로 그림", 1, 0},
        {IDC_CHECK_AUTOSAVE, "AutoSave", "자동 저장기능 사용 (5분마다 저장)", 1, 0},
        {IDC_CHECK_MAKEBACKUPFILEDATE, "MakeBackUpFileDate", "날짜별 백업파일 만들기", 0, 1},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.pszName);
        auto* pBox = static_cast<CButton*>(page.GetDlgItem(b.nID));
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->GetWindowText(), b.pszCaption);
        EXPECT_EQ(pBox->GetCheck(), b.nShown);
        // Each click turns the box over, so the value expected after OK is the opposite of the one
        // shown.
        pBox->Click();
    }
    EXPECT_EQ(page.GetTitle(), "상세설정");
    Ok();
    // Checked in a second loop because the boxes are written only by OK.
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.pszName);
        EXPECT_EQ(Stored(kOpt, b.pszName), std::to_string(b.nAfterClick));
    }
    // The general page was opened first, so it saved too.
    EXPECT_EQ(Stored(kOpt, "SetPrgOpt"), "1");
}

// A host that tests non-zero may store -1 (or 5) for on: the box shows it
// checked and OK keeps the stored value while the box is left as shown.
TEST_F(PrgOptSheetTest, DetailPageShowsAnyNonZeroValueCheckedAndKeepsIt)
{
    Store(kOpt, "AutoSave", "-1");
    Store(kOpt, "StartDlg", "5");
    Store(kOpt, "MakeBackUpFileDate", "-1");
    Open();
    CPrgOptPage1& page = ShowDetail();
    EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_AUTOSAVE))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_STARTDLG))->GetCheck(), BST_CHECKED);
    // A box the user does change is written as plain 0 or 1, so this -1 becomes 0.
    static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_MAKEBACKUPFILEDATE))->Click();
    Ok();
    EXPECT_EQ(Stored(kOpt, "AutoSave"), "-1");
    EXPECT_EQ(Stored(kOpt, "StartDlg"), "5");
    EXPECT_EQ(Stored(kOpt, "MakeBackUpFileDate"), "0");
}

TEST_F(PrgOptSheetTest, TheSheetHasNoApplyButtonAndTheHostChoosesItsPages)
{
    Open();
    // The button exists in the sheet but is hidden, hence the check for a window before the one
    // for visibility.
    CWnd* pApply = sheet->GetDlgItem(ID_APPLY_NOW);
    ASSERT_NE(pApply, nullptr);
    EXPECT_FALSE(pApply->IsWindowVisible());
    EXPECT_EQ(sheet->GetPageCount(), 2);
    EXPECT_EQ(sheet->GetPage(0)->GetTitle(), "환경설정");
    EXPECT_EQ(sheet->GetPage(1)->GetTitle(), "상세설정");
    sheet->PressButton(PSBTN_CANCEL);

    // The number after the title chooses the built-in pages: 0 gives the general page alone, 1
    // adds the detail page.
    CPrgOptSheet general(nullptr, "옵션", 0);
    EXPECT_EQ(general.GetPageCount(), 1);
    EXPECT_EQ(general.GetPage(0), &general.m_PrgOptPage);
    CPrgOptSheet both(nullptr, "옵션", 1);
    EXPECT_EQ(both.GetPageCount(), 2);
    // Built from a resource ID, the sheet has both of its pages.
    CPrgOptSheet byId(IDD_PRGOPT_PAGE);
    EXPECT_EQ(byId.GetPageCount(), 2);

    // The host's own pages: exactly those, still the host's afterwards.
    CPrgOptPage mine;
    CPrgOptPage1 mine1;
    mine.m_bShowRow[3] = 0;
    {
        // A null second page leaves the sheet with one. The inner scope destroys the sheet while
        // the host's pages live on, so the checks after it can see that the pages were let go.
        CPrgOptSheet only(nullptr, "옵션", &mine, nullptr);
        ASSERT_EQ(only.GetPageCount(), 1);
        EXPECT_EQ(only.GetPage(0), &mine);
        ASSERT_TRUE(only.Create());
        // Switch 3 was cleared before Create(), so 14 of the 15 rows remain.
        EXPECT_EQ(mine.m_Grid.GetRowCount(), 14);
        only.PressButton(PSBTN_OK);
    }
    EXPECT_EQ(mine.GetSheet(), nullptr);
    EXPECT_EQ(Stored(kOpt, "UseSHX"), "<absent>"); // its row was left out
    {
        // The same page object can go into a new sheet once the former one is gone. This sheet
        // gets no window, yet its end must release both pages as well.
        CPrgOptSheet two(nullptr, "옵션", &mine, &mine1);
        ASSERT_EQ(two.GetPageCount(), 2);
        EXPECT_EQ(two.GetPage(1), &mine1);
    }
    EXPECT_EQ(mine1.GetSheet(), nullptr);
    EXPECT_TRUE(mine.IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    EXPECT_TRUE(general.IsKindOf(RUNTIME_CLASS(CPropertySheet)));
}

TEST_F(PrgOptSheetTest, APageNeverShownWritesNothingAndAHostPageSavesOnce)
{
    // Opened on the detail page: the general page never gets a window.
    sheet = std::make_unique<CPrgOptSheet>("프로그램 옵션", nullptr, 1);
    ASSERT_TRUE(sheet->Create());
    // In this constructor the last argument is the page to start on, not the choice of pages as in
    // the form that takes the parent first.
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    EXPECT_EQ(sheet->m_PrgOptPage.GetSafeHwnd(), nullptr);
    Ok();
    EXPECT_EQ(Stored(kOpt, "SetPrgOpt"), "<absent>");
    EXPECT_EQ(Stored(kOpt, "StartDlg"), "1");
    // Saving a page that was never shown would blank the settings: it does nothing.
    CPrgOptPage unshown;
    unshown.SaveData();
    EXPECT_EQ(Stored(kOpt, "SetPrgOpt"), "<absent>");

    // A host may derive its own page. The override counts the calls made by the sheet and passes
    // them on to the base, which does the writing.
    struct CountingPage : CPrgOptPage {
        void SaveData() override
        {
            ++nSaves;
            CPrgOptPage::SaveData();
        }
        int nSaves = 0;
    } counting;
    // Declared after the page it shows, so it is destroyed first.
    CPrgOptSheet own(nullptr, "옵션", &counting, nullptr);
    ASSERT_TRUE(own.Create());
    own.PressButton(PSBTN_OK);
    // One OK must lead to one save, or a host page with side effects would repeat them.
    EXPECT_EQ(counting.nSaves, 1);
    EXPECT_EQ(Stored(kOpt, "SetPrgOpt"), "1");
}

TEST_F(PrgOptSheetTest, ModalSheetIsDrivenByTheResponder)
{
    // Called while DoModal() runs, in place of the user. The window exists by then, so the grid
    // can be filled, and the OK pressed here ends the loop and becomes the IDOK checked below.
    responder.onModal = [](CWnd* pWnd) {
        auto* pSheet = static_cast<CPrgOptSheet*>(pWnd);
        pSheet->m_PrgOptPage.m_Grid.SetTextMatrix(5, 1, "80", 0, 0);
        pSheet->PressButton(PSBTN_OK);
    };
    CPrgOptSheet modal(nullptr, "프로그램 옵션", 1);
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(responder.modalShown, 1);
    EXPECT_EQ(Stored(kOpt, "CrossCursorLen"), "80.00000");
}

TEST_F(PrgOptSheetTest, Screenshots)
{
    Store(kDir, "Fixed Directory", "/opt/kivra");
    Store(kDir, "Work Directory", "/home/user/작업");
    Open();
    // Pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    SaveScreenshot(sheet.get(), "prgopt-general.png");
    ShowDetail();
    QCoreApplication::processEvents();
    SaveScreenshot(sheet.get(), "prgopt-detail.png");
    sheet->PressButton(PSBTN_CANCEL);
}

TEST_F(PrgOptSheetTest, AProfileThatIsNoTextIsToldOnceByTheWindowThatReadsIt)
{
    const std::filesystem::path path = Dir() / "NorvaleIT" / "Kivra.ini";
    // The length is given because the text holds a NUL, at which a plain C string would end. 17
    // bytes for the section line, 11 for the value line and one NUL make 29.
    const std::string binary("[Program Option]\nUseSHX = 0\n\0\0", 29);
    WriteFile(path, binary);
    Open();
    // The message comes from reading the profile for the first page, before any write.
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_NE(responder.messages[0].find(path.string() + " cannot be read as text (it holds a NUL byte)"),
              std::string::npos)
        << responder.messages[0];
    ShowDetail();
    EXPECT_EQ(responder.messages.size(), 1u) << "the second page read the same file: told once";
    Ok();
    // Reading leaves the file where it is. The first write moves the old content to the ".broken"
    // name, byte for byte, and starts a new profile.
    EXPECT_EQ(ReadFile(path.string() + ".broken"), binary) << "kept aside whole by the first write";
    EXPECT_EQ(Stored("Program Option", "SetPrgOpt"), "1");
    // The 0 in the unreadable file was not taken over; the page showed the default of 1.
    EXPECT_EQ(Stored("Program Option", "UseSHX"), "1") << "the default shown was saved";
    EXPECT_EQ(responder.messages.size(), 1u) << "the set-aside was foretold";
    // The profile written by OK is proper text, so opening the sheet again adds no message.
    Open();
    EXPECT_EQ(responder.messages.size(), 1u) << "a file that reads says nothing";
    sheet->PressButton(PSBTN_CANCEL);
}
