#include "platform/afx/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CFileLock::CFileLock(const CString& sPath) : m_sLockPath(sPath + ".lock")
{
    for (;;) {
        const int fd = ::open(m_sLockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        int nLocked;
        do
            nLocked = ::flock(fd, LOCK_EX);
        while (nLocked != 0 && errno == EINTR);
        if (nLocked != 0) {
            const int nErrno = errno;
            ::close(fd);
            errno = nErrno;
            return;
        }
        // The file locked must still be the one the name gives: a holder
        // that went before may have removed it while this one waited.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(m_sLockPath, &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

CFileLock::~CFileLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so no program can lock this file after it is gone.
    ::unlink(m_sLockPath);
    ::close(m_fd); // releases the lock
}
