// The layer page in a property sheet on a real (offscreen) window, driven
// through its grid as a user drives it.
#include "platform/afxui/Button.h"
#include "platform/afxui/PropertySheet.h"
#include "resources/resource.h"
#include "sheet/KivraOptionLayer.h"
#include "store/KivraOptionStd.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>

#include <climits>
#include <memory>

namespace {

// Drives the layer page's grid in a shown property sheet and checks both directions: the store's
// records become rows of text, and OnApply or OK turns the texts back into records. Row 0 holds
// the titles, so grid row r stands for record r - 1. Tests that need special records change the
// store first and create the sheet by hand, because the grid is filled when the page is shown; the
// others call Show. A typed size waits for the apply, while a picked colour reaches the record at
// once. The page comes from the store, so the sheet goes before the store.
class LayerPageTest : public UiTest {
protected:
    // A modeless sheet with the store's layer page, shown.
    CKivraOptionLayer& Show(NV_DRW_OPTION nType)
    {
        // A test that calls Show again must drop the old sheet first: this assignment destroys the
        // old store while that sheet would still hold its page.
        store = std::make_unique<CKivraOptionStd>(nType);
        sheet = std::make_unique<CPropertySheet>("Option");
        sheet->AddPage(store->GetOptLayer());
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function that
        // returns a reference cannot do.
        EXPECT_TRUE(sheet->Create());
        return *store->GetOptLayer();
    }
    void TearDown() override
    {
        sheet.reset();
        store.reset();
        UiTest::TearDown();
    }
    CLayerList& Record(int i) { return *store->m_lstLayer.GetAt(i); }

    std::unique_ptr<CKivraOptionStd> store;
    std::unique_ptr<CPropertySheet> sheet;
};

TEST_F(LayerPageTest, PageObjectNeedsNoWindowUntilShown)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    CKivraOptionLayer* pPage = s.GetOptLayer();
    EXPECT_EQ(pPage->GetSafeHwnd(), nullptr);
    // The choice tables are filled before any window exists. Their sizes set the valid indexes: 0
    // to 24 for line types and 0 to 23 for line weights.
    EXPECT_EQ(pPage->m_arrLineType.GetSize(), 25);
    EXPECT_EQ(pPage->m_arrLineWeight.GetSize(), 24);
    EXPECT_EQ(pPage->m_arrYesNo.GetSize(), 2);
    EXPECT_TRUE(pPage->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
}

TEST_F(LayerPageTest, GridShowsEveryRecordInTheTabledColumns)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    CGridCtrl& g = page.m_Grid;
    ASSERT_NE(g.GetSafeHwnd(), nullptr);
    EXPECT_EQ(g.GetRowCount(), store->m_lstLayer.GetSize() + 1);
    EXPECT_EQ(g.GetColumnCount(), 10);
    EXPECT_EQ(g.GetFixedRowCount(), 1);
    EXPECT_EQ(g.GetFixedColumnCount(), 1);
    const char* titles[] = {"Type", "Name", "Text Color", "Line Color", "Linetype",
                            "Lineweight", "FontStyle", "Size", "Width", "Show"};
    const int widths[] = {150, 100, 70, 70, 90, 80, 100, 40, 40, 60};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(g.GetTextMatrix(0, c), titles[c]);
        EXPECT_EQ(g.GetColumnWidth(c), widths[c]);
        EXPECT_EQ(g.GetItemFormat(0, c), 37u);
    }
    EXPECT_EQ(g.GetRowHeight(1), 20);
    const CLayerList& rec = Record(0);
    EXPECT_EQ(g.GetTextMatrix(1, 1), rec.m_sName);
    EXPECT_EQ(g.GetCellType(1, 2), GVCT_COLOR);
    EXPECT_EQ(g.GetCellType(1, 4), GVCT_LIST);
    EXPECT_EQ(g.GetItemFormat(1, 5), 38u);
    EXPECT_EQ(g.GetItemFormat(1, 4), 36u);
    EXPECT_EQ(g.GetTextMatrix(1, 9), rec.m_bShow ? "YES" : "NO");
    // The check box of the template stays hidden; its text is set at run time.
    CWnd* pCheck = page.GetDlgItem(IDC_CHECK_STRC_CODE);
    ASSERT_NE(pCheck, nullptr);
    EXPECT_FALSE(pCheck->IsWindowVisible());
    EXPECT_EQ(pCheck->GetWindowText(), "구조물도 분류코드 적용");
    EXPECT_EQ(page.GetDlgItem(IDC_EDIT_LTSCALE)->GetWindowText(), "5.5");
}

