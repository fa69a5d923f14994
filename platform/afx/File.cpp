/*
 * Implements the file over a POSIX descriptor, where m_hFile is -1 while nothing is open. Open,
 * the constructors and Close change that state, and failing system calls go through ThrowErrno,
 * which adds the cause and the stored path. Read and Write repeat the system call until the whole
 * count is done, so callers need no loops of their own. ReadRegularFile opens its descriptor
 * itself, checks what it got, then reads it through a CFile.
 */
#include "platform/afx/File.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const char* pszFileName, UINT nOpenFlags)
{
    // No destructor runs when a constructor throws, so this relies on Open leaving no descriptor
    // behind when it fails.
    CFileException error;
    if (!Open(pszFileName, nOpenFlags, &error))
        throw error;
}

CFile::CFile(int hFile, CString sPath) : m_hFile(hFile), m_strFileName(std::move(sPath)) {}

// Abort drops a close error, so a writer that must learn of one calls Close first.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Any earlier descriptor is closed first; if the new open fails, the object stays closed.
    Abort();
    m_strFileName = pszFileName;
    int nFlags = O_CLOEXEC;
    // The access mode is a number in the low two bits, not a set of flags; modeRead is 0 and takes
    // the default.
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
        // Saved at once, because building the strings below may change errno.
        const int nErr = errno;
        if (pError != nullptr)
            *pError = CFileException(CFileException::ErrnoToCause(nErr), nErr, m_strFileName);
        return FALSE;
    }
    struct stat st {};
    // The system lets a folder be opened read-only, so it is refused here as if the open had
    // failed with EISDIR.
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
    // One read may return less than asked before the end, so only a return of 0 ends the loop
    // early. Callers can therefore take a short count as the end of the file.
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
    // Cleared before the close, so that after a raised error the destructor does not close a
    // number the system may have given out again.
    m_hFile = -1;
    // The descriptor is gone after close() whatever it returns, so no retry on EINTR.
    if (::close(hFile) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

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
    // Needs no check for a closed file: lseek on -1 fails with EBADF by itself.
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::Seek(int64_t lOff, UINT nFrom)
{
    // Any nFrom other than end or current counts from the start.
    const int nWhence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), nWhence);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

std::string ReadRegularFile(const CString& sPath, ULONGLONG nMaxBytes)
{
    // Non-blocking, so the open of a pipe returns instead of waiting for a writer.
    const int fd = ::open(sPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int nErr = errno;
        throw CFileException(CFileException::ErrnoToCause(nErr), nErr, sPath);
    }
    // From here on a throw closes fd through the destructor of file.
    CFile file(fd, sPath);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int nErr = errno;
        throw CFileException(CFileException::ErrnoToCause(nErr), nErr, sPath);
    }
    if (S_ISDIR(st.st_mode))
        throw CFileException(CFileException::badPath, EISDIR, sPath);
    if (!S_ISREG(st.st_mode))
        throw CFileException::WithDetail(CFileException::invalidFile, sPath, "not a regular file");
    if (static_cast<ULONGLONG>(st.st_size) > nMaxBytes)
        throw CFileException::WithDetail(CFileException::invalidFile, sPath, "too large");
    std::string bytes;
    // A 10-byte file gets 11 bytes: the first Read returns 10, the next asks for 1 and returns 0,
    // and the buffer never grows. A file that claims size 0 starts with 1 byte and doubles.
    bytes.resize(static_cast<size_t>(st.st_size) + 1); // one more, to see the end at once
    size_t nDone = 0;
    for (;;) {
        if (nDone == bytes.size()) {
            if (bytes.size() > nMaxBytes)
                throw CFileException::WithDetail(CFileException::invalidFile, sPath, "too large");
            bytes.resize(bytes.size() * 2);
        }
        // Read counts in UINT, so pieces of at most 1 GiB keep the cast from cutting off a larger
        // remainder.
        const UINT nWant = static_cast<UINT>(std::min<size_t>(bytes.size() - nDone, 1u << 30));
        const UINT n = file.Read(bytes.data() + nDone, nWant);
        if (n == 0)
            break;
        nDone += n;
    }
    // Doubling can pass the limit: with nMaxBytes 100 and a buffer grown from 64 to 128, 110 bytes
    // fit without meeting the check in the loop.
    if (nDone > nMaxBytes)
        throw CFileException::WithDetail(CFileException::invalidFile, sPath, "too large");
    bytes.resize(nDone);
    file.Close();
    return bytes;
}
