// The text style page on a sheet of its own.
#include "HostEntry.h"

#include "platform/afxui/PropertySheet.h"
#include "sheet/KivraOptionFont.h"
#include "store/KivraOptionStd.h"

namespace {

const HostEntryRegistration s_fontPage({20, "&Options", "&Text style page...", [](HostContext& ctx) {
    CPropertySheet sheet("Font Style");
    sheet.AddPage(ctx.store.GetOptFont());
    if (sheet.DoModal() == IDOK)
        ctx.keep();
}});

} // namespace
