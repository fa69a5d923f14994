/*
 * Looks up the about box's addresses in the host's profile on each call, falling back to the
 * built-in default when there is no application object or the entry is empty.
 */
#include "dialogs/AboutProductInfo.h"

#include "platform/afx/WinApp.h"

namespace {

CString Read(const char* pszEntry, const char* pszDefault)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return pszDefault;
    CString s = pApp->GetProfileString(CAboutProductInfo::szSection, pszEntry, "");
    return s.IsEmpty() ? CString(pszDefault) : s;
}

bool IsWebAddress(const CString& s)
{
    for (const char* pszScheme : {"https://", "http://"}) {
        const CString sScheme(pszScheme);
        if (s.GetLength() > sScheme.GetLength() && s.Left(sScheme.GetLength()).CompareNoCase(sScheme) == 0)
            return true;
    }
    return false;
}

} // namespace

CString CAboutProductInfo::GetDownloadUrl()
{
    const CString s = Read(szDownloadEntry, szDefaultDownload);
    return IsWebAddress(s) ? s : CString(szDefaultDownload);
}

CString CAboutProductInfo::GetContactMail() { return Read(szMailEntry, szDefaultMail); }

CString CAboutProductInfo::GetHomePage() { return Read(szHomeEntry, szDefaultHome); }
