#include "platform/afx/ProfileStore.h"

#include "platform/afx/AtomicFile.h"
#include "platform/afx/Exceptions.h"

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
#include <string>
#include <string_view>

#include <fcntl.h>
#include <limits.h>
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

bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Whether the parser keeps every line of the text. It silently drops lines
// that are neither blank, a comment, a section header nor "name = value", and
// stops at a NUL byte; rewriting such a file would lose what it dropped, so
// such a file counts as unparseable and is kept aside instead.
bool IsWellFormedIni(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return false;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!IsValidUtf8(text))
        return false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.find(']') == std::string_view::npos)
                return false;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return false;
    }
    return true;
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

bool IsLineSafe(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos && IsValidUtf8(s); }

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
           s.front() != '#' && s.front() != '[';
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
    const int fd = ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        nErrno = errno;
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Absent : ReadResult::Failed;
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

// Creates the folders of a path that do not exist yet, private to the user
// as the XDG base directory rules ask of the config folder.
bool MakeFolders(const std::string& sFolder)
{
    if (sFolder.empty())
        return true;
    struct stat st {};
    if (::stat(sFolder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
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

// Writes through a symbolic link to the file it names, so a profile kept
// elsewhere and linked into the config folder stays a link.
std::string ResolveTarget(const std::string& sPath)
{
    struct stat st {};
    if (::lstat(sPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(sPath.c_str(), real) != nullptr)
            return real;
    }
    return sPath;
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
bool ReplaceFile(const std::string& sTarget, const std::string& data)
{
    try {
        SaveFileAtomically(CString(sTarget), data);
        return true;
    } catch (const CFileException&) {
        return false;
    }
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

void CProfileStore::WarnUnreadable(const char* pszWhy) const
{
    if (m_bWarned)
        return;
    m_bWarned = true;
    std::fprintf(stderr, "KivraConfig: profile %s %s; its values read as their defaults\n", m_sPath.GetString(),
                 pszWhy);
}

namespace {

// Loads the profile for reading; false when there is nothing to read.
bool LoadForReading(const std::string& sPath, CIni& ini, std::string& sWhy)
{
    std::string data;
    int nErrno = 0;
    switch (ReadWholeFile(sPath, data, nErrno)) {
    case ReadResult::Absent:
        return false;
    case ReadResult::Failed:
        sWhy = std::string("cannot be read (") + std::strerror(nErrno) + ")";
        return false;
    case ReadResult::Ok:
        break;
    }
    if (!IsWellFormedIni(data)) {
        sWhy = "cannot be parsed";
        return false;
    }
    return ini.LoadData(data) >= 0;
}

} // namespace

BOOL CProfileStore::Lookup(const char* pszSection, const char* pszEntry, CString& sValue) const
{
    if (m_sPath.IsEmpty() || pszSection == nullptr || pszEntry == nullptr)
        return FALSE;
    try {
        CIni ini;
        std::string sWhy;
        if (!LoadForReading(m_sPath.str(), ini, sWhy)) {
            if (!sWhy.empty())
                WarnUnreadable(sWhy.c_str());
            return FALSE;
        }
        const char* pszValue = ini.GetValue(pszSection, pszEntry, nullptr);
        if (pszValue == nullptr)
            return FALSE;
        sValue = DecodeValue(pszValue);
        return TRUE;
    } catch (const std::bad_alloc&) {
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
    if (m_sPath.IsEmpty() || pszSection == nullptr)
        return FALSE;
    try {
        CIni ini;
        std::string sWhy;
        return LoadForReading(m_sPath.str(), ini, sWhy) && ini.GetSection(pszSection) != nullptr;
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

BOOL CProfileStore::Modify(Edit edit, const char* pszSection, const char* pszEntry, const char* pszValue)
{
    if (m_sPath.IsEmpty() || !IsStorableSection(pszSection))
        return FALSE;
    if ((edit == Edit::Set || edit == Edit::Remove) && !IsStorableEntry(pszEntry))
        return FALSE;
    if (edit == Edit::Set && !IsLineSafe(pszValue))
        return FALSE;
    try {
        const std::string sTarget = ResolveTarget(m_sPath.str());
        if (!MakeFolders(FolderOf(m_sPath.str())))
            return FALSE;
        // The resolved file is locked, so a program naming a link to it and one
        // naming the file itself exclude each other.
        const CProfileLock lock(sTarget);
        if (!lock.IsHeld())
            return FALSE;

        // Re-read under the lock, so a value another program wrote a moment
        // ago is kept.
        std::string data;
        int nErrno = 0;
        const ReadResult read = ReadWholeFile(sTarget, data, nErrno);
        if (read == ReadResult::Failed)
            return FALSE; // never replace what could not be read
        if (read == ReadResult::Ok && !IsWellFormedIni(data)) {
            std::string sAside;
            if (!SetAside(sTarget, sAside)) {
                std::fprintf(stderr, "KivraConfig: profile %s cannot be parsed and cannot be moved aside; "
                                     "it is left unchanged\n", sTarget.c_str());
                return FALSE;
            }
            std::fprintf(stderr, "KivraConfig: profile %s cannot be parsed; kept aside as %s, starting empty\n",
                         sTarget.c_str(), sAside.c_str());
            data.clear();
        }

        CIni ini;
        if (ini.LoadData(data) < 0)
            return FALSE;
        switch (edit) {
        case Edit::Set: {
            const char* pszOld = ini.GetValue(pszSection, pszEntry, nullptr);
            if (pszOld != nullptr && DecodeValue(pszOld) == pszValue)
                return TRUE;
            if (ini.SetValue(pszSection, pszEntry, EncodeValue(pszValue).c_str()) < 0)
                return FALSE;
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
                return FALSE;
            break;
        }
        std::string out;
        if (ini.Save(out) < 0)
            return FALSE;
        // The parser keeps a leading comment block as the file's comment,
        // so a file of comments alone is already in the output.
        const std::string sTrailing = TrailingComments(data);
        if (!sTrailing.empty() && out.find(sTrailing) == std::string::npos)
            out += (out.empty() || out.back() == '\n' ? "\n" : "\n\n") + sTrailing;
        return ReplaceFile(sTarget, out) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
