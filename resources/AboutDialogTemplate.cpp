// Dialog template 15180, the about box, and template 15204, the language choice.
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

const CDialogTemplate g_about = {
    IDD_DIALOG_ABOUT, "About...", 251, 241, "굴림", 9,
    {
        // id                      kind           text                     x    y    cx   cy   style
        {IDC_STATIC_MARKUP,        K::STATIC,     "",                      1,   0,   249, 201, 0, nullptr},
        // Wider to the left than on the platform: the Korean substitute face
        // is wider than 굴림, and the label ends at the list either way.
        {IDC_STATIC_UPDATE,        K::STATIC,     "업데이트 주기(&I) :",   6,   209, 77,  12,  SS_RIGHT, nullptr},
        {IDC_COMBO_UPDATE,         K::COMBOBOX,   "",                      86,  207, 144, 77,  CBS_DROPDOWNLIST | WS_TABSTOP, nullptr},
        {IDC_BUTTON_UPDATE_START,  K::PUSHBUTTON, "Refrona 바로가기",      86,  223, 69,  15,  WS_TABSTOP, nullptr},
        {IDOK,                     K::PUSHBUTTON, "확인(&O)",              164, 223, 66,  15,  WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regAbout(&g_about);

const CDialogTemplate g_language = {
    IDD_DIALOG_LANGUAGE, "Choose Language...", 192, 44, "MS Shell Dlg", 8,
    {
        {IDC_LANGUAGE_COMBO,       K::COMBOBOX,   "",                      7,   7,   122, 130, CBS_DROPDOWNLIST | WS_TABSTOP, nullptr},
        {IDOK,                     K::PUSHBUTTON, "적용(&A)",              135, 7,   50,  14,  WS_TABSTOP, nullptr},
        {IDCANCEL,                 K::PUSHBUTTON, "취소(&C)",              135, 22,  50,  14,  WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regLanguage(&g_language);

} // namespace
