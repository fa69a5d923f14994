#include "platform/afx/ProfileStore.h"

#include "platform/afx/AtomicFile.h"
#include "platform/afx/Exceptions.h"
#include "platform/afx/Utf8.h"

// Only the narrow (UTF-8) form is used; its text is checked here.
#define SI_NO_CONVERSION
// The parser's member definitions are compiled here, its only user.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Case-insensitive names, UTF-8 text, one value per name, no "<<<" blocks:
// the INI dialect the framework's profile functions read. Values are kept as
// they stand in the file; quoting is done here (see EncodeValue), so values
// this store did not write are saved back byte for byte.
class CIni : public CSimpleIniA {
public:
    CIni() : CSimpleIniA(true, false, false) {}
};

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

char FoldAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::string Folded(std::string_view s)
{
    std::string out(s);
    for (char& ch : out)
        ch = FoldAscii(ch);
    return out;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// How the file was written, so a rewrite keeps it: a UTF-8 byte order mark
// and CRLF line endings are put back as found.
struct TextForm {
    bool bBom = false;
    bool bCrlf = false;
};

TextForm FormOf(std::string_view text)
{
    return {text.substr(0, 3) == "\xEF\xBB\xBF", text.find("\r\n") != std::string_view::npos};
}

// Why the parser would not keep the text whole, or empty when it would. It
// silently drops lines that are neither blank, a comment, a section header
// nor "name = value", stops at a NUL byte, merges sections whose names
// differ only in case (the second value of a name replacing the first) and
// writes one kind of line ending; rewriting such a file would lose what it
// dropped, so such a file counts as one the store cannot keep.
std::string WhyNotKeptWhole(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return "it holds a NUL byte";
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!Utf8::IsValid(text))
        return "it is not UTF-8 text";
    size_t nCrlf = 0;
    size_t nOther = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++nCrlf, ++i;
        else if (text[i] == '\r' || text[i] == '\n')
            ++nOther;
    }
    if (nCrlf > 0 && nOther > 0)
        return "it mixes line endings";
    if (text.find('\r') != std::string_view::npos && nCrlf == 0)
        return "it ends lines with a carriage return alone";
    std::set<std::string> sections{""};
    std::set<std::string> names;
    std::string sSection; // folded
    size_t pos = 0;
    int nLine = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++nLine;
        const std::string sAt = " (line " + std::to_string(nLine) + ")";
        line = Trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos)
                return "a section name is not closed by \"]\"" + sAt;
            const std::string_view name = Trimmed(line.substr(1, close - 1));
            sSection = Folded(name);
            if (!sections.insert(sSection).second)
                return "the section [" + std::string(name) + "] comes twice (names differ in case at most)" + sAt;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return "a line is neither a section, a comment nor name = value" + sAt;
        const std::string_view name = Trimmed(line.substr(0, eq));
        // Written first in the file, it would read back as a byte order mark.
        if (name.substr(0, 3) == "\xEF\xBB\xBF")
            return "a name starts with a byte order mark" + sAt;
        if (!names.insert(sSection + '\0' + Folded(name)).second)
            return "the name \"" + std::string(name) + "\" comes twice in one section" + sAt;
    }
    return std::string();
}

// The comment lines after the file's last section or value. The parser
// keeps a comment only with the entry that follows it, so these would be
// lost when the file is written again.
std::string TrailingComments(std::string_view text)
{
    size_t tail = 0; // where the lines after the last entry start
    size_t pos = 0;
    bool bComment = false;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        end = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(pos, end - pos);
        while (!line.empty() && (IsBlank(line.front()) || line.front() == '\r' || line.front() == '\n'))
            line.remove_prefix(1);
        if (!line.empty() && line.front() != ';' && line.front() != '#') {
            tail = end;
            bComment = false;
        } else if (!line.empty()) {
            bComment = true;
        }
        pos = end;
    }
    if (!bComment)
        return std::string();
    std::string_view rest = text.substr(tail);
    while (!rest.empty() && (IsBlank(rest.front()) || rest.front() == '\r' || rest.front() == '\n'))
        rest.remove_prefix(1);
    std::string out(rest);
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

bool IsLineSafe(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos && Utf8::IsValid(s); }

bool HasOuterBlank(std::string_view s) { return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back())); }

bool IsStorableSection(const char* psz)
{
    if (psz == nullptr || *psz == '\0')
        return false;
    const std::string_view s(psz);
    return IsLineSafe(s) && !HasOuterBlank(s) && s.find(']') == std::string_view::npos;
}

