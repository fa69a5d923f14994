#pragma once
/// \file
/// The shell's open operation, the Linux way: a program file is started with
/// posix_spawn and an argument vector, an address is handed to xdg-open as one
/// argument. Nothing ever goes through a shell command line. Tests put a
/// launcher in place of the real one so no program is started.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <cstdint>
#include <vector>

constexpr int SW_SHOWNORMAL = 1; ///< show the opened file's window as it normally opens

/// Starts processes for ShellExecute. The argument vector's first element is
/// the program (a path, or with bSearchPath a name looked up in PATH).
class KIVRA_EXPORT CShellLauncher {
public:
    virtual ~CShellLauncher() = default;
    /// TRUE when the process was started.
    virtual BOOL Spawn(const std::vector<CString>& argv, BOOL bSearchPath) = 0;
};

/// Sets the launcher (null for the real one) and returns the previous one.
KIVRA_EXPORT CShellLauncher* AfxSetShellLauncher(CShellLauncher* pLauncher);

/// Opens pszFile: an address ("scheme://...", "mailto:") through xdg-open, any
/// other text as a program file started with pszParameters as its single
/// argument (when given). The operation must be null or "open"; the folder
/// and the show state are not used (the program starts in the host's folder). Returns a value
/// greater than 32 on success, as the platform does; 2 when the file is
/// missing, 31 when nothing could be started.
KIVRA_EXPORT intptr_t ShellExecute(void* hwnd, const char* pszOperation, const char* pszFile, const char* pszParameters,
                     const char* pszDirectory, int nShowCmd);
