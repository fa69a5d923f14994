#include "platform/afx/AtomicFile.h"

#include "platform/afx/Exceptions.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kAclName = "system.posix_acl_access";

std::string FolderOf(const std::string& sPath)
{
    const size_t nSlash = sPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : sPath.substr(0, nSlash);
}

// Follows the symbolic links of the last path component to the file they
// finally name (which need not exist yet). Folders on the way may be links
// themselves: a rename inside the final folder works through them.
std::string ResolveLinks(const std::string& sPath, int& nErrno)
{
    std::string s = sPath;
    for (int nHop = 0; nHop < 40; ++nHop) {
        struct stat st {};
        if (::lstat(s.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return s;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(s.c_str(), buf, sizeof buf);
        if (n < 0) {
            nErrno = errno;
            return std::string();
        }
        if (static_cast<size_t>(n) >= sizeof buf) {
            nErrno = ENAMETOOLONG;
            return std::string();
        }
        const std::string sLink(buf, static_cast<size_t>(n));
        s = sLink.front() == '/' ? sLink : FolderOf(s) + "/" + sLink;
    }
    nErrno = ELOOP;
    return std::string();
}

// Six random letters or digits for a temporary name.
std::string RandomSuffix()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<uint32_t> s_nCounter{0};
    unsigned char bytes[6];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy yet (early boot): O_EXCL still keeps the name unique.
        uint64_t n = static_cast<uint64_t>(::getpid()) * 2654435761u + s_nCounter++;
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(n);
            n = n * 6364136223846793005u + 1442695040888963407u;
        }
    }
    std::string s;
    for (const unsigned char b : bytes)
        s += kChars[b % (sizeof kChars - 1)];
    return s;
}

// The temporaries of a save: ".<name>.~N" for N below kNumberedTemps (the
// name cut so the whole stays a valid file name), so the next save finds
// one a killed save left by name, without listing the folder; random names
// only when all of those are taken.
constexpr int kNumberedTemps = 100;
// Numbered names the next save looks at for stale ones: more than this
// many saves of one file killed at once is not expected.
constexpr int kStaleLookedAt = 8;

std::string TempPrefix(const std::string& sBase) { return "." + sBase.substr(0, 200) + "."; }

std::string TempName(const std::string& sBase, int nTry)
{
    return TempPrefix(sBase) + (nTry < kNumberedTemps ? "~" + std::to_string(nTry) : RandomSuffix());
}

