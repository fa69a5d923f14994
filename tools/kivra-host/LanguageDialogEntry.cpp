// The language choice over the packs beside the host program.
#include "HostApplication.h"
#include "HostEntry.h"

#include <kivraconfig/dialogs/DlgLanguage.h>

namespace {

const HostEntryRegistration s_language({20, "&Help", "&Language...", [](HostContext&) {
    EnsureHostApplication();
    CDlgLanguage dlg;
    dlg.DoModal();
}});

} // namespace
