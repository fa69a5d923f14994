#include "platform/afx/AtomicFile.h"

#include "platform/afx/Exceptions.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// ".<name>.XXXXXX", with the name cut so the whole stays a valid file name.
std::string TempName(const std::string& sBase)
{
    return "." + sBase.substr(0, 200) + "." + RandomSuffix();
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
        for (int nTry = 0; m_fd < 0 && nTry < 100; ++nTry) {
            m_sTemp = TempName(m_sBase);
            m_fd = ::openat(m_fdFolder, m_sTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            nCreateMode);
            if (m_fd < 0) {
                const int nErr = errno;
                m_sTemp.clear();
                if (nErr != EEXIST)
                    Fail(nErr);
            }
        }
        if (m_fd < 0)
            Fail(EEXIST);
        if (bExisting) {
            // Owner first: a change of owner clears set-id bits the mode restores.
            if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
                (void)::fchown(m_fd, st.st_uid, st.st_gid); // kept only where allowed
            if (::fchmod(m_fd, st.st_mode & 07777) != 0)
                Fail(errno);
        }
    } catch (...) {
        Discard();
        throw;
    }
}

CAtomicFile::~CAtomicFile() { Discard(); }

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
        for (int nTry = 0; m_sTemp.empty() && nTry < 100; ++nTry) {
            const std::string sName = TempName(m_sBase);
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
    const int fd = m_fd;
    m_fd = -1;
    // The descriptor is gone after close() whatever it returns; a delayed
    // write error (network file systems) is still a failed save.
    if (::close(fd) != 0 && errno != EINTR)
        Fail(errno);
    if (::renameat(m_fdFolder, m_sTemp.c_str(), m_fdFolder, m_sBase.c_str()) != 0)
        Fail(errno);
    m_sTemp.clear();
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

void SaveFileAtomically(const CString& path, std::string_view bytes)
{
    CAtomicFile file(path);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}