// A temporary a killed save left: ours, a regular file with one name, and
// its save's lock gone (a running save holds it from before the name).
void RemoveIfStale(int fdFolder, const std::string& sName) noexcept
{
    struct stat st {};
    if (::fstatat(fdFolder, sName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || st.st_nlink != 1)
        return;
    int fd = ::openat(fdFolder, sName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fd = ::openat(fdFolder, sName.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == st.st_ino &&
        held.st_dev == st.st_dev)
        ::unlinkat(fdFolder, sName.c_str(), 0);
    ::close(fd);
}

void RemoveStaleTemps(int fdFolder, const std::string& sBase) noexcept
{
    for (int n = 0; n < kStaleLookedAt; ++n)
        RemoveIfStale(fdFolder, TempName(sBase, n));
}

// Locks a temporary just created under sName; false when another save took
// it for a stale one and removed the name before the lock was held.
bool LockNamed(int fdFolder, int fd, const std::string& sName)
{
    (void)::flock(fd, LOCK_EX | LOCK_NB); // ours alone: cannot be held by another
    struct stat mine {}, named {};
    return ::fstat(fd, &mine) == 0 && ::fstatat(fdFolder, sName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           mine.st_ino == named.st_ino && mine.st_dev == named.st_dev;
}

// The extended attributes a save keeps: the access list and the user and
// security name spaces. trusted.* needs privilege; other system.* names are
// not attributes of the file's own.
bool IsKeptAttribute(std::string_view sName)
{
    return sName.starts_with("user.") || sName.starts_with("security.") || sName == kAclName;
}

// The kept attributes of the file at sPath (not followed), by name.
std::vector<std::pair<std::string, std::string>> KeptAttributes(const std::string& sPath, int& nErrno)
{
    std::vector<std::pair<std::string, std::string>> attrs;
    std::string names;
    for (;;) {
        const ssize_t n = ::llistxattr(sPath.c_str(), nullptr, 0);
        if (n < 0) {
            if (errno != ENOTSUP && errno != ENOSYS)
                nErrno = errno;
            return attrs;
        }
        names.resize(static_cast<size_t>(n));
        const ssize_t nGot = n == 0 ? 0 : ::llistxattr(sPath.c_str(), names.data(), names.size());
        if (nGot >= 0) {
            names.resize(static_cast<size_t>(nGot));
            break;
        }
        if (errno != ERANGE) { // ERANGE: one was added meanwhile
            nErrno = errno;
            return attrs;
        }
    }
    for (size_t at = 0; at < names.size();) {
        const std::string sName(names.c_str() + at);
        at += sName.size() + 1;
        if (!IsKeptAttribute(sName))
            continue;
        std::string value;
        for (;;) {
            const ssize_t n = ::lgetxattr(sPath.c_str(), sName.c_str(), nullptr, 0);
            if (n < 0) {
                if (errno != ENODATA)
                    nErrno = errno;
                break;
            }
            value.resize(static_cast<size_t>(n));
            const ssize_t nGot = n == 0 ? 0 : ::lgetxattr(sPath.c_str(), sName.c_str(), value.data(), value.size());
            if (nGot >= 0) {
                value.resize(static_cast<size_t>(nGot));
                attrs.emplace_back(sName, std::move(value));
                break;
            }
            if (errno != ERANGE) {
                nErrno = errno;
                break;
            }
        }
    }
    return attrs;
}

// Whether the file open as fd has attribute sName with this value.
bool HasAttribute(int fd, const std::string& sName, const std::string& value)
{
    std::string got(value.size() + 1, '\0');
    const ssize_t n = ::fgetxattr(fd, sName.c_str(), got.data(), got.size());
    return n >= 0 && static_cast<size_t>(n) == value.size() && got.compare(0, value.size(), value) == 0;
}

bool IsNoTmpFile(int nErrno)
{
    // What open(O_TMPFILE) answers where the kernel or the file system has
    // no unnamed files.
    return nErrno == EOPNOTSUPP || nErrno == EISDIR || nErrno == EINVAL || nErrno == ENOSYS;
}

} // namespace

CAtomicFile::CAtomicFile(const CString& path) : m_sPath(path)
{
    try {
        const std::string sTarget = ResolveSaveTarget(path).str();
        const size_t nSlash = sTarget.rfind('/');
        m_sBase = nSlash == std::string::npos ? sTarget : sTarget.substr(nSlash + 1);
        if (m_sBase.empty() || m_sBase == "." || m_sBase == "..")
            Fail(EISDIR);
        const std::string sFolder = FolderOf(sTarget);
        m_fdFolder = ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fdFolder < 0 && errno == EACCES) {
            // A folder that may be written but not listed: usable by name,
            // only its sync is out of reach.
            m_fdFolder = ::open(sFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            m_bFolderSync = false;
        }
        if (m_fdFolder < 0)
            Fail(errno);
        RemoveStaleTemps(m_fdFolder, m_sBase);

        struct stat st {};
        bool bExisting = false;
        if (::fstatat(m_fdFolder, m_sBase.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(st.st_mode))
                Fail(EISDIR);
            if (!S_ISREG(st.st_mode)) // a device, a pipe, or a link put there since
                throw CFileException::WithDetail(CFileException::invalidFile, m_sPath, "not a regular file");
            bExisting = true;
        } else if (errno != ENOENT) {
            Fail(errno);
        }

        // Private until the mode is set; a new file takes the umask's mode.
        const mode_t nCreateMode = bExisting ? 0600 : 0666;
        m_fd = ::openat(m_fdFolder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, nCreateMode);
        if (m_fd < 0 && !IsNoTmpFile(errno))
            Fail(errno);
        for (int nTry = 0; m_fd < 0 && nTry < kNumberedTemps + 100; ++nTry) {
            m_sTemp = TempName(m_sBase, nTry);
            m_fd = ::openat(m_fdFolder, m_sTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            nCreateMode);
            if (m_fd < 0) {
                const int nErr = errno;
                m_sTemp.clear();
                if (nErr != EEXIST)
                    Fail(nErr);
            } else if (!LockNamed(m_fdFolder, m_fd, m_sTemp)) {
                // Taken for a stale one by another save before the lock: another name.
                ::close(m_fd);
                m_fd = -1;
                m_sTemp.clear();
            }
        }
        if (m_fd < 0)
            Fail(EEXIST);
        // Held until the descriptor closes (or the process dies): a named
        // temporary without it is one a killed save left. Where the file
        // system has no locks, the next save cannot tell and leaves it.
        if (m_sTemp.empty())
            (void)::flock(m_fd, LOCK_EX | LOCK_NB); // before the unnamed file has a name
        if (bExisting)
            KeepAccess(sFolder + "/" + m_sBase, st);
    } catch (...) {
        Discard();
        throw;
    }
}

CAtomicFile::~CAtomicFile() { Discard(); }

// The replaced file's owner, group, mode, access list and attributes on the
// temporary, or the save refused where keeping them fails.
void CAtomicFile::KeepAccess(const std::string& sTarget, const struct stat& st)
{
    // Owner first: a change of owner clears set-id bits and file
    // capabilities, which the mode and the attributes then restore.
    bool bGroupKept = st.st_gid == ::getegid();
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
        if (::fchown(m_fd, st.st_uid, st.st_gid) == 0)
            bGroupKept = true;
        else // the owner is kept only by privilege; the group by any member of it
            bGroupKept = ::fchown(m_fd, static_cast<uid_t>(-1), st.st_gid) == 0;
    }
    const mode_t nMode = st.st_mode & 07777;
    // The saver's own group on the new file gets the rights only the file's
    // group had: refused, not widened.
    if (!bGroupKept && ((nMode >> 3) & 07 & ~(nMode & 07)) != 0)
        Refuse("its group cannot be kept, and the group would gain access it does not have");
    if (::fchmod(m_fd, nMode) != 0)
        Fail(errno);

    int nErrno = 0;
    const auto attrs = KeptAttributes(sTarget, nErrno);
    if (nErrno != 0)
        Refuse(std::string("its access list and extended attributes cannot be read (") + std::strerror(nErrno) + ")");
    bool bAcl = false;
    for (const auto& [sName, value] : attrs) {
        bAcl |= sName == kAclName;
        if (::fsetxattr(m_fd, sName.c_str(), value.data(), value.size(), 0) != 0 && !HasAttribute(m_fd, sName, value)) {
            const int nErr = errno;
            Refuse((sName == kAclName ? std::string("its access list") : "its extended attribute " + sName) +
                   " cannot be kept (" + std::strerror(nErr) + ")");
        }
    }
    // A default access list of the folder is not the replaced file's: the
    // mode alone, as the file had.
    if (!bAcl && ::fgetxattr(m_fd, kAclName, nullptr, 0) >= 0) {
        if (::fremovexattr(m_fd, kAclName) != 0 || ::fchmod(m_fd, nMode) != 0)
            Refuse(std::string("the folder's default access list cannot be taken off (") + std::strerror(errno) + ")");
    }
}

void CAtomicFile::Refuse(const std::string& sWhy) const
{
    throw CFileException::WithDetail(CFileException::accessDenied, m_sPath, CString(sWhy + "; nothing written"));
}

void CAtomicFile::ExpectUnchanged(const CFileStamp& read)
{
    m_bExpect = true;
    m_expected = read;
}

void CAtomicFile::CheckUnchanged() const
{
    if (!m_bExpect)
        return;
    CFileStamp now;
    struct stat st {};
    if (::fstatat(m_fdFolder, m_sBase.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        now = CFileStamp::Of(st);
    else if (errno != ENOENT)
        Fail(errno);
    if (!(now == m_expected))
        ReplacedMeanwhile(now.bExists);
}

void CAtomicFile::ReplacedMeanwhile(bool bExists) const
{
    throw CFileException::WithDetail(CFileException::sharingViolation, m_sPath,
                                     bExists ? "another program replaced or changed it since it was read; "
                                               "its file is kept and nothing written"
                                             : "another program removed it since it was read; nothing written");
}

// The rename, for a save that must not overwrite another program's file:
// a stat and a rename are two steps, and a file put in place between them
// would be lost. So a file read is swapped with the temporary in one step
// (RENAME_EXCHANGE) and the file taken out is looked at: the one read goes,
// another program's goes back in place; a file that was not there is put
// only where nothing is (RENAME_NOREPLACE). Where the file system has
// neither, the stat just before the rename has to do.
void CAtomicFile::PutInPlaceUnlessReplaced()
{
    CheckUnchanged(); // the usual case: told before anything is moved
    const char* pszTemp = m_sTemp.c_str();
    const char* pszBase = m_sBase.c_str();
    if (!m_expected.bExists) {
        if (::renameat2(m_fdFolder, pszTemp, m_fdFolder, pszBase, RENAME_NOREPLACE) == 0)
            return;
        if (errno == EEXIST)
            ReplacedMeanwhile(true);
    } else if (::renameat2(m_fdFolder, pszTemp, m_fdFolder, pszBase, RENAME_EXCHANGE) == 0) {
        struct stat st {};
        if (::fstatat(m_fdFolder, pszTemp, &st, AT_SYMLINK_NOFOLLOW) == 0 && CFileStamp::Of(st) == m_expected) {
            ::unlinkat(m_fdFolder, pszTemp, 0); // the file read, now replaced
            return;
        }
        // Another program's file, put there a moment ago: back in place.
        if (::renameat2(m_fdFolder, pszTemp, m_fdFolder, pszBase, RENAME_EXCHANGE) == 0) {
            struct stat mine {}, named {};
            // Discard() removes the temporary only if it is ours again.
            if (::fstat(m_fd, &mine) != 0 || ::fstatat(m_fdFolder, pszTemp, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
                mine.st_ino != named.st_ino || mine.st_dev != named.st_dev)
                m_sTemp.clear();
        }
        ReplacedMeanwhile(true);
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        Fail(errno);
    if (::renameat(m_fdFolder, pszTemp, m_fdFolder, pszBase) != 0)
        Fail(errno);
}

CFileStamp CFileStamp::Of(const struct stat& st)
{
    CFileStamp s;
    s.bExists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    return s;
}

CFileStamp CFileStamp::OfPath(const CString& path)
{
    struct stat st {};
    // O_PATH: no read right needed, no open of a device or FIFO done.
    const int fd = ::open(path.GetString(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        if (::stat(path.GetString(), &st) != 0)
            return CFileStamp();
        return Of(st);
    }
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return CFileStamp();
    }
    CFileStamp stamp = Of(st);
    stamp.hold = std::shared_ptr<const int>(new int(fd), [](const int* p) {
        ::close(*p);
        delete p;
    });
    return stamp;
}

bool CFileStamp::operator==(const CFileStamp& o) const
{
    if (bExists != o.bExists)
        return false;
    return !bExists || (dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
                        mtime.tv_nsec == o.mtime.tv_nsec);
}

void CAtomicFile::Fail(int nErrno) const
{
    throw CFileException(CFileException::ErrnoToCause(nErrno), nErrno, m_sPath);
}

void CAtomicFile::Discard() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_sTemp.empty() && m_fdFolder >= 0)
        ::unlinkat(m_fdFolder, m_sTemp.c_str(), 0);
    m_sTemp.clear();
    if (m_fdFolder >= 0)
        ::close(m_fdFolder);
    m_fdFolder = -1;
}

void CAtomicFile::Write(const void* p, size_t n)
{
    if (m_fd < 0)
        Fail(EBADF);
    const auto* pch = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t nDone = ::write(m_fd, pch, n);
        if (nDone < 0 && errno == EINTR)
            continue;
        if (nDone < 0)
            Fail(errno);
        if (nDone == 0)
            Fail(ENOSPC);
        pch += nDone;
        n -= static_cast<size_t>(nDone);
    }
}

void CAtomicFile::Commit()
{
    if (m_fd < 0)
        Fail(EBADF);
    if (::fsync(m_fd) != 0)
        Fail(errno);
    if (m_sTemp.empty()) {
        // The unnamed file gets a name only now, just before the rename.
        const std::string sProc = "/proc/self/fd/" + std::to_string(m_fd);
        for (int nTry = 0; m_sTemp.empty() && nTry < kNumberedTemps + 100; ++nTry) {
            const std::string sName = TempName(m_sBase, nTry);
            int nRc = ::linkat(AT_FDCWD, sProc.c_str(), m_fdFolder, sName.c_str(), AT_SYMLINK_FOLLOW);
            if (nRc != 0 && errno == ENOENT) // no /proc: the same by the descriptor itself
                nRc = ::linkat(m_fd, "", m_fdFolder, sName.c_str(), AT_EMPTY_PATH);
            if (nRc == 0)
                m_sTemp = sName;
            else if (errno != EEXIST)
                Fail(errno);
        }
        if (m_sTemp.empty())
            Fail(EEXIST);
    }
    // A second descriptor of the same open file keeps its lock up to the
    // rename, so no other save takes the named temporary for a stale one.
    const int fdLock = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    const int fd = m_fd;
    m_fd = fdLock;
    // The descriptor is gone after close() whatever it returns; a delayed
    // write error (network file systems) is still a failed save.
    if (::close(fd) != 0 && errno != EINTR)
        Fail(errno);
    if (m_bExpect)
        PutInPlaceUnlessReplaced();
    else if (::renameat(m_fdFolder, m_sTemp.c_str(), m_fdFolder, m_sBase.c_str()) != 0)
        Fail(errno);
    m_sTemp.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // Makes the rename itself durable; EINVAL: a file system with nothing to sync.
    if (m_bFolderSync && ::fsync(m_fdFolder) != 0 && errno != EINVAL)
        Fail(errno);
}

CString ResolveSaveTarget(const CString& path)
{
    int nErrno = 0;
    std::string sTarget = ResolveLinks(path.str(), nErrno);
    if (sTarget.empty())
        throw CFileException(CFileException::ErrnoToCause(nErrno ? nErrno : ENOENT), nErrno ? nErrno : ENOENT, path);
    return CString(std::move(sTarget));
}

void SaveFileAtomically(const CString& path, std::string_view bytes, const CFileStamp* pRead)
{
    CAtomicFile file(path);
    if (pRead)
        file.ExpectUnchanged(*pRead);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

void RemoveStaleSaveTemporaries(const CString& path) noexcept
{
    try {
        const std::string sTarget = ResolveSaveTarget(path).str();
        const size_t nSlash = sTarget.rfind('/');
        const std::string sBase = nSlash == std::string::npos ? sTarget : sTarget.substr(nSlash + 1);
        const int fdFolder = ::open(FolderOf(sTarget).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fdFolder < 0)
            return;
        RemoveStaleTemps(fdFolder, sBase);
        ::close(fdFolder);
    } catch (...) {
    }
}
