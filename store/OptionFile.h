#pragma once
/// \file
/// Saving and loading a whole store as an option file, for every caller (the
/// option sheet's Save and Load, kivra-opt, hosts). Errors raise the
/// framework's CFileException or CArchiveException.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CKivraOptionStd;
struct CFileStamp;

/// The version every writer puts; readers take every version up to it.
constexpr int32_t kOptionFileVersion = 12;
/// The archive buffer of the sheet's Save and Load commands.
constexpr int kOptionFileBufferSize = 4096;

/// Writes the store as an option file by the atomic save (AtomicFile.h), so a
/// failed save leaves the old file as it was. With pRead (the file as it was
/// read), a file another program put there since is kept and the save fails.
KIVRA_EXPORT void SaveOptionFile(CKivraOptionStd& store, const CString& sPath, const CFileStamp* pRead = nullptr);

/// Reads the file into the store as the sheet's Load command does: ClearAll,
/// then Serialize. The bytes are first read into a scratch store, so a file
/// that cannot be read leaves the store and the number style as they were.
KIVRA_EXPORT void LoadOptionFile(CKivraOptionStd& store, const CString& sPath);

/// The same over bytes in memory; sName names them in error messages.
KIVRA_EXPORT std::vector<BYTE> SaveOptionBytes(CKivraOptionStd& store);
/// \copydoc SaveOptionBytes
KIVRA_EXPORT void LoadOptionBytes(CKivraOptionStd& store, const void* pData, size_t nSize, const CString& sName = CString());
