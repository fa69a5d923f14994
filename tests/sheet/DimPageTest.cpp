// The dimension page (full and simple layouts) and the shop dimension page
// in a property sheet on a real (offscreen) window, driven as a user drives
// them: typing into edits, clicking radios, checks and buttons.
#include "platform/afxui/Button.h"
#include "platform/afxui/ComboBox.h"
#include "platform/afxui/PropertySheet.h"
#include "resources/resource.h"
#include "settings/ProgramSettingMng.h"
#include "sheet/KivraOptionDim.h"
#include "sheet/KivraOptionDimShop.h"
#include "sheet/KivraOptionLayer.h"
#include "store/KivraOptionStd.h"
#include "support/UiTest.h"
#include "support/Screenshot.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <array>
#include <memory>

namespace {

// Drives the dimension pages through their real widgets and checks the option store behind them. A
// test makes a store, sets fields in it, shows one of its pages in a modeless sheet, types and
// clicks, then applies and reads the store or the CProgramSettingMng statics. MakeStore has to
// come before ShowDim and ShowShop, which take their page from the store. The statics and the
// simple layout switch outlive a test, so the fixture saves them first and puts them back at the
// end.
class DimPageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Has to be read before the switch is turned off below, or TearDown would put back FALSE
        // whatever the earlier value was.
        m_bSimple = CKivraOptionDim::m_bSimpleSet;
        // TearDown puts these back by index, so the order here and there must stay the same.
        m_style = {CProgramSettingMng::m_bUseAtSymbol, CProgramSettingMng::m_nUseJewonComma,
                   CProgramSettingMng::m_bUseComma, CProgramSettingMng::m_bKivraTypeComma};
        // A Tarnova store built by an earlier test leaves the simple layout on.
        CKivraOptionDim::SetSimpleSet(FALSE);
    }
    void TearDown() override
    {
        // The sheet was given a plain pointer to a page that came from the store, so it goes
        // before the store does.
        sheet.reset();
        store.reset();
        CKivraOptionDim::SetSimpleSet(m_bSimple);
        CProgramSettingMng::m_bUseAtSymbol = m_style[0];
        CProgramSettingMng::m_nUseJewonComma = m_style[1];
        CProgramSettingMng::m_bUseComma = m_style[2];
        CProgramSettingMng::m_bKivraTypeComma = m_style[3];
        UiTest::TearDown();
    }
    // Constructing a Tarnova store turns the simple layout switch on, so a test that wants another
    // setting changes it after this call.
    void MakeStore(NV_DRW_OPTION nType) { store = std::make_unique<CKivraOptionStd>(nType); }
    // A modeless sheet with the page, shown.
    template <class Page>
    Page& Show(Page* pPage)
    {
        // Any former sheet is destroyed by this assignment, before the page is added to the new
        // one.
        sheet = std::make_unique<CPropertySheet>("Option");
        sheet->AddPage(pPage);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(sheet->Create());
        return *pPage;
    }
    CKivraOptionDim& ShowDim() { return Show(store->GetOptDim()); }
    CKivraOptionDimShop& ShowShop() { return Show(store->m_pOptDimShop); }

    // A missing control is recorded as a failure and gives null, so the callers test the pointer
    // again before using it.
    static QWidget* Widget(CWnd& page, int nID)
    {
        CWnd* p = page.GetDlgItem(nID);
        EXPECT_NE(p, nullptr) << "no control " << nID;
        return p ? static_cast<QWidget*>(p->GetSafeHwnd()) : nullptr;
    }
    // Replaces the whole text: the first key overwrites the selection. An empty pszText would
    // leave the old text standing. The ASSERT leaves only this helper, not the calling test.
    static void Type(CWnd& page, int nID, const char* pszText)
    {
        auto* pEdit = qobject_cast<QLineEdit*>(Widget(page, nID));
        ASSERT_NE(pEdit, nullptr);
        pEdit->selectAll();
        QTest::keyClicks(pEdit, QString::fromUtf8(pszText));
    }
    static void Click(CWnd& page, int nID)
    {
        auto* pButton = qobject_cast<QAbstractButton*>(Widget(page, nID));
        ASSERT_NE(pButton, nullptr);
        // The default click position is the centre, but a check box or radio button reacts only on
        // its indicator and label, which may end before the centre of a wide control. Four pixels
        // in from the left meets the indicator.
        QTest::mouseClick(pButton, Qt::LeftButton, {}, QPoint(4, pButton->height() / 2));
    }
    // The control must exist in the shown layout, as the pointer is not tested. Comparing with 1
    // makes the undetermined state count as not checked.
    static bool Checked(CWnd& page, int nID) { return static_cast<CButton*>(page.GetDlgItem(nID))->GetCheck() == 1; }
    static CString Text(CWnd& page, int nID) { return page.GetDlgItem(nID)->GetWindowText(); }
    bool ApplyAvailable() const { return sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled(); }
    // The sheet's OK: applies every page and closes the sheet.
    void PressOK() { ASSERT_TRUE(sheet->PressButton(PSBTN_OK)); }

    // Declared before the sheet, so that even the default destruction, which runs in reverse
    // order, drops the sheet first.
    std::unique_ptr<CKivraOptionStd> store;
    std::unique_ptr<CPropertySheet> sheet;

