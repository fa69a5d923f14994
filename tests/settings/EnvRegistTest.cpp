// The program-wide settings on a real profile file. No test here builds an
// option store (the number style test of this program checks the style the
// library loads with).
#include "settings/EnvRegist.h"

#include "platform/afx/Exceptions.h"
#include "platform/afx/WinApp.h"
#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class EnvRegistTest : public TempConfigFolder {
protected:
    void SetUp() override
    {
        // The base prepares the folder first, since the application's profile belongs in it.
        TempConfigFolder::SetUp();
        m_app = std::make_unique<CWinApp>("Kivra");
        m_app->SetRegistryKey("NorvaleIT");
    }
    void TearDown() override
    {
        // The application goes before its folder does. A test may already have reset it, and then
        // this reset does nothing.
        m_app.reset();
        TempConfigFolder::TearDown();
    }
    // Reads through the application, not CEnvRegist, so a test sees the stored text before any
    // conversion. The "<absent>" default tells a missing name from one stored with an empty value.
    CString Stored(const char* pszSection, const char* pszName)
    {
        return m_app->GetProfileString(pszSection, pszName, "<absent>");
    }
    std::unique_ptr<CWinApp> m_app;
};

using E = CEnvRegist;

} // namespace

// Pins the number, value name and default of the switches 0 to 16. Hosts pass these numbers and
// profiles hold these names, so changing either breaks them. Within a row the default is read
// before the write, while the name is still absent.
TEST_F(EnvRegistTest, EverySwitchHasItsNameAndDefault)
{
    const struct {
        E::ENVLISTCFG which;
        int nValue;
        const char* pszName;
        double dDefault;
    } rows[] = {
        {E::CFG_SETPRGOPT, 0, "SetPrgOpt", 0},       {E::CFG_USESHX, 1, "UseSHX", 1},
        {E::CFG_CROSSCURSORANGLE, 2, "CrossCursorAngle", 0},
        {E::CFG_CROSSCURSORLEN, 3, "CrossCursorLen", 100},
        {E::CFG_MOVEBOXTOOLTIP, 4, "MoveBoxToolTip", 1}, {E::CFG_AVIBORDER, 5, "AviBorder", 0},
        {E::CFG_PROGRESSDLG, 6, "ProgressDlg", 0},   {E::CFG_MULTILINETAB, 7, "MultilineTab", 0},
        {E::CFG_INPUTDOMROTATE, 8, "InputDomRotate", 1}, {E::CFG_CHECKVERSION, 9, "CheckVersion", 0},
        {E::CFG_DOMDRAWATSTART, 10, "DomDrawAtStart", 1}, {E::CFG_INPUTWARNMSG, 11, "InputWarnMsg", 1},
        {E::CFG_USERGRIDCOMBOBUTTON, 12, "UserGridComboButton", 1},
        {E::CFG_REDRAWINPUTAPPLY, 13, "RedrawInputApply", 1}, {E::CFG_STARTDLG, 14, "StartDlg", 1},
        {E::CFG_AUTOSAVE, 15, "AutoSave", 0},        {E::CFG_MAKEBACKUPFILEDATE, 16, "MakeBackUpFileDate", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(static_cast<int>(row.which), row.nValue);
        // The empty profile gives the default either way it is read.
        EXPECT_EQ(E().LoadEnvInt(row.which, nullptr), static_cast<int>(row.dDefault));
        EXPECT_EQ(E().LoadEnvDouble(row.which), row.dDefault);
        // A write lands under the value name in "Program Option".
        E().SaveEnvInt(row.which, 40 + row.nValue);
        EXPECT_EQ(Stored("Program Option", row.pszName), CString(std::to_string(40 + row.nValue)));
    }
    EXPECT_EQ(E::GetcsSectionOpt(), "Program Option");
    // The 17 writes above must not have set the profile aside as unreadable.
    EXPECT_FALSE(std::filesystem::exists(Dir() / "NorvaleIT" / "Kivra.ini.broken"));
}

TEST_F(EnvRegistTest, TheSecondArgumentOfAnIntegerReadIsIgnored)
{
    // Each text contradicts the switch's default (1 here, 0 for AutoSave below), so a read that
    // used the argument would return the other number.
    EXPECT_EQ(E().LoadEnvInt(E::CFG_REDRAWINPUTAPPLY, "0"), 1);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_AUTOSAVE, "1"), 0);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_REDRAWINPUTAPPLY, nullptr), 1);
    // Once a value is stored it wins over the default of 1.
    E().SaveEnvInt(E::CFG_REDRAWINPUTAPPLY, 0);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_REDRAWINPUTAPPLY, nullptr), 0);
}

