// The pen width page in a property sheet on a real (offscreen) window,
// driven through its grid as a user drives it; and the line type page.
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/PropertySheet.h"
#include "resources/resource.h"
#include "sheet/KivraOptionLinePara.h"
#include "sheet/KivraOptionLineType.h"
#include "store/KivraOptionStd.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"
#include "support/Screenshot.h"

#include <QAbstractButton>
#include <QDir>
#include <QPixmap>

#include <memory>

namespace {

// Checks the pen width page by typing into its grid and reading the store's pen table afterwards.
// The grid tests begin with Show(), which makes a new store, adds the store's own page to a sheet
// and creates the window; a typed width reaches the table when OK applies the page. Row 0 of the
// grid holds the titles, so row r belongs to m_PenData[r - 1]. The line type page is tested
// without a sheet, through its runtime class.
class LineParaPageTest : public UiTest {
protected:
    // The page returned belongs to the store, so the reference is good until TearDown. The check
    // inside is an EXPECT because a gtest ASSERT can only stand in a function that returns void.
    CKivraOptionLinePara& Show()
    {
        store = std::make_unique<CKivraOptionStd>(NV_DRW_KIVRA);
        sheet = std::make_unique<CPropertySheet>("Option");
        sheet->AddPage(store->GetOptLinePara());
        EXPECT_TRUE(sheet->Create());
        return *store->GetOptLinePara();
    }
    void TearDown() override
    {
        // The sheet holds a pointer to the store's page, so it has to go before the store.
        sheet.reset();
        store.reset();
        UiTest::TearDown();
    }

    std::unique_ptr<CKivraOptionStd> store;
    std::unique_ptr<CPropertySheet> sheet;
};

TEST_F(LineParaPageTest, GridShowsEveryPenOfANewStore)
{
    CKivraOptionLinePara& page = Show();
    CGridCtrl& g = page.m_Grid;
    ASSERT_NE(g.GetSafeHwnd(), nullptr);
    // One title row and 255 pens.
    EXPECT_EQ(g.GetRowCount(), 256);
    EXPECT_EQ(g.GetColumnCount(), 4);
    EXPECT_EQ(g.GetFixedRowCount(), 1);
    const char* titles[] = {"Color", "Pen NO.", "Line Type", "Pen Width"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.GetTextMatrix(0, c), titles[c]);
        EXPECT_EQ(g.GetColumnWidth(c), 70);
    }
    EXPECT_EQ(g.GetRowHeight(0), 20);
    EXPECT_EQ(g.GetRowHeight(255), 20);
    // Samples by grid row, not pen index: row 6 shows m_PenData[5]. The cells carry three
    // decimals, so 0.09 reads "0.090".
    const struct {
        int nRow;
        const char* pszWidth;
    } widths[] = {{1, "0.090"}, {2, "0.130"}, {6, "0.200"}, {9, "0.254"}, {40, "0.300"}, {255, "0.254"}};
    for (const auto& w : widths)
        EXPECT_EQ(g.GetTextMatrix(w.nRow, 3), w.pszWidth) << "row " << w.nRow;
    for (int r : {1, 7, 100, 255}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.GetTextMatrix(r, 0), CString(std::to_string(r).c_str()));
        // The colour cell carries its number twice, as text and as the background that CAD colour
        // has.
        EXPECT_EQ(g.GetItemBkColour(r, 0), CGridCtrl::GetRGBFromCADColor(r));
        EXPECT_TRUE(g.GetItemState(r, 0) & GVIS_READONLY);
        EXPECT_EQ(g.GetTextMatrix(r, 1), "");
        EXPECT_EQ(g.GetTextMatrix(r, 2), "");
    }
    EXPECT_EQ(page.GetDlgItem(IDC_BUTTON_DEFAULT)->GetWindowText(), "Default");
}

TEST_F(LineParaPageTest, TypedWidthsReachTheStoreAndTextThatIsNoNumberGivesZero)
{
    CKivraOptionLinePara& page = Show();
    // Row 5 is pen index 4, row 200 is index 199 and row 3 is index 2, which is where the widths
    // are looked up after OK.
    TypeIntoCell(page.m_Grid, 5, 3, "0.5");
    TypeIntoCell(page.m_Grid, 200, 3, "thick");
    TypeIntoCell(page.m_Grid, 3, 3, " 0.35mm");
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_DOUBLE_EQ(store->m_PenData[4].dWidth, 0.5);
    EXPECT_DOUBLE_EQ(store->m_PenData[199].dWidth, 0.0);
    EXPECT_DOUBLE_EQ(store->m_PenData[2].dWidth, 0.35) << "the leading number counts, as atof reads it";
    // A pen nobody typed into comes through the apply with its width unchanged.
    EXPECT_DOUBLE_EQ(store->m_PenData[0].dWidth, 0.09);
    page.SetDefault(); // the page's grid keeps its cells without a window
    // Still the zero that "thick" became: without a window SetDefault() did not rewrite the cells.
    EXPECT_EQ(page.m_Grid.GetTextMatrix(200, 3), "0.000");
}

