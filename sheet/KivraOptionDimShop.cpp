#include "sheet/KivraOptionDimShop.h"

#include "platform/afxui/DataExchange.h"
#include "platform/afxui/PropertySheet.h"
#include "resources/resource.h"
#include "store/KivraOptionStd.h"
#include "store/StoreFields.h"

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionDimShop, CPropertyPage)

const AFX_MSGMAP* CKivraOptionDimShop::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {
        MsgMap::Clicked(IDC_BUTTON_DEFAULT, &CKivraOptionDimShop::OnButtonDefault),
    });
    return &map;
}

const AFX_MSGMAP* CKivraOptionDimShop::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// The page's members of the twelve distances, in the order of the set's
// field table (kDimSetFields), so loading and applying walk that table.
constexpr double CKivraOptionDimShop::*kDistanceMembers[kDimSetDistanceCount] = {
    &CKivraOptionDimShop::m_dExoTB,           &CKivraOptionDimShop::m_dExoLR,
    &CKivraOptionDimShop::m_dVLenTB,          &CKivraOptionDimShop::m_dVLenLR,
    &CKivraOptionDimShop::m_dLevelDisTB,      &CKivraOptionDimShop::m_dLevelDisLR,
    &CKivraOptionDimShop::m_dExeTB,           &CKivraOptionDimShop::m_dExeLR,
    &CKivraOptionDimShop::m_dArrowHeadSizeTB, &CKivraOptionDimShop::m_dArrowHeadSizeLR,
    &CKivraOptionDimShop::m_dTvpTB,           &CKivraOptionDimShop::m_dTvpLR,
};

} // namespace

CKivraOptionDimShop::CKivraOptionDimShop() : CPropertyPage(IDD) {}

CKivraOptionDimShop::~CKivraOptionDimShop()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKivraOptionDimShop::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM1, m_dExoTB);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM2, m_dVLenTB);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM3, m_dLevelDisTB);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM4, m_dExeTB);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM5, m_dArrowHeadSizeTB);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM6, m_dTvpTB);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM_LR1, m_dExoLR);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM_LR2, m_dVLenLR);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM_LR3, m_dLevelDisLR);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM_LR4, m_dExeLR);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM_LR5, m_dArrowHeadSizeLR);
    m_shown.ExchangeNumber(pDX, IDC_EDIT_DIM_LR6, m_dTvpLR);
    m_shown.ExchangeRadio(pDX, IDC_RADIO_DOT, m_nDimDotValue);
    m_shown.ExchangeRadio(pDX, IDC_RADIO_UNIT_COMMA, m_nUnit);
}

BOOL CKivraOptionDimShop::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Values loaded before the window existed reached only the members, so the load is repeated
    // for the new controls.
    SetDefault();
    return TRUE;
}

// Counterpart of CKivraOptionFont::OnSetActive, which disables the same selector. A parent without
// that control is passed over.
BOOL CKivraOptionDimShop::OnSetActive()
{
    // The sheet's shop kind selector is available while this page is shown.
    if (CWnd* pSheet = GetParent())
        if (CWnd* pSelector = pSheet->GetDlgItem(IDC_COMBO_SHOPTYPE))
            pSelector->EnableWindow(TRUE);
    return CPropertyPage::OnSetActive();
}

void CKivraOptionDimShop::LoadFrom(const DIMSETSHOP& set)
{
    for (size_t i = 0; i < kDimSetDistanceCount; ++i)
        this->*kDistanceMembers[i] = FieldRef<double>(kDimSetFields[i], set);
    m_nDimDotValue = set.nDimDotValue;
    m_nUnit = set.nUnit;
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

BOOL CKivraOptionDimShop::ApplyTo(DIMSETSHOP& set)
{
    // A failed exchange has shown its message; what it did not reach is
    // stored with its earlier value.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    for (size_t i = 0; i < kDimSetDistanceCount; ++i)
        FieldRef<double>(kDimSetFields[i], set) = this->*kDistanceMembers[i];
    set.nDimDotValue = m_nDimDotValue;
    set.nUnit = m_nUnit;
    return CPropertyPage::OnApply();
}

void CKivraOptionDimShop::SetDefault()
{
    if (!m_pOptStd)
        return;
    // Any number other than 0, 1 or 2 leaves the page showing what it had.
    switch (m_pOptStd->m_nShopType) {
    case 0:
        SetDefaultGen();
        break;
    case 1:
        SetDefaultAss();
        break;
    case 2:
        SetDefaultSin();
        break;
    default:
        break;
    }
}

void CKivraOptionDimShop::SetDefaultGen()
{
    if (m_pOptStd)
        LoadFrom(m_pOptStd->m_DimSetGen);
}

void CKivraOptionDimShop::SetDefaultAss()
{
    if (m_pOptStd)
        LoadFrom(m_pOptStd->m_DimSetAss);
}

void CKivraOptionDimShop::SetDefaultSin()
{
    if (m_pOptStd)
        LoadFrom(m_pOptStd->m_DimSetSin);
}

BOOL CKivraOptionDimShop::OnApply()
{
    if (!m_pOptStd)
        return CPropertyPage::OnApply();
    // Has to use the same numbering as SetDefault, or a set would be loaded from one kind and
    // saved into another. An unknown kind stores nothing.
    switch (m_pOptStd->m_nShopType) {
    case 0:
        return OnApplyGen();
    case 1:
        return OnApplyAss();
    case 2:
        return OnApplySin();
    default:
        return CPropertyPage::OnApply();
    }
}

// These three are public and test the pointer themselves, as a caller may skip OnApply. Each
// writes its own set without looking at m_nShopType.
BOOL CKivraOptionDimShop::OnApplyGen() { return m_pOptStd ? ApplyTo(m_pOptStd->m_DimSetGen) : CPropertyPage::OnApply(); }
BOOL CKivraOptionDimShop::OnApplyAss() { return m_pOptStd ? ApplyTo(m_pOptStd->m_DimSetAss) : CPropertyPage::OnApply(); }
BOOL CKivraOptionDimShop::OnApplySin() { return m_pOptStd ? ApplyTo(m_pOptStd->m_DimSetSin) : CPropertyPage::OnApply(); }

void CKivraOptionDimShop::OnButtonDefault()
{
    if (!m_pOptStd)
        return;
    m_pOptStd->InitEnvDim();
    // Shows only the set of the current kind; the others appear once their kind is loaded.
    SetDefault();
}
