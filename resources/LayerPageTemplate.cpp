// Dialog template 15199, the layer page, and its menu 15181.
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/Menu.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

// The grid ends at y 221 and the controls below it start at 223. The classification check box lies
// at 214 to 225, across the grid's lower edge, but starts hidden through DS_ITEM_HIDDEN; showing
// it in place would overlap the grid. The three default buttons run from 241 to 386 in a page 387
// wide, so a longer caption has no room to grow.
const CDialogTemplate g_layerPage = {
    IDD_OPTION_LAYER, "Property Page", 387, 239, "굴림", 9,
    {
        // id                          kind           text                        x    y    cx   cy   style
        {IDC_GRID_LAYER,               K::CUSTOM,     "",                         1,   3,   384, 218, WS_TABSTOP, "MFCGridCtrl"},
        {IDC_CHECK_STRC_CODE,          K::CHECKBOX,   "구조물도 분류코드 적용",   150, 214, 98,  11,  BS_AUTOCHECKBOX | WS_TABSTOP | DS_ITEM_HIDDEN, nullptr},
        {IDC_STATIC,                   K::STATIC,     "* LTScale :",              4,   225, 41,  9,   0, nullptr},
        {IDC_EDIT_LTSCALE,             K::EDIT,       "",                         48,  223, 34,  13,  ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, nullptr},
        {IDC_STATIC,                   K::STATIC,     "X Scale",                  88,  225, 30,  9,   0, nullptr},
        {IDC_CHECK_APPLY_SAME_NAME,    K::CHECKBOX,   "Apply To Same Layer Name", 121, 225, 119, 11,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_BUTTON_DEFAULT_RAIL,      K::PUSHBUTTON, "Default(Rail)",            241, 224, 52,  14,  WS_TABSTOP, nullptr},
        {IDC_BUTTON_DEFAULT,           K::PUSHBUTTON, "Default(H30)",             295, 224, 45,  14,  WS_TABSTOP, nullptr},
        {IDC_BUTTON_DEFAULT_HCAD40,    K::PUSHBUTTON, "Default(H40)",             341, 224, 45,  14,  WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regLayerPage(&g_layerPage);

// The outer entry has command 0 and serves to hold the submenu; the two entries inside carry the
// command IDs, and their own empty lists make them plain items.
const CMenuTemplate g_layerInitMenu = {
    IDR_MENU_LAYER_INIT,
    {{"초기치설정", 0, {{"일반 초기치", ID_LAYER_INIT_GENERAL, {}}, {"Piece 초기치", ID_LAYER_INIT_PIECE, {}}}}},
};
const CMenuTemplateRegistration g_regLayerInitMenu(&g_layerInitMenu);

} // namespace
