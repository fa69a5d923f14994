#pragma once
/// \file
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <memory>
#include <string>

/// The application's profile store: one INI file of sections and named text
/// values (UTF-8), a file people also edit by hand. Reads go to the file every
/// time; each write re-reads it, changes the one line of the value and
/// replaces the file atomically under an exclusive lock, so programs of the
/// family sharing a profile lose no value, and every other byte of the file
/// stays as it was.
///
/// Safe to call from several threads at once: each call works on the file
/// alone, and what went wrong is kept per thread (GetProblem). SetPath is for
/// setting the store up; a call running meanwhile uses the path it started with.
class KIVRA_EXPORT CProfileStore {
public:
    /// A store without a file: reads give their defaults, writes are refused.
    CProfileStore();
    /// A store over the file at sPath (made by the first write).
    explicit CProfileStore(CString sPath);
    ~CProfileStore();
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;

    void SetPath(CString sPath); ///< points the store at another file
    CString GetPath() const; ///< the file's path; empty for a store without a file

    /// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
    static CString ConfigFolder();
    /// `<config folder>/<registry key>/<profile name>.ini`; a backslash in the key
    /// separates folders. Empty when a part is not a plain file name (empty,
    /// "." or "..", or holding "/"), so a name cannot lead outside the folder.
    static CString PathFor(const char* pszRegistryKey, const char* pszProfileName);

    /// Names are matched without regard to ASCII case, as the registry does.
    /// How the file's lines are read: platform/afx/IniText.h.
    CString GetString(const char* pszSection, const char* pszEntry, const char* pszDefault) const;
    BOOL HasValue(const char* pszSection, const char* pszEntry) const; ///< whether the entry is in the file
    /// The stored text in sValue; FALSE, with sValue unchanged, when absent.
    BOOL Lookup(const char* pszSection, const char* pszEntry, CString& sValue) const;
    BOOL HasSection(const char* pszSection) const; ///< whether the section is in the file

    /// A null value removes the entry, a null entry the whole section. FALSE,
    /// with the file unchanged, when the file cannot be written or a name or
    /// value cannot be kept in an INI line (a line break, invalid UTF-8, a
    /// name with "=" or surrounding spaces). A file that cannot be read as
    /// lines of text at all (a NUL byte) is renamed "<file>.broken" (".broken.2",
    /// ...) and the write starts a new one.
    BOOL WriteString(const char* pszSection, const char* pszEntry, const char* pszValue);
    /// Adds an empty section unless it exists.
    BOOL CreateSection(const char* pszSection);

    /// What went wrong in the calling thread's last read or write of this
    /// store: nothing, a name or value an INI line cannot hold (the caller's
    /// input, file unchanged), or the file (unreadable, no text, not writable).
    enum class Problem { None, Refused, File };
    Problem GetProblem() const; ///< \copydoc Problem
    /// The cause in one line naming the file; empty after a call that went well.
    CString GetProblemText() const;

    /// File problems nobody asked about go to the program's problem handler
    /// (platform/afx/ProblemHandler.h): a file that cannot be read, once until
    /// it reads again, and every file kept aside. A caller that reports them
    /// itself turns this off.
    void SetReportProblems(bool bReport);

    /// What the user should be told about the file, in sentences, once: set
    /// when a read finds a file that cannot be read (or a write keeps one
    /// aside) and not yet told, and cleared by this call. The window library
    /// shows it in a message box after the window whose handler read the file.
    CString TakeNotice();

private:
    struct State;
    struct Edit;
    BOOL Modify(const Edit& edit);
    BOOL Refuse(const CString& sWhy) const;
    BOOL FailFile(const CString& sWhy) const;
    void SetProblem(Problem problem, const CString& sText) const;
    // The file's bytes for a read (none when there is no file); false when
    // it cannot be read, which is told once.
    bool ReadForLookup(const std::string& sPath, std::string& bytes) const;
    // A read that found the file cannot be read: said once until it reads again.
    void TellUnreadable(const CString& sProblem, const CString& sNotice) const;
    void TellReadable() const;
    void TellKeptAside(const std::string& sProblem, const std::string& sAside) const;

    std::unique_ptr<State> m_pState;
};
