#pragma once
/// \file
/// The one way this library saves a file: the bytes go to a temporary file
/// beside the target, are committed to disk and only then put in place by a
/// rename, so a reader, a crash or a full disk sees the old file or the new
/// one, never a part.
///
/// - The temporary is an unnamed file (O_TMPFILE) where the file system has
///   them, given a unique name only just before the rename, so a killed save
///   leaves nothing behind; elsewhere a ".<name>.~N" file created with
///   O_EXCL | O_NOFOLLOW, so no planted file or link is followed or replaced.
/// - A target that is a symbolic link is written through: the file the link
///   finally names is replaced and the link kept.
/// - The replaced file keeps its mode, its access list (POSIX ACL) and its
///   user.* and security.* extended attributes, its owner where allowed and
///   its group where the saver may give it; a new file gets 0666 under the
///   umask and no access list but the folder's default one. Access is never
///   widened: where the access list, an attribute or (when the group grants
///   more than others have) the group cannot be kept, the save is refused.
/// - A save killed between naming its temporary and the rename (a few
///   milliseconds) leaves a ".<name>.~N" file; the temporary is locked
///   (flock) while its save runs, and the next save of that file removes
///   such files that are ours and no longer locked.
/// - ExpectUnchanged(): a file read and then rewritten is put in place only
///   if the path still names the file that was read (a fresh stat of the
///   path, then the file swapped out by the rename checked again); a file
///   another program put there meanwhile is kept and the save fails.
/// - Every failure raises CFileException naming the path given and the cause
///   of the step that failed.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct stat;

/// The file a path named when it was read: device, inode, size and time of
/// the last change of its bytes. A file that was not there has bExists false.
struct KIVRA_EXPORT CFileStamp {
    bool bExists = false; ///< a file was there
    dev_t dev = 0;        ///< its device
    ino_t ino = 0;        ///< its inode
    off_t size = 0;       ///< its size in bytes
    timespec mtime{};     ///< when its bytes last changed
    /// The file kept open while a stamp of OfPath lives, so its inode number
    /// cannot be given to another file (a file saved, removed and another
    /// saved within one tick of the clock would otherwise look the same).
    std::shared_ptr<const int> hold;

    /// Of a file the caller holds open itself.
    static CFileStamp Of(const struct stat& st);
    /// The file a save to path would replace (links of the last component followed).
    static CFileStamp OfPath(const CString& path);
    bool operator==(const CFileStamp& o) const; ///< the same file, unchanged (hold not compared)
};

/// A save in progress: Write the bytes, then Commit() puts them in place
/// (the file comment says how); a save not committed leaves the old file.
class KIVRA_EXPORT CAtomicFile {
public:
    /// Creates the temporary file; raises CFileException when it cannot (the
    /// folder missing or not writable, the target not a regular file, ...).
    explicit CAtomicFile(const CString& path);
    /// Discards the temporary file unless Commit() put it in place.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    /// Appends n bytes to the temporary file; raises CFileException (a full disk, ...).
    void Write(const void* p, size_t n);
    /// Commit() then puts the file in place only if the target is still the
    /// file read (stamp taken when it was read), else raises CFileException
    /// and leaves the other program's file as it is.
    void ExpectUnchanged(const CFileStamp& read);
    /// fsync, then into place by rename, then fsync of the folder.
    void Commit();

    const CString& GetPath() const { return m_sPath; } ///< the path as the caller named it

private:
    [[noreturn]] void Fail(int nErrno) const;
    [[noreturn]] void Refuse(const std::string& sWhy) const;
    void Discard() noexcept;
    void KeepAccess(const std::string& sTarget, const struct stat& st);
    void CheckUnchanged() const;
    [[noreturn]] void ReplacedMeanwhile(bool bExists) const;
    void PutInPlaceUnlessReplaced();

    CString m_sPath; ///< as the caller named it, for messages
    std::string m_sBase; ///< the file name of the final target in its folder
    int m_fdFolder = -1; ///< the final target's folder
    bool m_bFolderSync = true; ///< false when the folder could only be opened as a path
    int m_fd = -1; ///< the temporary file
    std::string m_sTemp; ///< its name in the folder; empty while unnamed
    bool m_bExpect = false; ///< ExpectUnchanged() was called
    CFileStamp m_expected;
};

/// The file a save to path replaces: path with the symbolic links of its last
/// component followed to the end (the file need not exist). Raises
/// CFileException on a loop or an unreadable link.
KIVRA_EXPORT CString ResolveSaveTarget(const CString& path);

/// The whole of bytes saved to path as CAtomicFile does it; with pRead, only
/// if the file is still the one read (CAtomicFile::ExpectUnchanged).
KIVRA_EXPORT void SaveFileAtomically(const CString& path, std::string_view bytes, const CFileStamp* pRead = nullptr);

/// Removes what killed saves of path left beside it (see above); the next
/// save does it too. Never raises: what cannot be removed stays.
KIVRA_EXPORT void RemoveStaleSaveTemporaries(const CString& path) noexcept;
