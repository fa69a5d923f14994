// The program option sheet over the host's profile.
#include "HostEntry.h"
#include "HostText.h"

#include "HostApplication.h"

#include <kivraconfig/settings/ui/PrgOptSheet.h>

namespace {

const HostEntryRegistration s_prgOptSheet({20, "&Options", "&Program options...", [](HostContext&) {
    EnsureHostApplication();
    CPrgOptSheet sheet(nullptr, HostText("Program Options"), TRUE);
    sheet.DoModal();
}});

} // namespace
