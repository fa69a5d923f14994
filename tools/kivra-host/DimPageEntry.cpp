// The dimension page on a sheet of its own (the simple layout for Tarnova).
#include "HostEntry.h"

#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/sheet/KivraOptionDim.h>
#include <kivraconfig/store/KivraOptionStd.h>

namespace {

const HostEntryRegistration s_dimPage({20, "&Options", "&Dimension page...", [](HostContext& ctx) {
    CPropertySheet sheet("Dimension");
    sheet.AddPage(ctx.store.GetOptDim());
    if (sheet.DoModal() == IDOK)
        ctx.keep();
}});

} // namespace
