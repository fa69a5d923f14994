#pragma once
/// \file
/// The path functions the dialogs call by their Windows names, on Linux
/// paths. A backslash in an appended part is taken as a separator, so
/// "LC_MESSAGES\norvale.mo" names the same file on both systems.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

/// TRUE when the path names an existing file or folder.
KIVRA_EXPORT BOOL PathFileExists(const char* pszPath);
/// TRUE when the path names an existing folder.
KIVRA_EXPORT BOOL PathIsDirectory(const char* pszPath);
/// Appends pszMore to sPath with one separator between them.
KIVRA_EXPORT BOOL PathAppend(CString& sPath, const char* pszMore);
/// Removes the last element (the file name); FALSE when there is none.
KIVRA_EXPORT BOOL PathRemoveFileSpec(CString& sPath);
