#pragma once
// An exclusive lock between programs on "<path>.lock" (flock), held for the
// object's lifetime. The lock file exists only while a program holds it:
// the holder removes it before it lets go, and a program that was waiting
// on a file already removed sees that once it gets the lock and takes the
// new one instead, so two programs never hold locks on different files.
// A program killed while holding it leaves the file behind; the lock itself
// dies with the program, and the next holder removes the file.
#include "platform/afx/String.h"

class CFileLock {
public:
    // Waits for the lock; IsHeld() false (errno set) when it cannot be had.
    explicit CFileLock(const CString& sPath);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }
    const CString& GetLockPath() const { return m_sLockPath; }

private:
    CString m_sLockPath;
    int m_fd = -1;
};