TEST_F(LayerPageTest, ZelpoColourColumnStandsForBothColours)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_ZELPO);
    // Two different colours, so that the single column shows which one it takes: 3 is Green, the
    // text colour.
    Record(0).m_nTextColor = 3;
    Record(0).m_nLineColor = 1;
    sheet = std::make_unique<CPropertySheet>("Option");
    sheet->AddPage(store->GetOptLayer());
    ASSERT_TRUE(sheet->Create());
    CKivraOptionLayer& page = *store->GetOptLayer();
    // One column fewer than the ten of KIVRA, because text and line colour share column 2. The
    // columns after it move left by one, so the line type is in column 3 here and not in 4.
    EXPECT_EQ(page.m_Grid.GetColumnCount(), 9);
    EXPECT_EQ(page.m_Grid.GetTextMatrix(0, 2), "Color");
    EXPECT_EQ(page.m_Grid.GetColumnWidth(2), 90);
    EXPECT_EQ(page.m_Grid.GetTextMatrix(1, 2), "Green");
    EXPECT_EQ(page.m_Grid.GetItemImage(1, 2), 3);
    // Left alone, the cell changes neither colour.
    page.OnApply();
    // Writing the shown Green back to both fields would have turned the line colour from 1 into 3.
    EXPECT_EQ(Record(0).m_nTextColor, 3);
    EXPECT_EQ(Record(0).m_nLineColor, 1);
    // A colour picked there is both.
    PickInCell(page.m_Grid, 1, 2, "Color 30");
    EXPECT_EQ(Record(0).m_nTextColor, 30);
    EXPECT_EQ(Record(0).m_nLineColor, 30);
}

TEST_F(LayerPageTest, ColourCellsShowNamesAndReadBack)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_KIVRA);
    // Three forms of colour text: 12 shows as "Color 12", -1 as an empty cell and 8 as the bare
    // number. Each must read back as the index it came from.
    Record(0).m_nTextColor = 12;
    Record(0).m_nLineColor = -1;
    Record(1).m_nTextColor = 8;
    sheet = std::make_unique<CPropertySheet>("Option");
    sheet->AddPage(store->GetOptLayer());
    ASSERT_TRUE(sheet->Create());
    CKivraOptionLayer& page = *store->GetOptLayer();
    CGridCtrl& g = page.m_Grid;
    EXPECT_EQ(g.GetTextMatrix(1, 2), "Color 12");
    // Image 10 also goes with "Color 30" in the test of a picked text colour, so the image alone
    // does not tell the index.
    EXPECT_EQ(g.GetItemImage(1, 2), 10);
    EXPECT_EQ(g.GetTextMatrix(1, 3), "");
    EXPECT_EQ(g.GetCellType(1, 3), GVCT_COLOR);
    EXPECT_EQ(g.GetTextMatrix(2, 2), "8");
    page.OnApply();
    EXPECT_EQ(Record(0).m_nTextColor, 12);
    EXPECT_EQ(Record(0).m_nLineColor, -1);
    EXPECT_EQ(Record(1).m_nTextColor, 8);
}

