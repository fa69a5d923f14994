/*
 * Hands out the application object AfxGetApp already knows, or creates one owned by a
 * function-local static.
 */
#include "HostApplication.h"

#include <kivraconfig/platform/afx/WinApp.h>

#include <memory>

CWinApp& EnsureHostApplication()
{
    static std::unique_ptr<CWinApp> s_pApp;
    if (CWinApp* pApp = AfxGetApp())
        return *pApp;
    s_pApp = std::make_unique<CWinApp>("Kivra");
    s_pApp->SetRegistryKey("NorvaleIT");
    return *s_pApp;
}
