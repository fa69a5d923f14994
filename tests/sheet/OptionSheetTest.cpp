// The option sheet over a store: its pages by flags, its own controls, Save
// and Load of option files through the file dialog, the shop kind switch,
// OK and Cancel. Driven on a real (offscreen) window as a user drives it.
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/FileDialog.h"
#include "resources/resource.h"
#include "sheet/KivraOptionDim.h"
#include "sheet/KivraOptionDimShop.h"
#include "sheet/KivraOptionFont.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionLinePara.h"
#include "sheet/KivraOptionSheet.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <vector>

namespace {

using S = CKivraOptionSheet;
// The two sets differ only in the dimension page: PAGE_DIM here, PAGE_DIMSHOP for the shop program
// type.
constexpr long kGeneralPages = S::PAGE_LAYER | S::PAGE_DIM | S::PAGE_FONT | S::PAGE_LINEPARA;
constexpr long kShopPages = S::PAGE_LAYER | S::PAGE_DIMSHOP | S::PAGE_FONT | S::PAGE_LINEPARA;

// A shop dimension page whose window has no controls, that records the shop
// kind in force each time it applies. It takes the place of the store's own
// page, so the sheet's calls can be seen whatever that page does itself.
constexpr UINT kProbeTemplate = 31990;
const CDialogTemplate g_probeTemplate = {kProbeTemplate, "Dimension", 387, 239, "굴림", 9, {}};
// Registers the template during static initialisation, before a test runs. It stands below
// g_probeTemplate because objects in one source file are initialised in the order they are
// defined.
const CDialogTemplateRegistration g_regProbe(&g_probeTemplate);

class ProbeDimShop : public CKivraOptionDimShop {
public:
    ProbeDimShop() { m_nIDTemplate = kProbeTemplate; }
    // Notes the kind at the moment of the call, which lets a test tell whether the page was
    // applied before or after the store's kind changed.
    BOOL OnApply() override
    {
        applied.push_back(m_pOptStd->m_nShopType);
        return TRUE;
    }
    std::vector<long> applied;

protected:
    // The template has no controls, so there is nothing to exchange.
    void DoDataExchange(CDataExchange*) override {}
    // Goes straight to CDialog, past the page classes in between, because this window has no
    // controls to set up.
    BOOL OnInitDialog() override { return CDialog::OnInitDialog(); }
};

// Holds a store, a modeless sheet over it and a temporary folder for option files. The responder
// stands in for the user at the file dialog: a test pushes the path to answer with ("" cancels)
// before it clicks Save or Load, then looks at the recorded requests and messages.
class OptionSheetTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // The sheet points into the store and its pages, so it is destroyed first.
        sheet.reset();
        store.reset();
        UiTest::TearDown();
    }
    // A modeless option sheet over a new store of the type, shown.
    void Show(NV_DRW_OPTION nType, long nFlags)
    {
        // A store already in place is kept and nType is then ignored. Tests use this to set the
        // shop kind or swap a page before the sheet is built; a test that changes the type between
        // two calls has to reset the store first.
        if (!store)
            store = std::make_unique<CKivraOptionStd>(nType);
        sheet = std::make_unique<CKivraOptionSheet>("Option", store.get(), nullptr, nFlags);
        // A failure here only leaves Show(); the calling test goes on.
        ASSERT_TRUE(sheet->Create());
    }
    QTabWidget* Tabs() { return static_cast<QWidget*>(sheet->GetSafeHwnd())->findChild<QTabWidget*>(); }
    void Click(int nID) { static_cast<CButton*>(sheet->GetDlgItem(nID))->Click(); }
    std::string Path(const char* pszName) { return folder.filePath(pszName).toStdString(); }
    // The store as its option file would hold it. Two equal results mean that every value the file
    // carries is equal, which the tests use to prove that nothing else changed.
    std::vector<BYTE> Bytes() { return SaveOptionBytes(*store); }
    CGridCtrl& LayerGrid() { return store->GetOptLayer()->m_Grid; }

    QTemporaryDir folder;
    std::unique_ptr<CKivraOptionStd> store;
    std::unique_ptr<CKivraOptionSheet> sheet;
};