TEST_F(LayerPageTest, FindDataNumTable)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    // Kind 0 looks up colours, 1 line types and 2 line weights; the result is the table index, or
    // -1 when nothing matches. Kind 3 finds nothing, even for "Default", which kind 2 knows. A
    // line weight needs its whole text: "2.11 mm" gives 23, "2.11" gives -1.
    struct Row {
        int nKind;
        const char* pszText;
        int nExpected;
    } rows[] = {
        {0, "ByBlock", 0}, {0, "White", 7}, {0, "9", 9}, {0, "Color 12", 12}, {0, "Color 255", 255},
        // Colour names by the one reading of colour texts: any case, outer spaces dropped, a bare index.
        {0, "red", 1},     {0, " WHITE ", 7}, {0, "12", 12}, {0, "256", -1}, {0, "none", -1}, {0, "", -1},
        // Text with "Color" in it: atoi of what follows the first six characters.
        {0, "Color 300", 300}, {0, "Color -1", -1}, {0, "xColor 12", 12}, {0, "Color 12x", 12}, {0, "Color", 0},
        {0, "Color 99999999999", INT_MAX}, {0, "color 5", 5}, {1, "Solid Line", 0}, {1, "A-DIVID01X", 24}, {1, "CONTINUOUS", -1},
        {2, "Default", 0}, {2, "2.11 mm", 23}, {2, "2.11", -1}, {3, "Default", -1},
    };
    // The number after "Color" is read loosely. In "xColor 12" the six skipped characters are
    // "xColor", which leaves " 12" and gives 12; "Color" leaves nothing and gives 0; "Color 12x"
    // stops at the x. A number too large for an int ends at INT_MAX.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszText);
        EXPECT_EQ(page.FindDataNum(row.nKind, row.pszText), row.nExpected);
    }
    // The page reads its own cells strictly: only a colour of the table.
    page.m_Grid.SetTextMatrix(1, 3, "Color 12x", 1, 0);
    // FindDataNum gives 12 and 300 for these two texts, yet the apply stores -1 for both.
    page.m_Grid.SetTextMatrix(2, 3, "Color 300", 1, 0);
    page.OnApply();
    EXPECT_EQ(Record(0).m_nLineColor, -1);
    EXPECT_EQ(Record(1).m_nLineColor, -1);
}

TEST_F(LayerPageTest, TypedSizeStaysInTheGridUntilApply)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    const double dBefore = Record(2).m_dTextHeight;
    TypeIntoCell(page.m_Grid, 3, 7, "7.25");
    EXPECT_EQ(page.m_Grid.GetTextMatrix(3, 7), "7.25");
    // So far only the cell has changed; record 2 takes 7.25 when OK runs the apply.
    EXPECT_DOUBLE_EQ(Record(2).m_dTextHeight, dBefore);
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_DOUBLE_EQ(Record(2).m_dTextHeight, 7.25);
    EXPECT_EQ(sheet->GetSafeHwnd(), nullptr);
}

// Size and Width take no NaN or infinity: typed, the cell shows its value again
// (also with "Apply To Same Layer Name", which copies nothing then); set by a
// host without a notification, the apply keeps the record's value.
TEST_F(LayerPageTest, NanAndInfinityAreRefusedInNumberColumns)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    const double dHeight = Record(2).m_dTextHeight, dWidth = Record(3).m_dWidthFactor;
    const CString sShown = page.m_Grid.GetTextMatrix(3, 7);
    for (BOOL bSameName : {FALSE, TRUE}) {
        page.m_bApplySameName = bSameName;
        // UpdateData(FALSE) carries the member into the check box, so a later read of the controls
        // does not bring the old state back.
        page.UpdateData(FALSE);
        // Number parsing in the manner of strtod accepts all of these. "1e999" looks like a plain
        // number but overflows a double, whose largest value is about 1.8e308, and becomes
        // infinity.
        for (const char* pszText : {"nan", "inf", "-inf", "1e999", "Infinity"}) {
            SCOPED_TRACE(pszText);
            TypeIntoCell(page.m_Grid, 3, 7, pszText);
            EXPECT_EQ(page.m_Grid.GetTextMatrix(3, 7), sShown);
        }
    }
    // Row 4, column 8 is the width factor of record 3. With no notification sent, the refusal has
    // to come from the apply itself.
    page.m_Grid.SetTextMatrix(4, 8, "nan", 1, 0);
    page.OnApply();
    EXPECT_DOUBLE_EQ(Record(2).m_dTextHeight, dHeight);
    EXPECT_DOUBLE_EQ(Record(3).m_dWidthFactor, dWidth);
}

TEST_F(LayerPageTest, PickedTextColourIsAppliedAtOnce)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    PickInCell(page.m_Grid, 2, 2, "Color 30");
    // No OnApply was called: the pick alone has written the record.
    EXPECT_EQ(Record(1).m_nTextColor, 30);
    // The grid was rebuilt from the store.
    EXPECT_EQ(page.m_Grid.GetTextMatrix(2, 2), "Color 30");
    EXPECT_EQ(page.m_Grid.GetItemImage(2, 2), 10);
}

