#pragma once
/// \file
/// The host program's application object.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/ProfileStore.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

/// The host program's application object: its name, its profile store and its
/// module. A host constructs one (usually as a static) and names it; the
/// library reaches it through AfxGetApp(). One per process, as in the framework.
class KIVRA_EXPORT CWinApp {
public:
    /// The application name defaults to the executable's file name without
    /// its extension. The new object becomes the current application.
    explicit CWinApp(const char* pszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    const CString& GetAppName() const { return m_sAppName; } ///< the application name (the constructor's, else the executable's name)
    const CString& GetRegistryKey() const { return m_sRegistryKey; } ///< the company key SetRegistryKey gave, or empty
    const CString& GetProfileName() const { return m_sProfileName; } ///< the profile's file name without ".ini" (the application name unless set)

    /// Keeps the profile under the company's key: the file becomes
    /// \<config\>/\<key\>/\<profile name\>.ini (the profile name is the application
    /// name unless set). Without a key it is \<config\>/\<profile name\>.ini.
    void SetRegistryKey(const char* pszRegistryKey);
    /// Names the profile file (without ".ini") in place of the application name.
    void SetProfileName(const char* pszProfileName);
    /// Points the profile at another file (tests, or a host with its own place).
    void SetProfilePath(const char* pszPath);
    CString GetProfilePath() const { return m_profile.GetPath(); } ///< the profile file's full path
    CProfileStore& GetProfileStore() { return m_profile; } ///< the profile itself (owned by the application object), for its problem reports

    /// A null default reads as empty.
    CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault = nullptr);
    /// A null value removes the entry, a null entry the section. FALSE when the
    /// profile refuses the write; the old value stays.
    BOOL WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue);
    /// The decimal number at the start of the stored text (0 when there is
    /// none), or nDefault when the value is absent.
    UINT GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault);
    /// Stores the number as decimal text; FALSE when the profile refuses the write (the old value stays).
    BOOL WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue);

    /// The full path of the program's executable file (empty when unknown).
    static CString GetModuleFileName();

    // --- running: for hosts with no event loop of their own -----------------
    /// The framework's order (AfxWinMain): InitInstance; when it answered TRUE,
    /// Run; Run returns ExitInstance's code. The window library's loop
    /// dispatches the windows' messages while one of its windows is open and
    /// until AfxPostQuitMessage; without the window library there is nothing
    /// to dispatch and Run returns at once.
    virtual BOOL InitInstance();
    /// The message loop (see InitInstance); returns ExitInstance's code.
    virtual int Run();
    /// The code AfxPostQuitMessage gave (0 without one).
    virtual int ExitInstance();
    /// Waits for a message and dispatches it and all others that are waiting.
    /// FALSE once a quit was posted, or without the window library (no message
    /// could ever come).
    virtual BOOL PumpMessage();
    /// Dispatches the messages that are waiting, without waiting for any, so
    /// a host's own work loop keeps modeless windows alive. FALSE once a quit
    /// was posted.
    BOOL PumpPendingMessages();

private:
    void UpdateProfilePath();

    CString m_sAppName;
    CString m_sRegistryKey;
    CString m_sProfileName;
    bool m_bExplicitPath = false;
    CProfileStore m_profile;
};

/// The current application object, or null when the host has none.
KIVRA_EXPORT CWinApp* AfxGetApp();

/// Runs the current application object as the framework's entry point does:
/// InitInstance, then Run or (when it failed) ExitInstance. -1 without one.
KIVRA_EXPORT int AfxWinMain();

/// Ends the message loop: PumpMessage and PumpPendingMessages answer FALSE and
/// Run returns nExitCode, until Run has returned (which takes the quit).
KIVRA_EXPORT void AfxPostQuitMessage(int nExitCode);

/// How the window library dispatches messages; it registers this when loaded.
struct KIVRA_EXPORT AfxMessageLoopHooks {
    /// Dispatches the waiting messages, after waiting for one when bWait.
    void (*pfnDispatch)(bool bWait);
    /// Whether a window is open (Run goes on while one is).
    bool (*pfnAnyWindowOpen)();
    /// Wakes a dispatcher waiting in another thread (after a quit was posted).
    void (*pfnWake)();
};
/// Sets the hooks Run and PumpMessage use (null: none, Run returns at once); pHooks must outlive them.
KIVRA_EXPORT void AfxSetMessageLoopHooks(const AfxMessageLoopHooks* pHooks);
