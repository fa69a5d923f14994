/*
 * Keeps one option file per program type in the user's data folder. The constructor fixes the
 * path, Load reads the file or sets an unreadable one aside, and Save writes it again. The two
 * share m_bBlocked: once Load has failed to read the file and to move it away, Save refuses for
 * the life of the object. Failures come back as text, with an empty string for success.
 */
#include "StoredOptions.h"

#include "HostText.h"

#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/File.h>
#include <kivraconfig/store/KivraOptionStd.h>
#include <kivraconfig/store/OptionFile.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path DataFolder()
{
    const char* pszData = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts, as the XDG rules ask; a relative one is passed over in favour
    // of HOME.
    if (pszData && *pszData == '/')
        return std::filesystem::path(pszData) / "NorvaleIT";
    const char* pszHome = std::getenv("HOME");
    return std::filesystem::path(pszHome && *pszHome ? pszHome : ".") / ".local" / "share" / "NorvaleIT";
}

std::string Stamp()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char sz[32];
    std::strftime(sz, sizeof(sz), "%Y%m%d-%H%M%S", &tm);
    return sz;
}

} // namespace

CStoredOptions::CStoredOptions(NV_DRW_OPTION nType)
{
    const int n = static_cast<int>(nType);
    // A type outside 0 to 5 gets the name, and so the file, of type 0.
    const char* pszType = ProgramTypeName(n >= 0 && n < 6 ? n : 0);
    m_sPath = (DataFolder() / (std::string("kivra-host-") + pszType + ".opt")).string();
}

CString CStoredOptions::Load(CKivraOptionStd& store)
{
    std::error_code ec;
    const std::filesystem::path path(m_sPath.str());
    // With the error code this call does not throw; a path that cannot be examined is treated like
    // a missing file.
    if (!std::filesystem::exists(path, ec))
        return CString();
    CString sWhy;
    try {
        LoadOptionFile(store, m_sPath);
        return CString();
    } catch (const std::exception& e) {
        sWhy = e.what();
    }
    // The one bounded set-aside of the library: the first free name, never
    // replacing a file, and at once a failure when no name can do.
    CString sAside;
    const bool bMoved = SetFileAside(m_sPath, CString(".unreadable-" + Stamp()), &sAside);
    // Copied at once, since the formatting below may change errno before strerror reads it.
    const int nErrno = errno;
    CString sMessage;
    if (!bMoved) {
        m_bBlocked = true;
        sMessage.Format(HostText("The saved drawing options %s cannot be read (%s), nor moved aside (%s); they are "
                                 "left as they are and not saved over."),
                        m_sPath.GetString(), sWhy.GetString(), std::strerror(nErrno));
    } else {
        sMessage.Format(HostText("The saved drawing options %s cannot be read (%s); the file was moved to %s and "
                                 "the defaults are used."),
                        m_sPath.GetString(), sWhy.GetString(), sAside.GetString());
    }
    return sMessage;
}

CString CStoredOptions::Save(CKivraOptionStd& store)
{
    if (m_bBlocked)
        return CString(HostText("the saved file that cannot be read is still in its place"));
    if (!CreateFolders(FolderOf(m_sPath)))
        return CString(std::strerror(errno));
    try {
        SaveOptionFile(store, m_sPath);
    } catch (const std::exception& e) {
        return CString(e.what());
    }
    return CString();
}
