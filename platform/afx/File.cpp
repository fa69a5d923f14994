/*
 * Wraps a POSIX file descriptor in an object and adds helpers that read whole files, make folders
 * and move files out of the way. The object is open while m_hFile is not negative: Open sets it
 * last, Close and Abort reset it. Failures of its methods are thrown through ThrowErrno with the
 * stored path, except that Open fills the caller's error object and returns FALSE.
 * ReadRegularFileTo returns an errno value, which ReadRegularFile turns into an exception.
 */
#include "platform/afx/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const char* pszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(pszFileName, nOpenFlags, &error))
        throw error;
}

// Takes over a descriptor that is already open: the destructor closes it, so the caller must not.
CFile::CFile(int hFile, CString sPath) : m_hFile(hFile), m_strFileName(std::move(sPath)) {}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    // Stored before the open, so that a failure can name the file.
    m_strFileName = pszFileName;
    int nFlags = O_CLOEXEC;
    switch (nOpenFlags & 0x3) {
    case modeWrite: nFlags |= O_WRONLY; break;
    case modeReadWrite: nFlags |= O_RDWR; break;
    default: nFlags |= O_RDONLY; break;
    }
    if (nOpenFlags & modeCreate) {
        nFlags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            nFlags |= O_TRUNC;
    }
    int hFile;
    do
        hFile = ::open(pszFileName, nFlags, 0666);
    while (hFile < 0 && errno == EINTR);
    if (hFile < 0) {
        // Kept at once, since building the exception may change errno.
        const int nErr = errno;
        if (pError != nullptr)
            *pError = CFileException(CFileException::ErrnoToCause(nErr), nErr, m_strFileName);
        return FALSE;
    }
    struct stat st {};
    // A read-only open of a directory succeeds, so it is refused here; m_hFile is still unset and
    // the object stays closed.
    if (::fstat(hFile, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(hFile);
        if (pError != nullptr)
            *pError = CFileException(CFileException::badPath, EISDIR, m_strFileName);
        return FALSE;
    }
    m_hFile = hFile;
    return TRUE;
}

void CFile::ThrowErrno(int nErrno) const
{
    throw CFileException(CFileException::ErrnoToCause(nErrno), nErrno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_hFile < 0)
        ThrowErrno(EBADF);
    auto* p = static_cast<char*>(lpBuf);
    UINT nDone = 0;
    // A pipe may hand over less than asked, so reading goes on; a count below nCount means the end
    // was reached.
    while (nDone < nCount) {
        const ssize_t n = ::read(m_hFile, p + nDone, nCount - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        nDone += static_cast<UINT>(n);
    }
    return nDone;
}

// Returns only once all nCount bytes are handed over; when it throws, part of them may already be
// written.
void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_hFile < 0)
        ThrowErrno(EBADF);
    const auto* p = static_cast<const char*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount) {
        const ssize_t n = ::write(m_hFile, p + nDone, nCount - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        nDone += static_cast<UINT>(n);
    }
}

