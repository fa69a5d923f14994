// Dialog templates 15183 and 15184, the general and detail pages of the
// program option sheet.
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"

namespace {

using K = DLGITEMKIND;

// One grid fills the general page, spanning x 1 to 232 and y 5 to 190 of a 235 by 193 page.
// CPrgOptPage::DoDataExchange finds it by its id, and OnInitDialog supplies the rows, captions and
// values, so none of them appear here.
const CDialogTemplate g_prgOptPage = {
    IDD_PRGOPT_PAGE, "환경설정", 235, 193, "굴림", 9,
    {
        // id             kind        text  x  y  cx   cy   style       class
        {IDC_GRID_PRGOPT, K::CUSTOM,  "",   1, 5, 231, 185, WS_TABSTOP, "MFCGridCtrl"},
    },
};
// Registers by address, so the template has static storage and stands above this line to be
// constructed first.
const CDialogTemplateRegistration g_regPrgOptPage(&g_prgOptPage);

// The check boxes follow each other every 22 units, from y 16 to y 148, inside a group box that
// ends at y 189. CPrgOptPage1 writes its own captions over six of them when it opens; only
// IDC_CHECK_INPUTWARNMSG keeps the text given here.
const CDialogTemplate g_prgOptPage1 = {
    IDD_PRGOPT_PAGE1, "상세설정", 235, 193, "굴림", 9,
    {
        // id                            kind          text                                                x   y    cx   cy   style
        {IDC_STATIC,                     K::GROUPBOX,  "",                                                 4,  2,   227, 187, 0, nullptr},
        {IDC_CHECK_STARTDLG,             K::CHECKBOX,  "프로그램 시작시 새 프로젝트 창 보이기",            14, 16,  210, 12,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_CHECK_DOMDRAWATSTART,       K::CHECKBOX,  "프로그램 시작시 도면위치일 경우 도면 자동생성",    14, 38,  210, 12,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_CHECK_INPUTWARNMSG,         K::CHECKBOX,  "입력 경고 메세지 보이기",                          14, 60,  210, 12,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_CHECK_USERGRIDCOMBOBUTTON,  K::CHECKBOX,  "그리드 창에서 콤보버튼 모양 보이기",               14, 82,  210, 12,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_CHECK_REDRAWINPUTAPPLY,     K::CHECKBOX,  "입력 데이터 수정 적용시 입력그림 자동으로 그림",   14, 104, 210, 12,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_CHECK_AUTOSAVE,             K::CHECKBOX,  "자동 저장기능 사용 (5분마다 저장)",                14, 126, 210, 12,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
        {IDC_CHECK_MAKEBACKUPFILEDATE,   K::CHECKBOX,  "날짜별 백업파일 만들기",                           14, 148, 210, 12,  BS_AUTOCHECKBOX | WS_TABSTOP, nullptr},
    },
};
const CDialogTemplateRegistration g_regPrgOptPage1(&g_prgOptPage1);

} // namespace
