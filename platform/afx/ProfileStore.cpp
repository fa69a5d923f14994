#include "platform/afx/ProfileStore.h"

#include "platform/afx/AtomicFile.h"
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "platform/afx/FileLock.h"
#include "platform/afx/IniText.h"
#include "platform/afx/ProblemHandler.h"
#include "platform/afx/Utf8.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include <pwd.h>
#include <unistd.h>

namespace {

// A profile is a page of settings; a file far larger is none (and is not
// read whole into memory on every call).
constexpr ULONGLONG kMaxProfileBytes = 64u << 20;

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

bool HasOuterBlank(std::string_view s) { return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back())); }

bool IsPlainName(std::string_view s)
{
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string_view::npos;
}

// Why an INI line cannot hold a name or value, or empty when it can.
std::string WhyNotStorable(std::string_view s, const char* pszWhat)
{
    if (s.find('\n') != std::string_view::npos)
        return std::string(pszWhat) + " holds a line feed, which an INI line cannot hold";
    if (s.find('\r') != std::string_view::npos)
        return std::string(pszWhat) + " holds a carriage return, which an INI line cannot hold";
    if (!Utf8::IsValid(s))
        return std::string(pszWhat) + " is not valid UTF-8 text";
    return std::string();
}

std::string WhySectionRefused(const char* psz)
{
    if (psz == nullptr || *psz == '\0')
        return "the section name is empty";
    const std::string_view s(psz);
    const std::string sWhy = WhyNotStorable(s, "the section name");
    if (!sWhy.empty())
        return sWhy;
    if (HasOuterBlank(s) || s.find(']') != std::string_view::npos)
        return "the section name has outer spaces or a \"]\"";
    return std::string();
}

std::string WhyNameRefused(const char* psz)
{
    const std::string_view s(psz != nullptr ? psz : "");
    const std::string sWhy = WhyNotStorable(s, "the name");
    if (!sWhy.empty())
        return sWhy;
    if (s.empty() || HasOuterBlank(s) || s.find('=') != std::string_view::npos || s.front() == ';' ||
        s.front() == '#' || s.front() == '[' || s.substr(0, 3) == "\xEF\xBB\xBF")
        return "the name is empty, has outer spaces or an \"=\", or starts with \";\", \"#\", \"[\" or a byte "
               "order mark";
    return std::string();
}

// One change a write makes.
struct ProfileEdit {
    enum Kind { Set, Remove, RemoveSection, AddSection };
    Kind kind;
    const char* pszSection;
    const char* pszEntry;
    const char* pszValue;
};

// What a file that cannot be read gives.
enum class ReadState { Absent, Failed, NotText, Ok };

struct ProfileRead {
    ReadState state = ReadState::Absent;
    std::string bytes;
    std::string sWhy; // the cause, after "profile <path> "
};

ProfileRead ReadProfile(const std::string& sPath)
{
    ProfileRead read;
    const int nErrno = ReadRegularFileTo(CString(sPath), read.bytes, kMaxProfileBytes);
    if (nErrno == ENOENT || nErrno == ENOTDIR)
        return read;
    if (nErrno != 0) {
        read.state = ReadState::Failed;
        read.sWhy = nErrno == ENODEV ? std::string("is not a regular file")
                                     : "cannot be read (" + std::string(std::strerror(nErrno)) + ")";
        return read;
    }
    const std::string sNotText = CIniText::WhyNotText(read.bytes);
    if (!sNotText.empty()) {
        read.state = ReadState::NotText;
        read.sWhy = "cannot be read as text (" + sNotText + ")";
        return read;
    }
    read.state = ReadState::Ok;
    return read;
}

// The sentences a person is told when the settings file cannot be read.
std::string NoticeOf(const std::string& sPath, const ProfileRead& read)
{
    std::string s = "The program settings file " + sPath + " " + read.sWhy + ". The settings read as their defaults";
    if (read.state == ReadState::NotText)
        return s + "; when a setting is saved, the file is kept beside it as " + sPath +
               ".broken and a new one is started.";
    return s + " and cannot be saved until the file can be read.";
}

} // namespace