TEST_F(OptionSheetTest, PagesFollowTheFlagsInTheirOrderWithTheirTitles)
{
    // The enumerators index both objects and titles below, so all three have to keep the same
    // order.
    enum Page { layer, dim, dimShop, font, pen };
    const struct Row {
        const char* pszName;
        NV_DRW_OPTION nType;
        long nFlags;
        std::vector<Page> pages;
    } rows[] = {
        {"general", NV_DRW_KIVRA, kGeneralPages, {layer, dim, font, pen}},
        {"shop", NV_DRW_QUILLMORE, kShopPages, {layer, dimShop, font, pen}},
        {"without layer", NV_DRW_ZELPO, S::PAGE_DIM | S::PAGE_FONT | S::PAGE_LINEPARA, {dim, font, pen}},
        {"all bits", NV_DRW_OSKAVEL, 31, {layer, dim, dimShop, font, pen}},
        {"pen only", NV_DRW_TARNOVA, S::PAGE_LINEPARA, {pen}},
        {"none", NV_DRW_JAPAN, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        store = std::make_unique<CKivraOptionStd>(row.nType);
        Show(row.nType, row.nFlags);
        CPropertyPage* const objects[] = {store->m_pOptLayer, store->m_pOptDim, store->m_pOptDimShop,
                                          store->m_pOptFont, store->m_pOptLinePara};
        // The null entry marks the page whose tab text is not set by the sheet.
        const char* const titles[] = {"Layer", "Dimension", nullptr, "Font Style", "Print Line Color"};
        ASSERT_EQ(sheet->GetPageCount(), static_cast<int>(row.pages.size()));
        ASSERT_EQ(Tabs()->count(), sheet->GetPageCount());
        for (size_t i = 0; i < row.pages.size(); ++i) {
            CPropertyPage* pPage = sheet->GetPage(static_cast<int>(i));
            EXPECT_EQ(pPage, objects[row.pages[i]]);
            const CString sTab = Tabs()->tabText(static_cast<int>(i)).toUtf8().constData();
            if (titles[row.pages[i]]) {
                EXPECT_EQ(sTab, titles[row.pages[i]]);
            } else {
                // The shop dimension page keeps the title of its own template.
                EXPECT_FALSE(pPage->m_psp.dwFlags & PSP_USETITLE);
                EXPECT_EQ(sTab, pPage->GetTitle());
            }
        }
        // A sheet without pages has no first page to be active.
        if (!row.pages.empty()) {
            EXPECT_EQ(sheet->GetActiveIndex(), 0);
        }
        // Checked for every row, also those whose flags leave the page out: the sheet knows the
        // store's pages whether or not it shows them.
        EXPECT_EQ(sheet->m_pPageLayer, store->m_pOptLayer);
        EXPECT_EQ(sheet->m_pPageDimShop, store->m_pOptDimShop);
        // Only the sheet goes here. The store has to live on so that its pages can be examined
        // without one.
        sheet.reset();
        // The pages go back to the store untouched: no sheet refers to them any more.
        for (CPropertyPage* pPage : objects) {
            EXPECT_EQ(pPage->GetSheet(), nullptr);
            EXPECT_EQ(pPage->GetSafeHwnd(), nullptr);
        }
        store.reset();
    }
}

TEST_F(OptionSheetTest, OwnControlsSitOnTheButtonRow)
{
    const struct Row {
        NV_DRW_OPTION nType;
        long nFlags;
        bool bShopKind;
        // Left edge of Load. The shop kind selector takes 10 to 140 on the same row, which moves
        // Load from 10 to 150.
        LONG nLoadLeft;
    } rows[] = {
        {NV_DRW_KIVRA, kGeneralPages, false, 10},
        {NV_DRW_TARNOVA, S::PAGE_LINEPARA, false, 10},
        {NV_DRW_QUILLMORE, kShopPages, true, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.nType));
        store = std::make_unique<CKivraOptionStd>(row.nType);
        // Set before the sheet exists, so the selector has to start on entry 2 and not on its
        // first one.
        store->m_nShopType = 2;
        Show(row.nType, row.nFlags);
        RECT rcClient{};
        sheet->GetClientRect(&rcClient);
        // The buttons run from 27 to 3 above the bottom edge and are 24 high. Across, Load takes
        // 10 to 90 and Save 100 to 180, or 150 to 230 and 240 to 320 beside the selector.
        const LONG nTop = rcClient.bottom - 27;
        RECT rc{};
        CWnd* pLoad = sheet->GetDlgItem(IDC_BUTTON_LOAD);
        CWnd* pSave = sheet->GetDlgItem(IDC_BUTTON_SAVE);
        ASSERT_EQ(pLoad, &sheet->m_btnLoad);
        ASSERT_EQ(pSave, &sheet->m_btnSave);
        EXPECT_EQ(pLoad->GetWindowText(), "Load");
        EXPECT_EQ(pSave->GetWindowText(), "Save");
        pLoad->GetWindowRect(&rc);
        EXPECT_EQ(rc.left, row.nLoadLeft);
        EXPECT_EQ(rc.right, row.nLoadLeft + 80);
        EXPECT_EQ(rc.top, nTop);
        EXPECT_EQ(rc.bottom, rcClient.bottom - 3);
        pSave->GetWindowRect(&rc);
        EXPECT_EQ(rc.left, row.nLoadLeft + 90);
        EXPECT_EQ(rc.right, row.nLoadLeft + 170);
        // Compares pointers: the two buttons share one font object.
        EXPECT_EQ(sheet->m_btnSave.GetFont(), sheet->m_btnLoad.GetFont());
        ASSERT_NE(sheet->m_btnSave.GetFont(), nullptr);
        EXPECT_EQ(sheet->m_btnSave.GetFont()->GetFaceName(), "굴림");

        CWnd* pKind = sheet->GetDlgItem(IDC_COMBO_SHOPTYPE);
        // For the other program types the selector is not created at all, rather than hidden.
        if (!row.bShopKind) {
            EXPECT_EQ(pKind, nullptr);
            EXPECT_EQ(sheet->m_comboShopType.GetSafeHwnd(), nullptr);
        } else {
            ASSERT_EQ(pKind, &sheet->m_comboShopType);
            CComboBox& kind = sheet->m_comboShopType;
            ASSERT_EQ(kind.GetCount(), 3);
            EXPECT_EQ(kind.GetLBText(0), "General Drawing");
            EXPECT_EQ(kind.GetLBText(1), "Assembly Drawing");
            EXPECT_EQ(kind.GetLBText(2), "Single Drawing");
            EXPECT_EQ(kind.GetCurSel(), 2);
            kind.GetWindowRect(&rc);
            EXPECT_EQ(rc.left, 10);
            EXPECT_EQ(rc.right, 140);
            EXPECT_EQ(rc.top, nTop);
            // The layer page, shown first, makes the selector available.
            EXPECT_TRUE(kind.IsWindowEnabled());
        }
        sheet.reset();
        store.reset();
    }
}

