/*
 * Decides from the text whether a request is an address, handed to xdg-open, or a program path,
 * which must name an existing regular file. Both become an argument vector for the current
 * launcher: the replacement if one is set, the built-in one otherwise. The built-in launcher
 * starts the process without waiting for it and keeps its pid until a later start finds that it
 * has ended.
 */
#include "platform/win/Shell.h"

#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class PosixLauncher : public CShellLauncher {
public:
    BOOL Spawn(const std::vector<CString>& argv, BOOL bSearchPath) override
    {
        ReapFinished();
        if (argv.empty())
            return FALSE;
        std::vector<char*> args;
        // The pointers refer into argv's strings, which outlive the call; the spawn functions find
        // the end of the list by its null pointer.
        for (const CString& s : argv)
            args.push_back(const_cast<char*>(s.GetString()));
        args.push_back(nullptr);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // Its own session: the started program outlives a host that is closed
        // from its terminal, and a Ctrl+C there does not reach it.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
        pid_t pid = 0;
        const int rc = bSearchPath ? posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ)
                                   : posix_spawn(&pid, args[0], nullptr, &attr, args.data(), environ);
        posix_spawnattr_destroy(&attr);
        if (rc != 0)
            return FALSE;
        m_children.push_back(pid);
        return TRUE;
    }

private:
    // Children that ended are collected at the next start, so a long-running
    // host does not gather zombies; the library has no thread to wait on them.
    void ReapFinished()
    {
        // waitpid gives 0 while the child runs, its pid once collected and -1 on an error such as
        // no such child; the last two both drop the entry.
        std::erase_if(m_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    }
    std::vector<pid_t> m_children;
};

PosixLauncher s_posixLauncher;
CShellLauncher* s_pLauncher = nullptr;

CShellLauncher& Launcher() { return s_pLauncher ? *s_pLauncher : s_posixLauncher; }

bool IsAddress(const CString& s)
{
    if (s.Left(7).CompareNoCase("mailto:") == 0)
        return true;
    const int n = s.Find("://");
    if (n <= 0)
        return false;
    for (int i = 0; i < n; ++i) {
        const char c = s[i];
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
            return false;
    }
    return true;
}

} // namespace

CShellLauncher* AfxSetShellLauncher(CShellLauncher* pLauncher)
{
    CShellLauncher* pOld = s_pLauncher;
    s_pLauncher = pLauncher;
    return pOld;
}

intptr_t ShellExecute(void*, const char* pszOperation, const char* pszFile, const char* pszParameters,
                      const char*, int)
{
    if (!pszFile || !*pszFile)
        return 2;
    if (pszOperation && *pszOperation && CString(pszOperation).CompareNoCase("open") != 0)
        return 31;
    const CString sFile(pszFile);
    if (IsAddress(sFile))
        return Launcher().Spawn({CString("xdg-open"), sFile}, TRUE) ? 42 : 31;
    struct stat st {};
    if (stat(pszFile, &st) != 0 || !S_ISREG(st.st_mode))
        return 2;
    std::vector<CString> argv{sFile};
    if (pszParameters && *pszParameters)
        argv.emplace_back(pszParameters);
    return Launcher().Spawn(argv, FALSE) ? 42 : 31;
}
