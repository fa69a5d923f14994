// The program option sheet over the host's profile.
#include "HostEntry.h"

#include "platform/afx/WinApp.h"
#include "settings/PrgOptSheet.h"

#include <memory>

namespace {

// The demo host has no application object of its own; the settings go to
// the road program's profile, as `kivra-opt settings` reads them by default.
void EnsureApp()
{
    static std::unique_ptr<CWinApp> s_pApp;
    if (AfxGetApp() || s_pApp)
        return;
    s_pApp = std::make_unique<CWinApp>("Kivra");
    s_pApp->SetRegistryKey("NorvaleIT");
}

const HostEntryRegistration s_prgOptSheet({20, "&Options", "&Program options...", [](HostContext&) {
    EnsureApp();
    CPrgOptSheet sheet(nullptr, "프로그램 옵션", TRUE);
    sheet.DoModal();
}});

} // namespace