TEST_F(OptionSheetTest, SaveWritesTheUnappliedLayerEditThroughTheFileDialog)
{
    Show(NV_DRW_KIVRA, kGeneralPages);
    TypeIntoCell(LayerGrid(), 2, 1, "SAVED-NAME");
    // So far the name is only in the grid. Finding it in the file later shows that Save applied
    // the layer page before writing.
    ASSERT_NE(store->m_lstLayer.GetAt(1)->m_sName, "SAVED-NAME");
    // A name typed without an extension gets the default one.
    responder.paths.push_back(Path("plan"));
    Click(IDC_BUTTON_SAVE);

    // Has to stop the test when it fails, since element 0 is read next.
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    const CFileDialogRequest& request = responder.fileRequests[0];
    EXPECT_EQ(request.nKind, CFileDialogRequest::save);
    EXPECT_EQ(request.sTitle, "Save Option");
    EXPECT_EQ(request.sFilter, "Options File (*.opt)|*.opt||");
    EXPECT_EQ(request.sDefExt, "*.opt");
    EXPECT_EQ(request.sFileName, "");
    EXPECT_EQ(request.dwFlags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(responder.messages.empty());

    CKivraOptionStd reread(NV_DRW_KIVRA);
    // Read into a separate store, so the result comes from the file and not from the store that
    // was edited.
    LoadOptionFile(reread, Path("plan.opt").c_str());
    EXPECT_EQ(reread.m_lstLayer.GetAt(1)->m_sName, "SAVED-NAME");
    // Beyond the one name, the file holds the whole store as it stands after the save.
    EXPECT_EQ(SaveOptionBytes(reread), Bytes());
}

TEST_F(OptionSheetTest, SaveWithoutTheLayerPageAppliesNothing)
{
    Show(NV_DRW_KIVRA, S::PAGE_DIM | S::PAGE_FONT | S::PAGE_LINEPARA);
    const std::vector<BYTE> before = Bytes();
    // The dimension page is shown first; its typed value is not applied by Save.
    ASSERT_NE(store->m_pOptDim->GetSafeHwnd(), nullptr);
    // Changes the edit control only; the store would take the value when the page is applied.
    store->m_pOptDim->GetDlgItem(IDC_EDIT_DIM1)->SetWindowText("77");
    // If the store already held 77, the comparisons below could not tell an applied edit from a
    // dropped one.
    ASSERT_NE(store->m_dDimExo, 77.0);
    responder.paths.push_back(Path("plain.opt"));
    Click(IDC_BUTTON_SAVE);
    CKivraOptionStd reread(NV_DRW_KIVRA);
    LoadOptionFile(reread, Path("plain.opt").c_str());
    // The file matches the store from before the typing, and the next check shows that the store
    // itself did not take the value either.
    EXPECT_EQ(SaveOptionBytes(reread), before);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(OptionSheetTest, CancelledOrFailedSaveKeepsTheOldFile)
{
    Show(NV_DRW_KIVRA, kGeneralPages);
    {
        // The block closes the stream, so the bytes are on disk before the saves are tried.
        std::ofstream old(Path("old.opt"), std::ios::binary);
        old << "old bytes";
    }
    responder.paths.push_back(""); // cancel
    Click(IDC_BUTTON_SAVE);
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("plan.opt")));

    // A folder that does not exist: the user is told, nothing is written.
    responder.paths.push_back(Path("no-such-folder/plan.opt"));
    Click(IDC_BUTTON_SAVE);
    ASSERT_EQ(responder.messages.size(), 1u);
    // The message has to name the path, so the user can see which save failed.
    EXPECT_NE(responder.messages[0].find("no-such-folder"), std::string::npos) << responder.messages[0];
    // A failed save leaves the sheet open.
    EXPECT_EQ(sheet->GetSafeHwnd() != nullptr, true);
    std::ifstream old(Path("old.opt"), std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    EXPECT_EQ(s, "old bytes");
}

TEST_F(OptionSheetTest, LoadReadsTheFileAndRebuildsTheShownLayerGrid)
{
    CKivraOptionStd source(NV_DRW_ZELPO);
    source.m_lstLayer.GetAt(0)->m_sName = "LOADED-0";
    source.m_dLTScale = 12.5;
    source.LayerSetInit(0); // H30: another number of rows
    // Named after the list was changed, so the first record of the H30 list carries the text the
    // grid is checked for.
    source.m_lstLayer.GetAt(0)->m_sName = "LOADED-0";
    SaveOptionFile(source, Path("in.opt").c_str());

    Show(NV_DRW_ZELPO, kGeneralPages);
    responder.paths.push_back(Path("in.opt"));
    Click(IDC_BUTTON_LOAD);
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(responder.fileRequests[0].nKind, CFileDialogRequest::open);
    EXPECT_EQ(responder.fileRequests[0].sTitle, "Load Option");
    EXPECT_EQ(responder.fileRequests[0].sFilter, "Options File (*.opt)|*.opt||");
    EXPECT_TRUE(responder.messages.empty()) << responder.messages[0];

    EXPECT_EQ(Bytes(), SaveOptionBytes(source));
    // One title row above the records. The count comes from the loaded list, so a grid that only
    // refreshed its old rows would fail here.
    EXPECT_EQ(LayerGrid().GetRowCount(), source.m_lstLayer.GetSize() + 1);
    EXPECT_EQ(LayerGrid().GetTextMatrix(1, 1), "LOADED-0");
}

TEST_F(OptionSheetTest, LoadedValuesSurviveTheNextApplyOfTheShownPages)
{
    CKivraOptionStd source(NV_DRW_KIVRA);
    source.m_dLTScale = 12.5;
    source.m_bUseStrcCode = TRUE;
    source.m_PenData[0].dWidth = 0.777;
    source.m_PenData[254].dWidth = 1.25;
    SaveOptionFile(source, Path("in.opt").c_str());

    Show(NV_DRW_KIVRA, kGeneralPages);
    // Index 3 because kGeneralPages gives layer, dimension, font and pen width in that order. A
    // page gets its window when it is first made active and keeps it, so the load meets two pages
    // with windows, one of them not in front.
    ASSERT_TRUE(sheet->SetActivePage(3)); // the pen width page gets its window
    ASSERT_TRUE(sheet->SetActivePage(0));
    responder.paths.push_back(Path("in.opt"));
    Click(IDC_BUTTON_LOAD);
    ASSERT_DOUBLE_EQ(store->m_dLTScale, 12.5);
    // The shown pages show what was read, so OK writes it back unchanged.
    EXPECT_EQ(store->m_pOptLayer->GetDlgItem(IDC_EDIT_LTSCALE)->GetWindowText(), "12.5");
    EXPECT_EQ(store->m_pOptLinePara->m_Grid.GetTextMatrix(1, 3), "0.777");
    // OK writes the controls of the shown pages back to the store. Had the load left old values in
    // them, they would now replace 12.5 and 0.777.
    ASSERT_TRUE(sheet->PressButton(PSBTN_OK));
    EXPECT_DOUBLE_EQ(store->m_dLTScale, 12.5);
    EXPECT_TRUE(store->m_bUseStrcCode);
    EXPECT_DOUBLE_EQ(store->m_PenData[0].dWidth, 0.777);
    EXPECT_DOUBLE_EQ(store->m_PenData[254].dWidth, 1.25);
}

TEST_F(OptionSheetTest, LoadIntoAShopStoreShowsTheLoadedListOfTheCurrentKind)
{
    CKivraOptionStd source(NV_DRW_QUILLMORE);
    source.m_lstLayerAss.GetAt(0)->m_sName = "LOADED-ASSEMBLY";
    SaveOptionFile(source, Path("shop.opt").c_str());

    store = std::make_unique<CKivraOptionStd>(NV_DRW_QUILLMORE);
    // The assembly kind, set before Show() so that the sheet opens on that list.
    store->m_nShopType = 1;
    Show(NV_DRW_QUILLMORE, kShopPages);
    // Left unapplied on purpose: the load has to drop it and not write it over the loaded record.
    TypeIntoCell(LayerGrid(), 1, 1, "NEVER-APPLIED");
    responder.paths.push_back(Path("shop.opt"));
    Click(IDC_BUTTON_LOAD);
    EXPECT_TRUE(responder.messages.empty());
    // The shop kind is the sheet's, not the file's: the grid shows the loaded assembly list.
    EXPECT_EQ(store->m_nShopType, 1);
    EXPECT_EQ(sheet->m_comboShopType.GetCurSel(), 1);
    EXPECT_EQ(LayerGrid().GetTextMatrix(1, 1), "LOADED-ASSEMBLY");
    EXPECT_EQ(store->m_lstLayerAss.GetAt(0)->m_sName, "LOADED-ASSEMBLY");
    // The grid edit made before the load is gone with the old list.
    sheet->m_comboShopType.SelectAsUser(0);
    // Leaving a kind stores its grid and coming back fills the grid from the list, so a remnant of
    // the old edit would show up now.
    sheet->m_comboShopType.SelectAsUser(1);
    EXPECT_EQ(LayerGrid().GetTextMatrix(1, 1), "LOADED-ASSEMBLY");
}

TEST_F(OptionSheetTest, UnreadableOrCancelledLoadLeavesTheStoreAsItWas)
{
    {
        std::ofstream bad(Path("bad.opt"), std::ios::binary);
        bad << "this is no option file";
    }
    CKivraOptionStd source(NV_DRW_KIVRA);
    // Half of a valid file starts correctly and then ends early. A load that wrote straight into
    // the store would leave it partly changed, which the byte comparison below would catch.
    std::vector<BYTE> cut = SaveOptionBytes(source);
    cut.resize(cut.size() / 2);
    {
        std::ofstream half(Path("half.opt"), std::ios::binary);
        half.write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    }
    const struct Row {
        const char* pszName;
        std::string sPath; // "" cancels
        bool bMessage;
    } rows[] = {
        {"cancelled", "", false},
        {"missing file", Path("missing.opt"), true},
        {"not an option file", Path("bad.opt"), true},
        {"cut short", Path("half.opt"), true},
        {"a folder", folder.path().toStdString(), true},
    };
    Show(NV_DRW_KIVRA, kGeneralPages);
    store->m_lstLayer.GetAt(0)->m_sName = "KEPT";
    // Store and grid get the same name, one that is not a default, so a reset of either would be
    // noticed.
    LayerGrid().SetTextMatrix(1, 1, "KEPT");
    const std::vector<BYTE> before = Bytes();
    const int nRows = LayerGrid().GetRowCount();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Makes the count below that of this row alone.
        responder.messages.clear();
        responder.paths.push_back(row.sPath);
        Click(IDC_BUTTON_LOAD);
        EXPECT_EQ(responder.messages.size(), row.bMessage ? 1u : 0u);
        // Store, number of rows and cell text are checked separately, because a failed load could
        // leave the store alone and still disturb the grid.
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(LayerGrid().GetRowCount(), nRows);
        EXPECT_EQ(LayerGrid().GetTextMatrix(1, 1), "KEPT");
        EXPECT_NE(sheet->GetSafeHwnd(), nullptr);
    }
}