TEST_F(LayerPageTest, ChoiceListFollowsTheColumn)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    EXPECT_EQ(ListOfCell(page.m_Grid, 1, 4).size(), 25);
    EXPECT_EQ(ListOfCell(page.m_Grid, 1, 5).size(), 24);
    EXPECT_EQ(ListOfCell(page.m_Grid, 1, 6).size(), store->m_arrStyleName.GetSize());
    EXPECT_EQ(ListOfCell(page.m_Grid, 1, 9), QStringList({"YES", "NO"}));
    // 256 entries match the indexes from 0, "ByBlock", to 255, "Color 255"; FindDataNum likewise
    // answers -1 for "256".
    EXPECT_EQ(ListOfCell(page.m_Grid, 1, 2).size(), 256);
}

TEST_F(LayerPageTest, ApplyToSameLayerNamePropagatesTheLineType)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_ZELPO);
    store->LayerSetInit(0); // H30
    // The test rests on two records of this preset sharing one name; if they no longer do, it
    // stops here instead of failing later for an unclear reason.
    ASSERT_EQ(Record(40).m_sName, "CS-DIML");
    ASSERT_EQ(Record(53).m_sName, "CS-DIML");
    sheet = std::make_unique<CPropertySheet>("Option");
    sheet->AddPage(store->GetOptLayer());
    ASSERT_TRUE(sheet->Create());
    CKivraOptionLayer& page = *store->GetOptLayer();
    static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_APPLY_SAME_NAME))->Click();
    // Row 41 is record 40. The choice must also reach row 54, which is record 53, the other layer
    // with this name.
    PickInCell(page.m_Grid, 41, 3, "CENTER");
    EXPECT_EQ(page.m_Grid.GetTextMatrix(54, 3), "CENTER");
    // 8 is the table index of "CENTER". Both records have it without a call of OnApply.
    EXPECT_EQ(Record(40).m_nLineType, 8);
    EXPECT_EQ(Record(53).m_nLineType, 8);
}

TEST_F(LayerPageTest, UnknownFontStyleBecomesTheFirstStyle)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    // The record did not hold this style, so the cell counts as changed and falls back to the
    // first style. An unknown style that came from the record itself is kept, as a later test
    // shows.
    page.m_Grid.SetTextMatrix(1, 6, "NO_SUCH_STYLE");
    page.OnApply();
    EXPECT_EQ(Record(0).m_sFontStyle, store->m_arrStyleName[0]);
    EXPECT_EQ(Record(0).m_sName, page.m_Grid.GetTextMatrix(1, 1));
}

TEST_F(LayerPageTest, NameIsTrimmedAndUnknownTextsBecomeMinusOne)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    page.m_Grid.SetTextMatrix(1, 1, "  A-NAME \t");
    page.m_Grid.SetTextMatrix(1, 4, "zigzag");
    // Text without a number becomes 0.0 and is written to the record, unlike "nan" or infinity,
    // which leave the record's value in place.
    page.m_Grid.SetTextMatrix(1, 7, "abc");
    page.OnApply();
    EXPECT_EQ(Record(0).m_sName, "A-NAME");
    EXPECT_EQ(Record(0).m_nLineType, -1);
    EXPECT_EQ(Record(0).m_dTextHeight, 0.0);
}

TEST_F(LayerPageTest, BadLineTypeScaleIsReportedAndTheRestStillApplies)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    // The scale edit lies outside the grid. Its bad text costs one message and leaves the store's
    // 5.5 as it was, but the rows must still be applied.
    page.GetDlgItem(IDC_EDIT_LTSCALE)->SetWindowText("x5");
    page.m_Grid.SetTextMatrix(1, 9, "NO");
    page.OnApply();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0], "Please enter a number.");
    EXPECT_DOUBLE_EQ(store->m_dLTScale, 5.5);
    EXPECT_FALSE(Record(0).m_bShow);
}

