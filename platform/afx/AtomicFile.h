#pragma once
// The one way this library saves a file: the bytes go to a temporary file
// beside the target, are committed to disk and only then put in place by a
// rename, so a reader, a crash or a full disk sees the old file or the new
// one, never a part.
//
// - The temporary is an unnamed file (O_TMPFILE) where the file system has
//   them, given a unique name only just before the rename, so a killed save
//   leaves nothing behind; elsewhere a ".<name>.XXXXXX" file created with
//   O_EXCL | O_NOFOLLOW, so no planted file or link is followed or replaced.
// - A target that is a symbolic link is written through: the file the link
//   finally names is replaced and the link kept.
// - The replaced file keeps its mode (and owner where allowed); a new file
//   gets 0666 under the umask.
// - Every failure raises CFileException naming the path given and the cause
//   of the step that failed.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <cstddef>
#include <string>
#include <string_view>

class KIVRA_EXPORT CAtomicFile {
public:
    // Creates the temporary file; raises CFileException when it cannot (the
    // folder missing or not writable, the target not a regular file, ...).
    explicit CAtomicFile(const CString& path);
    // Discards the temporary file unless Commit() put it in place.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    void Write(const void* p, size_t n);
    // fsync, then into place by rename, then fsync of the folder.
    void Commit();

    const CString& GetPath() const { return m_sPath; }

private:
    [[noreturn]] void Fail(int nErrno) const;
    void Discard() noexcept;

    CString m_sPath;        // as the caller named it, for messages
    std::string m_sBase;    // the file name of the final target in its folder
    int m_fdFolder = -1;    // the final target's folder
    bool m_bFolderSync = true; // false when the folder could only be opened as a path
    int m_fd = -1;          // the temporary file
    std::string m_sTemp;    // its name in the folder; empty while unnamed
};

// The file a save to path replaces: path with the symbolic links of its last
// component followed to the end (the file need not exist). Raises
// CFileException on a loop or an unreadable link.
KIVRA_EXPORT CString ResolveSaveTarget(const CString& path);

// The whole of bytes saved to path as CAtomicFile does it.
KIVRA_EXPORT void SaveFileAtomically(const CString& path, std::string_view bytes);