struct CProfileStore::State {
    struct Report {
        Problem problem = Problem::None;
        CString sText;
    };

    mutable std::mutex mutex;
    CString sPath;
    bool bReport = true;
    bool bTold = false; // the file's being unreadable was told
    CString sNotice;
    std::unordered_map<std::thread::id, Report> reports; // one per thread with a problem
};

struct CProfileStore::Edit : ProfileEdit {};

CProfileStore::CProfileStore() : m_pState(std::make_unique<State>()) {}

CProfileStore::CProfileStore(CString sPath) : CProfileStore() { m_pState->sPath = std::move(sPath); }

CProfileStore::~CProfileStore() = default;

void CProfileStore::SetPath(CString sPath)
{
    const std::lock_guard lock(m_pState->mutex);
    m_pState->sPath = std::move(sPath);
    m_pState->bTold = false;
}

CString CProfileStore::GetPath() const
{
    const std::lock_guard lock(m_pState->mutex);
    return m_pState->sPath;
}

void CProfileStore::SetReportProblems(bool bReport)
{
    const std::lock_guard lock(m_pState->mutex);
    m_pState->bReport = bReport;
}

CString CProfileStore::TakeNotice()
{
    const std::lock_guard lock(m_pState->mutex);
    CString s = std::move(m_pState->sNotice);
    m_pState->sNotice = CString();
    return s;
}

CProfileStore::Problem CProfileStore::GetProblem() const
{
    const std::lock_guard lock(m_pState->mutex);
    const auto it = m_pState->reports.find(std::this_thread::get_id());
    return it == m_pState->reports.end() ? Problem::None : it->second.problem;
}

CString CProfileStore::GetProblemText() const
{
    const std::lock_guard lock(m_pState->mutex);
    const auto it = m_pState->reports.find(std::this_thread::get_id());
    return it == m_pState->reports.end() ? CString() : it->second.sText;
}

void CProfileStore::SetProblem(Problem problem, const CString& sText) const
{
    const std::lock_guard lock(m_pState->mutex);
    if (problem == Problem::None)
        m_pState->reports.erase(std::this_thread::get_id());
    else
        m_pState->reports[std::this_thread::get_id()] = State::Report{problem, sText};
}

void CProfileStore::TellUnreadable(const CString& sProblem, const CString& sNotice) const
{
    SetProblem(Problem::File, sProblem);
    bool bReport = false;
    {
        const std::lock_guard lock(m_pState->mutex);
        if (m_pState->bTold)
            return;
        m_pState->bTold = true;
        m_pState->sNotice = sNotice;
        bReport = m_pState->bReport;
    }
    if (bReport)
        AfxReportProblem((sProblem + "; its values read as their defaults").GetString());
}

void CProfileStore::TellKeptAside(const std::string& sProblem, const std::string& sAside) const
{
    bool bReport = false;
    {
        const std::lock_guard lock(m_pState->mutex);
        bReport = m_pState->bReport;
        if (!m_pState->bTold)
            m_pState->sNotice = CString("The program settings file " +
                                        sProblem.substr(std::string_view("profile ").size()) + "; it was kept beside "
                                        "it as " + sAside + " and a new file was started for the settings.");
        m_pState->bTold = false;
    }
    if (bReport)
        AfxReportProblem((sProblem + "; kept aside as " + sAside + ", starting empty").c_str());
}

void CProfileStore::TellReadable() const
{
    const std::lock_guard lock(m_pState->mutex);
    m_pState->bTold = false;
}

