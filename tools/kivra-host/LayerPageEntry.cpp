// The layer page on a sheet of its own.
#include "HostEntry.h"

#include "platform/afxui/PropertySheet.h"
#include "store/KivraOptionStd.h"
#include "sheet/KivraOptionLayer.h"

namespace {

const HostEntryRegistration s_layerPage({10, "&Options", "&Layer page...", [](HostContext& ctx) {
    CPropertySheet sheet("Layer");
    sheet.AddPage(ctx.store.GetOptLayer());
    if (sheet.DoModal() == IDOK)
        ctx.redraw();
}});

} // namespace
