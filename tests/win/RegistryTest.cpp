/*
 * Checks that the registry calls and CWinApp's profile are two views of the same stored values.
 * Each test starts from an empty config folder, so a key exists only after the test itself has
 * made it. Values go in through WriteProfileString and come out through RegOpenKeyEx and
 * RegQueryValueEx, or the other way round. The last test feeds in key paths that are malformed,
 * absent or outside Software, and checks that they neither open nor reach beyond the folder.
 */
#include "platform/win/Registry.h"

#include "platform/afx/WinApp.h"
#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// After Software come the name given to SetRegistryKey, the application's name and the profile
// section; the tests rely on that mapping when they switch between the two interfaces.
constexpr const char kUpdaterKey[] = "Software\\NorvaleIT\\Refrona\\Afx Directory";

class RegistryTest : public TempConfigFolder {};

// Reads a string value the way the about page reads the updater's folder.
LSTATUS ReadString(const char* pszKey, const char* pszValue, std::string& sOut)
{
    HKEY hKey = nullptr;
    LSTATUS rc = RegOpenKeyEx(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, &hKey);
    if (rc != ERROR_SUCCESS)
        return rc;
    char buf[260] = "";
    // Goes in as the room in buf and comes back as the bytes stored, terminating NUL included,
    // hence the strlen + 1 below.
    DWORD cb = sizeof buf;
    DWORD type = REG_NONE;
    rc = RegQueryValueEx(hKey, pszValue, nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb);
    RegCloseKey(hKey);
    // On failure sOut keeps its old text, so callers must look at the returned code first.
    if (rc == ERROR_SUCCESS) {
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(cb, std::strlen(buf) + 1);
        sOut = buf;
    }
    return rc;
}

} // namespace

TEST_F(RegistryTest, TheUpdatersFolderIsReadFromTheUpdatersProfile)
{
    std::string sFolder;
    EXPECT_EQ(ReadString(kUpdaterKey, "Fixed Directory", sFolder), ERROR_FILE_NOT_FOUND) << "nothing installed";

    // The updater, an application with the same registry key, wrote it.
    {
        // The updater is gone at the end of this block, so the reads below depend on what it
        // stored and not on a live object.
        CWinApp updater("Refrona");
        updater.SetRegistryKey("NorvaleIT");
        ASSERT_TRUE(updater.WriteProfileString("Afx Directory", "Fixed Directory", "/opt/Norvale IT/레프로나"));
    }
    ASSERT_EQ(ReadString(kUpdaterKey, "Fixed Directory", sFolder), ERROR_SUCCESS);
    EXPECT_EQ(sFolder, "/opt/Norvale IT/레프로나");
    EXPECT_EQ(ReadString(kUpdaterKey, "Missing Value", sFolder), ERROR_FILE_NOT_FOUND);
    // The value name exists, but in another section; ReadString returns the code of whichever step
    // fails, the open or the query.
    EXPECT_EQ(ReadString("Software\\NorvaleIT\\Refrona\\Other Section", "Fixed Directory", sFolder),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, BufferSizesFollowTheRegistrysRules)
{
    HKEY hKey = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kUpdaterKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &hKey, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    const char szValue[] = "/opt/refrona";
    // sizeof counts the NUL: 12 characters make 13 bytes.
    ASSERT_EQ(RegSetValueEx(hKey, "Fixed Directory", 0, REG_SZ, reinterpret_cast<const BYTE*>(szValue), sizeof szValue),
              ERROR_SUCCESS);

    DWORD cb = 0;
    // A null buffer asks only for the size.
    EXPECT_EQ(RegQueryValueEx(hKey, "Fixed Directory", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, sizeof szValue) << "the size asked for counts the terminating NUL";
    char small[4] = "abc";
    cb = sizeof small;
    // 4 bytes of room against 13 needed: the call fails, yet cb still reports the 13 to allocate.
    EXPECT_EQ(RegQueryValueEx(hKey, "Fixed Directory", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &cb),
              ERROR_MORE_DATA);
    EXPECT_EQ(cb, sizeof szValue);
    EXPECT_STREQ(small, "abc") << "a short buffer is left alone";
    EXPECT_EQ(RegSetValueEx(hKey, "Fixed Directory", 0, 4 /* a number type */, reinterpret_cast<const BYTE*>("1"), 2),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(hKey), ERROR_SUCCESS);

    // Opened again it exists; a handle opened for reading cannot write.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kUpdaterKey, 0, nullptr, 0, KEY_READ, nullptr, &hKey, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    // The key was opened with KEY_READ only, so the write is refused although the key exists.
    EXPECT_EQ(RegSetValueEx(hKey, "Fixed Directory", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_ACCESS_DENIED);
    RegCloseKey(hKey);
    EXPECT_EQ(RegQueryValueEx(nullptr, "Fixed Directory", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE);

    // The same value, as the updater's own profile holds it.
    CWinApp updater("Refrona");
    updater.SetRegistryKey("NorvaleIT");
    // Still the first value, so neither refused write above changed it.
    EXPECT_EQ(updater.GetProfileString("Afx Directory", "Fixed Directory"), "/opt/refrona");
}

TEST_F(RegistryTest, KeysOpenStepByStepAndNamesCannotLeaveTheConfigFolder)
{
    CWinApp updater("Refrona");
    updater.SetRegistryKey("NorvaleIT");
    ASSERT_TRUE(updater.WriteProfileString("Afx Directory", "Fixed Directory", "/opt/refrona"));

    HKEY hSoftware = nullptr, hCompany = nullptr, hDir = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\NorvaleIT", 0, KEY_READ, &hCompany), ERROR_SUCCESS);
    // The subkey is resolved against the open company key, not against the root.
    ASSERT_EQ(RegOpenKeyEx(hCompany, "Refrona\\Afx Directory", 0, KEY_READ, &hDir), ERROR_SUCCESS);
    DWORD cb = 0;
    EXPECT_EQ(RegQueryValueEx(hDir, "Fixed Directory", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
    // The company key opens as a step on the way but holds no value of its own.
    EXPECT_EQ(RegQueryValueEx(hCompany, "Fixed Directory", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
    RegCloseKey(hDir);
    RegCloseKey(hCompany);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &hSoftware), ERROR_SUCCESS);
    RegCloseKey(hSoftware);

    // In turn: a parent step in the middle, one that would climb out of the folder, a slash inside
    // a name, a well-formed but absent key, and a root other than Software.
    for (const char* pszKey : {"Software\\NorvaleIT\\..\\Refrona\\Afx Directory", "Software\\..\\x\\y",
                               "Software\\a/b\\c\\d", "Software\\Absent\\Refrona\\Afx Directory", "System\\x\\y\\z"}) {
        SCOPED_TRACE(pszKey);
        HKEY hKey = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, &hKey), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(hKey, nullptr);
        // The second argument is the result that must not come back. The Absent path is well
        // formed, so creating it must not be denied; for the other four, creation must not
        // succeed.
        EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, pszKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
                  pszKey[0] == 'S' && std::strstr(pszKey, "Absent") ? ERROR_ACCESS_DENIED : ERROR_SUCCESS);
        if (hKey != nullptr)
            RegCloseKey(hKey);
    }
    // Dir() is one level below the test's own root, so a followed parent step would have left x
    // here, beside the config folder.
    EXPECT_FALSE(std::filesystem::exists(Dir().parent_path() / "x"));
}
