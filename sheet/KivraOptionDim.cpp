/*
 * Moves dimension settings between a store object, the process-wide number style and the controls
 * of a property page. SetDefault copies store and style into the members, remembers what it
 * showed, and pushes the members to the controls; OnApply reads the controls and writes the
 * members back. The owner sets m_pOptStd first, since neither method touches store or style while
 * it is null. The remembered values let an untouched radio or combo box write back its original
 * setting, even one that the control itself cannot express.
 */
#include "sheet/KivraOptionDim.h"

#include "platform/afxui/Button.h"
#include "platform/afxui/DataExchange.h"
#include "resources/resource.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"

BOOL CKivraOptionDim::m_bSimpleSet = FALSE;

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionDim, CPropertyPage)

const AFX_MSGMAP* CKivraOptionDim::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {
        MsgMap::Command(EN_CHANGE, IDC_EDIT_DIM1, &CKivraOptionDim::OnChangeEditDim1),
        MsgMap::Command(EN_CHANGE, IDC_EDIT_DIM2, &CKivraOptionDim::OnChangeEditDim2),
        MsgMap::Command(EN_CHANGE, IDC_EDIT_DIM3, &CKivraOptionDim::OnChangeEditDim3),
        MsgMap::Command(EN_CHANGE, IDC_EDIT_DIM4, &CKivraOptionDim::OnChangeEditDim4),
        MsgMap::Command(EN_CHANGE, IDC_EDIT_DIM5, &CKivraOptionDim::OnChangeEditDim5),
        MsgMap::Command(EN_CHANGE, IDC_EDIT_DIM6, &CKivraOptionDim::OnChangeEditDim6),
        MsgMap::Command(EN_CHANGE, IDC_EDIT_REBARTEXT, &CKivraOptionDim::OnChangeEditRebartext),
        MsgMap::Command(EN_CHANGE, IDC_EDIT_REBARCIRCLE, &CKivraOptionDim::OnChangeEditRebarcircle),
        MsgMap::Clicked(IDC_BUTTON_DEFAULT, &CKivraOptionDim::OnButtonDefault),
    });
    return &map;
}

const AFX_MSGMAP* CKivraOptionDim::GetMessageMap() const { return GetThisMessageMap(); }

namespace {
// The size-text check values by their bit in the store's flag.
constexpr long kJewonBits[5] = {16, 8, 4, 2, 1};
} // namespace

CKivraOptionDim::CKivraOptionDim() : CPropertyPage(m_bSimpleSet ? IDD_SIMPLE : IDD_FULL) {}

CKivraOptionDim::~CKivraOptionDim()
{
    // The window goes while the members, among them the attached combo box, still exist.
    if (GetSafeHwnd())
        DestroyWindow();
}

// The switch can change after construction, so the template is tested as well: switching back to
// full must not make a page built with the simple template look for controls it lacks.
bool CKivraOptionDim::ExchangesFullControls() const { return !m_bSimpleSet && GetTemplateId() == IDD_FULL; }

void CKivraOptionDim::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM1, m_dDimExo);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM2, m_dDimVLen);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM3, m_dDimLevelDis);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM4, m_dDimExe);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM5, m_dArrowHeadSize);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM6, m_dDimTvp);
    m_shown.ExchangeRadio(pDX, IDC_RADIO_DOT, m_nDimDotValue);
    // Exchanged without m_shown, because OnApply compares this radio with m_nShownUnit itself.
    DDX_Radio(pDX, IDC_RADIO_UNIT_COMMA, m_nUnit);
    if (!ExchangesFullControls())
        return;
    DDX_Control(pDX, IDC_COMBO_JEWON_TYPE, m_comboJewonType);
    DDX_Check(pDX, IDC_CHECK_JEWON_COUNT, m_bJewonCount);
    DDX_Check(pDX, IDC_CHECK_JEWON_DASH1, m_bJewonDash1);
    DDX_Check(pDX, IDC_CHECK_JEWON_NAME, m_bJewonName);
    DDX_Check(pDX, IDC_CHECK_JEWON_DASH2, m_bJewonDash2);
    DDX_Check(pDX, IDC_CHECK_JEWON_SIZE, m_bJewonSize);
    m_shown.ExchangeRadio(pDX, IDC_RADIO_JEWON_COMMA, m_nJewonComma);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_REBARLENGTH, m_dRebarMarkLength);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_REBARTEXT, m_dRebarMarkSize);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_REBARCIRCLE, m_dRebarMarkRadius);
}