CString CProfileStore::ConfigFolder()
{
    const char* pszXdg = std::getenv("XDG_CONFIG_HOME");
    if (pszXdg != nullptr && pszXdg[0] == '/')
        return CString(pszXdg);
    const char* pszHome = std::getenv("HOME");
    if (pszHome == nullptr || pszHome[0] != '/') {
        passwd pw{};
        passwd* pFound = nullptr;
        char buf[4096];
        pszHome = ::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &pFound) == 0 && pFound != nullptr ? pw.pw_dir
                                                                                                  : nullptr;
        if (pszHome != nullptr && pszHome[0] == '/')
            return CString(std::string(pszHome) + "/.config");
        return CString();
    }
    return CString(std::string(pszHome) + "/.config");
}

CString CProfileStore::PathFor(const char* pszRegistryKey, const char* pszProfileName)
{
    const CString sFolder = ConfigFolder();
    if (sFolder.IsEmpty() || pszProfileName == nullptr || !IsPlainName(pszProfileName))
        return CString();
    std::string sPath = sFolder.str();
    if (pszRegistryKey != nullptr && *pszRegistryKey != '\0') {
        std::string_view key(pszRegistryKey);
        while (!key.empty()) {
            const size_t sep = key.find('\\');
            const std::string_view part = key.substr(0, sep);
            if (!IsPlainName(part))
                return CString();
            sPath += "/";
            sPath += part;
            key = sep == std::string_view::npos ? std::string_view() : key.substr(sep + 1);
        }
    }
    return CString(sPath + "/" + pszProfileName + ".ini");
}

bool CProfileStore::ReadForLookup(const std::string& sPath, std::string& bytes) const
{
    ProfileRead read = ReadProfile(sPath);
    if (read.state != ReadState::Ok && read.state != ReadState::Absent) {
        TellUnreadable(CString("profile " + sPath + " " + read.sWhy), CString(NoticeOf(sPath, read)));
        return false;
    }
    TellReadable();
    bytes = std::move(read.bytes);
    return true;
}

BOOL CProfileStore::Lookup(const char* pszSection, const char* pszEntry, CString& sValue) const
{
    SetProblem(Problem::None, CString());
    const std::string sPath = GetPath().str();
    if (sPath.empty() || pszSection == nullptr || pszEntry == nullptr)
        return FALSE;
    try {
        std::string bytes;
        std::string sFound;
        if (!ReadForLookup(sPath, bytes) || !CIniText(std::move(bytes)).Find(pszSection, pszEntry, sFound))
            return FALSE;
        sValue = CString(std::move(sFound));
        return TRUE;
    } catch (const std::bad_alloc&) {
        SetProblem(Problem::File, CString("profile " + sPath + ": out of memory"));
        return FALSE;
    }
}

CString CProfileStore::GetString(const char* pszSection, const char* pszEntry, const char* pszDefault) const
{
    CString sValue(pszDefault);
    Lookup(pszSection, pszEntry, sValue);
    return sValue;
}

BOOL CProfileStore::HasValue(const char* pszSection, const char* pszEntry) const
{
    CString sValue;
    return Lookup(pszSection, pszEntry, sValue);
}

BOOL CProfileStore::HasSection(const char* pszSection) const
{
    SetProblem(Problem::None, CString());
    const std::string sPath = GetPath().str();
    if (sPath.empty() || pszSection == nullptr)
        return FALSE;
    try {
        std::string bytes;
        return ReadForLookup(sPath, bytes) && CIniText(std::move(bytes)).HasSection(pszSection);
    } catch (const std::bad_alloc&) {
        SetProblem(Problem::File, CString("profile " + sPath + ": out of memory"));
        return FALSE;
    }
}

BOOL CProfileStore::WriteString(const char* pszSection, const char* pszEntry, const char* pszValue)
{
    if (pszEntry == nullptr)
        return Modify({{ProfileEdit::RemoveSection, pszSection, nullptr, nullptr}});
    if (pszValue == nullptr)
        return Modify({{ProfileEdit::Remove, pszSection, pszEntry, nullptr}});
    return Modify({{ProfileEdit::Set, pszSection, pszEntry, pszValue}});
}