private:
    BOOL m_bSimple = FALSE;
    std::array<int, 4> m_style{};
};

// A number as the edits show it.
CString Shown(double d)
{
    CString s;
    // Fifteen significant digits without trailing zeros: 77.0 gives "77" and 0.1 gives "0.1", not
    // its inexact binary tail.
    s.Format("%.15g", d);
    return s;
}

// In this order the edits stand for m_dDimExo, m_dDimVLen, m_dDimLevelDis, m_dDimExe,
// m_dArrowHeadSize and m_dDimTvp.
const int kDimEdits[6] = {IDC_EDIT_DIM1, IDC_EDIT_DIM2, IDC_EDIT_DIM3, IDC_EDIT_DIM4, IDC_EDIT_DIM5, IDC_EDIT_DIM6};
// Check i stands for the bit 16 >> i of m_nJewonFlag: 16, 8, 4, 2 and 1. The tests rely on this
// order.
const int kChecks[5] = {IDC_CHECK_JEWON_COUNT, IDC_CHECK_JEWON_DASH1, IDC_CHECK_JEWON_NAME, IDC_CHECK_JEWON_DASH2,
                        IDC_CHECK_JEWON_SIZE};

TEST_F(DimPageTest, FullLayoutShowsTheStore)
{
    MakeStore(NV_DRW_KIVRA);
    store->m_dDimExo = 1.25;
    store->m_dDimTvp = 0.1;
    store->m_nDimDotValue = 2;
    store->m_nJewonType = 1;
    // 21 sets the first, third and last check and leaves both dashes clear, which is the expected
    // pattern below.
    store->m_nJewonFlag = 16 + 4 + 1;
    store->m_dRebarMarkLength = 75.5;
    CKivraOptionDim& page = ShowDim();
    EXPECT_EQ(page.GetTemplateId(), 15197u);
    EXPECT_EQ(page.GetTitle(), "Dimension");
    EXPECT_EQ(Text(page, IDC_EDIT_DIM1), "1.25");
    EXPECT_EQ(Text(page, IDC_EDIT_DIM6), "0.1");
    EXPECT_EQ(Text(page, IDC_EDIT_REBARLENGTH), "75.5");
    EXPECT_EQ(Text(page, IDC_BUTTON_DEFAULT), "권고안");
    EXPECT_TRUE(Checked(page, IDC_RADIO_CIRCLE));
    // The control is absent and not merely hidden; a stored arrow kind of 3 therefore has no radio
    // in this layout.
    EXPECT_EQ(page.GetDlgItem(IDC_RADIO_SLASH), nullptr);
    ASSERT_NE(page.m_comboJewonType.GetSafeHwnd(), nullptr);
    EXPECT_EQ(page.m_comboJewonType.GetCount(), 3);
    EXPECT_EQ(page.m_comboJewonType.GetCurSel(), 1);
    const bool expected[5] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Checked(page, kChecks[i]), expected[i]) << "check " << i;
    // Both pictures are the library's own bitmaps at their own sizes.
    int nPictures = 0;
    for (QLabel* pLabel : static_cast<QWidget*>(page.GetSafeHwnd())->findChildren<QLabel*>()) {
        // Text labels are QLabels too but carry no pixmap, so only the pictures are counted.
        if (pLabel->pixmap().isNull())
            continue;
        ++nPictures;
        const QSize size = pLabel->pixmap().size();
        EXPECT_TRUE(size == QSize(204, 159) || size == QSize(84, 54)) << size.width() << "x" << size.height();
    }
    EXPECT_EQ(nPictures, 2);
}

