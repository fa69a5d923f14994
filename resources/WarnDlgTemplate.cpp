// Dialog template 15182, the warning message dialog.
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

const CDialogTemplate g_warnDlg = {
    IDD_WARN_DLG, "경고 메세지", 230, 239, "굴림", 9,
    {
        // id                      kind           text                  x   y    cx   cy   style
        // The check box is 2 units wider than laid out for the platform face, up to the button.
        {IDC_STATIC,               K::GROUPBOX,   "",                   2,  1,   226, 235, 0, nullptr},
        {IDC_STATIC_WARN_TITLE,    K::STATIC,     "타이틀",             5,  10,  220, 16,  SS_CENTER, nullptr},
        {IDC_EDIT_WARN_MESSAGE,    K::EDIT,       "",                   5,  28,  220, 184, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, nullptr},
        {IDC_CHECK_NOMORE_SHOW,    K::CHECKBOX,   "경고메세지 안보여줌", 8,  218, 92,  11,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDOK,                     K::PUSHBUTTON, "닫 기",              166, 214, 54,  19,  BS_DEFPUSHBUTTON | WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regWarnDlg(&g_warnDlg);

} // namespace
