/*
 * Checks atomic file saving against real files: a test sets up the old state in the fixture's
 * folder, saves, then compares bytes, mode, links or attributes. Comparing the folder's whole
 * listing as well makes a leftover temporary fail the test, even when the saved file is right.
 * Refused and broken-off saves are held to the same standard, with the old bytes intact and
 * nothing added. Two tests fork a child, one to be killed in the middle of a save and one to give
 * up root, because neither could be undone in the test process itself.
 */
#include "platform/afx/AtomicFile.h"

#include "platform/afx/Exceptions.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <grp.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public TempConfigFolder {
protected:
    // Follows links, so for a linked path this is the mode of the file at the end. The mask drops
    // the file type bits and keeps the permissions with the set-id and sticky bits.
    static mode_t ModeOf(const fs::path& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    // Dot files are listed too, which is what lets the tests see hidden temporaries such as
    // ".x.opt.~0". Subfolders appear by name only and are not entered.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Gives "saved" when nothing is thrown, so a save that wrongly succeeds shows up as a text
    // mismatch. Exceptions other than CFileException pass through and fail the test.
    static std::string MessageOf(const fs::path& path, std::string_view bytes)
    {
        try {
            SaveFileAtomically(CString(path.string()), bytes);
        } catch (const CFileException& e) {
            return e.what();
        }
        return "saved";
    }
};

// The umask belongs to the whole process, so it has to be put back even when a test leaves early,
// or later tests would create files with other modes.
struct UmaskGuard {
    explicit UmaskGuard(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_old); }
    mode_t m_old;
};

} // namespace

TEST_F(AtomicFileTest, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    // A new file gets 0666 less the mask: 0666 & ~027 = 0640. The mask stays in force for the loop
    // below, where it would turn 0755 into 0750 if the old mode were merely passed to the creating
    // call.
    const UmaskGuard mask(027);
    const fs::path fresh = Dir() / "new.json";
    SaveFileAtomically(CString(fresh.string()), "{}\n");
    EXPECT_EQ(ReadFile(fresh), "{}\n");
    EXPECT_EQ(ModeOf(fresh), 0640u);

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

    // The path leads from out.opt to hop to real/standard.opt. A rename onto the name as given
    // would put a regular file where the link is, so the save has to resolve the whole chain first
    // and replace the file at its end.
    SaveFileAtomically(CString((Dir() / "out.opt").string()), "new");
    EXPECT_TRUE(fs::is_symlink(Dir() / "out.opt"));
    EXPECT_TRUE(fs::is_symlink(Dir() / "hop"));
    EXPECT_EQ(ReadFile(real), "new");
    EXPECT_EQ(ModeOf(real), 0640u);
    EXPECT_EQ(fs::directory_iterator(Dir() / "real")->path().filename(), "standard.opt");

    // A link to a file not there yet creates that file, as writing through it does.
    fs::create_symlink("real/later.opt", Dir() / "dangling.opt");
    SaveFileAtomically(CString((Dir() / "dangling.opt").string()), "made");
    EXPECT_TRUE(fs::is_symlink(Dir() / "dangling.opt"));
    EXPECT_EQ(ReadFile(Dir() / "real" / "later.opt"), "made");

    // Each link points to the other, so resolving them never reaches a file and has to end in the
    // system's loop error.
    fs::create_symlink("loop2", Dir() / "loop1");
    fs::create_symlink("loop1", Dir() / "loop2");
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
    // Had the save opened trap.json.tmp as its temporary, "b" would have gone through the link
    // into this file.
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(Dir() / "trap.json.tmp"));
    EXPECT_EQ(ReadFile(Dir() / "trap.json"), "b");
}

TEST_F(AtomicFileTest, AnUncommittedSaveLeavesTheOldFileAndNothingElse)
{
    const fs::path target = Dir() / "keep.dxf";
    WriteFile(target, "old drawing");
    {
        // The inner block ends the object's life with no commit, so its clean-up has run before
        // the checks below.
        CAtomicFile file(CString(target.string()));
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
    EXPECT_EQ(MessageOf(Dir() / "folder.opt", "x"),
              (Dir() / "folder.opt").string() + ": bad path (Is a directory)");

    // Opening a pipe for writing blocks while nobody reads it, so the save must recognise it
    // without waiting in such an open. The cause is the library's own wording, since no system
    // call failed.
    const fs::path fifo = Dir() / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(MessageOf(fifo, "x"), fifo.string() + ": invalid file (not a regular file)");

    // A write that fails half-way reports the write's cause, not the clean-up's;
    const fs::path big = Dir() / "big.json";
    WriteFile(big, "old");
    std::string sMessage;
    {
        // The 10000 bytes cannot fit under the 4096-byte limit, so the write fails part of the
        // way. The block lifts the limit before the results are read.
        const FileSizeLimit limit(4096);
        sMessage = MessageOf(big, std::string(10000, 'x'));
    }
    EXPECT_EQ(sMessage, big.string() + ": file error (File too large)");
    EXPECT_EQ(ReadFile(big), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"big.json", "folder.opt", "pipe.json"}));
}