BOOL CKivraOptionDim::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_bSimpleSet)
        if (CWnd* pButton = GetDlgItem(IDC_BUTTON_DEFAULT))
            pButton->SetWindowText("권고안");
    // Follows the base call, whose first exchange attaches the combo box that SetDefault selects
    // in.
    SetDefault();
    return TRUE;
}

void CKivraOptionDim::SetDefault()
{
    if (!m_pOptStd)
        return;
    CKivraOptionStd& store = *m_pOptStd;
    m_dDimExo = store.m_dDimExo;
    m_dDimVLen = store.m_dDimVLen;
    m_dDimLevelDis = store.m_dDimLevelDis;
    m_dDimExe = store.m_dDimExe;
    m_dArrowHeadSize = store.m_dArrowHeadSize;
    m_dDimTvp = store.m_dDimTvp;
    m_nDimDotValue = static_cast<int>(store.m_nDimDotValue);
    m_dRebarMarkSize = store.m_dRebarMarkSize;
    m_dRebarMarkRadius = store.m_dRebarMarkRadius;
    m_dRebarMarkLength = store.m_dRebarMarkLength;

    m_nJewonComma = CProgramSettingMng::m_nUseJewonComma;
    // Three radio positions stand for two switches. With grouping off the radio is 2 whatever
    // m_bUseComma holds; with grouping on it is 0 for a comma and 1 for a period.
    if (CProgramSettingMng::m_bKivraTypeComma == 0)
        m_nUnit = 2;
    else
        m_nUnit = CProgramSettingMng::m_bUseComma ? 0 : 1;
    // Position 2 cannot tell whether m_bUseComma was set, so the pair is kept beside the radio
    // value for OnApply.
    m_nShownUnit = m_nUnit;
    m_nShownKivraTypeComma = CProgramSettingMng::m_bKivraTypeComma;
    m_nShownUseComma = CProgramSettingMng::m_bUseComma;
    m_nShownJewonFlag = store.m_nJewonFlag;
    m_nShownJewonType = store.m_nJewonType;

    if (ExchangesFullControls() && m_comboJewonType.GetSafeHwnd()) {
        // The selection is read back because the box may refuse the stored type: an index beyond
        // its list leaves -1 selected, and OnApply needs that -1 to recognise an untouched box.
        m_comboJewonType.SetCurSel(static_cast<int>(store.m_nJewonType));
        m_nShownJewonSel = m_comboJewonType.GetCurSel();
    }

    // The order matches kJewonBits. A flag of 21 is 16 + 4 + 1, so count, name and size are
    // checked and both dashes are not.
    BOOL* const checks[5] = {&m_bJewonCount, &m_bJewonDash1, &m_bJewonName, &m_bJewonDash2, &m_bJewonSize};
    for (int i = 0; i < 5; ++i)
        *checks[i] = (store.m_nJewonFlag & kJewonBits[i]) ? TRUE : FALSE;

    // Tarnova draws its numbers without separators; the radio still shows
    // the separator that was in force, so Apply can write it back.
    if (store.IsTarnova()) {
        // Has to come after both switches were read above, or these zeros would be what the radio
        // shows and what Apply restores.
        CProgramSettingMng::m_bKivraTypeComma = 0;
        CProgramSettingMng::m_bUseComma = 0;
    }

    if (GetSafeHwnd())
        UpdateData(FALSE);
}

