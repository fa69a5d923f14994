// Dialog template 15186, the report viewer around the rich text control,
// with the control's stored properties. The host that uses it supplies the
// handlers of its buttons.
#include "platform/activex/OleControlInit.h"
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

const CDialogTemplate g_reportView = {
    IDD_REPORT_VIEW, "", 348, 200, "굴림", 9,
    {
        // id                      kind           text                 x    y    cx   cy   style
        {IDC_BUTTON_SAVE_TEXT,     K::PUSHBUTTON, "텍스트파일저장(&S)", 1,   183, 70,  14,  WS_TABSTOP, nullptr},
        {IDC_BUTTON_SAVE_EXCEL,    K::PUSHBUTTON, "엑셀파일저장(&X)",   73,  183, 64,  14,  WS_TABSTOP | DS_ITEM_HIDDEN, nullptr},
        {IDC_BUTTON_PREVIEW,       K::PUSHBUTTON, "미리보기(&V)",       139, 183, 50,  14,  WS_TABSTOP | DS_ITEM_HIDDEN, nullptr},
        {IDC_CHECK_AUTO_FIT,       K::CHECKBOX,   "자동 조정(&T)",      191, 185, 50,  11,  BS_AUTOCHECKBOX | WS_TABSTOP | DS_ITEM_HIDDEN, nullptr},
        {IDC_BUTTON_PRINT,         K::PUSHBUTTON, "출 력(&P)",          243, 183, 50,  14,  WS_TABSTOP, nullptr},
        {IDC_BUTTON_CLOSE,         K::PUSHBUTTON, "닫기(&C)",           297, 183, 50,  14,  WS_TABSTOP, nullptr},
        {IDC_RICHTEXT_REPORT,      K::CUSTOM,     "",                   1,   8,   346, 173, WS_TABSTOP, "{3B7C8860-D78F-101B-B9B5-04021C009402}"},
    },
    // The user may make it larger; its host moves the controls on WM_SIZE.
    WS_THICKFRAME | WS_MAXIMIZEBOX,
};
const CDialogTemplateRegistration g_regReportView(&g_reportView);

const COleControlInitData g_reportText = {
    IDD_REPORT_VIEW, IDC_RICHTEXT_REPORT,
    {
        {"FontName", COleVariant("굴림체")},
        {"FontSize", COleVariant(9.0)},
        {"ScrollBars", COleVariant(3L)},
    },
};
const COleControlInitRegistration g_regReportText(&g_reportText);

} // namespace