TEST_F(OptionSheetTest, LoadLeavesPagesNeverShownWithoutWindows)
{
    CKivraOptionStd source(NV_DRW_KIVRA);
    source.m_arrStyleName.SetAt(0, "LOADED-STYLE");
    SaveOptionFile(source, Path("styles.opt").c_str());
    Show(NV_DRW_KIVRA, kGeneralPages);
    responder.paths.push_back(Path("styles.opt"));
    // Only the layer page has a window now. The load has to update the store without creating
    // windows for the other three pages.
    Click(IDC_BUTTON_LOAD);
    EXPECT_EQ(store->m_arrStyleName[0], "LOADED-STYLE");
    EXPECT_EQ(store->m_pOptFont->GetSafeHwnd(), nullptr);
    EXPECT_EQ(store->m_pOptDim->GetSafeHwnd(), nullptr);
    EXPECT_EQ(store->m_pOptLinePara->GetSafeHwnd(), nullptr);
    // Shown afterwards, the text style page lists the loaded styles.
    ASSERT_TRUE(sheet->SetActivePage(2));
    // Entry 0 is read next, so an empty list has to stop the test.
    ASSERT_GT(store->m_pOptFont->m_comboStyleName.GetCount(), 0);
    EXPECT_EQ(store->m_pOptFont->m_comboStyleName.GetLBText(0), "LOADED-STYLE");
}