bool IsStorableEntry(const char* psz)
{
    if (psz == nullptr || *psz == '\0')
        return false;
    const std::string_view s(psz);
    return IsLineSafe(s) && !HasOuterBlank(s) && s.find('=') == std::string_view::npos && s.front() != ';' &&
           s.front() != '#' && s.front() != '[' && s.substr(0, 3) != "\xEF\xBB\xBF";
}

// A reader strips one pair of surrounding quotes, as the framework's INI
// reader does, so a value with outer spaces (which the parser would trim)
// or one that is itself quoted is written inside one more pair.
std::string DecodeValue(std::string_view s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

std::string EncodeValue(std::string_view s)
{
    const bool bQuoted = s.size() >= 2 && s.front() == '"' && s.back() == '"';
    if (HasOuterBlank(s) || bQuoted)
        return "\"" + std::string(s) + "\"";
    return std::string(s);
}

enum class ReadResult { Ok, Absent, Failed };

ReadResult ReadWholeFile(const std::string& sPath, std::string& out, int& nErrno)
{
    out.clear();
    // Non-blocking, so a pipe in the file's place is refused instead of waited on.
    const int fd = ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        nErrno = errno;
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Absent : ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        nErrno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        return ReadResult::Failed;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            nErrno = errno;
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// What a failed read says: the system's text, or that the file is no file.
std::string ReadErrorText(int nErrno)
{
    return nErrno == ENODEV ? std::string("is not a regular file") : "cannot be read (" + std::string(std::strerror(nErrno)) + ")";
}

// Creates the folders of a path that do not exist yet, private to the user
// as the XDG base directory rules ask of the config folder.
bool MakeFolders(const std::string& sFolder)
{
    if (sFolder.empty())
        return true;
    struct stat st {};
    if (::stat(sFolder.c_str(), &st) == 0) {
        errno = S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        return S_ISDIR(st.st_mode);
    }
    const size_t slash = sFolder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(sFolder.substr(0, slash)))
        return false;
    return ::mkdir(sFolder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string FolderOf(const std::string& sPath)
{
    const size_t slash = sPath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : sPath.substr(0, slash);
}

// Renames the file to the first free "<name>.broken", "<name>.broken.2", ...
// without replacing an earlier one.
bool SetAside(const std::string& sPath, std::string& sAside)
{
    for (int i = 1; i <= 100; ++i) {
        sAside = sPath + ".broken" + (i == 1 ? std::string() : "." + std::to_string(i));
        if (::renameat2(AT_FDCWD, sPath.c_str(), AT_FDCWD, sAside.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system without the no-replace rename: link, then unlink.
        if (::link(sPath.c_str(), sAside.c_str()) == 0)
            return ::unlink(sPath.c_str()) == 0;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Holds an exclusive lock on "<profile>.lock" for its lifetime. The lock file
// is never removed: removing it would let two writers lock different files.
class CProfileLock {
public:
    explicit CProfileLock(const std::string& sPath)
    {
        m_fd = ::open((sPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~CProfileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    CProfileLock(const CProfileLock&) = delete;
    CProfileLock& operator=(const CProfileLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Replaces the file with data by the atomic save, so a reader or a crash
// sees the old or the new file.
bool ReplaceFile(const std::string& sTarget, const std::string& data, std::string& sWhy)
{
    try {
        SaveFileAtomically(CString(sTarget), data);
        return true;
    } catch (const CFileException& e) {
        sWhy = e.what();
        return false;
    }
}

// The parser writes LF; a file that had CRLF gets CRLF back.
std::string WithCrlf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char ch : text) {
        if (ch == '\r')
            continue;
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

bool IsPlainName(std::string_view s)
{
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string_view::npos;
}

} // namespace

CString CProfileStore::ConfigFolder()
{
    const char* pszXdg = std::getenv("XDG_CONFIG_HOME");
    if (pszXdg != nullptr && pszXdg[0] == '/')
        return CString(pszXdg);
    const char* pszHome = std::getenv("HOME");
    if (pszHome == nullptr || pszHome[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        pszHome = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (pszHome == nullptr || pszHome[0] != '/')
        return CString();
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

void CProfileStore::SetProblem(Problem problem, const std::string& sText) const
{
    m_problem = problem;
    m_sProblem = sText;
}

void CProfileStore::WarnUnreadable(const std::string& sWhy) const
{
    SetProblem(Problem::File, "profile " + m_sPath.str() + " " + sWhy);
    if (m_bWarned || !m_bReport)
        return;
    m_bWarned = true;
    std::fprintf(stderr, "KivraConfig: %s; its values read as their defaults\n", m_sProblem.GetString());
}

namespace {

// Loads the profile for reading; false when there is nothing to read, with
// the cause in sWhy when there is a file that cannot be read or kept whole.
bool LoadForReading(const std::string& sPath, CIni& ini, std::string& sWhy)
{
    std::string data;
    int nErrno = 0;
    switch (ReadWholeFile(sPath, data, nErrno)) {
    case ReadResult::Absent:
        return false;
    case ReadResult::Failed:
        sWhy = ReadErrorText(nErrno);
        return false;
    case ReadResult::Ok:
        break;
    }
    const std::string sNotWhole = WhyNotKeptWhole(data);
    if (!sNotWhole.empty()) {
        sWhy = "cannot be kept whole: " + sNotWhole;
        return false;
    }
    return ini.LoadData(data) >= 0;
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

} // namespace

BOOL CProfileStore::Lookup(const char* pszSection, const char* pszEntry, CString& sValue) const
{
    SetProblem(Problem::None, std::string());
    if (m_sPath.IsEmpty() || pszSection == nullptr || pszEntry == nullptr)
        return FALSE;
    try {
        CIni ini;
        std::string sWhy;
        if (!LoadForReading(m_sPath.str(), ini, sWhy)) {
            if (!sWhy.empty())
                WarnUnreadable(sWhy);
            return FALSE;
        }
        const char* pszValue = ini.GetValue(pszSection, pszEntry, nullptr);
        if (pszValue == nullptr)
            return FALSE;
        sValue = DecodeValue(pszValue);
        return TRUE;
    } catch (const std::bad_alloc&) {
        SetProblem(Problem::File, "profile " + m_sPath.str() + ": out of memory");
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
    SetProblem(Problem::None, std::string());
    if (m_sPath.IsEmpty() || pszSection == nullptr)
        return FALSE;
    try {
        CIni ini;
        std::string sWhy;
        if (!LoadForReading(m_sPath.str(), ini, sWhy)) {
            if (!sWhy.empty())
                WarnUnreadable(sWhy);
            return FALSE;
        }
        return ini.GetSection(pszSection) != nullptr;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

BOOL CProfileStore::WriteString(const char* pszSection, const char* pszEntry, const char* pszValue)
{
    if (pszEntry == nullptr)
        return Modify(Edit::RemoveSection, pszSection, nullptr, nullptr);
    if (pszValue == nullptr)
        return Modify(Edit::Remove, pszSection, pszEntry, nullptr);
    return Modify(Edit::Set, pszSection, pszEntry, pszValue);
}

BOOL CProfileStore::CreateSection(const char* pszSection)
{
    return Modify(Edit::AddSection, pszSection, nullptr, nullptr);
}

BOOL CProfileStore::Refuse(const std::string& sWhy)
{
    SetProblem(Problem::Refused, sWhy);
    return FALSE;
}

BOOL CProfileStore::FailFile(const std::string& sWhy)
{
    SetProblem(Problem::File, sWhy);
    if (m_bReport)
        std::fprintf(stderr, "KivraConfig: %s\n", sWhy.c_str());
    return FALSE;
}

BOOL CProfileStore::Modify(Edit edit, const char* pszSection, const char* pszEntry, const char* pszValue)
{
    SetProblem(Problem::None, std::string());
    if (m_sPath.IsEmpty())
        return Refuse("no profile file is set");
    if (pszSection == nullptr || *pszSection == '\0')
        return Refuse("the section name is empty");
    if (!IsStorableSection(pszSection)) {
        const std::string sWhy = WhyNotStorable(pszSection, "the section name");
        return Refuse(!sWhy.empty() ? sWhy : "the section name has outer spaces or a \"]\"");
    }
    if ((edit == Edit::Set || edit == Edit::Remove) && !IsStorableEntry(pszEntry)) {
        const std::string sWhy = WhyNotStorable(pszEntry != nullptr ? pszEntry : "", "the name");
        return Refuse(!sWhy.empty() ? sWhy : "the name is empty, has outer spaces or an \"=\", or starts "
                                             "with \";\", \"#\", \"[\" or a byte order mark");
    }
    if (edit == Edit::Set && !IsLineSafe(pszValue))
        return Refuse(WhyNotStorable(pszValue, "the value"));
    const std::string sPath = m_sPath.str();
    try {
        // Written through a link to the file it names, so a profile kept
        // elsewhere and linked into the config folder stays a link.
        const std::string sTarget = ResolveSaveTarget(m_sPath).str();
        if (!MakeFolders(FolderOf(sPath)))
            return FailFile("profile " + sPath + ": its folder cannot be made (" + std::strerror(errno) + ")");
        // A file reached through a link may be anything the link names; it is
        // neither moved nor replaced, nor given a lock file beside it, unless
        // it is a profile this store can keep.
        const auto RefuseLinked = [&](const std::string& sWhy) {
            return FailFile("profile " + sPath + " is a link to " + sTarget + ", which " + sWhy +
                            "; it is left unchanged");
        };
        std::string data;
        int nErrno = 0;
        if (sTarget != sPath) {
            const ReadResult first = ReadWholeFile(sTarget, data, nErrno);
            if (first == ReadResult::Failed)
                return RefuseLinked(ReadErrorText(nErrno));
            const std::string sNotWhole = first == ReadResult::Ok ? WhyNotKeptWhole(data) : std::string();
            if (!sNotWhole.empty())
                return RefuseLinked("cannot be kept whole (" + sNotWhole + ")");
        }
        // The resolved file is locked, so a program naming a link to it and one
        // naming the file itself exclude each other.
        const CProfileLock lock(sTarget);
        if (!lock.IsHeld())
            return FailFile("profile " + sPath + ": cannot be locked (" + std::strerror(errno) + ")");

        // Re-read under the lock, so a value another program wrote a moment
        // ago is kept.
        const ReadResult read = ReadWholeFile(sTarget, data, nErrno);
        if (read == ReadResult::Failed) // never replace what could not be read
            return FailFile("profile " + sPath + " " + ReadErrorText(nErrno) + "; it is left unchanged");
        const std::string sNotWhole = read == ReadResult::Ok ? WhyNotKeptWhole(data) : std::string();
        if (!sNotWhole.empty()) {
            if (sTarget != sPath)
                return RefuseLinked("cannot be kept whole (" + sNotWhole + ")");
            std::string sAside;
            if (!SetAside(sTarget, sAside))
                return FailFile("profile " + sPath + " cannot be kept whole (" + sNotWhole +
                                ") and cannot be moved aside; it is left unchanged");
            if (m_bReport)
                std::fprintf(stderr, "KivraConfig: profile %s cannot be kept whole (%s); kept aside as %s, "
                                     "starting empty\n", sPath.c_str(), sNotWhole.c_str(), sAside.c_str());
            data.clear();
        }
        const TextForm form = FormOf(data);

        CIni ini;
        if (ini.LoadData(data) < 0)
            return FailFile("profile " + sPath + ": out of memory");
        switch (edit) {
        case Edit::Set: {
            const char* pszOld = ini.GetValue(pszSection, pszEntry, nullptr);
            if (pszOld != nullptr && DecodeValue(pszOld) == pszValue)
                return TRUE;
            if (ini.SetValue(pszSection, pszEntry, EncodeValue(pszValue).c_str()) < 0)
                return FailFile("profile " + sPath + ": out of memory");
            break;
        }
        case Edit::Remove:
            if (!ini.Delete(pszSection, pszEntry))
                return TRUE;
            break;
        case Edit::RemoveSection:
            if (!ini.Delete(pszSection, nullptr))
                return TRUE;
            break;
        case Edit::AddSection:
            if (ini.GetSection(pszSection) != nullptr)
                return TRUE;
            if (ini.SetValue(pszSection, nullptr, nullptr) < 0)
                return FailFile("profile " + sPath + ": out of memory");
            break;
        }
        std::string out;
        if (ini.Save(out, form.bBom) < 0)
            return FailFile("profile " + sPath + ": out of memory");
        // The parser keeps a leading comment block as the file's comment,
        // so a file of comments alone is already in the output.
        const std::string sTrailing = TrailingComments(data);
        if (!sTrailing.empty() && out.find(sTrailing) == std::string::npos)
            out += (out.empty() || out.back() == '\n' ? "\n" : "\n\n") + sTrailing;
        if (form.bCrlf)
            out = WithCrlf(out);
        // What is written must read back: never replace a file by one this
        // store would refuse to read.
        const std::string sNotReadable = WhyNotKeptWhole(out);
        if (!sNotReadable.empty())
            return FailFile("profile " + sPath + " would not read back after this write (" + sNotReadable +
                            "); it is left unchanged");
        std::string sWhy;
        if (!ReplaceFile(sTarget, out, sWhy))
            return FailFile("profile " + sWhy);
        return TRUE;
    } catch (const std::bad_alloc&) {
        return FailFile("profile " + sPath + ": out of memory");
    } catch (const CFileException& e) {
        return FailFile("profile " + std::string(e.what()));
    }
}