// A double is written with five decimals and an int with none, and either kind can be read back as
// the other: "45.00000" gives the int 45, "-3" gives -3.0.
TEST_F(EnvRegistTest, NumbersAreStoredAsTheirText)
{
    E().SaveEnvDouble(E::CFG_CROSSCURSORANGLE, 45.0);
    EXPECT_EQ(Stored("Program Option", "CrossCursorAngle"), "45.00000");
    EXPECT_EQ(E().LoadEnvInt(E::CFG_CROSSCURSORANGLE, nullptr), 45);
    EXPECT_EQ(E().LoadEnvDouble(E::CFG_CROSSCURSORANGLE), 45.0);

    // Five decimals round and can lose a value: 0.123456 becomes "0.12346" and 0.000004 becomes
    // "0.00000". A large value is written out in full, so 1e20 takes 27 characters and no
    // exponent.
    const struct {
        double dValue;
        const char* pszText;
    } doubles[] = {{0.123456, "0.12346"}, {100.0, "100.00000"}, {-12.7, "-12.70000"}, {0.000004, "0.00000"},
                   {1e20, "100000000000000000000.00000"}};
    for (const auto& row : doubles) {
        SCOPED_TRACE(row.pszText);
        E().SaveEnvDouble(E::CFG_CROSSCURSORLEN, row.dValue);
        EXPECT_EQ(Stored("Program Option", "CrossCursorLen"), row.pszText);
    }
    E().SaveEnvInt(E::CFG_CHECKVERSION, -3);
    EXPECT_EQ(Stored("Program Option", "CheckVersion"), "-3");
    EXPECT_EQ(E().LoadEnvDouble(E::CFG_CHECKVERSION), -3.0);
}

// A number is read from the start of the text up to the first character that does not fit.
// "12.7mm" gives 12 and 12.7. "1e3" gives the int 1, which stops at the "e", but the double 1000.
// An int too large for its type is held at 2147483647.
TEST_F(EnvRegistTest, TextIsConvertedAsTheCLibraryConvertsIt)
{
    const struct {
        const char* pszText;
        int nInt;
        double dDouble;
    } rows[] = {
        {"C:\\Program Files", 0, 0.0}, // a path under a numeric name
        {"", 0, 0.0},                  // stored but empty: not the default
        {"12.7mm", 12, 12.7},
        {"  7", 7, 7.0},
        {"1e3", 1, 1000.0},
        {"99999999999", 2147483647, 99999999999.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszText);
        // Written past CEnvRegist, which would only store well-formed numbers here. UseSHX has the
        // default 1, so the rows expecting 0 also show that the default is not used for a name
        // that is present.
        ASSERT_TRUE(m_app->WriteProfileString("Program Option", "UseSHX", row.pszText));
        EXPECT_EQ(E().LoadEnvInt(E::CFG_USESHX, nullptr), row.nInt);
        EXPECT_EQ(E().LoadEnvDouble(E::CFG_USESHX), row.dDouble);
    }
}

TEST_F(EnvRegistTest, FoldersComeBackUnchangedOrAsTheCallersDefault)
{
    const char* pszAcad = "C:\\Program Files\\AutoCAD R14\\FONTS";
    // Folders have no default of their own: the caller's text comes back for an absent name, and
    // null gives an empty string.
    EXPECT_EQ(E().LoadEnvStr(E::STR_FONTDIRECTORY, pszAcad), pszAcad);
    EXPECT_EQ(E().LoadEnvStr(E::STR_WORKDIRECTORY, nullptr), "");

    const struct {
        E::ENVLISTSTR which;
        const char* pszName;
        const char* pszPath;
    } rows[] = {
        {E::STR_FIXEDDIRECTORY, "Fixed Directory", "/opt/Norvale IT/키브라 2024"},
        {E::STR_WORKDIRECTORY, "Work Directory", " D:\\작업 폴더\\도면 "},
        {E::STR_FONTDIRECTORY, "Font Directory", "C:\\Fonts"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        E().SaveEnvStr(row.which, row.pszPath);
        // The default passed here differs from the three saved paths, so the stored text must win.
        // The work folder also keeps its leading and trailing space.
        EXPECT_EQ(E().LoadEnvStr(row.which, pszAcad), row.pszPath);
        EXPECT_EQ(Stored("Afx Directory", row.pszName), row.pszPath);
    }
    EXPECT_EQ(E::GetcsSectionStr(), "Afx Directory");
}

TEST_F(EnvRegistTest, ARefusedWriteKeepsTheOldValue)
{
    E().SaveEnvStr(E::STR_WORKDIRECTORY, "/work");
    // A profile holds one value per line, so text with a line break cannot be stored. The save
    // throws nothing and leaves "/work" in place.
    E().SaveEnvStr(E::STR_WORKDIRECTORY, "/two\nlines");
    EXPECT_EQ(E().LoadEnvStr(E::STR_WORKDIRECTORY, nullptr), "/work");
}

TEST_F(EnvRegistTest, WithoutAnApplicationReadsGiveDefaultsAndWritesNothing)
{
    // Without an application there is no profile to reach. Reads fall back to the table or the
    // caller's default, and saves are dropped without an exception.
    m_app.reset();
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_USESHX, nullptr), 1);
    EXPECT_EQ(E().LoadEnvDouble(E::CFG_CROSSCURSORLEN), 100.0);
    EXPECT_EQ(E().LoadEnvStr(E::STR_FONTDIRECTORY, "F"), "F");
    E().SaveEnvInt(E::CFG_USESHX, 0);
    E().SaveEnvStr(E::STR_FONTDIRECTORY, "x");
    // Not even the NorvaleIT folder may appear.
    EXPECT_TRUE(std::filesystem::is_empty(Dir()));
    EXPECT_EQ(E().LoadEnvInt(E::CFG_REDRAWINPUTAPPLY, nullptr), 1);
}

