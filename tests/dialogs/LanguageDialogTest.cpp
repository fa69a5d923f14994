// The language choice over language packs made beside the test program.
#include "dialogs/DlgLanguage.h"
#include "DialogTest.h"
#include "resources/resource.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Makes the base class's combo box public so that tests can read its entries and pick from it. The
// modal test casts to this type, so the dialog it runs must be one.
class TestLanguage : public CDlgLanguage {
public:
    CComboBox& Combo() { return m_cmbLanguage; }
};

// Packs are real folders beside the test program, outside the base fixture's temporary folder, so
// two runs from the same program folder at once would disturb each other.
class LanguageDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        i18n = fs::path(CDlgLanguage::GetModuleFolder().str()) / "i18n";
        // A fatal failure here skips the test body, but googletest still calls TearDown, which
        // removes the folder.
        ASSERT_FALSE(fs::exists(i18n)) << "left over from an earlier run: " << i18n;
    }
    void TearDown() override
    {
        // The dialog goes before its packs and before the base class releases the application
        // object.
        dlg.reset();
        // The share folder is static state of the class and would otherwise carry over into the
        // next test.
        CDlgLanguage::SetI18nFolder("");
        std::error_code ec;
        fs::remove_all(i18n, ec);
        fs::remove_all(defaultShared, ec);
        DialogTest::TearDown();
    }
    void AddPack(const std::string& sFolder, bool bCatalogue = true) { AddPackIn(i18n, sFolder, bCatalogue); }
    // Without a catalogue the LC_MESSAGES folder is still made, so the missing file alone tells
    // such a pack from a listed one.
    static void AddPackIn(const fs::path& folder, const std::string& sFolder, bool bCatalogue = true)
    {
        fs::create_directories(folder / sFolder / "LC_MESSAGES");
        if (bCatalogue)
            std::ofstream(folder / sFolder / "LC_MESSAGES" / "norvale.mo") << "\xde\x12\x04\x95";
    }
    TestLanguage& Open()
    {
        // The new dialog is built before the assignment destroys the old one, so a reference from
        // an earlier Open dangles after this line.
        dlg = std::make_unique<TestLanguage>();
        EXPECT_TRUE(dlg->Create(CDlgLanguage::IDD));
        return *dlg;
    }
    std::vector<std::string> Entries()
    {
        std::vector<std::string> v;
        for (int i = 0; i < dlg->Combo().GetCount(); ++i)
            v.push_back(dlg->Combo().GetLBText(i).str());
        return v;
    }

    fs::path i18n;
    // Where an installed program's packs are: <program folder>/../share/kivraconfig/i18n.
    fs::path defaultShared = fs::path(CDlgLanguage::GetModuleFolder().str()).parent_path() / "share";
    std::unique_ptr<TestLanguage> dlg;
};

// A locale outside the table, such as de_DE, gives an empty name; the later tests with an xx_XX
// pack build on that.
TEST(LocaleTable, LooksUpBothWaysWithoutRegardToCase)
{
    EXPECT_EQ(CDlgLanguage::LocaleToLanguageName("ko_KR"), "한국어");
    EXPECT_EQ(CDlgLanguage::LocaleToLanguageName("ZH_tw"), "中文 (Traditional)");
    EXPECT_EQ(CDlgLanguage::LocaleToLanguageName("de_DE"), "");
    EXPECT_EQ(CDlgLanguage::LanguageNameToLocale("english"), "en_US");
    EXPECT_EQ(CDlgLanguage::LanguageNameToLocale("中文 (simplified)"), "zh_CN");
    EXPECT_EQ(CDlgLanguage::LanguageNameToLocale(""), "");
}

// ko_KR is the one pack that passes. ja_JP has no catalogue and zh_CN is a file; .svn does have a
// catalogue, so it is its name that keeps it out. English is listed without a pack, and nothing is
// selected because no locale is stored.
TEST_F(LanguageDialogTest, ListsPacksWithACatalogueOnly)
{
    AddPack("ko_KR");
    AddPack("ja_JP", false);
    AddPack(".svn");
    std::ofstream(i18n / "zh_CN") << "a file, not a folder";
    TestLanguage& d = Open();
    EXPECT_EQ(d.GetWindowText(), "사용할 언어를 선택해 주세요.");
    EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText(), "적용(&A)");
    EXPECT_EQ(d.GetDlgItem(IDCANCEL)->GetWindowText(), "취소(&C)");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"English", "한국어"}));
    EXPECT_EQ(d.Combo().GetCurSel(), CB_ERR);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(LanguageDialogTest, AnEnglishPackAddsASecondEnglishAfterTheFirst)
{
    AddPack("en_US");
    AddPack("ko_KR");
    Open();
    std::vector<std::string> v = Entries();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], "English");
    std::sort(v.begin() + 1, v.end()); // the packs come in the folder's own order
    EXPECT_EQ(v, (std::vector<std::string>{"English", "English", "한국어"}));
}