// A NaN or an infinity is no width: typed, the cell shows the width again; set
// by a host without a notification, the apply leaves the width as it was.
TEST_F(LineParaPageTest, NanAndInfinityAreRefused)
{
    CKivraOptionLinePara& page = Show();
    // "1e999" is too large for a double and reads as infinity; "NAN(1)" is the spelling of NaN
    // with a payload.
    for (const char* pszText : {"nan", "inf", "-Infinity", "1e999", "NAN(1)"}) {
        SCOPED_TRACE(pszText);
        TypeIntoCell(page.m_Grid, 6, 3, pszText);
        EXPECT_EQ(page.m_Grid.GetTextMatrix(6, 3), "0.200");
    }
    // Set from code, this "inf" is still in the cell when OK is pressed, so the apply itself has
    // to refuse it.
    page.m_Grid.SetTextMatrix(9, 3, "inf", 1, 0);
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_DOUBLE_EQ(store->m_PenData[5].dWidth, 0.2);
    EXPECT_DOUBLE_EQ(store->m_PenData[8].dWidth, 0.254);
}

TEST_F(LineParaPageTest, ColourColumnCannotBeEdited)
{
    CKivraOptionLinePara& page = Show();
    DoubleClickCell(page.m_Grid, 4, 0);
    EXPECT_EQ(OpenEditor<QLineEdit>(page.m_Grid), nullptr);
    EXPECT_EQ(page.m_Grid.GetTextMatrix(4, 0), "4");
}

TEST_F(LineParaPageTest, DefaultRestoresEveryPenAndRewritesTheGrid)
{
    CKivraOptionLinePara& page = Show();
    // The widths are changed behind the grid's back and one more is typed into row 10, so Default
    // has to put right both the store and the cells.
    for (PENDATA& pen : store->m_PenData)
        pen.dWidth = 1.0;
    TypeIntoCell(page.m_Grid, 10, 3, "2");
    // The window handle is the Qt widget itself, so the button gets a real mouse click instead of
    // a direct call of its handler.
    auto* pButton = qobject_cast<QAbstractButton*>(static_cast<QWidget*>(page.GetDlgItem(IDC_BUTTON_DEFAULT)->GetSafeHwnd()));
    ASSERT_NE(pButton, nullptr);
    QTest::mouseClick(pButton, Qt::LeftButton);
    // A second new store supplies the expected widths, so the test needs no table of its own.
    const CKivraOptionStd fresh(NV_DRW_KIVRA);
    for (int i = 0; i < kPenCount; ++i) {
        ASSERT_DOUBLE_EQ(store->m_PenData[i].dWidth, fresh.m_PenData[i].dWidth) << "pen " << i + 1;
        CString sWidth;
        sWidth.Format("%.3f", fresh.m_PenData[i].dWidth);
        ASSERT_EQ(page.m_Grid.GetTextMatrix(i + 1, 3), sWidth) << "row " << i + 1;
        ASSERT_EQ(page.m_Grid.GetTextMatrix(i + 1, 1), "");
        ASSERT_EQ(page.m_Grid.GetTextMatrix(i + 1, 2), "");
    }
}

TEST_F(LineParaPageTest, LineTypePageIsACreatablePageWithoutATemplate)
{
    // CreateObject() hands over a new object, which pObject deletes; pPage only borrows it.
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CKivraOptionLineType)->CreateObject());
    auto* pPage = dynamic_cast<CKivraOptionLineType*>(pObject.get());
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(pPage->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    EXPECT_EQ(pPage->GetTemplateId(), 15189u);
    EXPECT_EQ(CDialogTemplate::Find(IDD_OPTION_LINETYPE), nullptr);
    EXPECT_EQ(pPage->GetSafeHwnd(), nullptr);
}

TEST_F(LineParaPageTest, Screenshot)
{
    Show();
    SaveScreenshot(sheet.get(), "line-para-page.png");
}

} // namespace