TEST_F(OptionSheetTest, LoadReloadsTheShownTextStylePage)
{
    CKivraOptionStd source(NV_DRW_KIVRA);
    source.m_arrStyleName.SetAt(0, "LOADED-STYLE");
    source.m_arrFontShx.SetAt(0, "gdt.shx");
    // One style takes an entry in each of the three arrays, so all three grow together and keep
    // the same length.
    source.m_arrStyleName.Add("SECOND");
    source.m_arrFontShx.Add("romans.shx");
    source.m_arrFontBig.Add("");
    SaveOptionFile(source, Path("styles.opt").c_str());
    Show(NV_DRW_KIVRA, kGeneralPages);
    // Here the page has its window before the load, so its combo boxes are already filled and have
    // to be filled again.
    ASSERT_TRUE(sheet->SetActivePage(2));
    CKivraOptionFont& page = *store->m_pOptFont;
    responder.paths.push_back(Path("styles.opt"));
    Click(IDC_BUTTON_LOAD);
    // The renamed first style and the added one; entries from before the load must not remain
    // beside them.
    ASSERT_EQ(page.m_comboStyleName.GetCount(), 2);
    EXPECT_EQ(page.m_comboStyleName.GetLBText(0), "LOADED-STYLE");
    EXPECT_EQ(page.m_comboStyleName.GetLBText(1), "SECOND");
    EXPECT_EQ(page.m_comboStyleName.GetCurSel(), 0);
    EXPECT_EQ(page.m_comboShx.GetWindowText(), "gdt.shx");
    EXPECT_EQ(Bytes(), SaveOptionBytes(source));
}