TEST_F(DimPageTest, TypedValuesReachTheStoreOnApply)
{
    MakeStore(NV_DRW_KIVRA);
    CKivraOptionDim& page = ShowDim();
    // The nine numbers typed in this test all differ, so two edits exchanged with each other's
    // fields would show up.
    const char* values[6] = {"1.5", "7", "8.25", "2", "0.75", "1"};
    for (int i = 0; i < 6; ++i)
        Type(page, kDimEdits[i], values[i]);
    Type(page, IDC_EDIT_REBARTEXT, "3.5");
    Type(page, IDC_EDIT_REBARCIRCLE, "5");
    Type(page, IDC_EDIT_REBARLENGTH, "120");
    Click(page, IDC_RADIO_ARROW);
    Click(page, IDC_RADIO_JEWON_DOT);
    // A click toggles, so only the clear checks are clicked. All five are then set, whatever the
    // store started with, and the flag would be 31.
    for (int nID : kChecks)
        if (!Checked(page, nID))
            Click(page, nID);
    // Takes the 8 out again: 31 - 8 = 23, which is the 16 + 4 + 2 + 1 expected below.
    Click(page, IDC_CHECK_JEWON_DASH1);
    page.m_comboJewonType.SetCurSel(2);
    PressOK();
    EXPECT_DOUBLE_EQ(store->m_dDimExo, 1.5);
    EXPECT_DOUBLE_EQ(store->m_dDimVLen, 7.0);
    EXPECT_DOUBLE_EQ(store->m_dDimLevelDis, 8.25);
    EXPECT_DOUBLE_EQ(store->m_dDimExe, 2.0);
    EXPECT_DOUBLE_EQ(store->m_dArrowHeadSize, 0.75);
    EXPECT_DOUBLE_EQ(store->m_dDimTvp, 1.0);
    EXPECT_DOUBLE_EQ(store->m_dRebarMarkSize, 3.5);
    EXPECT_DOUBLE_EQ(store->m_dRebarMarkRadius, 5.0);
    EXPECT_DOUBLE_EQ(store->m_dRebarMarkLength, 120.0);
    EXPECT_EQ(store->m_nDimDotValue, 1);
    EXPECT_EQ(store->m_nJewonType, 2);
    EXPECT_EQ(store->m_nJewonFlag, 16 + 4 + 2 + 1);
    EXPECT_EQ(CProgramSettingMng::m_nUseJewonComma, 1);
}

