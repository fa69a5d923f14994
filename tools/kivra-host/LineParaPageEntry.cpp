// The pen width page on a sheet of its own.
#include "HostEntry.h"

#include "platform/afxui/PropertySheet.h"
#include "sheet/KivraOptionLinePara.h"
#include "store/KivraOptionStd.h"

namespace {

const HostEntryRegistration s_lineParaPage({40, "&Options", "&Pen width page...", [](HostContext& ctx) {
    CPropertySheet sheet("Print Line Color");
    sheet.AddPage(ctx.store.GetOptLinePara());
    if (sheet.DoModal() == IDOK)
        ctx.redraw();
}});

} // namespace