TEST_F(OptionSheetTest, ShopKindSwitchStoresTheEditsOfTheOldKindFirst)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_QUILLMORE);
    auto* pProbe = new ProbeDimShop;
    // The probe reads the kind through this pointer, and nothing else in the test sets it.
    pProbe->m_pOptStd = store.get();
    // The probe takes the place of the store's own page, which is deleted so that it does not
    // leak. This comes before Show() because the sheet takes its pages from the store when it is
    // built.
    delete store->m_pOptDimShop;
    store->m_pOptDimShop = pProbe;
    store->m_lstLayerAss.GetAt(0)->m_sName = "ASSEMBLY-0";
    Show(NV_DRW_QUILLMORE, kShopPages);
    ASSERT_EQ(store->m_nShopType, 0);

    // The shop dimension page shown once has a window; the layer page is current again.
    ASSERT_TRUE(sheet->SetActivePage(1));
    // The switch applies a page only if it has a window, so without this visit the probe would
    // record nothing.
    ASSERT_NE(pProbe->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(sheet->m_comboShopType.IsWindowEnabled());
    ASSERT_TRUE(sheet->SetActivePage(0));

    TypeIntoCell(LayerGrid(), 1, 1, "GENERAL-EDIT");
    // The edit is still only in the grid; the switch itself has to store it.
    ASSERT_NE(store->m_lstLayerGen.GetAt(0)->m_sName, "GENERAL-EDIT");
    sheet->m_comboShopType.SelectAsUser(1);

    EXPECT_EQ(store->m_nShopType, 1);
    // One apply, made while kind 0 was still in force. Had the store been switched first, the
    // entry would read 1 and the general edits would have gone to the assembly list.
    EXPECT_EQ(pProbe->applied, std::vector<long>({0}));
    EXPECT_EQ(store->m_lstLayerGen.GetAt(0)->m_sName, "GENERAL-EDIT");
    EXPECT_EQ(LayerGrid().GetRowCount(), store->m_lstLayerAss.GetSize() + 1);
    EXPECT_EQ(LayerGrid().GetTextMatrix(1, 1), "ASSEMBLY-0");

    sheet->m_comboShopType.SelectAsUser(0);
    EXPECT_EQ(store->m_nShopType, 0);
    // Going back applies the page once more, this time under kind 1, the one being left.
    EXPECT_EQ(pProbe->applied, std::vector<long>({0, 1}));
    EXPECT_EQ(LayerGrid().GetTextMatrix(1, 1), "GENERAL-EDIT");
    // Applying the assembly grid on the way back stored its own text, not the general edit.
    EXPECT_EQ(store->m_lstLayerAss.GetAt(0)->m_sName, "ASSEMBLY-0");
}

