// The host's drawing options across restarts: a saved file that cannot be
// read is moved aside by the library's one set-aside, and one that cannot be
// moved is reported and left as it is, never waited on.
#include "StoredOptions.h"

#include "store/KivraOptionStd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a data folder of its own by pointing XDG_DATA_HOME at a fresh temporary folder,
// so that no real saved options are read or written. The variable belongs to the whole process, so
// the old value is kept and put back afterwards. A CStoredOptions has to be built after the folder
// is set.
class StoredOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's in this buffer, so it must be writable and is
        // read back only after the call.
        std::string sTemplate = (fs::temp_directory_path() / "kivra-host-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sTemplate.data()), nullptr);
        m_root = sTemplate;
        if (const char* psz = std::getenv("XDG_DATA_HOME"))
            m_saved = psz;
        SetDataFolder(m_root);
    }
    void TearDown() override
    {
        // Empty means there was no value to keep, so the variable is removed rather than set to
        // "".
        if (m_saved.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", m_saved.c_str(), 1);
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    static void SetDataFolder(const fs::path& folder) { ::setenv("XDG_DATA_HOME", folder.c_str(), 1); }
    static void WriteFile(const fs::path& path, const std::string& data)
    {
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the data is on file
        // before a test calls Load.
        std::ofstream(path, std::ios::binary) << data;
    }
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_root;
    std::string m_saved;
};

} // namespace

TEST_F(StoredOptionsTest, AFileThatCannotBeReadIsMovedAsideAndNeverOverwritten)
{
    CStoredOptions stored(NV_DRW_KIVRA);
    const fs::path path(stored.GetPath().str());
    ASSERT_EQ(path.parent_path(), m_root / "NorvaleIT");
    WriteFile(path, "not an option file\n");
    CKivraOptionStd store(NV_DRW_KIVRA);
    const std::string sMessage = stored.Load(store).str();
    EXPECT_NE(sMessage.find("cannot be read"), std::string::npos) << sMessage;
    EXPECT_FALSE(fs::exists(path));
    int nAside = 0;
    // Every entry in the folder must be a set-aside file, so a stray file fails the test as well.
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        const std::string sName = entry.path().filename().string();
        ASSERT_EQ(sName.rfind("kivra-host-kivra.opt.unreadable-", 0), 0u) << sName;
        EXPECT_EQ(ReadFile(entry.path()), "not an option file\n");
        EXPECT_NE(sMessage.find(entry.path().string()), std::string::npos) << "the message names it";
        ++nAside;
    }
    EXPECT_EQ(nAside, 1);
    // With the unreadable file out of the way, the same object may save again to the original
    // path.
    EXPECT_TRUE(stored.Save(store).IsEmpty());
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(StoredOptionsTest, AFileWhoseNameCannotGrowIsReportedAndLeftAsItIs)
{
    // A folder so deep that the file's own path fits and no longer name
    // beside it does: each rename fails with ENAMETOOLONG.
    constexpr size_t kFolder = 4080 - std::string_view("/NorvaleIT/kivra-host-kivra.opt").size();
    fs::path folder = m_root;
    const std::string sPart(200, 'd');
    // Leaves room for a last part of 11 to 211 characters, within the usual 255 for one name. From
    // a root of 27 characters, 19 parts give 3846, and 202 e's then bring the folder to exactly
    // 4049.
    while (folder.string().size() + 1 + sPart.size() + 1 + 10 < kFolder)
        folder /= sPart;
    folder /= std::string(kFolder - folder.string().size() - 1, 'e');
    SetDataFolder(folder);
    CStoredOptions stored(NV_DRW_KIVRA);
    const fs::path path(stored.GetPath().str());
    ASSERT_LT(path.string().size(), 4090u);
    // The path has 4080 characters; the 27 of the suffix make 4107, past Linux's limit of 4096.
    ASSERT_GT(path.string().size() + std::string(".unreadable-20261231-000000").size(), 4096u);
    WriteFile(path, "not an option file\n");
    // Shows that the path itself can be opened, so only the longer name can fail.
    ASSERT_EQ(ReadFile(path), "not an option file\n");

    // In a child, so a set-aside that loops fails the test instead of hanging it.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(out[0]);
        CKivraOptionStd store(NV_DRW_KIVRA);
        const std::string sMessage = stored.Load(store).str();
        // Must follow Load on the same object: the refusal to save comes from the failed
        // set-aside.
        const std::string sSave = stored.Save(store).str();
        const std::string sAll = sMessage + "\n" + sSave;
        (void)!::write(out[1], sAll.data(), sAll.size());
        ::_exit(0);
    }
    ::close(out[1]);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(out[0]);
            FAIL() << "the set-aside did not return";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string sOut;
    char buf[8192];
    // The parent's write end is closed by now, so read returns 0 once the exited child's output is
    // drained.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        sOut.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(sOut.find("nor moved aside (File name too long); they are left as they are and not saved over."),
              std::string::npos)
        << sOut;
    // The leading newline is the separator put between the two messages, so this text must open
    // the one from Save.
    EXPECT_NE(sOut.find("\nthe saved file that cannot be read is still in its place"), std::string::npos) << sOut;
    EXPECT_EQ(ReadFile(path), "not an option file\n") << "left as it is";
}
