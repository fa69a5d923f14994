// The option sheet over the host's store, with the pages of its program type.
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/sheet/KivraOptionSheet.h>
#include <kivraconfig/store/KivraOptionStd.h>

namespace {

const HostEntryRegistration s_optionSheet({10, "&Options", "&Drawing options...", [](HostContext& ctx) {
    // The dimension page serves the general program types, the shop dimension page the shop drawings.
    const long nDim = ctx.store.IsQuillmore() ? CKivraOptionSheet::PAGE_DIMSHOP : CKivraOptionSheet::PAGE_DIM;
    const long nFlags = CKivraOptionSheet::PAGE_LAYER | nDim | CKivraOptionSheet::PAGE_FONT |
                        CKivraOptionSheet::PAGE_LINEPARA;
    CKivraOptionSheet sheet(HostText("Drawing Option"), &ctx.store, nullptr, nFlags);
    // Redrawn whatever the result: Load and the shop kind change the store
    // without OK; kept for the next start on OK.
    if (sheet.DoModal() == IDOK)
        ctx.keep();
    else
        ctx.redraw();
}});

} // namespace