TEST_F(OptionSheetTest, ShopKindSwitchWithoutPageWindowsOnlySetsTheKind)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_QUILLMORE);
    Show(NV_DRW_QUILLMORE, S::PAGE_LINEPARA);
    // Remembers the record's address and not its text, so a list that was rebuilt with equal
    // contents could still be told apart.
    const CLayerList* pFirstGen = store->m_lstLayerGen.GetAt(0);
    // The pen width page is the only one in this sheet, so there is no layer or shop dimension
    // window whose edits need storing first.
    sheet->m_comboShopType.SelectAsUser(2);
    EXPECT_EQ(store->m_nShopType, 2);
    EXPECT_EQ(store->m_lstLayerGen.GetAt(0), pFirstGen);
    // The kind stays in the store after the sheet has gone.
    sheet.reset();
    EXPECT_EQ(store->m_nShopType, 2);
}

TEST_F(OptionSheetTest, OkAppliesTheShownPagesAndCancelDropsTheEdits)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_OSKAVEL);
    const struct Row {
        const char* pszName;
        int nButton;
        INT_PTR nResult;
        bool bApplied;
    } rows[] = {{"OK", PSBTN_OK, IDOK, true}, {"Cancel", PSBTN_CANCEL, IDCANCEL, false}};
    // One sheet shown twice: its own controls are made again for the second window.
    CKivraOptionSheet modal("Option", store.get(), nullptr, kGeneralPages);
    // OK runs first and leaves "OK" as the stored name. The Cancel row therefore starts from "OK",
    // types "Cancel" and has to find "OK" again.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        const CString sBefore = store->m_lstLayer.GetAt(0)->m_sName;
        // DoModal() does not return until the sheet closes, so the typing and the button press run
        // from this callback. Capturing row by reference works because the callback runs within
        // the same pass of the loop.
        responder.onModal = [&](CWnd* pWnd) {
            ASSERT_EQ(pWnd, &modal);
            ASSERT_NE(modal.GetDlgItem(IDC_BUTTON_LOAD), nullptr);
            ASSERT_NE(modal.GetDlgItem(IDC_BUTTON_SAVE), nullptr);
            TypeIntoCell(LayerGrid(), 1, 1, row.pszName);
            modal.PressButton(row.nButton);
        };
        EXPECT_EQ(modal.DoModal(), row.nResult);
        EXPECT_EQ(store->m_lstLayer.GetAt(0)->m_sName, row.bApplied ? CString(row.pszName) : sBefore);
        // Closing the sheet takes the page's window with it, so the second showing has to build
        // the page again from the store.
        EXPECT_EQ(store->m_pOptLayer->GetSafeHwnd(), nullptr);
    }
}

