// The dimension page on a sheet of its own (the simple layout for Tarnova).
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/sheet/KivraOptionDim.h>
#include <kivraconfig/store/KivraOptionStd.h>

namespace {

const HostEntryRegistration s_dimPage({20, "&Options", "D&imension page...", [](HostContext& ctx) {
    CPropertySheet sheet(HostText("Dimension"));
    sheet.AddPage(ctx.store.GetOptDim());
    if (sheet.DoModal() == IDOK)
        ctx.keep();
}});

} // namespace
