/*
 * Keeps the process-wide application pointer, the quit state and the window library's hooks, and
 * builds the profile and message loop functions on them. Profile calls go to the application's
 * store, whose path follows the registry key and profile name unless an explicit path is set.
 * AfxPostQuitMessage records a code and a flag that the pump functions test; Run consumes both
 * when it ends. The shared state is atomic, so a quit can be posted from another thread.
 */
#include "platform/afx/WinApp.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::atomic<CWinApp*> s_pCurrentApp{nullptr};
// Constant initialisation means that hooks registered by another unit's static constructor are not
// overwritten later.
constinit std::atomic<const AfxMessageLoopHooks*> s_pLoopHooks{nullptr};
std::atomic<bool> s_bQuitPosted{false};
std::atomic<int> s_nQuitCode{0};

CString ExecutableBaseName()
{
    const std::string sPath = CWinApp::GetModuleFileName().str();
    std::string sName = sPath.substr(sPath.find_last_of('/') + 1);
    const size_t dot = sName.find_last_of('.');
    // A dot in first place is part of the name: "tool.bin" gives "tool", but ".tool" stays whole.
    if (dot != std::string::npos && dot > 0)
        sName.resize(dot);
    return CString(sName);
}

} // namespace

CWinApp* AfxGetApp() { return s_pCurrentApp.load(); }

CWinApp::CWinApp(const char* pszAppName)
    : m_sAppName(pszAppName != nullptr && *pszAppName != '\0' ? CString(pszAppName) : ExecutableBaseName())
    , m_sProfileName(m_sAppName)
{
    UpdateProfilePath();
    s_pCurrentApp.store(this);
}

CWinApp::~CWinApp()
{
    CWinApp* pSelf = this;
    // Clears the pointer only if it still names this object, so destroying an older application
    // leaves a newer one current.
    s_pCurrentApp.compare_exchange_strong(pSelf, nullptr);
}

void CWinApp::SetRegistryKey(const char* pszRegistryKey)
{
    m_sRegistryKey = pszRegistryKey;
    UpdateProfilePath();
}

void CWinApp::SetProfileName(const char* pszProfileName)
{
    m_sProfileName = pszProfileName;
    UpdateProfilePath();
}

void CWinApp::SetProfilePath(const char* pszPath)
{
    // Null or empty text drops the explicit path and returns to the derived one, including any key
    // or name set meanwhile.
    m_bExplicitPath = pszPath != nullptr && *pszPath != '\0';
    if (m_bExplicitPath)
        m_profile.SetPath(CString(pszPath));
    else
        UpdateProfilePath();
}

void CWinApp::UpdateProfilePath()
{
    if (!m_bExplicitPath)
        m_profile.SetPath(CProfileStore::PathFor(m_sRegistryKey, m_sProfileName));
}

CString CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault)
{
    return m_profile.GetString(pszSection, pszEntry, pszDefault);
}

BOOL CWinApp::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue)
{
    return m_profile.WriteString(pszSection, pszEntry, pszValue);
}

UINT CWinApp::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault)
{
    CString sText;
    if (!m_profile.Lookup(pszSection, pszEntry, sText))
        return static_cast<UINT>(nDefault);
    // Saturates where the text's number does not fit, as the framework's
    // C library does.
    const long n = std::strtol(sText, nullptr, 10);
    if (n > INT_MAX)
        return static_cast<UINT>(INT_MAX);
    if (n < INT_MIN)
        return static_cast<UINT>(INT_MIN);
    return static_cast<UINT>(static_cast<int>(n));
}

BOOL CWinApp::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue)
{
    return m_profile.WriteString(pszSection, pszEntry, std::to_string(nValue).c_str());
}

CString CWinApp::GetModuleFileName()
{
    std::string sPath(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", sPath.data(), sPath.size());
    if (n <= 0)
        return CString();
    // readlink writes no terminator and returns the byte count, so the buffer is cut to that
    // length.
    sPath.resize(static_cast<size_t>(n));
    return CString(sPath);
}

void AfxSetMessageLoopHooks(const AfxMessageLoopHooks* pHooks) { s_pLoopHooks = pHooks; }

void AfxPostQuitMessage(int nExitCode)
{
    // The code is stored before the flag, so a thread that sees the quit also sees its code. The
    // wake comes last, so the woken loop finds the flag set.
    s_nQuitCode = nExitCode;
    s_bQuitPosted = true;
    if (const AfxMessageLoopHooks* pHooks = s_pLoopHooks.load())
        pHooks->pfnWake();
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return s_nQuitCode; }

BOOL CWinApp::PumpMessage()
{
    const AfxMessageLoopHooks* pHooks = s_pLoopHooks.load();
    if (s_bQuitPosted || !pHooks)
        return FALSE;
    pHooks->pfnDispatch(true);
    // Tested again because a handler may have posted the quit during the dispatch.
    return !s_bQuitPosted;
}

BOOL CWinApp::PumpPendingMessages()
{
    const AfxMessageLoopHooks* pHooks = s_pLoopHooks.load();
    if (s_bQuitPosted)
        return FALSE;
    if (pHooks)
        pHooks->pfnDispatch(false);
    return !s_bQuitPosted;
}

int CWinApp::Run()
{
    for (;;) {
        const AfxMessageLoopHooks* pHooks = s_pLoopHooks.load();
        // Without an open window no message can come that would end the wait.
        if (s_bQuitPosted || !pHooks || !pHooks->pfnAnyWindowOpen())
            break;
        // The result can be ignored, since the loop head tests the quit flag again.
        PumpMessage();
    }
    // Run takes the quit: a later loop runs again.
    s_bQuitPosted = false;
    // ExitInstance reads the quit code by default, so it must run before the code is reset.
    const int nCode = ExitInstance();
    s_nQuitCode = 0;
    return nCode;
}

int AfxWinMain()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