TEST_F(EnvRegistTest, AMemberOutsideTheTablesIsRefused)
{
    // Host programs pass members as numbers; one outside the tables must not
    // read past them.
    const auto badCfg = static_cast<E::ENVLISTCFG>(17);
    // The bounds are tried on both sides: 17 is one past the last switch, and -1 lies below the
    // first folder entry.
    const auto badStr = static_cast<E::ENVLISTSTR>(-1);
    EXPECT_THROW(E().LoadEnvInt(badCfg, nullptr), CInvalidArgException);
    EXPECT_THROW(E().SaveEnvDouble(badCfg, 1.0), CInvalidArgException);
    EXPECT_THROW(E().LoadEnvStr(badStr, nullptr), CInvalidArgException);
    EXPECT_THROW(E().SaveEnvStr(static_cast<E::ENVLISTSTR>(3), "x"), CInvalidArgException);
    // The refused saves must throw before anything reaches the disk.
    EXPECT_FALSE(std::filesystem::exists(Dir() / "NorvaleIT" / "Kivra.ini"));
}

TEST_F(EnvRegistTest, AProfileEditedByHandKeepsItsValuesAndEveryOtherByte)
{
    // One file with what people leave in a profile: a byte order mark and
    // CRLF, a note line, a name twice, a section twice, code page 949 bytes
    // and one LF line appended by "echo >>".
    const std::filesystem::path path = Dir() / "NorvaleIT" / "Kivra.ini";
    const std::string original = "\xEF\xBB\xBF; \xbc\xb3\xc1\xa4 by hand\r\n"
                                 "[Program Option]\r\n"
                                 "UseSHX = 0\r\n"
                                 "remember to ask Kim\r\n"
                                 "useshx = 1\r\n"
                                 "CrossCursorLen = 80.50000\r\n"
                                 "[Afx Directory]\r\n"
                                 "Font Directory = C:\\\xc6\xf9\xc6\xae\r\n"
                                 "[Program Option]\r\n"
                                 "AutoSave=1\n";
    // Written as raw bytes, because the mark announces UTF-8 while the Korean text is in code page
    // 949. The folder read below must still come back as proper Korean.
    WriteFile(path, original);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_USESHX, nullptr), 0) << "the first of a repeated name";
    EXPECT_EQ(E().LoadEnvDouble(E::CFG_CROSSCURSORLEN), 80.5);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_AUTOSAVE, nullptr), 1) << "a repeated section continues the first";
    EXPECT_EQ(E().LoadEnvStr(E::STR_FONTDIRECTORY, nullptr), "C:\\폰트");
    EXPECT_EQ(E().LoadEnvInt(E::CFG_STARTDLG, nullptr), 1) << "absent: the default";

    E().SaveEnvInt(E::CFG_USESHX, 1);
    E().SaveEnvInt(E::CFG_STARTDLG, 0);
    std::string expected = original;
    // Only the ten characters of the first "UseSHX = 0" change; the later "useshx = 1" stays. The
    // new StartDlg goes at the end of the file because the repeated [Program Option] stands last,
    // and it gets CRLF although the line before it ends in LF.
    expected.replace(expected.find("UseSHX = 0"), 10, "UseSHX = 1");
    expected += "StartDlg = 0\r\n";
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_USESHX, nullptr), 1);
    EXPECT_EQ(E().LoadEnvInt(E::CFG_STARTDLG, nullptr), 0);
    EXPECT_EQ(E().LoadEnvStr(E::STR_FONTDIRECTORY, nullptr), "C:\\폰트");
    // Bytes that are not UTF-8 do not make the profile count as broken.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".broken"));
}
