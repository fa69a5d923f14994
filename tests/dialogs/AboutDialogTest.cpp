// The about box on a real (offscreen) window: the page it renders, the
// update cycle it stores, and what its updater button starts or offers.
#include "dialogs/AboutProductInfo.h"
#include "dialogs/DialogAbout.h"
#include "DialogTest.h"
#include "platform/afxui/Button.h"
#include "platform/markup/MarkupStatic.h"
#include "platform/markup/ResourceManager.h"
#include "platform/win/Registry.h"
#include "resources/resource.h"
#include "support/Screenshot.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <fstream>

namespace {

// Runs the about box on a real window and checks what it shows, what it writes to the profile and
// which command it launches. The derived class makes inherited members reachable and wraps the
// button clicks. The fixture owns the open box: Open sets its texts and creates it, and TearDown
// destroys it. Profile and registry values are written before Open, because the page and the list
// are already filled when Create returns. Questions and modal runs are answered by the responder,
// and launched commands are read from the launcher's record.
class TestAbout : public CDialogAbout {
public:
    using CDialogAbout::GetRefronaProgramInstallPath;
    CComboBox& Combo() { return m_cmbUpdate; }
    // GetDlgItem finds nothing without a window and the casts are unchecked, so this helper and
    // the two click helpers need an open box.
    CMarkupStatic& Markup() { return *static_cast<CMarkupStatic*>(GetDlgItem(IDC_STATIC_MARKUP)); }
    void ClickUpdater() { static_cast<CButton*>(GetDlgItem(IDC_BUTTON_UPDATE_START))->Click(); }
    void ClickOk() { static_cast<CButton*>(GetDlgItem(IDOK))->Click(); }
};

class AboutDialogTest : public DialogTest {
protected:
    // Name and version are set before Create, which renders them. A second call replaces the box,
    // so a reference from an earlier call must no longer be used. The check is an EXPECT because
    // an ASSERT cannot leave a function that returns a value.
    TestAbout& Open(const char* pszName = "Road", const char* pszVersion = "")
    {
        dlg = std::make_unique<TestAbout>();
        dlg->SetProgramName(pszName);
        dlg->SetVersion(pszVersion);
        EXPECT_TRUE(dlg->Create(CDialogAbout::IDD));
        return *dlg;
    }
    // Destroys the box while the base fixture it works with is still in place.
    void TearDown() override
    {
        dlg.reset();
        DialogTest::TearDown();
    }
    // The default text tells a missing entry apart from one stored as an empty string.
    CString Stored(const char* pszSection, const char* pszEntry)
    {
        return app->GetProfileString(pszSection, pszEntry, "<absent>");
    }
    // The updater's own registry key, with "Fixed Directory" set to the text.
    void SetUpdaterFolder(const std::string& sFolder)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\NorvaleIT\\Refrona\\Afx Directory", 0, nullptr, 0,
                                 KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating zero that REG_SZ data carries, so an empty folder is
        // stored as one byte.
        ASSERT_EQ(RegSetValueEx(hKey, "Fixed Directory", 0, REG_SZ, reinterpret_cast<const BYTE*>(sFolder.c_str()),
                                static_cast<DWORD>(sFolder.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(hKey);
    }

    // Held by the fixture so that a box left open by a failed assertion is still destroyed in
    // TearDown.
    std::unique_ptr<TestAbout> dlg;
};

TEST_F(AboutDialogTest, OpensWithTitleTextsAndThePageFilledIn)
{
    app->WriteProfileString("Settings", "UserName", "홍길동");
    // Neither a version nor a company is given, so the page has to show its texts for unknown
    // values.
    TestAbout& d = Open("Road", "");
    EXPECT_EQ(d.GetWindowText(), "Road 정보");
    EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText(), "확인(&O)");
    EXPECT_EQ(d.GetDlgItem(IDC_STATIC_UPDATE)->GetWindowText(), "업데이트 주기(&I) :");
    EXPECT_EQ(d.GetDlgItem(IDC_BUTTON_UPDATE_START)->GetWindowText(), "Refrona 바로가기");
    // The closed list keeps its own height (the template's is the dropped list's).
    RECT rc{};
    d.Combo().GetWindowRect(&rc);
    EXPECT_LT(rc.bottom - rc.top, 40);
    // The label's mnemonic leads to the list.
    auto* pLabel = qobject_cast<QLabel*>(static_cast<QWidget*>(d.GetDlgItem(IDC_STATIC_UPDATE)->GetSafeHwnd()));
    ASSERT_NE(pLabel, nullptr);
    // Qt moves the focus to a label's buddy when its mnemonic is pressed, here Alt+I.
    EXPECT_EQ(pLabel->buddy(), static_cast<QWidget*>(d.Combo().GetSafeHwnd()));

    CMarkupStatic& m = d.Markup();
    ASSERT_TRUE(m.IsMarkupValid());
    const std::string sText = m.GetPlainText().str();
    EXPECT_NE(sText.find("Road®"), std::string::npos) << sText;
    EXPECT_NE(sText.find("버전 Unknown"), std::string::npos) << sText;
    EXPECT_NE(sText.find("이름: 홍길동"), std::string::npos) << sText;
    EXPECT_NE(sText.find("소속: - Unknown Company -"), std::string::npos) << sText;
    EXPECT_NE(sText.find(CAboutProductInfo::szDefaultMail), std::string::npos) << sText;
    // Placeholders are written between percent signs and no value set here contains one, so a
    // percent sign in the text means that a placeholder was not replaced.
    EXPECT_EQ(sText.find('%'), std::string::npos) << "a placeholder was left: " << sText;

    // The page is painted: the header band's gradient starts at #1b5d98.
    const QImage img = static_cast<QWidget*>(m.GetSafeHwnd())->grab().toImage();
    const QColor c = img.pixelColor(1, 5);
    EXPECT_NEAR(c.red(), 0x1b, 3);
    EXPECT_NEAR(c.green(), 0x5d, 3);
    EXPECT_NEAR(c.blue(), 0x98, 3);
    // The body band below it ends in #eaf3fd.
    const QColor b = img.pixelColor(img.width() - 3, img.height() - 2);
    // The sample lies just inside the corner, not at the very end of the gradient, so the
    // tolerance is wider here than for the header.
    EXPECT_NEAR(b.blue(), 0xfd, 8);
    EXPECT_GT(b.red(), 0xc0);
}

// The values are put into markup that is then parsed. Unescaped, the Run tags would be taken as an
// element and vanish from the plain text, and a bare ampersand would make the page invalid.
// Finding the characters as typed shows that they were escaped.
TEST_F(AboutDialogTest, ValuesAreShownAsTextEvenWithMarkupCharacters)
{
    app->WriteProfileString("Settings", "UserName", "A&B <Run>x</Run>");
    app->WriteProfileString("Settings", "UserCompany", "Norvale \"IT\"");
    TestAbout& d = Open("Road", "1.0");
    ASSERT_TRUE(d.Markup().IsMarkupValid());
    const std::string sText = d.Markup().GetPlainText().str();
    EXPECT_NE(sText.find("이름: A&B <Run>x</Run>"), std::string::npos) << sText;
    EXPECT_NE(sText.find("소속: Norvale \"IT\""), std::string::npos) << sText;
    EXPECT_NE(sText.find("버전 1.0"), std::string::npos) << sText;
}

// Each character that cannot stand in the page becomes one U+FFFD, however many bytes it took:
// three for U+FFFE, two for the C1 control. The name's literal is split after its escapes because
// a hex escape takes in the hex digits that follow it, so "\x01B" would be a single character.
TEST_F(AboutDialogTest, ControlCharactersAndPlaceholderTextsInValuesLeaveThePageWhole)
{
    // U+0001, ESC, U+FFFE, a C1 control and (from the host) a byte that is not UTF-8 cannot stand in the page.
    app->WriteProfileString("Settings", "UserName", "A\x01" "B\x1b" "C\xEF\xBF\xBE" "D\xC2\x85" "E");
    // Looks like two placeholders but has to come out as typed, so a value already put into the
    // page must not be searched for placeholders again.
    app->WriteProfileString("Settings", "UserCompany", "%HOMEPAGE% & %USERNAME%");
    // The control character and the stray byte give one U+FFFD each, which makes two before the
    // registered sign. The lone percent sign in the version starts no placeholder.
    TestAbout& d = Open("Road\x02\xFF", "1.0%");
    ASSERT_TRUE(d.Markup().IsMarkupValid()) << d.Markup().GetMarkupText().str();
    const std::string sText = d.Markup().GetPlainText().str();
    EXPECT_NE(sText.find("이름: A\uFFFDB\uFFFDC\uFFFDD\uFFFDE"), std::string::npos) << sText;
    EXPECT_NE(sText.find("소속: %HOMEPAGE% & %USERNAME%"), std::string::npos) << sText;
    EXPECT_NE(sText.find("Road\uFFFD\uFFFD®"), std::string::npos) << sText;
    EXPECT_NE(sText.find("버전 1.0%"), std::string::npos) << sText;
    // The page's own home page placeholder must still be replaced, although the company value
    // contains the same text.
    EXPECT_NE(sText.find(CAboutProductInfo::GetHomePage().str()), std::string::npos) << sText;
}

TEST_F(AboutDialogTest, EveryOccurrenceOfAPlaceholderIsReplaced)
{
    // The test replaces a page that later tests share, so the current one is loaded first and put
    // back at the end.
    CString sOriginal;
    ASSERT_TRUE(XTPResourceManager()->LoadHTML(&sOriginal, IDR_HTML_ABOUT));
    static const char szPage[] =
        "<Page><StackPanel><TextBlock>%VERSION% / %VERSION%</TextBlock><TextBlock>%ETCINFO%|</TextBlock>"
        "</StackPanel></Page>";
    // Constructing the temporary registers the page under the existing ID, and the registration
    // lasts after the temporary is gone.
    CHtmlResourceRegistration(IDR_HTML_ABOUT, szPage);
    static std::string s_sOriginal;
    // The registration is given a plain pointer, so the text is kept in static storage that
    // outlives this test.
    s_sOriginal = sOriginal.str();
    TestAbout& d = Open("Road", "2.5");
    const CString sText = d.Markup().GetPlainText();
    // The page is put back before the comparison, so a mismatch cannot leave the test page in
    // place.
    CHtmlResourceRegistration(IDR_HTML_ABOUT, s_sOriginal.c_str());
    // Both version placeholders became 2.5. The extra information was never set and leaves a
    // single space before the bar, and the line break separates the two text blocks.
    EXPECT_EQ(sText, "2.5 / 2.5\n |");
}

TEST_F(AboutDialogTest, UpdateCycleIsReadAndStoredByIndex)
{
    const struct {
        const char* pszName;
        const char* pszStored; // null: absent
        // The index selected after opening, with -1 for no selection. "2days" gives 2, because
        // atoi reads the leading digits and stops at the first letter.
        int nShown;
        int nPick;             // -1: leave as shown
        const char* pszAfterOk;
    } rows[] = {
        {"absent shows the first entry", nullptr, 0, 5, "5"},
        {"a stored index is selected", "3", 3, -1, "3"},
        {"outside the list selects nothing", "9", -1, -1, "-1"},
        {"text reads as atoi does", "2days", 2, 1, "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // A null text deletes the entry, which produces the absent case and also clears what the
        // previous row stored.
        app->WriteProfileString("Program Option", "CheckVersion", row.pszStored);
        TestAbout& d = Open();
        ASSERT_EQ(d.Combo().GetCount(), 6);
        EXPECT_EQ(d.Combo().GetLBText(0), "항상, 그리고 주기적으로 검사");
        EXPECT_EQ(d.Combo().GetLBText(5), "검사 안함");
        EXPECT_EQ(d.Combo().GetCurSel(), row.nShown);
        // With -1 the list is left alone and OK writes back what was shown. For a stored 9 that is
        // no selection, so the entry becomes -1.
        if (row.nPick >= 0)
            d.Combo().SelectAsUser(row.nPick);
        d.ClickOk();
        // OK destroys the window but not the object, which the fixture still owns, so the
        // reference can be asked.
        EXPECT_EQ(d.GetSafeHwnd(), nullptr);
        EXPECT_EQ(Stored("Program Option", "CheckVersion"), row.pszAfterOk);
    }
}

TEST_F(AboutDialogTest, ClosingWithoutOkWritesNothing)
{
    TestAbout& d = Open();
    d.Combo().SelectAsUser(4);
    // Sends the command that Escape gives a dialog, so no Cancel button is needed.
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(d.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Stored("Program Option", "CheckVersion"), "<absent>");
}

TEST_F(AboutDialogTest, UpdaterIsStartedWhenInstalledElseTheDownloadIsOffered)
{
    const std::string sInstalled = (dir / "Refrona").string();
    std::filesystem::create_directories(sInstalled);
    // The file only has to exist for the updater to count as installed; it is never run as a
    // program here.
    std::ofstream(sInstalled + "/Refrona.exe") << "MZ";
    const std::string sEmptyFolder = (dir / "NoRefrona").string();
    std::filesystem::create_directories(sEmptyFolder);

    const struct {
        const char* pszName;
        // Without a value no key is written at all, while an empty string writes the key with an
        // empty text. Both have to lead to the download question.
        std::optional<std::string> folder; // nullopt: no registry key
        int nAnswer;                       // to the download question
        bool bAsked;
        // The command as separate parts, program first and then its arguments. Empty means that
        // nothing may be started.
        std::vector<std::string> started;
    } rows[] = {
        {"no key: asked, yes opens the installer's address", std::nullopt, IDYES, true,
         {"xdg-open", CAboutProductInfo::szDefaultDownload}},
        {"empty folder value: asked, no opens nothing", std::string(), IDNO, true, {}},
        {"folder without the updater: asked, no opens nothing", sEmptyFolder, IDNO, true, {}},
        {"installed: started, nothing asked", sInstalled, IDYES, false, {sInstalled + "/Refrona.exe"}},
        {"installed, folder ending in '/': started", sInstalled + "/", IDYES, false, {sInstalled + "/Refrona.exe"}},
        {"installed, folder ending in '\\': started", sInstalled + "\\", IDYES, false, {sInstalled + "/Refrona.exe"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The test's registry is kept in files under its own folder. Removing this one takes away
        // the folder set by the row before, so each row begins without the key.
        std::filesystem::remove(dir / "NorvaleIT" / "Refrona.ini");
        if (row.folder)
            SetUpdaterFolder(*row.folder);
        // Removes the cycle stored by the previous row, so the 2 found at the end must have been
        // written by this one.
        app->WriteProfileString("Program Option", "CheckVersion", nullptr);
        responder.messages.clear();
        responder.answers = {row.nAnswer};
        launcher.started.clear();

        TestAbout& d = Open();
        // The folder comes back exactly as stored, including a final slash or backslash. The
        // separator is settled only when the file name is added, so all three installed rows start
        // the same path with a single slash.
        EXPECT_EQ(d.GetRefronaProgramInstallPath(), row.folder.value_or("").c_str());
        d.Combo().SelectAsUser(2);
        d.ClickUpdater();

        if (row.bAsked) {
            ASSERT_EQ(responder.messages.size(), 1u);
            EXPECT_EQ(responder.messages[0], "Refrona가 설치되지 않았습니다.\n다운로드하여 설치 하시겠습니까?");
        } else {
            EXPECT_TRUE(responder.messages.empty());
        }
        if (row.started.empty()) {
            EXPECT_TRUE(launcher.started.empty());
        } else {
            ASSERT_EQ(launcher.started.size(), 1u);
            EXPECT_EQ(launcher.started[0], row.started);
        }
        // The box closes and keeps the chosen cycle either way.
        EXPECT_EQ(d.GetSafeHwnd(), nullptr);
        EXPECT_EQ(Stored("Program Option", "CheckVersion"), "2");
    }
}

TEST_F(AboutDialogTest, DownloadAddressComesFromTheSettingAndMustBeAWebAddress)
{
    const struct {
        const char* pszStored;
        // Only a complete web address is opened as stored. A file address, a bare path and a
        // scheme with no host after it are passed over for the default download address.
        const char* pszOpened;
    } rows[] = {
        {"https://mirror.example.org/22-download/kivradata/Refrona_Install.exe",
         "https://mirror.example.org/22-download/kivradata/Refrona_Install.exe"},
        {"file:///etc/passwd", CAboutProductInfo::szDefaultDownload},
        {"/usr/bin/xterm", CAboutProductInfo::szDefaultDownload},
        {"https://", CAboutProductInfo::szDefaultDownload},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszStored);
        app->WriteProfileString(CAboutProductInfo::szSection, CAboutProductInfo::szDownloadEntry, row.pszStored);
        responder.answers = {IDYES};
        launcher.started.clear();
        // This test sets no updater folder, so the box takes the updater as not installed and
        // asks. The queued yes then opens the address.
        Open().ClickUpdater();
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"xdg-open", row.pszOpened}));
        EXPECT_TRUE(launcher.searched[0]);
        // Emptied after its check, so that index 0 belongs to the next row's launch.
        launcher.searched.clear();
    }
}

TEST_F(AboutDialogTest, ModalRunEndsThroughOk)
{
    responder.onModal = [](CWnd* p) {
        auto* pDlg = static_cast<TestAbout*>(p);
        pDlg->Combo().SelectAsUser(1);
        pDlg->ClickOk();
    };
    // A local box is used instead of the fixture's, since DoModal creates and destroys the window
    // itself.
    TestAbout about;
    about.SetProgramName("Pier");
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(Stored("Program Option", "CheckVersion"), "1");
    // A second box binds the same markup static again and shows its own page.
    std::string sSecond;
    // The text is copied out while the window exists, because the control cannot be read once
    // DoModal has returned. Nothing is pressed, so this run ends as a cancel and the 1 stored by
    // the first box stays.
    responder.onModal = [&](CWnd* p) { sSecond = static_cast<TestAbout*>(p)->Markup().GetPlainText().str(); };
    TestAbout again;
    again.SetProgramName("Oskavel");
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_NE(sSecond.find("Oskavel"), std::string::npos) << sSecond;
    EXPECT_EQ(Stored("Program Option", "CheckVersion"), "1");
}

// Renders the box for a person to look at.
TEST_F(AboutDialogTest, Screenshot)
{
    app->WriteProfileString("Settings", "UserName", "홍길동");
    app->WriteProfileString("Settings", "UserCompany", "노르베일 아이티");
    // Built by hand and not through Open, because the licence text also has to be set before
    // Create.
    dlg = std::make_unique<TestAbout>();
    dlg->SetProgramName("Kivra");
    dlg->SetVersion("2026.12 (Build 1207)");
    dlg->SetEtcInfo("Licensed to 한국도로설계 (network licence, 25 seats)");
    ASSERT_TRUE(dlg->Create(CDialogAbout::IDD));
    SaveScreenshot(dlg.get(), "about-dialog.png");
}

// A long user name and company wrap to two lines each and end with an
// ellipsis inside the white box: below its frame nothing of them is drawn.
TEST_F(AboutDialogTest, LongNamesEndWithAnEllipsisInsideTheBox)
{
    app->WriteProfileString("Settings", "UserName", "홍길동 (Hong Gildong, Chief Structural Engineer of the Bridge Division)");
    app->WriteProfileString("Settings", "UserCompany",
                            "노르베일 아이티 토목구조 설계 엔지니어링 주식회사 서울 본사 교량사업부 제2설계팀 (Norvale IT Civil "
                            "Engineering Co., Ltd.)");
    TestAbout& d = Open("Kivra", "2026.12");
    const QImage img = static_cast<QWidget*>(d.Markup().GetSafeHwnd())->grab().toImage();
    SaveScreenshot(img, "about-dialog-long-names.png");
    // The box's frame (#16538c) down the column just inside its left edge (in
    // the image's pixels, which a scale of 2 doubles).
    const int x = qRound(20 * img.devicePixelRatio());
    // First and last row in which the column shows the frame's colour, or -1 while none has been
    // found.
    int yTop = -1, yBottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QColor c = img.pixelColor(x, y);
        // Allows 12 per channel, so that slightly blended edge pixels still count as frame.
        if (std::abs(c.red() - 0x16) < 12 && std::abs(c.green() - 0x53) < 12 && std::abs(c.blue() - 0x8c) < 12) {
            if (yTop < 0)
                yTop = y;
            // Every match overwrites this, so the lowest one remains, while the top is set only
            // once.
            yBottom = y;
        }
    }
    // Also fails when no row matched, since both values are then -1 and differ by 0. A short
    // distance would mean that something other than the whole box was found.
    ASSERT_GT(yBottom - yTop, 40 * img.devicePixelRatio()) << "the box was not found";
    // Black text (the values; the labels are grey, the rest white) only inside it.
    int nOutside = 0;
    // Starts below the frame, so the values inside the box are not counted. Pixels with a grey
    // level under 60 count as black text; the frame's own colour comes to about 70 and would not
    // be mistaken for it.
    for (int y = yBottom + 1; y < img.height(); ++y)
        for (int x2 = 0; x2 < img.width(); ++x2)
            nOutside += qGray(img.pixel(x2, y)) < 60;
    EXPECT_EQ(nOutside, 0);
}

} // namespace