// A record whose indexes lie outside their tables: the whole grid is still
// built, the values are shown as their numbers and kept unless the user
// changes that very cell.
TEST_F(LayerPageTest, ValuesOutsideTheirTablesAreShownAsNumbersAndKept)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_KIVRA);
    // The values lie just past or well outside their tables: line weights end at 23, line types
    // start at 0 and colours end at 255.
    Record(3).m_nLineWeight = 24;
    Record(3).m_nLineType = -7;
    Record(4).m_nTextColor = 300;
    Record(4).m_sFontStyle = "NO_SUCH_STYLE";
    // A copy, not a reference: OK writes the records, and a reference would compare the last
    // record with itself.
    const CLayerList lastBefore = Record(store->m_lstLayer.GetSize() - 1);
    sheet = std::make_unique<CPropertySheet>("Option");
    sheet->AddPage(store->GetOptLayer());
    ASSERT_TRUE(sheet->Create());
    CKivraOptionLayer& page = *store->GetOptLayer();
    CGridCtrl& g = page.m_Grid;
    EXPECT_EQ(g.GetTextMatrix(4, 5), "24");
    EXPECT_EQ(g.GetTextMatrix(4, 4), "-7");
    EXPECT_EQ(g.GetTextMatrix(5, 2), "Color 300");
    EXPECT_EQ(g.GetTextMatrix(5, 6), "NO_SUCH_STYLE");
    // Every later row was built.
    const int nLast = store->m_lstLayer.GetSize();
    EXPECT_EQ(g.GetTextMatrix(nLast, 1), lastBefore.m_sName);
    EXPECT_EQ(g.GetTextMatrix(nLast, 5), page.m_arrLineWeight[lastBefore.m_nLineWeight]);
    EXPECT_TRUE(responder.messages.empty());

    // Looked up as texts, "24" is no line weight and "Color 300" no colour of the table, so a
    // plain reading back would store -1. The values survive because their cells were not changed.
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_EQ(Record(3).m_nLineWeight, 24);
    EXPECT_EQ(Record(3).m_nLineType, -7);
    EXPECT_EQ(Record(4).m_nTextColor, 300);
    EXPECT_EQ(Record(4).m_sFontStyle, "NO_SUCH_STYLE");
    EXPECT_EQ(Record(nLast - 1).m_sName, lastBefore.m_sName);
    EXPECT_EQ(Record(nLast - 1).m_nTextColor, lastBefore.m_nTextColor);

    // The user's own choice in such a cell is taken.
    sheet = std::make_unique<CPropertySheet>("Option");
    // The page belongs with the store and outlives the closed sheet, so the same object goes into
    // a new one and g still refers to its grid.
    sheet->AddPage(&page);
    ASSERT_TRUE(sheet->Create());
    PickInCell(g, 4, 5, "Default");
    page.OnApply();
    EXPECT_EQ(Record(3).m_nLineWeight, 0);
    // The rule holds for each cell, not for the row: the line weight beside it was changed, and
    // the odd line type still stays.
    EXPECT_EQ(Record(3).m_nLineType, -7);
}

TEST_F(LayerPageTest, OnlyRowsBuiltFromTheStoreAreApplied)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_KIVRA);
    CKivraOptionLayer& page = *store->GetOptLayer();
    const CLayerList before = Record(1);
    // A grid with rows no build filled (as a failed or partial build leaves it).
    page.m_Grid.SetRowCount(store->m_lstLayer.GetSize() + 1);
    page.m_Grid.SetColumnCount(10);
    // No sheet was created, so the cells are blank. Applied, they would give the records empty
    // names and a colour of -1, since an empty colour text reads as -1.
    page.OnApply();
    EXPECT_EQ(Record(1).m_sName, before.m_sName);
    EXPECT_EQ(Record(1).m_nTextColor, before.m_nTextColor);
    EXPECT_EQ(Record(1).m_nLineWeight, before.m_nLineWeight);
    // Without a style to fall back on, a changed unknown style keeps the record's.
    page.SetGridTitle();
    // With the list empty there is no first style to take, so the unknown text must not replace
    // the record's own style.
    store->m_arrStyleName.RemoveAll();
    page.m_Grid.SetTextMatrix(2, 6, "NO_SUCH_STYLE");
    page.OnApply();
    EXPECT_EQ(Record(1).m_sFontStyle, before.m_sFontStyle);
}