TEST_F(LanguageDialogTest, WithoutPacksSaysSoAndStaysEmpty)
{
    // The order of the rows matters: the second makes the folder that must not exist for the
    // first. In both, even the built-in English is left out.
    const struct {
        const char* pszName;
        bool bFolder;
    } rows[] = {{"no i18n folder", false}, {"an i18n folder without packs", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        if (row.bFolder)
            AddPack("ko_KR", false);
        responder.messages.clear();
        TestLanguage& d = Open();
        ASSERT_EQ(responder.messages, (std::vector<std::string>{"Available language pack does not exist."}));
        EXPECT_EQ(d.Combo().GetCount(), 0);
        // Cancel destroys the window of this modeless dialog, while the object lives on in dlg.
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(d.GetSafeHwnd(), nullptr);
    }
    EXPECT_EQ(app->GetProfileString("Settings", "Locale", "<absent>"), "<absent>");
}

TEST_F(LanguageDialogTest, LooksBesideTheProgramFirstThenInTheHostsShareFolder)
{
    const fs::path shared = dir / "share" / "host" / "i18n";
    AddPackIn(shared, "ko_KR");
    CDlgLanguage::SetI18nFolder(shared.c_str());
    EXPECT_EQ(CDlgLanguage::GetSharedI18nFolder(), shared.string());
    EXPECT_EQ(CDlgLanguage::GetI18nFolder(), shared.string());
    Open();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"English", "한국어"}));

    // Packs beside the program win, and only theirs are offered.
    AddPack("ja_JP");
    EXPECT_EQ(CDlgLanguage::GetI18nFolder(), i18n.string());
    Open();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"English", "日本語"}));

    // An empty name restores the default share folder.
    fs::remove_all(i18n);
    CDlgLanguage::SetI18nFolder("");
    // GetSharedI18nFolder names its folder whether or not it exists; GetI18nFolder gives an empty
    // string when neither place is there.
    EXPECT_EQ(CDlgLanguage::GetSharedI18nFolder(), (defaultShared / "kivraconfig" / "i18n").string());
    EXPECT_EQ(CDlgLanguage::GetI18nFolder(), "");
}

TEST_F(LanguageDialogTest, AnInstalledProgramFindsItsPacksInItsShareFolder)
{
    ASSERT_FALSE(fs::exists(defaultShared)) << "left over from an earlier run: " << defaultShared;
    AddPackIn(defaultShared / "kivraconfig" / "i18n", "zh_CN");
    EXPECT_EQ(CDlgLanguage::GetI18nFolder(), (defaultShared / "kivraconfig" / "i18n").string());
    Open();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"English", "中文 (Simplified)"}));
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(LanguageDialogTest, StoredLocaleSelectsItsEntry)
{
    AddPack("ko_KR");
    AddPack("xx_XX");
    // Case is ignored, so KO_kr picks the Korean entry. ja_JP has a name but no pack here, and
    // xx_XX has a pack but no name; neither selects anything.
    const struct {
        const char* pszStored;
        int nSelected;
    } rows[] = {{"KO_kr", 1}, {"en_us", 0}, {"ja_JP", CB_ERR}, {"xx_XX", CB_ERR}, {"", CB_ERR}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszStored);
        app->WriteProfileString("Settings", "Locale", row.pszStored);
        TestLanguage& d = Open();
        ASSERT_EQ(d.Combo().GetCount(), 3);
        EXPECT_EQ(d.Combo().GetCurSel(), row.nSelected);
        dlg.reset();
    }
}

TEST_F(LanguageDialogTest, EveryPickIsStoredAtOnceWithTheRestartMessage)
{
    AddPack("ko_KR");
    AddPack("xx_XX");
    TestLanguage& d = Open();
    const std::string sRestart = "변경사항을 적용하기 위해서\n\n프로그램을 재 시작해 주시기 바랍니다.";
    // The xx_XX pack is listed under an empty text, and picking it stores an empty locale.
    const int nUnknown = d.Combo().FindStringExact(-1, "");
    ASSERT_NE(nUnknown, CB_ERR);
    // Picking entry 1 twice checks that an unchanged choice is announced again, so four picks give
    // four messages.
    const struct {
        int nPick;
        const char* pszStored;
    } picks[] = {{0, "en_US"}, {1, "ko_KR"}, {1, "ko_KR"}, {nUnknown, ""}};
    size_t nMessages = 0;
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.nPick);
        d.Combo().SelectAsUser(pick.nPick);
        EXPECT_EQ(app->GetProfileString("Settings", "Locale", "<absent>"), pick.pszStored);
        ASSERT_EQ(responder.messages.size(), ++nMessages);
        EXPECT_EQ(responder.messages.back(), sRestart);
    }
}

TEST_F(LanguageDialogTest, CancelAfterAPickKeepsTheNewLocale)
{
    AddPack("ja_JP");
    responder.onModal = [](CWnd* p) {
        auto* pDlg = static_cast<TestLanguage*>(p);
        // Entry 1 is the ja_JP pack, after the built-in English at 0. The pick has already written
        // the profile when Cancel is sent, and Cancel does not take it back.
        pDlg->Combo().SelectAsUser(1);
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    };
    TestLanguage d;
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(app->GetProfileString("Settings", "Locale", ""), "ja_JP");
}

// Renders the dialog for a person to look at.
TEST_F(LanguageDialogTest, Screenshot)
{
    AddPack("ko_KR");
    AddPack("ja_JP");
    AddPack("zh_CN");
    app->WriteProfileString("Settings", "Locale", "ko_KR");
    Open();
    SaveScreenshot(dlg.get(), "language-dialog.png");
}

} // namespace
