// The file utilities every reader and writer uses: reading a regular file,
// making folders, setting a file aside, the lock between programs.
#include "platform/afx/File.h"
#include "platform/afx/FileLock.h"

#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileUtilitiesTest : public TempConfigFolder {};

} // namespace

// Each row pairs a path and a size cap with the errno value that ReadRegularFileTo returns, 0
// meaning success. The causes stay distinct, so a caller can tell an absent file (ENOENT) from one
// that it may not read (EACCES).
TEST_F(FileUtilitiesTest, ReadingGivesTheBytesOrTheRealCause)
{
    WriteFile(Dir() / "a.txt", "12345");
    ::mkfifo((Dir() / "fifo").c_str(), 0600);
    fs::create_directory(Dir() / "folder");
    WriteFile(Dir() / "secret", "x");
    ::chmod((Dir() / "secret").c_str(), 0);
    const bool bRoot = ::geteuid() == 0; // root reads any file
    const struct {
        const char* name;
        fs::path path;
        // The cap is inclusive: the five bytes of a.txt pass with a cap of 5 and give EFBIG with a
        // cap of 4.
        unsigned long long nCap;
        int nErrno;
    } rows[] = {
        {"a file", Dir() / "a.txt", 5, 0},
        {"over the cap", Dir() / "a.txt", 4, EFBIG},
        {"absent", Dir() / "none", 100, ENOENT},
        {"under a file", Dir() / "a.txt" / "x", 100, ENOTDIR},
        {"a folder", Dir() / "folder", 100, EISDIR},
        {"a pipe, refused at once", Dir() / "fifo", 100, ENODEV},
        {"no right to read", Dir() / "secret", 100, bRoot ? 0 : EACCES},
        {"a file under /proc that says it is empty", "/proc/self/status", 1 << 20, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The old content shows that a failed read empties the string, so a caller that ignores
        // the result can't take stale bytes for the file.
        std::string bytes = "old";
        EXPECT_EQ(ReadRegularFileTo(CString(row.path.string()), bytes, row.nCap), row.nErrno);
        if (row.nErrno != 0)
            EXPECT_TRUE(bytes.empty());
        else
            EXPECT_FALSE(bytes.empty());
    }
    EXPECT_EQ(ReadRegularFile(CString((Dir() / "a.txt").string())), "12345");
    // This form has no error code to return, so the pipe that gave ENODEV above throws here.
    EXPECT_THROW(ReadRegularFile(CString((Dir() / "fifo").string())), CFileException);
}

TEST_F(FileUtilitiesTest, FoldersAreMadePrivateAndAFileInTheWayIsAnError)
{
    const fs::path deep = Dir() / "a" / "b" / "c";
    ASSERT_TRUE(CreateFolders(CString(deep.string())));
    EXPECT_TRUE(fs::is_directory(deep));
    struct stat st {};
    ASSERT_EQ(::stat((Dir() / "a").c_str(), &st), 0);
    // The mask drops the file type bits. The outermost new folder is checked, since parents made
    // on the way must be as private as the last one.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(CreateFolders(CString(deep.string()))) << "a folder that exists";
    WriteFile(Dir() / "file", "x");
    EXPECT_FALSE(CreateFolders(CString((Dir() / "file" / "sub").string())));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(FolderOf("/a/b.ini"), "/a");
    EXPECT_EQ(FolderOf("/b.ini"), "/");
    EXPECT_EQ(FolderOf("b.ini"), ".");
}

TEST_F(FileUtilitiesTest, AFileSetAsideTakesTheFirstFreeNameAndNeverReplacesOne)
{
    const fs::path path = Dir() / "p.ini";
    // With the plain name taken, the count goes on at 2; there is no ".broken.1".
    WriteFile(path.string() + ".broken", "first");
    WriteFile(path, "second");
    CString sAside;
    ASSERT_TRUE(SetFileAside(CString(path.string()), ".broken", &sAside));
    EXPECT_EQ(sAside, CString(path.string() + ".broken.2"));
    EXPECT_EQ(ReadFile(path.string() + ".broken"), "first");
    EXPECT_EQ(ReadFile(path.string() + ".broken.2"), "second");
    EXPECT_FALSE(fs::exists(path));

    // A hundred names taken: no more tries, the file stays.
    WriteFile(path, "third");
    // Together with ".broken" and ".broken.2" from above, the numbers 3 to 100 make exactly one
    // hundred taken names.
    for (int i = 3; i <= 100; ++i)
        WriteFile(path.string() + ".broken." + std::to_string(i), "x");
    EXPECT_FALSE(SetFileAside(CString(path.string()), ".broken"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadFile(path), "third");

    // A name that cannot be longer fails at once.
    EXPECT_FALSE(SetFileAside(CString(path.string()), CString(std::string(300, 'x'))));
    // A suffix of 300 characters exceeds the usual 255-byte limit of a file name, and adding a
    // number would only lengthen it.
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(ReadFile(path), "third");
    EXPECT_FALSE(SetFileAside(CString((Dir() / "absent").string()), ".broken"));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileUtilitiesTest, TheLockExcludesOtherProgramsAndIsGoneWhenReleased)
{
    const std::string sPath = (Dir() / "p.ini").string();
    const std::string sLock = sPath + ".lock";
    {
        const CFileLock lock{CString(sPath)};
        ASSERT_TRUE(lock.IsHeld());
        EXPECT_TRUE(fs::exists(sLock));
        // Another program cannot take it meanwhile.
        const pid_t pid = ::fork();
        // The child leaves by _exit, so it doesn't run the destructor of the lock object it
        // inherited or the rest of the test.
        if (pid == 0) {
            // A flock belongs to the open file description. The child must open the file anew to
            // compete as a separate program would; a descriptor inherited through fork would share
            // the parent's lock.
            const int fd = ::open(sLock.c_str(), O_RDWR);
            ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_FALSE(fs::exists(sLock));

    // A file left by a writer that was killed is taken and removed.
    WriteFile(sLock, "");
    {
        const CFileLock lock{CString(sPath)};
        // The kernel drops a flock when its holder dies, so a leftover file alone doesn't mean
        // that the lock is held.
        EXPECT_TRUE(lock.IsHeld());
    }
    EXPECT_FALSE(fs::exists(sLock));
    // The lock file can't be created in an absent folder, and that shows as a lock not held.
    EXPECT_FALSE(CFileLock(CString((Dir() / "absent" / "p.ini").string())).IsHeld());
}