TEST_F(LayerPageTest, ADroppedTextMustSuitTheColumn)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    CGridCtrl& g = page.m_Grid;
    const CLayerList before = Record(0);
    // The line type list is the one a click on a line type cell would open.
    g.SetFocusCell(1, 4);
    // The focus stays on a line type cell while the drops aim at columns 2, 5 and 9. The target
    // column has to decide, or "Solid Line" would pass everywhere because the focused column knows
    // it.
    EXPECT_FALSE(DropText(g, 1, 2, "Solid Line"));
    EXPECT_FALSE(DropText(g, 1, 5, "Solid Line"));
    EXPECT_FALSE(DropText(g, 1, 5, before.m_sName));
    EXPECT_FALSE(DropText(g, 1, 9, "Solid Line"));
    EXPECT_TRUE(DropText(g, 1, 4, "CENTER"));
    EXPECT_TRUE(DropText(g, 1, 3, "Blue"));
    page.OnApply();
    // The refused drops leave the record alone, while the accepted "CENTER" and "Blue" arrive as
    // the indexes 8 and 5.
    EXPECT_EQ(Record(0).m_nTextColor, before.m_nTextColor);
    EXPECT_EQ(Record(0).m_nLineWeight, before.m_nLineWeight);
    EXPECT_EQ(Record(0).m_nLineType, 8);
    EXPECT_EQ(Record(0).m_nLineColor, 5);
}

TEST_F(LayerPageTest, DefaultButtonsReloadThePresets)
{
    CKivraOptionLayer& page = Show(NV_DRW_ZELPO);
    // The flag and the scale start away from their presets, so that the button's reset to FALSE
    // and 5.5 can be seen.
    store->m_bUseStrcCode = TRUE;
    page.GetDlgItem(IDC_EDIT_LTSCALE)->SetWindowText("3");
    static_cast<CButton*>(page.GetDlgItem(IDC_BUTTON_DEFAULT))->Click();
    EXPECT_EQ(Record(40).m_sName, "CS-DIML");
    // A preset replaces the list, so the row count is checked against the list's new size and not
    // against a fixed number.
    EXPECT_EQ(page.m_Grid.GetRowCount(), store->m_lstLayer.GetSize() + 1);
    EXPECT_EQ(page.GetDlgItem(IDC_EDIT_LTSCALE)->GetWindowText(), "5.5");
    EXPECT_FALSE(store->m_bUseStrcCode);
    static_cast<CButton*>(page.GetDlgItem(IDC_BUTTON_DEFAULT_RAIL))->Click();
    EXPECT_EQ(page.m_Grid.GetRowCount(), store->m_lstLayer.GetSize() + 1);
    EXPECT_EQ(page.m_Grid.GetTextMatrix(1, 1), Record(0).m_sName);
}

TEST_F(LayerPageTest, TarnovaAndQuillmoreShowOnlyDefault)
{
    for (NV_DRW_OPTION nType : {NV_DRW_TARNOVA, NV_DRW_QUILLMORE}) {
        SCOPED_TRACE(nType);
        CKivraOptionLayer& page = Show(nType);
        // The unused buttons still exist as controls and are only hidden. The one left visible
        // takes the plain caption "Default".
        EXPECT_FALSE(page.GetDlgItem(IDC_BUTTON_DEFAULT_RAIL)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_BUTTON_DEFAULT)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(IDC_BUTTON_DEFAULT_HCAD40)->IsWindowVisible());
        EXPECT_EQ(page.GetDlgItem(IDC_BUTTON_DEFAULT_HCAD40)->GetWindowText(), "Default");
        sheet.reset();
        store.reset();
    }
}

