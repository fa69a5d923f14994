#pragma once
// The host's application object for the dialogs that keep values in the
// profile: made on first use when the host has none (profile
// NorvaleIT/Kivra, as the road-design program's), and kept to the end.
#include "platform/afx/WinApp.h"

#include <memory>

inline CWinApp* EnsureHostApp()
{
    static std::unique_ptr<CWinApp> s_pApp;
    if (!AfxGetApp()) {
        s_pApp = std::make_unique<CWinApp>("Kivra");
        s_pApp->SetRegistryKey("NorvaleIT");
    }
    return AfxGetApp();
}