BOOL CProfileStore::CreateSection(const char* pszSection)
{
    return Modify({{ProfileEdit::AddSection, pszSection, nullptr, nullptr}});
}

BOOL CProfileStore::Refuse(const CString& sWhy) const
{
    SetProblem(Problem::Refused, sWhy);
    return FALSE;
}

BOOL CProfileStore::FailFile(const CString& sWhy) const
{
    SetProblem(Problem::File, sWhy);
    return FALSE;
}

namespace {

// The steps of a write. Each says why it cannot go on in sWhy (one line
// naming the profile); the file is then as it was.

// Why the caller's names or value cannot be written, empty when they can.
std::string WhyRefused(const ProfileEdit& edit)
{
    std::string sWhy = WhySectionRefused(edit.pszSection);
    if (sWhy.empty() && (edit.kind == ProfileEdit::Set || edit.kind == ProfileEdit::Remove))
        sWhy = WhyNameRefused(edit.pszEntry);
    if (sWhy.empty() && edit.kind == ProfileEdit::Set)
        sWhy = WhyNotStorable(edit.pszValue, "the value");
    return sWhy;
}

// Where the write goes: through a link to the file it names, so a profile
// kept elsewhere and linked into the config folder stays a link.
struct WriteTarget {
    std::string sPath;   // as the store names it
    std::string sTarget; // the file replaced
    bool IsLinked() const { return sTarget != sPath; }
    std::string LinkedRefusal(const std::string& sWhy) const
    {
        return "profile " + sPath + " is a link to " + sTarget + ", which " + sWhy + "; it is left unchanged";
    }
};

bool PrepareTarget(const std::string& sPath, WriteTarget& target, std::string& sWhy)
{
    target.sPath = sPath;
    target.sTarget = ResolveSaveTarget(CString(sPath)).str();
    if (!CreateFolders(FolderOf(CString(sPath)))) {
        sWhy = "profile " + sPath + ": its folder cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    // A file reached through a link may be anything the link names; it is
    // neither moved nor replaced, nor given a lock file beside it, unless it
    // is a profile this store can read (text with at least one "[section]"
    // line, or nothing).
    if (target.IsLinked()) {
        const ProfileRead read = ReadProfile(target.sTarget);
        if (read.state == ReadState::Failed || read.state == ReadState::NotText) {
            sWhy = target.LinkedRefusal(read.sWhy);
            return false;
        }
        if (read.state == ReadState::Ok && !CIniText(read.bytes).HasAnySection() &&
            read.bytes.find_first_not_of(" \t\r\n") != std::string::npos) {
            sWhy = target.LinkedRefusal("is no profile (not one line of it is a [section])");
            return false;
        }
    }
    return true;
}

// Re-reads the file under the lock, so a value another program wrote a
// moment ago is kept. A file that is no text is kept aside (never when
// reached through a link) and the write starts from nothing; sAside then
// names where it went and sWhy why. stamp is the file read, so a file an
// editor puts in place without the lock before the rename is kept too (the
// save fails).
bool ReadUnderLock(const WriteTarget& target, std::string& bytes, CFileStamp& stamp, std::string& sAside,
                   std::string& sWhy)
{
    stamp = CFileStamp::OfPath(CString(target.sTarget));
    ProfileRead read = ReadProfile(target.sTarget);
    switch (read.state) {
    case ReadState::Absent:
    case ReadState::Ok:
        bytes = std::move(read.bytes);
        return true;
    case ReadState::Failed: // never replace what could not be read
        sWhy = "profile " + target.sPath + " " + read.sWhy + "; it is left unchanged";
        return false;
    case ReadState::NotText:
        break;
    }
    if (target.IsLinked()) {
        sWhy = target.LinkedRefusal(read.sWhy);
        return false;
    }
    CString sMoved;
    if (!SetFileAside(CString(target.sTarget), ".broken", &sMoved)) {
        sWhy = "profile " + target.sPath + " " + read.sWhy + " and cannot be moved aside (" + std::strerror(errno) +
               "); it is left unchanged";
        return false;
    }
    sAside = sMoved.str();
    sWhy = read.sWhy;
    bytes.clear();
    stamp = CFileStamp(); // moved aside: a new file is written
    return true;
}

// The edit on the text; false when it changes nothing.
bool ApplyEdit(CIniText& text, const ProfileEdit& edit)
{
    switch (edit.kind) {
    case ProfileEdit::Set: return text.Set(edit.pszSection, edit.pszEntry, edit.pszValue);
    case ProfileEdit::Remove: return text.Remove(edit.pszSection, edit.pszEntry);
    case ProfileEdit::RemoveSection: return text.RemoveSection(edit.pszSection);
    case ProfileEdit::AddSection: return text.AddSection(edit.pszSection);
    }
    return false;
}

// What is written must read back as asked: never replace a file by one that
// says something else.
bool ReadsBack(const CIniText& edited, const ProfileEdit& edit)
{
    const CIniText again(edited.Bytes());
    std::string sValue;
    switch (edit.kind) {
    case ProfileEdit::Set: return again.Find(edit.pszSection, edit.pszEntry, sValue) && sValue == edit.pszValue;
    case ProfileEdit::Remove: return !again.Find(edit.pszSection, edit.pszEntry, sValue);
    case ProfileEdit::RemoveSection: return !again.HasSection(edit.pszSection);
    case ProfileEdit::AddSection: return again.HasSection(edit.pszSection);
    }
    return false;
}

// Replaces the file by the atomic save, so a reader or a crash sees the old
// or the new file.
bool Save(const WriteTarget& target, const std::string& bytes, const CFileStamp& read, std::string& sWhy)
{
    try {
        SaveFileAtomically(CString(target.sTarget), bytes, &read);
        return true;
    } catch (const CFileException& e) {
        sWhy = "profile " + std::string(e.what());
        return false;
    }
}

} // namespace

BOOL CProfileStore::Modify(const Edit& edit)
{
    SetProblem(Problem::None, CString());
    const std::string sPath = GetPath().str();
    if (sPath.empty())
        return Refuse("no profile file is set");
    const std::string sRefused = WhyRefused(edit);
    if (!sRefused.empty())
        return Refuse(CString(sRefused));
    std::string sWhy;
    try {
        WriteTarget target;
        if (!PrepareTarget(sPath, target, sWhy))
            return FailFile(CString(sWhy));
        // The resolved file is locked, so a program naming a link to it and
        // one naming the file itself exclude each other.
        const CFileLock lock(CString(target.sTarget));
        if (!lock.IsHeld())
            return FailFile(CString("profile " + sPath + ": cannot be locked (" + std::strerror(errno) + ")"));
        std::string bytes;
        std::string sAside;
        CFileStamp stamp;
        if (!ReadUnderLock(target, bytes, stamp, sAside, sWhy))
            return FailFile(CString(sWhy));
        if (!sAside.empty())
            TellKeptAside("profile " + sPath + " " + sWhy, sAside);
        CIniText text(std::move(bytes));
        if (!ApplyEdit(text, edit) && sAside.empty()) {
            // Nothing to save; what a killed write left goes all the same.
            RemoveStaleSaveTemporaries(CString(target.sTarget));
            return TRUE;
        }
        if (!ReadsBack(text, edit))
            return FailFile(CString("profile " + sPath + " would not read back after this write; it is left "
                                                         "unchanged"));
        if (!Save(target, text.Bytes(), stamp, sWhy))
            return FailFile(CString(sWhy));
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FailFile(CString("profile " + sPath + ": out of memory"));
    } catch (const CFileException& e) {
        return FailFile(CString("profile " + std::string(e.what())));
    }
}
