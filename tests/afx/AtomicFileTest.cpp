/*
 * Checks that a save through SaveFileAtomically or CAtomicFile either replaces the target whole or
 * leaves the old file as it was. Every test works in the fixture's own folder and compares the
 * file's bytes, its mode and often the full list of names, so a leftover temporary shows up. The
 * cases cover permissions, symbolic links, names next to the target, an abandoned save, failing
 * writes and a process killed midway.
 */
#include "platform/afx/AtomicFile.h"

#include "platform/afx/Exceptions.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public TempConfigFolder {
protected:
    static mode_t ModeOf(const fs::path& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        // The mask drops the file type bits and keeps the permissions with the set-id and sticky
        // bits.
        return st.st_mode & 07777;
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir()))
            names.insert(entry.path().filename().string());
        return names;
    }
    static std::string MessageOf(const fs::path& path, std::string_view bytes)
    {
        try {
            SaveFileAtomically(CString(path.string()), bytes);
        } catch (const CFileException& e) {
            return e.what();
        }
        // A save that unexpectedly succeeds yields this word, so the comparison with the expected
        // message fails readably.
        return "saved";
    }
};

// The umask belongs to the whole process, so it is restored on every way out of the scope,
// including an early return from a failed ASSERT.
struct UmaskGuard {
    explicit UmaskGuard(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_old); }
    mode_t m_old;
};

} // namespace

TEST_F(AtomicFileTest, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    const UmaskGuard mask(027);
    const fs::path fresh = Dir() / "new.json";
    SaveFileAtomically(CString(fresh.string()), "{}\n");
    EXPECT_EQ(ReadFile(fresh), "{}\n");
    // 0666 without the bits of 027 leaves 0640.
    EXPECT_EQ(ModeOf(fresh), 0640u);

    // Under the mask 027 a file created with 0755 would end up as 0750 and one with 0444 as 0440,
    // so these two show that the old mode is set explicitly and not just requested at creation.
    for (const mode_t mode : {0600u, 0640u, 0444u, 0755u}) {
        const fs::path old = Dir() / "old.opt";
        WriteFile(old, "old bytes");
        ::chmod(old.c_str(), mode);
        SaveFileAtomically(CString(old.string()), "new bytes");
        EXPECT_EQ(ReadFile(old), "new bytes");
        EXPECT_EQ(ModeOf(old), mode);
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"new.json", "old.opt"})) << "no temporary is left behind";
}

TEST_F(AtomicFileTest, ALinkedTargetIsWrittenThroughAndTheLinkKept)
{
    fs::create_directories(Dir() / "real");
    const fs::path real = Dir() / "real" / "standard.opt";
    WriteFile(real, "old");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink("real/standard.opt", Dir() / "hop"); // relative to the link's folder
    fs::create_symlink(Dir() / "hop", Dir() / "out.opt");   // a chain of two links

    SaveFileAtomically(CString((Dir() / "out.opt").string()), "new");
    EXPECT_TRUE(fs::is_symlink(Dir() / "out.opt"));
    EXPECT_TRUE(fs::is_symlink(Dir() / "hop"));
    EXPECT_EQ(ReadFile(real), "new");
    EXPECT_EQ(ModeOf(real), 0640u);
    // Looking in the real file's folder matters here, because a save through a link may put its
    // temporary beside the real file and not beside the link.
    EXPECT_EQ(fs::directory_iterator(Dir() / "real")->path().filename(), "standard.opt");

    // A link to a file not there yet creates that file, as writing through it does.
    fs::create_symlink("real/later.opt", Dir() / "dangling.opt");
    SaveFileAtomically(CString((Dir() / "dangling.opt").string()), "made");
    EXPECT_TRUE(fs::is_symlink(Dir() / "dangling.opt"));
    EXPECT_EQ(ReadFile(Dir() / "real" / "later.opt"), "made");

    fs::create_symlink("loop2", Dir() / "loop1");
    fs::create_symlink("loop1", Dir() / "loop2");
    // Resolving the links has to end with the system's error on a cycle instead of following it
    // forever.
    EXPECT_NE(MessageOf(Dir() / "loop1", "x").find("Too many levels of symbolic links"), std::string::npos);
}