TEST_F(DimPageTest, UnitRadioSetsTheSeparatorsAndReloads)
{
    // Two settings encode three choices: the comma sets both, the dot only m_bKivraTypeComma, and
    // none clears both.
    const struct {
        int nRadio;
        int nKivraTypeComma, nUseComma;
    } rows[] = {{IDC_RADIO_UNIT_COMMA, 1, 1}, {IDC_RADIO_UNIT_DOT, 1, 0}, {IDC_RADIO_UNIT_NONE, 0, 0}};
    MakeStore(NV_DRW_KIVRA);
    CKivraOptionDim& page = ShowDim();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nRadio);
        Click(page, row.nRadio);
        page.OnApply();
        EXPECT_EQ(CProgramSettingMng::m_bKivraTypeComma, row.nKivraTypeComma);
        EXPECT_EQ(CProgramSettingMng::m_bUseComma, row.nUseComma);
        // Loads the page again from the settings just written, so the radio has to be worked out
        // from the pair of values.
        page.SetDefault();
        EXPECT_TRUE(Checked(page, row.nRadio));
    }
}

TEST_F(DimPageTest, OnlyTheDistanceAndRebarMarkEditsMarkThePageModified)
{
    const struct {
        int nID;
        bool bMarks;
    } rows[] = {{IDC_EDIT_DIM1, true},      {IDC_EDIT_DIM2, true},        {IDC_EDIT_DIM3, true},
                {IDC_EDIT_DIM4, true},      {IDC_EDIT_DIM5, true},        {IDC_EDIT_DIM6, true},
                {IDC_EDIT_REBARTEXT, true}, {IDC_EDIT_REBARCIRCLE, true}, {IDC_EDIT_REBARLENGTH, false}};
    MakeStore(NV_DRW_KIVRA);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nID);
        // The page object is the same in every round and keeps its modified flag when the sheet
        // goes; left set, it could enable Apply before anything is typed.
        store->GetOptDim()->SetModified(FALSE);
        CKivraOptionDim& page = ShowDim();
        EXPECT_FALSE(ApplyAvailable());
        Type(page, row.nID, "3");
        EXPECT_EQ(ApplyAvailable(), row.bMarks);
        sheet.reset();
    }
    store->GetOptDim()->SetModified(FALSE);
    CKivraOptionDim& page = ShowDim();
    Click(page, IDC_RADIO_ARROW);
    // Radios and checks do not mark the page either, though their values are stored when it is
    // applied.
    Click(page, IDC_CHECK_JEWON_COUNT);
    EXPECT_FALSE(ApplyAvailable());
}

TEST_F(DimPageTest, RecommendedButtonLeavesOnlyTheSizeCheck)
{
    MakeStore(NV_DRW_KIVRA);
    store->m_dDimExo = 99.0;
    CKivraOptionDim& page = ShowDim();
    for (int nID : kChecks)
        if (!Checked(page, nID))
            Click(page, nID);
    // Typed but never applied: the button must discard it, or OK would store 42 in m_dDimVLen.
    Type(page, IDC_EDIT_DIM2, "42");
    Click(page, IDC_BUTTON_DEFAULT);
    // A new store of the same kind supplies the expected defaults, so the test need not repeat the
    // numbers.
    CKivraOptionStd fresh(NV_DRW_KIVRA);
    // The button resets the store at once, before OK is pressed.
    EXPECT_DOUBLE_EQ(store->m_dDimExo, fresh.m_dDimExo);
    EXPECT_EQ(Text(page, IDC_EDIT_DIM1), Shown(fresh.m_dDimExo));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Checked(page, kChecks[i]), i == 4) << "check " << i;
    PressOK();
    EXPECT_EQ(store->m_nJewonFlag, 1);
    EXPECT_DOUBLE_EQ(store->m_dDimVLen, fresh.m_dDimVLen);
}

TEST_F(DimPageTest, SizeTextFlagZeroClearsEveryCheckAndStaysZero)
{
    MakeStore(NV_DRW_KIVRA);
    CKivraOptionDim& page = ShowDim();
    store->m_nJewonFlag = 0; // as an option file read while the page is shown
    page.SetDefault();
    for (int nID : kChecks)
        EXPECT_FALSE(Checked(page, nID));
    // With no check set the apply writes 0 as it stands and does not fall back to a default flag.
    PressOK();
    EXPECT_EQ(store->m_nJewonFlag, 0);
}

