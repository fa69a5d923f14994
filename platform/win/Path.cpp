/*
 * Checks paths with stat and edits path strings in place, with "/" as the separator. A null or
 * empty path counts as missing, and a symbolic link counts as what it points to.
 */
#include "platform/win/Path.h"

#include <sys/stat.h>

BOOL PathFileExists(const char* pszPath)
{
    struct stat st {};
    return pszPath && *pszPath && stat(pszPath, &st) == 0;
}

BOOL PathIsDirectory(const char* pszPath)
{
    struct stat st {};
    return pszPath && *pszPath && stat(pszPath, &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL PathAppend(CString& sPath, const char* pszMore)
{
    if (!pszMore)
        return FALSE;
    CString sMore(pszMore);
    sMore.Replace('\\', '/');
    while (!sMore.IsEmpty() && sMore[0] == '/')
        sMore = sMore.Mid(1);
    // Stops at one character, so the root "/" is not emptied.
    while (sPath.GetLength() > 1 && sPath[sPath.GetLength() - 1] == '/')
        sPath = sPath.Left(sPath.GetLength() - 1);
    if (!sPath.IsEmpty() && !sMore.IsEmpty() && sPath != "/")
        sPath += "/";
    sPath += sMore;
    return TRUE;
}

BOOL PathRemoveFileSpec(CString& sPath)
{
    const int n = sPath.ReverseFind('/');
    if (n < 0)
        return FALSE;
    // "/a/b" becomes "/a", and "/a" becomes "/".
    sPath = sPath.Left(n == 0 ? 1 : n);
    return TRUE;
}
