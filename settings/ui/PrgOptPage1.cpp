#include "settings/ui/PrgOptPage1.h"

#include "platform/afxui/DataExchange.h"
#include "resources/resource.h"
#include "settings/EnvRegist.h"

KIVRA_IMPLEMENT_DYNCREATE(CPrgOptPage1, CPropertyPage)

namespace {

using E = CEnvRegist;

struct Box {
    int nID;
    const char* pszCaption; // null: the template's caption stays
    E::ENVLISTCFG which;
    int CPrgOptPage1::*pValue;
};

// Top to bottom.
const Box g_boxes[7] = {
    {IDC_CHECK_STARTDLG, "프로그램 시작시 새 프로젝트 창 보이기", E::CFG_STARTDLG, &CPrgOptPage1::m_nStartDlg},
    {IDC_CHECK_DOMDRAWATSTART, "프로그램 시작시 도면위치일 경우 도면 자동생성", E::CFG_DOMDRAWATSTART,
     &CPrgOptPage1::m_nDomDrawAtStart},
    {IDC_CHECK_INPUTWARNMSG, nullptr, E::CFG_INPUTWARNMSG, &CPrgOptPage1::m_nInputWarnMsg},
    {IDC_CHECK_USERGRIDCOMBOBUTTON, "그리드 창에서 콤보버튼 모양 보이기", E::CFG_USERGRIDCOMBOBUTTON,
     &CPrgOptPage1::m_nUserGridComboButton},
    {IDC_CHECK_REDRAWINPUTAPPLY, "입력 데이터 수정 적용시 입력그림 자동으로 그림", E::CFG_REDRAWINPUTAPPLY,
     &CPrgOptPage1::m_nRedrawInputApply},
    {IDC_CHECK_AUTOSAVE, "자동 저장기능 사용 (5분마다 저장)", E::CFG_AUTOSAVE, &CPrgOptPage1::m_nAutoSave},
    {IDC_CHECK_MAKEBACKUPFILEDATE, "날짜별 백업파일 만들기", E::CFG_MAKEBACKUPFILEDATE,
     &CPrgOptPage1::m_nMakeBackUpFileDate},
};

} // namespace

CPrgOptPage1::CPrgOptPage1() : CPropertyPage(IDD) {}

CPrgOptPage1::~CPrgOptPage1()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CPrgOptPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (const Box& box : g_boxes)
        DDX_Check(pDX, box.nID, this->*box.pValue);
}

BOOL CPrgOptPage1::OnInitDialog()
{
    // Read before the base shows the members in the boxes.
    const CEnvRegist env;
    int i = 0;
    for (const Box& box : g_boxes)
        this->*box.pValue = m_nLoaded[i++] = env.LoadEnvInt(box.which, nullptr);
    CPropertyPage::OnInitDialog();

    SetWindowText("상세설정");
    for (const Box& box : g_boxes)
        if (box.pszCaption)
            if (CWnd* pBox = GetDlgItem(box.nID))
                pBox->SetWindowText(box.pszCaption);
    return TRUE;
}

void CPrgOptPage1::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CEnvRegist env;
    int i = 0;
    for (const Box& box : g_boxes) {
        const bool bChecked = this->*box.pValue != 0;
        const int nLoaded = m_nLoaded[i++];
        env.SaveEnvInt(box.which, bChecked == (nLoaded != 0) ? nLoaded : (bChecked ? 1 : 0));
    }
    CPropertyPage::OnOK();
}
