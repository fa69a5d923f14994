// The shop dimension page on a sheet of its own: the set of the store's
// current shop drawing kind.
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/sheet/KivraOptionDimShop.h>
#include <kivraconfig/store/KivraOptionStd.h>

namespace {

const HostEntryRegistration s_dimShopPage({21, "&Options", "&Shop dimension page...", [](HostContext& ctx) {
    CPropertySheet sheet(HostText("Dimension"));
    sheet.AddPage(ctx.store.m_pOptDimShop);
    if (sheet.DoModal() == IDOK)
        ctx.keep();
}});

} // namespace
