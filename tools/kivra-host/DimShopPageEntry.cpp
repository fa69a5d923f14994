// The shop dimension page on a sheet of its own: the set of the store's
// current shop drawing kind.
#include "HostEntry.h"

#include "platform/afxui/PropertySheet.h"
#include "sheet/KivraOptionDimShop.h"
#include "store/KivraOptionStd.h"

namespace {

const HostEntryRegistration s_dimShopPage({21, "&Options", "&Shop dimension page...", [](HostContext& ctx) {
    CPropertySheet sheet("Dimension");
    sheet.AddPage(ctx.store.m_pOptDimShop);
    if (sheet.DoModal() == IDOK)
        ctx.keep();
}});

} // namespace