TEST_F(LayerPageTest, QuillmoreEditsTheShopListOfTheCurrentKind)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_QUILLMORE);
    // Kind 1 selects m_lstLayerAss; m_lstLayerGen is the list that must stay untouched.
    store->m_nShopType = 1;
    sheet = std::make_unique<CPropertySheet>("Option");
    sheet->AddPage(store->GetOptLayer());
    ASSERT_TRUE(sheet->Create());
    CKivraOptionLayer& page = *store->GetOptLayer();
    ASSERT_EQ(store->m_lstLayer.GetSize(), store->m_lstLayerAss.GetSize());
    // The pointers are compared, not the contents: the grid's list holds the very records of the
    // shop list, which is how an edit in the grid reaches that list.
    for (int i = 0; i < store->m_lstLayer.GetSize(); ++i)
        EXPECT_EQ(store->m_lstLayer.GetAt(i), store->m_lstLayerAss.GetAt(i));
    // 22 records and the title row.
    EXPECT_EQ(page.m_Grid.GetRowCount(), 23);

    TypeIntoCell(page.m_Grid, 1, 8, "0.75");
    page.OnApply();
    EXPECT_DOUBLE_EQ(store->m_lstLayerAss.GetAt(0)->m_dWidthFactor, 0.75);
    EXPECT_NE(store->m_lstLayerGen.GetAt(0)->m_dWidthFactor, 0.75);

    static_cast<CButton*>(page.GetDlgItem(IDC_BUTTON_DEFAULT_HCAD40))->Click();
    EXPECT_EQ(page.m_Grid.GetRowCount(), 23);
    EXPECT_NE(store->m_lstLayerAss.GetAt(0)->m_dWidthFactor, 0.75);
    // After the reload both lists must share their records again; otherwise later edits would go
    // to objects outside the shop list.
    EXPECT_EQ(store->m_lstLayer.GetAt(0), store->m_lstLayerAss.GetAt(0));
}

TEST_F(LayerPageTest, ShopListShorterThanTheGridListIsRejected)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_QUILLMORE);
    CKivraOptionLayer& page = *store->GetOptLayer();
    page.GetLayerListByShopType();
    // The grid's list is now one record longer than the shop list, so copying back by index would
    // run past the shop list's end. The call has to throw instead.
    store->m_lstLayer.Add(new CLayerList);
    EXPECT_THROW(page.SetLayerListByShopType(), CInvalidArgException);
    // The extra record was made by this test and is in no shop list, so the test deletes it and
    // takes its pointer out before the list is filled again.
    delete store->m_lstLayer.GetAt(store->m_lstLayer.GetSize() - 1);
    store->m_lstLayer.RemoveAt(store->m_lstLayer.GetSize() - 1);
    // No shop list goes with kind 7; the grid's list must come out empty and not keep the records
    // of the kind before.
    store->m_nShopType = 7;
    page.GetLayerListByShopType();
    EXPECT_EQ(store->m_lstLayer.GetSize(), 0);
}

TEST_F(LayerPageTest, ClosingTheSheetClosesTheGrid)
{
    CKivraOptionLayer& page = Show(NV_DRW_KIVRA);
    ASSERT_NE(page.m_Grid.GetSafeHwnd(), nullptr);
    sheet->PressButton(PSBTN_CANCEL);
    // Only the windows are gone. The page and grid objects remain, so they can be asked here and
    // shown again below.
    EXPECT_EQ(page.GetSafeHwnd(), nullptr);
    EXPECT_EQ(page.m_Grid.GetSafeHwnd(), nullptr);
    // Shown again, it is built again from the store.
    sheet = std::make_unique<CPropertySheet>("Option");
    sheet->AddPage(&page);
    ASSERT_TRUE(sheet->Create());
    EXPECT_EQ(page.m_Grid.GetTextMatrix(1, 1), Record(0).m_sName);
}

// Renders the page in a sheet for a person to look at.
TEST_F(LayerPageTest, Screenshots)
{
    // One type for each form of the page: KIVRA with ten columns, ZELPO with a single colour
    // column and QUILLMORE with a shop list.
    const struct {
        NV_DRW_OPTION nType;
        const char* pszFile;
    } shots[] = {{NV_DRW_KIVRA, "layer-page-kivra.png"},
                 {NV_DRW_ZELPO, "layer-page-zelpo.png"},
                 {NV_DRW_QUILLMORE, "layer-page-quillmore.png"}};
    for (const auto& shot : shots) {
        Show(shot.nType);
        // The picture is taken while the sheet is still open; only then are the sheet and its
        // store dropped for the next type.
        SaveScreenshot(sheet.get(), shot.pszFile);
        sheet.reset();
        store.reset();
    }
}

} // namespace
