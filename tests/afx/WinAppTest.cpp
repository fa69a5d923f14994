/*
 * Checks the application object without any window: its registration as the current application,
 * where its profile file lies, how integers are read back, and what its message loop returns. The
 * profile calls go to files in the temporary config folder, so each test starts without stored
 * values.
 */
#include "platform/afx/WinApp.h"

#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

class WinAppTest : public TempConfigFolder {};

} // namespace

TEST_F(WinAppTest, TheApplicationObjectIsCurrentWhileItLives)
{
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp app("Kivra");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(app.GetAppName(), "Kivra");
    }
    // Leaving the block destroys the object, and the global pointer must not outlive it.
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(WinAppTest, TheProfileLivesUnderTheRegistryKeyOrWhereTheHostPutsIt)
{
    CWinApp app("Kivra");
    const std::string sDir = Dir().string();
    EXPECT_EQ(app.GetProfilePath(), CString(sDir + "/Kivra.ini"));
    app.SetRegistryKey("NorvaleIT");
    EXPECT_EQ(app.GetProfilePath(), CString(sDir + "/NorvaleIT/Kivra.ini"));
    app.SetProfileName("Kivra 2024");
    EXPECT_EQ(app.GetProfilePath(), CString(sDir + "/NorvaleIT/Kivra 2024.ini"));

    ASSERT_TRUE(app.WriteProfileString("Settings", "UserName", "김철수"));
    EXPECT_TRUE(std::filesystem::exists(sDir + "/NorvaleIT/Kivra 2024.ini"));

    const std::string sOwn = sDir + "/elsewhere/own.ini";
    // An explicit path wins over the registry key and profile name. The key set meanwhile is still
    // remembered: clearing the path with null gives a path with "Other" in it.
    app.SetProfilePath(sOwn.c_str());
    app.SetRegistryKey("Other");
    EXPECT_EQ(app.GetProfilePath(), CString(sOwn)) << "an explicit file stays";
    EXPECT_EQ(app.GetProfileString("Settings", "UserName"), "");
    app.SetProfilePath(nullptr);
    EXPECT_EQ(app.GetProfilePath(), CString(sDir + "/Other/Kivra 2024.ini"));
}

TEST_F(WinAppTest, IntegersAreDecimalText)
{
    CWinApp app("Kivra");
    app.SetRegistryKey("NorvaleIT");
    EXPECT_EQ(app.GetProfileInt("Settings", "SaveID", 7), 7u);
    ASSERT_TRUE(app.WriteProfileInt("Settings", "SaveID", -12));
    EXPECT_EQ(app.GetProfileString("Settings", "SaveID"), "-12");
    // The function returns an unsigned value, so a negative number needs the cast to come back as
    // -12.
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "SaveID", 7)), -12);

    const struct {
        const char* pszText;
        int nExpected;
    } rows[] = {{"12abc", 12}, {"abc", 0}, {"", 0}, {"  3", 3}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    // The default 7 is for a missing value only: stored text without leading digits gives 0, and
    // numbers too large for an int stop at its limits.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszText);
        ASSERT_TRUE(app.WriteProfileString("Settings", "SaveID", row.pszText));
        EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "SaveID", 7)), row.nExpected);
    }
}

TEST_F(WinAppTest, TheModuleIsTheRunningProgram)
{
    const CString sPath = CWinApp::GetModuleFileName();
    ASSERT_FALSE(sPath.IsEmpty());
    // Compares the files themselves, not the spelling of their paths.
    EXPECT_TRUE(std::filesystem::equivalent(sPath.str(), "/proc/self/exe"));
    CWinApp app;
    EXPECT_EQ(app.GetAppName(), CString(std::filesystem::path(sPath.str()).stem().string()));
}

TEST_F(WinAppTest, WithoutTheWindowLibraryTheLoopHasNothingToWaitFor)
{
    // This program links only the core library: no window, no message.
    CWinApp app("Kivra");
    EXPECT_TRUE(app.InitInstance());
    EXPECT_FALSE(app.PumpMessage());
    EXPECT_TRUE(app.PumpPendingMessages());
    EXPECT_EQ(app.Run(), 0);
    AfxPostQuitMessage(9);
    // A posted quit makes the pump return false and Run hand back its code, 9. AfxWinMain
    // afterwards gives 0, so the code is not delivered twice.
    EXPECT_FALSE(app.PumpPendingMessages());
    EXPECT_EQ(app.Run(), 9);
    EXPECT_EQ(AfxWinMain(), 0);
}
