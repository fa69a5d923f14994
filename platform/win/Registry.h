#pragma once
/// \file
/// The current user's registry as the library uses it: open a key, read or
/// write a string value, close. Kept as INI files under the user's config
/// folder: `Software\<folders...>\<file>\<section>` is the section of
/// `<config>/<folders...>/<file>.ini`, the same file an application with that
/// registry key and profile name uses for its profile.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Types.h>

struct HKEY__;
typedef HKEY__* HKEY;  ///< an open key (or HKEY_CURRENT_USER)
typedef DWORD REGSAM;  ///< the access asked for (KEY_*); the INI files do not check it
typedef LONG LSTATUS;  ///< a call's result: ERROR_SUCCESS or an ERROR_* code

/// The root of the current user's keys.
extern KIVRA_EXPORT HKEY const HKEY_CURRENT_USER;

/// Results.
///@{
constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_MORE_DATA = 234;
///@}

/// Value types: only strings are kept.
///@{
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
///@}

/// Access rights.
///@{
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
///@}

/// RegCreateKeyEx's option and what it did.
///@{
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
///@}

/// Opens an existing key below hKey (HKEY_CURRENT_USER or an open key).
KIVRA_EXPORT LSTATUS RegOpenKeyEx(HKEY hKey, const char* pszSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult);
/// Opens the key, creating it when absent; pdwDisposition (may be null)
/// tells which. The class, options and security arguments are not used.
KIVRA_EXPORT LSTATUS RegCreateKeyEx(HKEY hKey, const char* pszSubKey, DWORD Reserved, char* pszClass, DWORD dwOptions,
                       REGSAM samDesired, void* pSecurityAttributes, HKEY* phkResult, DWORD* pdwDisposition);
/// Reads a string value with its terminating NUL. With a null pData, or a
/// buffer too small (ERROR_MORE_DATA), *pcbData receives the size needed.
KIVRA_EXPORT LSTATUS RegQueryValueEx(HKEY hKey, const char* pszValueName, DWORD* pReserved, DWORD* pType, BYTE* pData,
                        DWORD* pcbData);
/// Writes a string value (REG_SZ only); the text ends at the first NUL or
/// after cbData bytes.
KIVRA_EXPORT LSTATUS RegSetValueEx(HKEY hKey, const char* pszValueName, DWORD Reserved, DWORD dwType, const BYTE* pData,
                      DWORD cbData);
/// Removes a value; ERROR_FILE_NOT_FOUND when there is none.
KIVRA_EXPORT LSTATUS RegDeleteValue(HKEY hKey, const char* pszValueName);
/// Closes a key RegOpenKeyEx or RegCreateKeyEx opened.
KIVRA_EXPORT LSTATUS RegCloseKey(HKEY hKey);
