// The pen width page on a sheet of its own.
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/sheet/KivraOptionLinePara.h>
#include <kivraconfig/store/KivraOptionStd.h>

namespace {

const HostEntryRegistration s_lineParaPage({40, "&Options", "Pen &width page...", [](HostContext& ctx) {
    CKivraOptionLinePara* pPage = ctx.store.GetOptLinePara();
    // The tab title the option sheet gives the page (its template says "Property Page").
    pPage->m_psp.dwFlags |= PSP_USETITLE;
    pPage->m_psp.pszTitle = HostText("Print Line Color");
    CPropertySheet sheet(HostText("Print Line Color"));
    sheet.AddPage(pPage);
    if (sheet.DoModal() == IDOK)
        ctx.keep();
}});

} // namespace
