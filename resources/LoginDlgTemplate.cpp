// Dialog template 15185, the login dialog, with the stored properties of its banner.
#include "platform/activex/OleControlInit.h"
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

// The movie the banner plays: a product setting, ours to choose. The
// maker's path on a host of the reserved .example domain, so the stand-in
// banner never reaches out to a real server.
constexpr const char* kLoginBannerMovie = "https://www.norvaleit.example/html/img/login/login.swf";

const CDialogTemplate g_loginDlg = {
    IDD_LOGIN_DLG, "로그인", 295, 198, "굴림", 9,
    {
        // id                          kind           text            x    y    cx   cy   style
        {IDC_SHOCKWAVE_LOGIN,          K::CUSTOM,     "",             3,   4,   287, 141, 0, "{D27CDB6E-AE6D-11CF-96B8-444553540000}"},
        {IDC_STATIC,                   K::GROUPBOX,   "",             4,   146, 287, 48,  0, nullptr},
        {IDC_STATIC_LOGIN_ID,          K::STATIC,     "아이디",       8,   157, 21,  14,  0, nullptr},
        {IDC_EDIT_LOGIN_ID,            K::EDIT,       "",             43,  157, 110, 13,  ES_AUTOHSCROLL | WS_TABSTOP, nullptr},
        {IDC_STATIC_LOGIN_PASSWORD,    K::STATIC,     "비밀번호",     8,   172, 28,  14,  0, nullptr},
        {IDC_EDIT_LOGIN_PASSWORD,      K::EDIT,       "",             43,  173, 110, 13,  ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP, nullptr},
        {IDOK,                         K::PUSHBUTTON, "로그인",       158, 156, 50,  29,  BS_DEFPUSHBUTTON | WS_TABSTOP, nullptr},
        {IDC_CHECK_SAVE_ID,            K::CHECKBOX,   "아이디 저장",  224, 164, 62,  14,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regLoginDlg(&g_loginDlg);

const COleControlInitData g_loginBanner = {
    IDD_LOGIN_DLG, IDC_SHOCKWAVE_LOGIN,
    {
        {"Movie", COleVariant(kLoginBannerMovie)},
        {"WMode", COleVariant("Window")},
        {"Quality2", COleVariant("High")},
        {"Scale", COleVariant("ShowAll")},
        {"Play", COleVariant::Bool(TRUE)},
        {"Loop", COleVariant::Bool(TRUE)},
        {"Menu", COleVariant::Bool(TRUE)},
        {"AllowNetworking", COleVariant("all")},
        {"AllowFullScreen", COleVariant("false")},
    },
};
const COleControlInitRegistration g_regLoginBanner(&g_loginBanner);

} // namespace