TEST_F(DimPageTest, TextThatIsNoNumberStopsTheExchangeThere)
{
    MakeStore(NV_DRW_KIVRA);
    CKivraOptionDim& page = ShowDim();
    const double dOldC = store->m_dDimLevelDis, dOldD = store->m_dDimExe;
    const long nOldDot = store->m_nDimDotValue;
    // The edits are exchanged in order. The first is good, the third stops the exchange, and the
    // fourth and the radio come after it.
    Type(page, IDC_EDIT_DIM1, "11");
    Type(page, IDC_EDIT_DIM3, "abc");
    Type(page, IDC_EDIT_DIM4, "44");
    Click(page, IDC_RADIO_CIRCLE);
    page.OnApply();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0], "Please enter a number.");
    // What was exchanged before the bad text stays in the store; nothing is rolled back.
    EXPECT_DOUBLE_EQ(store->m_dDimExo, 11.0);
    EXPECT_DOUBLE_EQ(store->m_dDimLevelDis, dOldC);
    EXPECT_DOUBLE_EQ(store->m_dDimExe, dOldD);
    EXPECT_EQ(store->m_nDimDotValue, nOldDot);
}

TEST_F(DimPageTest, ArrowKindWithoutARadioIsKeptUntilOneIsChecked)
{
    MakeStore(NV_DRW_KIVRA);
    store->m_nDimDotValue = 3; // Slash, which the full layout does not offer
    CKivraOptionDim& page = ShowDim();
    for (int nID : {IDC_RADIO_DOT, IDC_RADIO_ARROW, IDC_RADIO_CIRCLE})
        EXPECT_FALSE(Checked(page, nID));
    page.OnApply();
    // With no radio checked, the apply leaves the stored 3 alone instead of writing a value for
    // "none".
    EXPECT_EQ(store->m_nDimDotValue, 3);
    Click(page, IDC_RADIO_ARROW);
    PressOK();
    EXPECT_EQ(store->m_nDimDotValue, 1);
}

