// The text style page on a sheet of its own.
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/sheet/KivraOptionFont.h>
#include <kivraconfig/store/KivraOptionStd.h>

namespace {

const HostEntryRegistration s_fontPage({20, "&Options", "&Text style page...", [](HostContext& ctx) {
    CPropertySheet sheet(HostText("Font Style"));
    sheet.AddPage(ctx.store.GetOptFont());
    if (sheet.DoModal() == IDOK)
        ctx.keep();
}});

} // namespace