void CFile::Flush()
{
    if (m_hFile < 0)
        ThrowErrno(EBADF);
    if (::fsync(m_hFile) != 0 && errno != EINVAL) // EINVAL: a pipe or terminal, nothing to commit
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_hFile < 0)
        return;
    const int hFile = m_hFile;
    // Marked closed first, so that a throw below cannot lead the destructor to close the same
    // number again.
    m_hFile = -1;
    // The descriptor is gone after close() whatever it returns, so no retry on EINTR.
    if (::close(hFile) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

// Drops any error from close, which lets the destructor use it without throwing.
void CFile::Abort()
{
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
}

ULONGLONG CFile::GetLength() const
{
    struct stat st {};
    if (m_hFile < 0)
        ThrowErrno(EBADF);
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::Seek(int64_t lOff, UINT nFrom)
{
    // Any other nFrom counts from the start. A closed file needs no check of its own: lseek
    // refuses -1 with EBADF.
    const int nWhence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), nWhence);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

int ReadRegularFileTo(const CString& sPath, std::string& sOut, ULONGLONG nMaxBytes)
{
    sOut.clear();
    // Non-blocking, so the open of a pipe returns instead of waiting for a writer.
    const int fd = ::open(sPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    // The errno value arrives as an argument, so close cannot overwrite it; the caller gets no
    // partial content.
    const auto Fail = [&](int nErrno) {
        ::close(fd);
        sOut.clear();
        return nErrno;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Fail(errno);
    if (S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    if (!S_ISREG(st.st_mode))
        return Fail(ENODEV);
    if (static_cast<ULONGLONG>(st.st_size) > nMaxBytes)
        return Fail(EFBIG);
    sOut.resize(static_cast<size_t>(st.st_size) + 1); // one more, to see the end at once
    size_t nDone = 0;
    for (;;) {
        // Full means the file holds more than fstat said. A file reported as 0 bytes starts with a
        // buffer of 1, then 2, 4 and so on.
        if (nDone == sOut.size()) {
            if (sOut.size() > nMaxBytes)
                return Fail(EFBIG);
            sOut.resize(sOut.size() * 2);
        }
        const size_t nWant = std::min<size_t>(sOut.size() - nDone, size_t(1) << 30);
        const ssize_t n = ::read(fd, sOut.data() + nDone, nWant);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(errno);
        if (n == 0)
            break;
        nDone += static_cast<size_t>(n);
    }
    ::close(fd);
    // Doubling can pass the limit: with a limit of 10 and a reported size of 5, the buffer goes
    // from 6 to 12 and may take 11 bytes.
    if (nDone > nMaxBytes)
        return Fail(EFBIG);
    sOut.resize(nDone);
    return 0;
}

std::string ReadRegularFile(const CString& sPath, ULONGLONG nMaxBytes)
{
    std::string bytes;
    switch (const int nErrno = ReadRegularFileTo(sPath, bytes, nMaxBytes)) {
    case 0:
        return bytes;
    case EISDIR:
        throw CFileException(CFileException::badPath, EISDIR, sPath);
    case ENODEV:
        throw CFileException::WithDetail(CFileException::invalidFile, sPath, "not a regular file");
    case EFBIG:
        throw CFileException::WithDetail(CFileException::invalidFile, sPath, "too large");
    default:
        throw CFileException(CFileException::ErrnoToCause(nErrno), nErrno, sPath);
    }
}

bool CreateFolders(const CString& sFolder, unsigned nMode)
{
    const std::string s = sFolder.str();
    if (s.empty())
        return true;
    struct stat st {};
    if (::stat(s.c_str(), &st) == 0) {
        errno = S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        return S_ISDIR(st.st_mode);
    }
    // Parents come first: for "a/b/c" the calls go down to "a", then each mkdir runs on the way
    // back. A slash at position 0 is the root and ends the descent.
    const size_t slash = s.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !CreateFolders(CString(s.substr(0, slash)), nMode))
        return false;
    // EEXIST is accepted because another process may make the folder between stat and mkdir.
    return ::mkdir(s.c_str(), static_cast<mode_t>(nMode)) == 0 || errno == EEXIST;
}

CString FolderOf(const CString& sPath)
{
    const std::string s = sPath.str();
    const size_t slash = s.find_last_of('/');
    if (slash == std::string::npos)
        return CString(".");
    // "a/b" gives "a", and "/x" gives "/" rather than an empty string.
    return CString(slash == 0 ? std::string("/") : s.substr(0, slash));
}

bool SetFileAside(const CString& sPath, const CString& sSuffix, CString* psAside)
{
    const std::string sFrom = sPath.str();
    for (int i = 1; i <= 100; ++i) {
        // With "opt" and ".bad" the names tried are "opt.bad", "opt.bad.2", up to "opt.bad.100".
        // On failure psAside still holds the last one tried.
        const std::string sTo = sFrom + sSuffix.str() + (i == 1 ? std::string() : "." + std::to_string(i));
        if (psAside != nullptr)
            *psAside = CString(sTo);
        if (::renameat2(AT_FDCWD, sFrom.c_str(), AT_FDCWD, sTo.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return false; // a name too long, a folder not writable: no other name helps
        // A file system without the no-replace rename: link, then unlink.
        if (::link(sFrom.c_str(), sTo.c_str()) == 0) {
            if (::unlink(sFrom.c_str()) == 0)
                return true;
            // The new link is removed again, so the file keeps just its old name, and the caller
            // sees the errno of the first unlink.
            const int nErrno = errno;
            ::unlink(sTo.c_str());
            errno = nErrno;
            return false;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}
