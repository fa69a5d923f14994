// The about box, for the host's program type.
#include "HostApplication.h"
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/dialogs/DialogAbout.h>
#include <kivraconfig/store/KivraOptionStd.h>

namespace {

const char* ProductName(NV_DRW_OPTION nType)
{
    static const char* const kNames[] = {"Kivra", "Zelpo", "Kivra Japan", "Tarnova", "Quillmore", "Oskavel"};
    const int n = static_cast<int>(nType);
    // The option's numeric value indexes the names, so their order must follow the enum: 3 gives
    // "Tarnova", while -1 or 6 falls back to "Kivra". A name added to the list also needs the
    // limit 6 raised.
    return n >= 0 && n < 6 ? kNames[n] : "Kivra";
}

const HostEntryRegistration s_about({10, "&Help", "&About...", [](HostContext& ctx) {
    EnsureHostApplication();
    CDialogAbout dlg;
    dlg.SetProgramName(ProductName(ctx.store.m_nDrwOption));
    dlg.SetVersion(HostText("1.0 (demo host)"));
    dlg.SetEtcInfo("KivraConfig for Linux");
    dlg.DoModal();
}});

} // namespace