TEST_F(DimPageTest, TarnovaStoreGivesTheSimpleLayout)
{
    MakeStore(NV_DRW_TARNOVA);
    // Making the store was enough to turn the switch on; SetUp had turned it off.
    EXPECT_TRUE(CKivraOptionDim::m_bSimpleSet);
    CKivraOptionDim& page = ShowDim();
    EXPECT_EQ(page.GetTemplateId(), 15201u);
    EXPECT_EQ(Text(page, IDC_RADIO_SLASH), "Slash");
    EXPECT_EQ(Text(page, IDC_BUTTON_DEFAULT), "Default");
    for (int nID : {IDC_COMBO_JEWON_TYPE, IDC_CHECK_JEWON_SIZE, IDC_RADIO_JEWON_COMMA, IDC_EDIT_REBARLENGTH})
        EXPECT_EQ(page.GetDlgItem(nID), nullptr);
    const long nLoaded = store->m_nJewonFlag;
    // Flips the bits 4 and 2, so that the store no longer holds what the page loaded. From 65535
    // this gives 65529, and OK has to bring 65535 back.
    store->m_nJewonFlag = nLoaded ^ 6;
    store->m_nJewonType = 2;
    Click(page, IDC_RADIO_SLASH);
    PressOK();
    EXPECT_EQ(store->m_nDimDotValue, 3);
    // The flag the page loaded is kept whole (Tarnova starts from 65535),
    // the bits beyond its five check boxes included.
    EXPECT_EQ(store->m_nJewonFlag, nLoaded);
    // The simple layout has no combo box for this value, so the 2 set behind the page's back
    // survives.
    EXPECT_EQ(store->m_nJewonType, 2);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(DimPageTest, TarnovaReloadClearsTheSeparatorsButShowsTheEarlierChoice)
{
    MakeStore(NV_DRW_TARNOVA);
    CProgramSettingMng::m_bKivraTypeComma = 1;
    CProgramSettingMng::m_bUseComma = 0;
    CKivraOptionDim& page = ShowDim();
    EXPECT_TRUE(Checked(page, IDC_RADIO_UNIT_DOT));
    // Loading the page clears both settings, while the radio still shows the 1 and 0 found before.
    // Applying writes that choice back.
    EXPECT_EQ(CProgramSettingMng::m_bKivraTypeComma, 0);
    EXPECT_EQ(CProgramSettingMng::m_bUseComma, 0);
    PressOK();
    EXPECT_EQ(CProgramSettingMng::m_bKivraTypeComma, 1);
    EXPECT_EQ(CProgramSettingMng::m_bUseComma, 0);
}

// The layout is fixed at construction; the switch turned later only changes
// what is exchanged, and a simple page never looks for the controls it lacks.
TEST_F(DimPageTest, SwitchTurnedAfterConstructionKeepsTheLayout)
{
    MakeStore(NV_DRW_KIVRA);
    CKivraOptionDim::SetSimpleSet(TRUE);
    // Built while the switch is on, which fixes the simple template. It is a local page, so its
    // store pointer is set by hand.
    CKivraOptionDim simple;
    simple.m_pOptStd = store.get();
    CKivraOptionDim::SetSimpleSet(FALSE);
    Show(&simple);
    EXPECT_EQ(simple.GetTemplateId(), 15201u);
    store->m_nJewonFlag = 8;
    simple.SetDefault();
    PressOK();
    EXPECT_EQ(store->m_nJewonFlag, 8);
    EXPECT_TRUE(responder.messages.empty()) << responder.messages.front();
    // Releases the local page while it still exists.
    sheet.reset();

    CKivraOptionDim& full = ShowDim();
    CKivraOptionDim::SetSimpleSet(TRUE);
    Type(full, IDC_EDIT_REBARTEXT, "9");
    full.OnApply();
    // 2.5 is the value the store started with; with the switch on, the typed 9 is not read from
    // the edit.
    EXPECT_DOUBLE_EQ(store->m_dRebarMarkSize, 2.5) << "the rebar edits are no longer exchanged";
}

TEST_F(DimPageTest, ShopPageAppliesOnlyTheCurrentKindsSet)
{
    MakeStore(NV_DRW_QUILLMORE);
    // Kind 1 selects m_DimSetAss, and kind 2 selects m_DimSetSin in the next test.
    store->m_nShopType = 1;
    store->m_DimSetAss.dArrowHeadSizeLR = 1.75;
    store->m_DimSetAss.nUnit = 1;
    const DIMSETSHOP gen = store->m_DimSetGen, sin = store->m_DimSetSin;
    CKivraOptionDimShop& page = ShowShop();
    EXPECT_EQ(Text(page, IDC_EDIT_DIM_LR5), "1.75");
    EXPECT_TRUE(Checked(page, IDC_RADIO_UNIT_DOT));
    // The IDC_EDIT_DIM edits feed the TB members of the set and the IDC_EDIT_DIM_LR edits the LR
    // members.
    Type(page, IDC_EDIT_DIM3, "6.5");
    Type(page, IDC_EDIT_DIM_LR1, "2.25");
    Click(page, IDC_RADIO_SLASH);
    PressOK();
    EXPECT_DOUBLE_EQ(store->m_DimSetAss.dLevelDisTB, 6.5);
    EXPECT_DOUBLE_EQ(store->m_DimSetAss.dExoLR, 2.25);
    EXPECT_DOUBLE_EQ(store->m_DimSetAss.dArrowHeadSizeLR, 1.75);
    EXPECT_EQ(store->m_DimSetAss.nDimDotValue, 3);
    EXPECT_EQ(store->m_DimSetGen, gen);
    EXPECT_EQ(store->m_DimSetSin, sin);
}

TEST_F(DimPageTest, ShopDefaultResetsOnlyTheCurrentKindsSet)
{
    MakeStore(NV_DRW_QUILLMORE);
    const CKivraOptionStd fresh(NV_DRW_QUILLMORE);
    // Spoils all three sets, so that a reset of the wrong one would be noticed. The copies below
    // are taken after this and hold the 77.
    for (DIMSETSHOP* p : {&store->m_DimSetGen, &store->m_DimSetAss, &store->m_DimSetSin}) {
        p->dExoTB = 77.0;
        p->nDimDotValue = 2;
    }
    store->m_nShopType = 2;
    const DIMSETSHOP gen = store->m_DimSetGen, ass = store->m_DimSetAss;
    CKivraOptionDimShop& page = ShowShop();
    EXPECT_EQ(Text(page, IDC_EDIT_DIM1), "77");
    Click(page, IDC_BUTTON_DEFAULT);
    EXPECT_EQ(store->m_DimSetSin, fresh.m_DimSetSin);
    EXPECT_EQ(store->m_DimSetGen, gen);
    EXPECT_EQ(store->m_DimSetAss, ass);
    EXPECT_EQ(Text(page, IDC_EDIT_DIM1), Shown(fresh.m_DimSetSin.dExoTB));
}

TEST_F(DimPageTest, ShopKindOutOfRangeLoadsAndStoresNothing)
{
    MakeStore(NV_DRW_QUILLMORE);
    store->m_nShopType = 3;
    const DIMSETSHOP gen = store->m_DimSetGen, ass = store->m_DimSetAss, sin = store->m_DimSetSin;
    CKivraOptionDimShop& page = ShowShop();
    // -1 means that no radio is checked; the page found no set to load for kind 3.
    EXPECT_EQ(page.m_nDimDotValue, -1);
    for (int nID : {IDC_RADIO_DOT, IDC_RADIO_ARROW, IDC_RADIO_CIRCLE, IDC_RADIO_SLASH, IDC_RADIO_UNIT_COMMA})
        EXPECT_FALSE(Checked(page, nID));
    Type(page, IDC_EDIT_DIM1, "5");
    // Applying still succeeds, and the typed 5 goes into none of the three sets.
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(store->m_DimSetGen, gen);
    EXPECT_EQ(store->m_DimSetAss, ass);
    EXPECT_EQ(store->m_DimSetSin, sin);
}

TEST_F(DimPageTest, ShopPageEnablesTheSheetsShopKindSelector)
{
    MakeStore(NV_DRW_QUILLMORE);
    sheet = std::make_unique<CPropertySheet>("Option");
    // The layer page comes first so that the shop page is not yet active when the selector is
    // made. Activating it later is what enables the selector.
    sheet->AddPage(store->GetOptLayer());
    sheet->AddPage(store->m_pOptDimShop);
    ASSERT_TRUE(sheet->Create());
    CComboBox selector;
    ASSERT_TRUE(selector.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 100, 30}, sheet.get(),
                                IDC_COMBO_SHOPTYPE));
    selector.EnableWindow(FALSE);
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_TRUE(selector.IsWindowEnabled());
}

// Renders the pages in a sheet for a person to look at.
TEST_F(DimPageTest, Screenshots)
{
    const struct {
        NV_DRW_OPTION nType;
        bool bShop;
        const char* pszFile;
    } shots[] = {{NV_DRW_KIVRA, false, "dim-page-full.png"},
                 {NV_DRW_TARNOVA, false, "dim-page-simple.png"},
                 {NV_DRW_QUILLMORE, true, "dim-shop-page.png"}};
    for (const auto& shot : shots) {
        // Needed in each round, as a Tarnova store leaves the switch on for the pages made after
        // it.
        CKivraOptionDim::SetSimpleSet(FALSE);
        MakeStore(shot.nType);
        if (shot.bShop)
            ShowShop();
        else
            ShowDim();
        SaveScreenshot(sheet.get(), shot.pszFile);
        sheet.reset();
        store.reset();
    }
}

} // namespace
