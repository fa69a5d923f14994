#pragma once
/// \file
/// The framework's file.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <cstdint>
#include <string>

typedef uint64_t ULONGLONG; ///< a file length or position in bytes

// The file utilities every reader and writer of the project uses.

/// The whole content of an input file, read to its end (a file under /proc
/// says it is empty and is not). Anything but a regular file (a pipe, which
/// would block, a device, a folder) is refused at once with CFileException;
/// so is a file of more than nMaxBytes.
KIVRA_EXPORT std::string ReadRegularFile(const CString& sPath, ULONGLONG nMaxBytes = 0xFFFFFFFFu);
/// The same without raising: 0 with the bytes in sOut, or the errno of the
/// step that failed (ENOENT when there is no file, EISDIR for a folder,
/// ENODEV for anything else that is no regular file, EFBIG for more than
/// nMaxBytes). sOut is empty after a failure.
KIVRA_EXPORT int ReadRegularFileTo(const CString& sPath, std::string& sOut, ULONGLONG nMaxBytes = 0xFFFFFFFFu);

/// Creates the folder and those above it that are missing, with nMode (0700
/// keeps them private, as the XDG rules ask of the config folder). False with
/// errno set when one cannot be made or a file stands in the way.
KIVRA_EXPORT bool CreateFolders(const CString& sFolder, unsigned nMode = 0700);

/// The folder of a path: what comes before its last "/" ("." for a bare name).
KIVRA_EXPORT CString FolderOf(const CString& sPath);

/// Renames a file that cannot be used to the first free name of
/// "<path><suffix>", "<path><suffix>.2", ... "<path><suffix>.100", never
/// replacing a file there (RENAME_NOREPLACE, or link and unlink on a file
/// system without it). False with errno set when it cannot be moved (a name
/// too long, a folder not writable, a hundred earlier files): the file is then
/// where it was. The name it got in *psAside.
KIVRA_EXPORT bool SetFileAside(const CString& sPath, const CString& sSuffix, CString* psAside = nullptr);

/// The framework's file: a binary file opened for reading, or for writing with
/// create and truncate. Every failure raises CFileException with the cause and
/// the path. Virtual, so an archive can run over a file in memory (CMemFile).
class KIVRA_EXPORT CFile {
public:
    /// The framework's open flags, combined with |.
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040, ///< sharing modes are accepted and have no effect here
        shareDenyWrite = 0x0020,
        shareExclusive = 0x0010,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000,
    };
    /// Where Seek counts from.
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    /// Opens or raises CFileException.
    CFile(const char* pszFileName, UINT nOpenFlags);
    /// Takes over an open descriptor (closed by this object); sPath names it in errors.
    CFile(int hFile, CString sPath);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    /// False (and the cause in *pError when given) instead of raising.
    virtual BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    /// Reads up to nCount bytes; fewer only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    /// Writes all nCount bytes or raises CFileException.
    virtual void Write(const void* lpBuf, UINT nCount);
    /// Commits what was written to the disk (fsync).
    virtual void Flush();
    /// Closes the file; raises CFileException when closing fails.
    virtual void Close();
    /// Closes without raising, for clean-up after an error.
    virtual void Abort();
    virtual ULONGLONG GetLength() const; ///< the file's length in bytes
    virtual ULONGLONG GetPosition() const; ///< the position in bytes from the start
    /// Moves the position by lOff from nFrom (a SeekPosition); returns the new position.
    virtual ULONGLONG Seek(int64_t lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); } ///< to the start
    /// Bytes that stay in memory, unchanged, while the file is read: those
    /// from the position to the end, in *pnSize. A loading archive reads them
    /// in place instead of copying them into its buffer. None for a file on
    /// disk.
    virtual const BYTE* GetReadOnlyView(size_t* pnSize) const
    {
        *pnSize = 0;
        return nullptr;
    }

    bool IsOpen() const { return m_hFile >= 0; } ///< whether a file is open
    const CString& GetFilePath() const { return m_strFileName; } ///< the path the file was opened by
    void SetFilePath(const char* pszPath) { m_strFileName = pszPath; } ///< names the file in errors

protected:
    [[noreturn]] void ThrowErrno(int nErrno) const;

    int m_hFile = -1;
    CString m_strFileName;
};