TEST_F(OptionSheetTest, SheetWithoutStoreHasNoPagesAndItsCommandsDoNothing)
{
    CKivraOptionSheet bare("Option");
    // The constructor that takes an id has to work without a store as well.
    CKivraOptionSheet byId(15000u);
    EXPECT_EQ(bare.GetPageCount(), 0);
    EXPECT_EQ(byId.GetPageCount(), 0);
    ASSERT_TRUE(bare.Create());
    EXPECT_EQ(bare.GetDlgItem(IDC_COMBO_SHOPTYPE), nullptr);
    // Both buttons exist even without a store. Their handlers have to return before a file dialog
    // is opened, so no path is prepared.
    static_cast<CButton*>(bare.GetDlgItem(IDC_BUTTON_SAVE))->Click();
    static_cast<CButton*>(bare.GetDlgItem(IDC_BUTTON_LOAD))->Click();
    EXPECT_TRUE(responder.fileRequests.empty());
    EXPECT_TRUE(responder.messages.empty());
    bare.DestroyWindow();
}

// From every page Tab reaches OK, Cancel and Apply: the grids let the keyboard
// out after their last cell, and the layer page's grid is its first stop.
TEST_F(OptionSheetTest, TabReachesTheButtonsFromEveryPage)
{
    for (const auto& [nType, nFlags] : {std::pair{NV_DRW_KIVRA, kGeneralPages}, std::pair{NV_DRW_QUILLMORE, kShopPages}}) {
        Show(nType, nFlags);
        QWidget* w = static_cast<QWidget*>(sheet->GetSafeHwnd());
        w->activateWindow();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // key presses have to wait for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto* pOk = static_cast<QWidget*>(sheet->GetDlgItem(IDOK)->GetSafeHwnd());
        for (int nPage = 0; nPage < sheet->GetPageCount(); ++nPage) {
            SCOPED_TRACE(nPage);
            sheet->SetActivePage(nPage);
            if (nPage == 0) {
                EXPECT_EQ(QApplication::focusWidget(), GridView(LayerGrid())) << "the grid comes first";
            }
            int nPresses = 0;
            // The limit turns a grid that never lets the focus out into a failure instead of an
            // endless loop. The pen grid has 255 rows of 4 cells, so even one press per cell, 1020
            // in all, stays below it.
            while (QApplication::focusWidget() != pOk && nPresses < 2000) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ++nPresses;
            }
            EXPECT_EQ(QApplication::focusWidget(), pOk) << "after " << nPresses << " presses";
            QTest::keyClick(pOk, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(sheet->GetDlgItem(IDCANCEL)->GetSafeHwnd()));
        }
        // Shift+Tab from the line type scale goes back into the layer grid.
        sheet->SetActivePage(0);
        QWidget* pScale = static_cast<QWidget*>(store->m_pOptLayer->GetDlgItem(IDC_EDIT_LTSCALE)->GetSafeHwnd());
        // Enters the edit as the Tab key would, so that the Shift+Tab after it walks back from
        // there.
        pScale->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pScale, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), GridView(LayerGrid()));
        sheet.reset();
        // Needed for the next pass: Show() keeps a store that exists, and the shop pages would
        // otherwise open over the store of the general type.
        store.reset();
    }
}

// Renders the sheet for a person to look at.
TEST_F(OptionSheetTest, Screenshots)
{
    const struct {
        NV_DRW_OPTION nType;
        long nFlags;
        const char* pszFile;
    } shots[] = {{NV_DRW_KIVRA, kGeneralPages, "option-sheet-kivra.png"},
                 {NV_DRW_QUILLMORE, kShopPages, "option-sheet-quillmore.png"}};
    for (const auto& shot : shots) {
        Show(shot.nType, shot.nFlags);
        SaveScreenshot(sheet.get(), shot.pszFile);
        sheet.reset();
        // As in the Tab test, the store has to go so that the next Show() makes one of the other
        // program type.
        store.reset();
    }
}

} // namespace
