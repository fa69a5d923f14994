// Dialog template 15200, the pen width page.
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

const CDialogTemplate g_lineParaPage = {
    IDD_OPTION_LINEPARA, "Property Page", 387, 239, "굴림", 9,
    {
        // id                 kind           text       x    y    cx   cy   style
        {IDC_GRID_LINEPARA,   K::CUSTOM,     "",        1,   3,   384, 218, WS_TABSTOP, "MFCGridCtrl"},
        {IDC_BUTTON_DEFAULT,  K::PUSHBUTTON, "Default", 340, 224, 45,  14,  WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regLineParaPage(&g_lineParaPage);

} // namespace
