// Dialog template 15198, the text style page, and 15193, its name dialog.
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

// The two font columns span 15 to 189 and 199 to 373, with each label above its combo box. Those
// labels have their own IDs and start empty; the items sharing IDC_STATIC cannot be told apart by
// ID. The font boxes use CBS_DROPDOWN, which also accepts typed text, while the style name can
// just be picked from its list. CBS_SORT orders the fonts, so an entry's index need not match the
// order of insertion. The last column names the window class of a custom control and is null for
// the others.
const CDialogTemplate g_fontPage = {
    IDD_OPTION_FONT, "Font Style", 387, 239, "굴림", 9,
    {
        // id                    kind           text              x    y    cx   cy   style
        {IDC_STATIC,             K::GROUPBOX,   "&Style Name",    7,   4,   373, 36,  0, nullptr},
        {IDC_COMBO_STYLENAME,    K::COMBOBOX,   "",               15,  18,  190, 14,  CBS_DROPDOWNLIST | WS_TABSTOP, nullptr},
        {IDC_BUTTON_NEW,         K::PUSHBUTTON, "&New...",        213, 17,  50,  15,  WS_TABSTOP, nullptr},
        {IDC_BUTTON_RENAME,      K::PUSHBUTTON, "&Rename...",     267, 17,  54,  15,  WS_TABSTOP, nullptr},
        {IDC_BUTTON_DELETE,      K::PUSHBUTTON, "&Delete",        325, 17,  48,  15,  WS_TABSTOP, nullptr},
        {IDC_STATIC,             K::GROUPBOX,   "&Font",          7,   46,  373, 166, 0, nullptr},
        {IDC_STATIC_SHXFONT,     K::STATIC,     "",               15,  59,  150, 10,  0, nullptr},
        {IDC_STATIC_BIGFONT,     K::STATIC,     "",               199, 59,  150, 10,  0, nullptr},
        {IDC_COMBO_SHX,          K::COMBOBOX,   "",               15,  70,  174, 14,  CBS_DROPDOWN | CBS_SORT | WS_TABSTOP, nullptr},
        {IDC_COMBO_BIGFONT,      K::COMBOBOX,   "",               199, 70,  174, 14,  CBS_DROPDOWN | CBS_SORT | WS_TABSTOP, nullptr},
        {IDC_CHECK_USEBIG,       K::CHECKBOX,   "&Use Big Font",  15,  89,  110, 11,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_STATIC,             K::STATIC,     "Preview :",      15,  105, 60,  10,  0, nullptr},
        {IDC_VIEW_PREVIEW,       K::CUSTOM,     "",               15,  117, 358, 69,  0, "CKrestaView"},
        {IDC_EDIT_PREVIEW,       K::EDIT,       "",               15,  192, 296, 14,  ES_AUTOHSCROLL | WS_TABSTOP, nullptr},
        {IDC_DIALOG_PREV,        K::PUSHBUTTON, "View",           317, 191, 56,  15,  WS_TABSTOP, nullptr},
        {IDC_BUTTON_DEFAULT,     K::PUSHBUTTON, "Default",        323, 219, 57,  15,  WS_TABSTOP, nullptr},
    },
};
// Takes the template's address, so it stays below the definition.
const CDialogTemplateRegistration g_regFontPage(&g_fontPage);

// BS_DEFPUSHBUTTON makes OK the button that Enter presses. ES_AUTOHSCROLL lets a name grow longer
// than the visible field. Edit and Cancel both end at x 167, leaving a margin of 7 in the 174 wide
// dialog.
const CDialogTemplate g_addTextStyle = {
    IDD_ADD_TEXTSTYLE, "New Text Style", 174, 41, "굴림", 9,
    {
        {IDC_STATIC,             K::STATIC,     "Style Name :",   7,   9,   46,  10,  0, nullptr},
        {IDC_EDIT_NAME,          K::EDIT,       "",               55,  6,   112, 14,  ES_AUTOHSCROLL | WS_TABSTOP, nullptr},
        {IDOK,                   K::PUSHBUTTON, "OK",             63,  23,  50,  15,  BS_DEFPUSHBUTTON | WS_TABSTOP, nullptr},
        {IDCANCEL,               K::PUSHBUTTON, "Cancel",         117, 23,  50,  15,  WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regAddTextStyle(&g_addTextStyle);

} // namespace
