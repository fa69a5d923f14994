// The shell's open operation and the path functions, with a launcher that
// records what would have been started.
#include "platform/win/Path.h"
#include "platform/win/Shell.h"
#include "support/RecordingLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ShellExecute now reaches the recorder instead of starting programs. The launcher is a
        // member of the fixture, so TearDown must put the old one back before the fixture is
        // destroyed, or the global pointer would dangle.
        m_pOld = AfxSetShellLauncher(&launcher);
        std::string sTemplate = (std::filesystem::temp_directory_path() / "kivra-shell-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so dir can be taken from it only after
        // this call.
        ASSERT_NE(::mkdtemp(sTemplate.data()), nullptr);
        dir = sTemplate;
    }
    void TearDown() override
    {
        AfxSetShellLauncher(m_pOld);
        std::filesystem::remove_all(dir);
    }
    RecordingLauncher launcher;
    std::filesystem::path dir;

private:
    CShellLauncher* m_pOld = nullptr;
};

TEST_F(ShellTest, AddressesGoToXdgOpenAsOneArgument)
{
    // Characters a shell would act on stay inside the one argument.
    const char* const rows[] = {"https://example.org/a b;rm -rf ~", "http://x/$(id)", "mailto:a@b.c?subject=`x`"};
    for (const char* pszAddress : rows) {
        SCOPED_TRACE(pszAddress);
        launcher.started.clear();
        // ShellExecute reports success as a value above 32; smaller values are error codes, such
        // as 2 for a file not found.
        EXPECT_GT(ShellExecute(nullptr, "open", pszAddress, nullptr, nullptr, SW_SHOWNORMAL), 32);
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"xdg-open", pszAddress}));
        // Only started is cleared per row, so searched keeps growing and its last element belongs
        // to this call. The empty check keeps back() from being called on an empty vector.
        EXPECT_TRUE(!launcher.searched.empty() && launcher.searched.back());
    }
}

TEST_F(ShellTest, ProgramFilesAreStartedByPathOnlyWhenTheyExist)
{
    const std::string sProgram = (dir / "Refrona.exe").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ShellExecute looks for it.
    std::ofstream(sProgram) << "MZ";
    EXPECT_GT(ShellExecute(nullptr, nullptr, sProgram.c_str(), "--check", nullptr, SW_SHOWNORMAL), 32);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0], (std::vector<std::string>{sProgram, "--check"}));
    EXPECT_TRUE(!launcher.searched.empty() && !launcher.searched.back());

    // Cleared once for the four refusals below, so the final check shows that none of them reached
    // the launcher.
    launcher.started.clear();
    EXPECT_EQ(ShellExecute(nullptr, "open", (dir / "missing.exe").c_str(), nullptr, nullptr, SW_SHOWNORMAL), 2);
    EXPECT_EQ(ShellExecute(nullptr, "open", dir.c_str(), nullptr, nullptr, SW_SHOWNORMAL), 2) << "a folder";
    EXPECT_EQ(ShellExecute(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL), 2);
    EXPECT_EQ(ShellExecute(nullptr, "print", sProgram.c_str(), nullptr, nullptr, SW_SHOWNORMAL), 31);
    EXPECT_TRUE(launcher.started.empty());

    // The launcher still records the call but reports failure, which ShellExecute turns into 31.
    launcher.bSucceed = FALSE;
    EXPECT_EQ(ShellExecute(nullptr, "open", sProgram.c_str(), nullptr, nullptr, SW_SHOWNORMAL), 31);
}

TEST(PathFunctions, AppendRemoveAndTest)
{
    const struct {
        const char* pszPath;
        const char* pszMore;
        const char* pszResult;
    } rows[] = {
        {"/opt/refrona", "\\Refrona.exe", "/opt/refrona/Refrona.exe"},
        {"/opt/refrona/", "Refrona.exe", "/opt/refrona/Refrona.exe"},
        {"/", "i18n", "/i18n"},
        {"", "i18n", "i18n"},
        {"/p/ko_KR", "LC_MESSAGES\\norvale.mo", "/p/ko_KR/LC_MESSAGES/norvale.mo"},
    };
    // Backslashes in the appended part become slashes and exactly one separator joins the two,
    // while an empty base adds none: "" + "i18n" stays "i18n".
    for (const auto& row : rows) {
        CString s(row.pszPath);
        EXPECT_TRUE(PathAppend(s, row.pszMore));
        EXPECT_EQ(s, row.pszResult) << row.pszPath << " + " << row.pszMore;
    }
    CString s("/usr/bin/kivra-host");
    EXPECT_TRUE(PathRemoveFileSpec(s));
    EXPECT_EQ(s, "/usr/bin");
    // Directly under the root the slash itself is kept; a name with no slash has nothing to remove
    // and gives FALSE.
    CString sTop("/kivra");
    EXPECT_TRUE(PathRemoveFileSpec(sTop));
    EXPECT_EQ(sTop, "/");
    CString sBare("kivra");
    EXPECT_FALSE(PathRemoveFileSpec(sBare));

    EXPECT_TRUE(PathIsDirectory("/"));
    // On Linux this links to the running test binary, a file that exists and is no folder.
    EXPECT_FALSE(PathIsDirectory("/proc/self/exe"));
    EXPECT_TRUE(PathFileExists("/proc/self/exe"));
    EXPECT_FALSE(PathFileExists(""));
    EXPECT_FALSE(PathFileExists("/no/such/file"));
}

} // namespace
