/*
 * Offers the Windows registry calls on top of profile files in the config folder, for keys below
 * the current user's "Software". A handle is a heap object holding the key's path and access
 * rights; RegOpenKeyEx and RegCreateKeyEx make it, and RegCloseKey frees it. The value functions
 * have MapKey turn that path into a file and a section, then read or write through a CProfileStore
 * created for the call. Software\A\B becomes section B of A.ini, and Software\A\B\C section C of
 * A/B.ini. Handles keep no file contents, so each call goes back to the store.
 */
#include "platform/win/Registry.h"

#include "platform/afx/File.h"
#include "platform/afx/ProfileStore.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <sys/stat.h>

struct HKEY__ {
    // The key's path below the current user's root, one name a component.
    std::vector<std::string> parts;
    // Checked when setting and deleting values, not when reading. It stays 0 for the predefined
    // root, so writes through that handle are refused.
    REGSAM sam = 0;
};

namespace {

HKEY__ s_currentUser;

// "Software" and at least a file name and a section below it.
constexpr size_t kMappedDepth = 3;

// A key name becomes one path component, so names that would add a level or step to another folder
// are refused.
bool IsPlainName(const std::string& s)
{
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos;
}

// Splits "A\B\C" into its names; empty names (doubled or trailing
// backslashes) are skipped.
std::vector<std::string> Split(const char* pszSubKey)
{
    // A null subkey gives no names, so opening with null yields a second handle to the same key.
    std::vector<std::string> parts;
    if (pszSubKey == nullptr)
        return parts;
    std::string cur;
    for (const char* p = pszSubKey; *p != '\0'; ++p) {
        if (*p == '\\') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

// The config-folder path of parts[1..n) (a folder, or with ".ini" a file);
// empty when a name cannot be a file name.
std::string FolderPath(const std::vector<std::string>& parts, size_t n)
{
    std::string sPath = CProfileStore::ConfigFolder().str();
    if (sPath.empty())
        return std::string();
    // Starts at 1 because parts[0] is "Software", which has no folder of its own; n is exclusive,
    // so n = 1 gives the config folder itself.
    for (size_t i = 1; i < n; ++i) {
        if (!IsPlainName(parts[i]))
            return std::string();
        sPath += "/" + parts[i];
    }
    return sPath;
}

// "Software" matches in any case, whereas the names after it go into paths and sections as the
// caller spelled them.
bool UnderSoftware(const std::vector<std::string>& parts)
{
    return !parts.empty() && ::strcasecmp(parts[0].c_str(), "Software") == 0;
}

// The profile file and section that hold a key's values; false for keys
// too shallow to have any.
bool MapKey(const HKEY__& key, CProfileStore& store, std::string& sSection)
{
    if (key.parts.size() < kMappedDepth || !UnderSoftware(key.parts))
        return false;
    // The last name is left out here because it is the section; it is not checked as a file name,
    // so it may contain a slash.
    const std::string sFile = FolderPath(key.parts, key.parts.size() - 1);
    if (sFile.empty())
        return false;
    store.SetPath(CString(sFile + ".ini"));
    sSection = key.parts.back();
    return true;
}

bool Exists(const std::string& sPath, bool bFolder)
{
    struct stat st {};
    return !sPath.empty() && ::stat(sPath.c_str(), &st) == 0 && (bFolder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}

// A key exists when its section does, or when keys below it do (a folder
// or file named after it).
bool KeyExists(const HKEY__& key)
{
    if (key.parts.empty())
        return true;
    if (!UnderSoftware(key.parts))
        return false;
    if (key.parts.size() == 1)
        return true;
    CProfileStore store;
    std::string sSection;
    // Software\A\B exists if A.ini has a section B, if there is a folder A/B, or if there is a
    // file A/B.ini. Software\A is too shallow for a section, so the folder A or the file A.ini
    // decides.
    if (MapKey(key, store, sSection) && store.HasSection(sSection.c_str()))
        return true;
    const std::string sPath = FolderPath(key.parts, key.parts.size());
    return Exists(sPath, true) || Exists(sPath + ".ini", false);
}

// Creates the folders of parts[1..n) under the config folder.
bool MakeFolders(const std::vector<std::string>& parts, size_t n)
{
    std::string sPath = CProfileStore::ConfigFolder().str();
    if (sPath.empty())
        return false;
    for (size_t i = 1; i < n; ++i) {
        if (!IsPlainName(parts[i]))
            return false;
        sPath += "/" + parts[i];
    }
    return CreateFolders(CString(sPath));
}

// The parent's names are copied, so the child stays usable after the parent is closed. The caller
// owns the result and must delete it or pass it out as a handle.
HKEY__* MakeChild(HKEY hKey, const char* pszSubKey, REGSAM sam)
{
    auto* pKey = new HKEY__;
    pKey->parts = hKey->parts;
    for (std::string& s : Split(pszSubKey))
        pKey->parts.push_back(std::move(s));
    pKey->sam = sam;
    return pKey;
}

} // namespace

HKEY const HKEY_CURRENT_USER = &s_currentUser;

LSTATUS RegOpenKeyEx(HKEY hKey, const char* pszSubKey, DWORD /*ulOptions*/, REGSAM samDesired, HKEY* phkResult)
{
    if (hKey == nullptr || phkResult == nullptr)
        return hKey == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    HKEY__* pKey = MakeChild(hKey, pszSubKey, samDesired);
    if (!KeyExists(*pKey)) {
        delete pKey;
        return ERROR_FILE_NOT_FOUND;
    }
    *phkResult = pKey;
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(HKEY hKey, const char* pszSubKey, DWORD /*Reserved*/, char* /*pszClass*/, DWORD /*dwOptions*/,
                       REGSAM samDesired, void* /*pSecurityAttributes*/, HKEY* phkResult, DWORD* pdwDisposition)
{
    if (hKey == nullptr || phkResult == nullptr)
        return hKey == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    HKEY__* pKey = MakeChild(hKey, pszSubKey, samDesired);
    // Taken before anything is created, since afterwards the key would exist either way and the
    // disposition could not tell the two cases apart.
    const bool bExisted = KeyExists(*pKey);
    if (!bExisted) {
        CProfileStore store;
        std::string sSection;
        bool bMade = false;
        // A key deep enough to hold values gets its section at once, so a later open finds it
        // while still empty. Software\A has no section to create and becomes a folder instead.
        if (MapKey(*pKey, store, sSection))
            bMade = store.CreateSection(sSection.c_str()) != FALSE;
        else if (UnderSoftware(pKey->parts))
            bMade = MakeFolders(pKey->parts, pKey->parts.size());
        if (!bMade) {
            delete pKey;
            return ERROR_ACCESS_DENIED;
        }
    }
    if (pdwDisposition != nullptr)
        *pdwDisposition = bExisted ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *phkResult = pKey;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY hKey, const char* pszValueName, DWORD* /*pReserved*/, DWORD* pType, BYTE* pData,
                        DWORD* pcbData)
{
    if (hKey == nullptr)
        return ERROR_INVALID_HANDLE;
    if (pData != nullptr && pcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    CProfileStore store;
    std::string sSection;
    CString sValue;
    // An unnamed (default) value is not supported and reads as not found, as does any value of a
    // key too shallow to have a section.
    if (pszValueName == nullptr || *pszValueName == '\0' || !MapKey(*hKey, store, sSection) ||
        !store.Lookup(sSection.c_str(), pszValueName, sValue))
        return ERROR_FILE_NOT_FOUND;
    // The size counts the closing null: "abc" needs 4 bytes. A call with null pData reports this
    // size so that the caller can allocate.
    const DWORD cbNeeded = static_cast<DWORD>(sValue.GetLength()) + 1;
    if (pType != nullptr)
        *pType = REG_SZ;
    // With neither buffer nor size the call is a pure test for existence, with the type as an
    // extra.
    if (pcbData == nullptr)
        return ERROR_SUCCESS;
    if (pData == nullptr) {
        *pcbData = cbNeeded;
        return ERROR_SUCCESS;
    }
    // A buffer that is too small is left untouched; the needed size goes back so that the caller
    // can retry.
    if (*pcbData < cbNeeded) {
        *pcbData = cbNeeded;
        return ERROR_MORE_DATA;
    }
    std::memcpy(pData, sValue.GetString(), cbNeeded);
    *pcbData = cbNeeded;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY hKey, const char* pszValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* pData,
                      DWORD cbData)
{
    if (hKey == nullptr)
        return ERROR_INVALID_HANDLE;
    if ((hKey->sam & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    if (dwType != REG_SZ || pszValueName == nullptr || *pszValueName == '\0' || (pData == nullptr && cbData != 0))
        return ERROR_INVALID_PARAMETER;
    CProfileStore store;
    std::string sSection;
    if (!MapKey(*hKey, store, sSection))
        return ERROR_ACCESS_DENIED;
    const char* pch = reinterpret_cast<const char*>(pData);
    // The data may come with or without its closing null, so the length is the first null or
    // cbData, whichever is earlier: "abc" gives the same text with cbData 3 or 4. The copy
    // supplies the terminator for WriteString.
    const std::string sText(pch != nullptr ? pch : "", pch != nullptr ? ::strnlen(pch, cbData) : 0);
    return store.WriteString(sSection.c_str(), pszValueName, sText.c_str()) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS RegDeleteValue(HKEY hKey, const char* pszValueName)
{
    if (hKey == nullptr)
        return ERROR_INVALID_HANDLE;
    if ((hKey->sam & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    CProfileStore store;
    std::string sSection;
    // Tested first so that a missing value reports not found rather than a successful delete.
    if (pszValueName == nullptr || !MapKey(*hKey, store, sSection) || !store.HasValue(sSection.c_str(), pszValueName))
        return ERROR_FILE_NOT_FOUND;
    // The null text asks the store to remove the value, in contrast to an empty text, which
    // RegSetValueEx may store.
    return store.WriteString(sSection.c_str(), pszValueName, nullptr) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    if (hKey == nullptr)
        return ERROR_INVALID_HANDLE;
    // The root handle points to a static object and must not be deleted. Other handles come from
    // MakeChild and are invalid after this call, so each may be closed once.
    if (hKey != HKEY_CURRENT_USER)
        delete hKey;
    return ERROR_SUCCESS;
}