TEST_F(AtomicFileTest, ASaveKilledHalfWayLeavesNothingWhereUnnamedFilesExist)
{
    // An O_TMPFILE file has no name until it is linked, so the kernel frees it when its process
    // dies. Without that support a killed save may leave a named temporary, and this test does not
    // apply.
    const int probe = ::open(Dir().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files";
    ::close(probe);

    const fs::path target = Dir() / "x.opt";
    WriteFile(target, "old");
    // The child sends one byte once its data is written, and the parent's read waits for it. The
    // kill therefore lands after the write and before any commit; pausing keeps the child's
    // destructor from tidying up first.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CAtomicFile file(CString(target.string()));
        file.Write("new", 3);
        (void)!::write(pipeFds[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    char ch = 0;
    ASSERT_EQ(::read(pipeFds[0], &ch, 1), 1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"x.opt"});
}

namespace {

// An access list as the kernel stores it (system.posix_acl_access): a
// version, then (tag, permissions, id) entries sorted by tag and id.
std::string AccessList(std::initializer_list<std::tuple<uint16_t, uint16_t, uint32_t>> entries)
{
    std::string s;
    auto put = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    // The version takes 4 bytes and each entry 8, so the five-entry lists below are 44 bytes long.
    const uint32_t nVersion = 2;
    put(&nVersion, 4);
    for (const auto& [nTag, nPerm, nId] : entries) {
        put(&nTag, 2);
        put(&nPerm, 2);
        put(&nId, 4);
    }
    return s;
}

// Any failure reads as "(none)", whether the attribute is missing or its value exceeds the 256
// bytes of the buffer.
std::string AttributeOf(const fs::path& path, const char* pszName)
{
    char buf[256];
    const ssize_t n = ::getxattr(path.c_str(), pszName, buf, sizeof buf);
    return n < 0 ? std::string("(none)") : std::string(buf, static_cast<size_t>(n));
}

// Tags in ascending order, as the list must be sorted. Only kUser entries name an id here; the
// others carry kNoId. Permissions are the usual bits, so 6 is read and write, 4 is read only.
constexpr uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr uint32_t kNoId = 0xFFFFFFFF;

} // namespace

TEST_F(AtomicFileTest, TheAccessListAndExtendedAttributesAreKeptAndAccessNotWidened)
{
    const fs::path target = Dir() / "shared.opt";
    WriteFile(target, "old");
    ::chmod(target.c_str(), 0640);
    // The owner and one named user may write; the owning group only reads.
    // With the list the mode's group bits are the mask (rw), not the group's.
    const std::string acl = AccessList(
        {{kUserObj, 6, kNoId}, {kUser, 6, 4242}, {kGroupObj, 4, kNoId}, {kMask, 6, kNoId}, {kOther, 0, kNoId}});
    if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(target.c_str(), "user.kivra.origin", "firm", 4, 0) != 0)
        GTEST_SKIP() << "this file system has no access lists or user attributes";
    // The file was set to 0640, but with the list in place the group bits show the mask's 6,
    // giving 0660. Copying only that mode to the new file would let the owning group write, where
    // its own entry says 4.
    ASSERT_EQ(ModeOf(target), 0660u);

    SaveFileAtomically(CString(target.string()), "new");
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(AttributeOf(target, "system.posix_acl_access"), acl) << "the group must not gain the mask's write";
    EXPECT_EQ(AttributeOf(target, "user.kivra.origin"), "firm");
    EXPECT_EQ(ModeOf(target), 0660u);

    // A folder's default list is not taken over by a file that had none.
    const fs::path plain = Dir() / "plain.opt";
    WriteFile(plain, "old");
    ::chmod(plain.c_str(), 0600);
    const std::string defaults = AccessList({{kUserObj, 7, kNoId}, {kUser, 7, 4242}, {kGroupObj, 7, kNoId},
                                             {kMask, 7, kNoId}, {kOther, 7, kNoId}});
    // New files in the folder now start with an access list naming user 4242, the save's own new
    // file included. plain.opt was created before this and has none, so the save must not let the
    // inherited one through.
    ASSERT_EQ(::setxattr(Dir().c_str(), "system.posix_acl_default", defaults.data(), defaults.size(), 0), 0);
    SaveFileAtomically(CString(plain.string()), "new");
    EXPECT_EQ(AttributeOf(plain, "system.posix_acl_access"), "(none)");
    EXPECT_EQ(ModeOf(plain), 0600u);
}

TEST_F(AtomicFileTest, ASaveThatWouldGiveTheFilesRightsToAnotherGroupIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up a file of a group the saver is not in";
    // A user not in the file's group may write it (as "other"), but the
    // new file would be of the saver's group, which would gain the group's rights.
    const fs::path target = Dir() / "team.opt";
    WriteFile(target, "team's");
    ASSERT_EQ(::chown(target.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0662), 0);
    // The unprivileged child must be able to reach the folder and create and rename files in it;
    // otherwise the save would fail for that reason and prove nothing about groups.
    ASSERT_EQ(::chmod(Dir().parent_path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(Dir().c_str(), 0777), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Groups go first, because after setuid the process may no longer change them. Exit code 3
        // means this setup failed, 1 a wrong message and 0 the expected refusal. With mode 0662,
        // group 65534 would rise from write only, as "other", to read and write.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const std::string sMessage = MessageOf(target, "mine");
        if (sMessage.find(target.string() + ": access denied (its group cannot be kept") == 0)
            ::_exit(0);
        std::fprintf(stderr, "%s\n", sMessage.c_str());
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(target), "team's");
    EXPECT_EQ(Names(), std::set<std::string>{"team.opt"});
}

TEST_F(AtomicFileTest, AFileAnotherProgramPutInPlaceSinceTheReadIsKept)
{
    const fs::path target = Dir() / "site.dxf";
    WriteFile(target, "as read");
    const CFileStamp read = CFileStamp::OfPath(CString(target.string()));
    ASSERT_TRUE(read.bExists);

    // cp + mv by another program: a new file under the same name.
    WriteFile(Dir() / "other", "theirs");
    fs::rename(Dir() / "other", target);
    std::string sMessage;
    try {
        SaveFileAtomically(CString(target.string()), "ours", &read);
    } catch (const CFileException& e) {
        sMessage = e.what();
    }
    EXPECT_NE(sMessage.find(target.string() + ": sharing violation (another program replaced or changed it"),
              std::string::npos)
        << sMessage;
    EXPECT_EQ(ReadFile(target), "theirs");
    EXPECT_EQ(Names(), std::set<std::string>{"site.dxf"});

    // A file that was not there when read, and is now: also kept.
    const fs::path fresh = Dir() / "fresh.opt";
    const CFileStamp absent = CFileStamp::OfPath(CString(fresh.string()));
    WriteFile(fresh, "theirs");
    EXPECT_THROW(SaveFileAtomically(CString(fresh.string()), "ours", &absent), CFileException);
    EXPECT_EQ(ReadFile(fresh), "theirs");

    // Unchanged since the read (through a link too): saved.
    fs::create_symlink("site.dxf", Dir() / "link.dxf");
    // The stamp is taken afresh because the file now holds "theirs"; the earlier one would still
    // be refused.
    const CFileStamp again = CFileStamp::OfPath(CString((Dir() / "link.dxf").string()));
    SaveFileAtomically(CString((Dir() / "link.dxf").string()), "ours", &again);
    EXPECT_EQ(ReadFile(target), "ours");
}

TEST_F(AtomicFileTest, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    const fs::path target = Dir() / "x.opt";
    WriteFile(target, "old");
    WriteFile(Dir() / ".x.opt.~0", "killed between naming and rename");
    WriteFile(Dir() / ".x.opt.~1", "a save running now");
    WriteFile(Dir() / ".x.opt.~bak", "not a temporary of ours");
    WriteFile(Dir() / ".y.opt.~0", "another file's");
    // The running save holds its temporary's lock.
    const int fdRunning = ::open((Dir() / ".x.opt.~1").c_str(), O_RDONLY);
    ASSERT_GE(fdRunning, 0);
    // A flock lock belongs to the open file, not the process, so the save's own open of this
    // temporary conflicts with it even though both happen in this process.
    ASSERT_EQ(::flock(fdRunning, LOCK_EX), 0);

    SaveFileAtomically(CString(target.string()), "new");
    ::close(fdRunning);
    EXPECT_EQ(ReadFile(target), "new");
    // Only .~0 is gone: it was unlocked, numbered and named after x.opt. The others each miss one
    // of these conditions.
    EXPECT_EQ(Names(), (std::set<std::string>{"x.opt", ".x.opt.~1", ".x.opt.~bak", ".y.opt.~0"}));

    // The clean-up also works without a save, and here even though y.opt itself does not exist.
    RemoveStaleSaveTemporaries(CString((Dir() / "y.opt").string()));
    EXPECT_FALSE(fs::exists(Dir() / ".y.opt.~0"));
}
