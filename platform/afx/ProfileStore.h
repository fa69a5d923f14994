#pragma once
// The application's profile store: one INI file of sections and named text
// values (UTF-8). Reads go to the file every time; each write re-reads it,
// changes one value and replaces the file atomically under an exclusive lock,
// so programs of the family sharing a profile lose no value.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <string>

class KIVRA_EXPORT CProfileStore {
public:
    // A store without a file: reads give their defaults, writes are refused.
    CProfileStore() = default;
    explicit CProfileStore(CString sPath) : m_sPath(std::move(sPath)) {}

    void SetPath(CString sPath) { m_sPath = std::move(sPath); m_bWarned = false; }
    const CString& GetPath() const { return m_sPath; }

    // $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
    static CString ConfigFolder();
    // <config folder>/<registry key>/<profile name>.ini; a backslash in the key
    // separates folders. Empty when a part is not a plain file name (empty,
    // "." or "..", or holding "/"), so a name cannot lead outside the folder.
    static CString PathFor(const char* pszRegistryKey, const char* pszProfileName);

    // Names are matched without regard to ASCII case, as the registry does.
    CString GetString(const char* pszSection, const char* pszEntry, const char* pszDefault) const;
    BOOL HasValue(const char* pszSection, const char* pszEntry) const;
    // The stored text in sValue; FALSE, with sValue unchanged, when absent.
    BOOL Lookup(const char* pszSection, const char* pszEntry, CString& sValue) const;
    BOOL HasSection(const char* pszSection) const;

    // A null value removes the entry, a null entry the whole section. FALSE,
    // with the file unchanged, when the file cannot be written or a name or
    // value cannot be kept in an INI line (a line break, invalid UTF-8, a
    // name with "=" or surrounding spaces).
    BOOL WriteString(const char* pszSection, const char* pszEntry, const char* pszValue);
    // Adds an empty section unless it exists.
    BOOL CreateSection(const char* pszSection);

    // What went wrong in the last read or write: nothing, a name or value an
    // INI line cannot hold (the caller's input, file unchanged), or the file
    // (unreadable, not one the store can keep whole, not writable).
    enum class Problem { None, Refused, File };
    Problem GetProblem() const { return m_problem; }
    // The cause in one line naming the file; empty after a call that went well.
    const CString& GetProblemText() const { return m_sProblem; }
    // File problems are also told on stderr unless a caller that reports them
    // itself turns this off.
    void SetReportToStderr(bool bReport) { m_bReport = bReport; }

private:
    enum class Edit { Set, Remove, RemoveSection, AddSection };
    BOOL Modify(Edit edit, const char* pszSection, const char* pszEntry, const char* pszValue);
    BOOL Refuse(const std::string& sWhy);
    BOOL FailFile(const std::string& sWhy);
    void SetProblem(Problem problem, const std::string& sText) const;
    // Says once per store that the file could not be read.
    void WarnUnreadable(const std::string& sWhy) const;

    CString m_sPath;
    mutable bool m_bWarned = false;
    bool m_bReport = true;
    mutable Problem m_problem = Problem::None;
    mutable CString m_sProblem;
};