BOOL CKivraOptionDim::OnApply()
{
    if (!m_pOptStd)
        return CPropertyPage::OnApply();
    // A failed exchange has shown its message; the members it did not reach
    // keep their earlier values and are stored as they are.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    CKivraOptionStd& store = *m_pOptStd;
    store.m_dDimExo = m_dDimExo;
    store.m_dDimVLen = m_dDimVLen;
    store.m_dDimLevelDis = m_dDimLevelDis;
    store.m_dDimExe = m_dDimExe;
    store.m_dArrowHeadSize = m_dArrowHeadSize;
    store.m_dDimTvp = m_dDimTvp;
    store.m_nDimDotValue = m_nDimDotValue;
    store.m_dRebarMarkSize = m_dRebarMarkSize;
    store.m_dRebarMarkRadius = m_dRebarMarkRadius;
    store.m_dRebarMarkLength = m_dRebarMarkLength;

    CProgramSettingMng::m_nUseJewonComma = m_nJewonComma;
    // The value -1 stands for an untouched radio. If the switches were grouping 0 and comma 1, the
    // radio showed 2, and leaving it there restores 0 and 1; moving it from 0 to 2 reaches the
    // default case and writes 0 and 0.
    switch (m_nUnit == m_nShownUnit ? -1 : m_nUnit) {
    case -1:
        // Unchanged: the two switches as they were shown, whichever pair it was.
        CProgramSettingMng::m_bKivraTypeComma = m_nShownKivraTypeComma;
        CProgramSettingMng::m_bUseComma = m_nShownUseComma;
        break;
    case 0:
        CProgramSettingMng::m_bKivraTypeComma = 1;
        CProgramSettingMng::m_bUseComma = 1;
        break;
    case 1:
        CProgramSettingMng::m_bKivraTypeComma = 1;
        CProgramSettingMng::m_bUseComma = 0;
        break;
    default:
        CProgramSettingMng::m_bKivraTypeComma = 0;
        CProgramSettingMng::m_bUseComma = 0;
        break;
    }

    if (ExchangesFullControls() && m_comboJewonType.GetSafeHwnd()) {
        const int nSel = m_comboJewonType.GetCurSel();
        // An untouched box gives back the stored type, even one outside the list; a new choice
        // stores its list index.
        store.m_nJewonType = nSel == m_nShownJewonSel ? m_nShownJewonType : nSel;
    }

    // The flag's other bits are not the page's to clear.
    const BOOL checks[5] = {m_bJewonCount, m_bJewonDash1, m_bJewonName, m_bJewonDash2, m_bJewonSize};
    // Clears the five low bits and keeps the rest, so adding distinct bits below cannot carry. A
    // shown flag of 53 is 32 + 21; with only name and size checked it becomes 32 + 4 + 1 = 37. In
    // the simple layout the checks still hold what SetDefault loaded, so the flag comes out
    // unchanged.
    long nFlag = m_nShownJewonFlag & ~31L;
    for (int i = 0; i < 5; ++i)
        if (checks[i])
            nFlag += kJewonBits[i];
    store.m_nJewonFlag = nFlag;
    return CPropertyPage::OnApply();
}

void CKivraOptionDim::OnButtonDefault()
{
    if (!m_pOptStd)
        return;
    // Acts on the store at once, without waiting for Apply. SetDefault reads the store, so it has
    // to come second.
    m_pOptStd->InitEnvDim();
    SetDefault();
}

// An edit only marks the page as modified; the number stays in its control until OnApply reads it.
void CKivraOptionDim::OnChangeEditDim1() { SetModified(TRUE); }
void CKivraOptionDim::OnChangeEditDim2() { SetModified(TRUE); }
void CKivraOptionDim::OnChangeEditDim3() { SetModified(TRUE); }
void CKivraOptionDim::OnChangeEditDim4() { SetModified(TRUE); }
void CKivraOptionDim::OnChangeEditDim5() { SetModified(TRUE); }
void CKivraOptionDim::OnChangeEditDim6() { SetModified(TRUE); }
void CKivraOptionDim::OnChangeEditRebartext() { SetModified(TRUE); }
void CKivraOptionDim::OnChangeEditRebarcircle() { SetModified(TRUE); }