TEST_F(AtomicFileTest, NamesBesideTheTargetAreNeitherUsedNorFollowed)
{
    // What earlier writers took as their temporary: an unrelated file and a
    // planted link must both stay as they are.
    const fs::path victim = Dir() / "victim";
    WriteFile(victim, "precious");
    WriteFile(Dir() / "out.json.tmp", "unrelated");
    fs::create_symlink(victim, Dir() / "trap.json.tmp");
    SaveFileAtomically(CString((Dir() / "out.json").string()), "a");
    SaveFileAtomically(CString((Dir() / "trap.json").string()), "b");
    EXPECT_EQ(ReadFile(Dir() / "out.json.tmp"), "unrelated");
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(Dir() / "trap.json.tmp"));
    EXPECT_EQ(ReadFile(Dir() / "trap.json"), "b");
}

TEST_F(AtomicFileTest, AnUncommittedSaveLeavesTheOldFileAndNothingElse)
{
    const fs::path target = Dir() / "keep.dxf";
    WriteFile(target, "old drawing");
    {
        CAtomicFile file(CString(target.string()));
        // The block ends without a commit, so the destructor has to discard these ten bytes and
        // leave the target alone.
        file.Write("half a dra", 10);
    }
    EXPECT_EQ(ReadFile(target), "old drawing");
    EXPECT_EQ(Names(), std::set<std::string>{"keep.dxf"});
}

TEST_F(AtomicFileTest, FailuresNameThePathAndTheirOwnCause)
{
    const std::string sMissing = (Dir() / "no-folder" / "x.json").string();
    EXPECT_EQ(MessageOf(sMissing, "x"), sMissing + ": file not found (No such file or directory)");

    fs::create_directories(Dir() / "folder.opt");
    // The folder exists, so this must be told apart from the missing folder above: same kind of
    // exception, different cause.
    EXPECT_EQ(MessageOf(Dir() / "folder.opt", "x"),
              (Dir() / "folder.opt").string() + ": bad path (Is a directory)");

    const fs::path fifo = Dir() / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A plain open of a pipe for writing waits for a reader, and there is none here, so a save
    // that opened the target that way would hang the test.
    EXPECT_EQ(MessageOf(fifo, "x"), fifo.string() + ": invalid file (not a regular file)");

    // A write that fails half-way reports the write's cause, not the clean-up's;
    const fs::path big = Dir() / "big.json";
    WriteFile(big, "old");
    std::string sMessage;
    {
        const FileSizeLimit limit(4096);
        // Of the 10000 bytes only 4096 fit under the limit, so the failure comes after part of the
        // data may already be written. The message is kept in a variable and checked once the
        // block has ended.
        sMessage = MessageOf(big, std::string(10000, 'x'));
    }
    EXPECT_EQ(sMessage, big.string() + ": file error (File too large)");
    // The old bytes survive because the new ones never went into the target itself.
    EXPECT_EQ(ReadFile(big), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"big.json", "folder.opt", "pipe.json"}));
}

TEST_F(AtomicFileTest, ASaveKilledHalfWayLeavesNothingWhereUnnamedFilesExist)
{
    // Asks the file system of the test folder for an unnamed file. Without that support a killed
    // process could leave a named temporary behind, so the test is skipped.
    const int probe = ::open(Dir().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files";
    ::close(probe);

    const fs::path target = Dir() / "x.opt";
    WriteFile(target, "old");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child stops with its save uncommitted: it writes, signals through the pipe and then
        // waits to be killed.
        CAtomicFile file(CString(target.string()));
        file.Write("new", 3);
        (void)!::write(pipeFds[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    char ch = 0;
    // Blocks until the child's byte arrives, so the kill is certain to come after the Write and
    // not before the save has begun.
    ASSERT_EQ(::read(pipeFds[0], &ch, 1), 1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // Death by signal means that no destructor ran in the child, so the empty listing below is the
    // kernel's work: an unnamed file vanishes with its last descriptor.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"x.opt"});
}
