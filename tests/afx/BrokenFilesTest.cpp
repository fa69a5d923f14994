// Files the fuzzers found mishandled, each cut down to a few bytes, with the
// exact error the library now gives for them. A new finding is a new row.
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/MemFile.h"
#include "platform/afx/ProfileStore.h"

#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class BrokenFilesTest : public TempConfigFolder {};

} // namespace

TEST_F(BrokenFilesTest, OddProfilesKeepEveryByteAndReadBackWhatIsWritten)
{
    const struct {
        const char* pszFile;
        const char* pszAdded; // what a write of Locale adds at the end
    } rows[] = {
        // Rewritten whole, the name came first in the file and read back as a byte order mark.
        {"profile-name-after-bom.ini", "Locale = ko_KR\n"},
        // Rewritten whole with line feeds next to the carriage returns, the file no longer read.
        {"profile-carriage-returns.ini", "\r[Settings]\rLocale = ko_KR\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszFile);
        const fs::path path = Dir() / row.pszFile;
        fs::copy_file(fs::path(KIVRA_TEST_DATA) / "broken" / row.pszFile, path);
        const std::string before = ReadFile(path);
        CProfileStore store(CString(path.string()));
        (void)store.HasValue("Settings", "UserName");
        EXPECT_EQ(store.GetProblem(), CProfileStore::Problem::None) << store.GetProblemText();
        ASSERT_TRUE(store.WriteString("Settings", "Locale", "ko_KR"));
        EXPECT_EQ(ReadFile(path), before + row.pszAdded);
        EXPECT_EQ(store.GetString("Settings", "Locale", nullptr), "ko_KR") << "what is written reads back";
    }
}

TEST_F(BrokenFilesTest, StringsOfOptionFilesReadAsTheirText)
{
    const struct {
        const char* pszFile;
        const char* pszText;
    } rows[] = {
        // Code page 949 bytes the system's converter consumes and then refuses:
        // the skip past them read beyond the string (a heap over-read).
        {"archive-string-a2e8.bin", "\xEF\xBF\xBD"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszFile);
        const std::string bytes = ReadRegularFile((std::string(KIVRA_TEST_DATA) + "/broken/" + row.pszFile).c_str());
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        CString s;
        ar >> s;
        EXPECT_EQ(s, row.pszText);
        EXPECT_EQ(ar.GetRemaining(), 0u);
    }
}
