#include "sheet/KivraOptionSheet.h"

#include "platform/afxui/FileDialog.h"
#include "resources/resource.h"
#include "sheet/KivraOptionDim.h"
#include "sheet/KivraOptionDimShop.h"
#include "sheet/KivraOptionFont.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionLinePara.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

KIVRA_IMPLEMENT_DYNAMIC(CKivraOptionSheet, CPropertySheet)

namespace {

constexpr const char* kOptionFilter = "Options File (*.opt)|*.opt||";
constexpr const char* kOptionDefExt = "*.opt";
// The text style page's style name list.
constexpr int kStyleNameList = 15275;

// A page that has a window shows the store again; one without reads the
// store the next time its window is created.
template <class TPage>
void ReloadPage(TPage* pPage)
{
    if (pPage && pPage->GetSafeHwnd())
        pPage->SetDefault();
}

bool HasWindow(const CWnd* pWnd) { return pWnd && pWnd->GetSafeHwnd(); }

void SetTabTitle(CPropertyPage* pPage, const char* pszTitle)
{
    if (!pPage)
        return;
    pPage->m_psp.dwFlags |= PSP_USETITLE;
    pPage->m_psp.pszTitle = pszTitle;
}

} // namespace

CKivraOptionSheet::CKivraOptionSheet(const char* pszCaption, CKivraOptionStd* pOptStd, CWnd* pParentWnd,
                                     long nPageFlags)
    : CPropertySheet(pszCaption, pParentWnd, 0), m_nPageFlags(nPageFlags), m_pOptStd(pOptStd)
{
    MakePage();
}

CKivraOptionSheet::CKivraOptionSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CKivraOptionSheet::CKivraOptionSheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

CKivraOptionSheet::~CKivraOptionSheet()
{
    // The window goes first, so removing the pages shows no other page on the way.
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_nPageFlags & PAGE_LAYER)
        RemovePage(m_pPageLayer);
    if (m_nPageFlags & PAGE_DIM)
        RemovePage(m_pPageDim);
    if (m_nPageFlags & PAGE_DIMSHOP)
        RemovePage(m_pPageDimShop);
    if (m_nPageFlags & PAGE_FONT)
        RemovePage(m_pPageFont);
    if (m_nPageFlags & PAGE_LINEPARA)
        RemovePage(m_pPageLinePara);
}

const AFX_MSGMAP* CKivraOptionSheet::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertySheet::GetThisMessageMap(), {
        MsgMap::Clicked(IDC_BUTTON_SAVE, &CKivraOptionSheet::OnSave),
        MsgMap::Clicked(IDC_BUTTON_LOAD, &CKivraOptionSheet::OnLoad),
        MsgMap::Command(CBN_SELCHANGE, IDC_COMBO_SHOPTYPE, &CKivraOptionSheet::OnTypeShop),
        MsgMap::Message(WM_CREATE, &CKivraOptionSheet::OnCreateMessage),
    });
    return &map;
}

const AFX_MSGMAP* CKivraOptionSheet::GetMessageMap() const { return GetThisMessageMap(); }

void CKivraOptionSheet::MakePage()
{
    if (!m_pOptStd)
        return;
    m_pPageLayer = m_pOptStd->m_pOptLayer;
    m_pPageDim = m_pOptStd->m_pOptDim;
    m_pPageFont = m_pOptStd->m_pOptFont;
    m_pPageLinePara = m_pOptStd->m_pOptLinePara;
    m_pPageDimShop = m_pOptStd->m_pOptDimShop;

    // The shop dimension page keeps its template's title.
    SetTabTitle(m_pPageLayer, "Layer");
    SetTabTitle(m_pPageDim, "Dimension");
    SetTabTitle(m_pPageFont, "Font Style");
    SetTabTitle(m_pPageLinePara, "Print Line Color");

    if (m_pPageFont)
        m_pPageFont->m_pParentWnd = m_pParentWnd;

    if (m_nPageFlags & PAGE_LAYER)
        AddPage(m_pPageLayer);
    if (m_nPageFlags & PAGE_DIM)
        AddPage(m_pPageDim);
    if (m_nPageFlags & PAGE_DIMSHOP)
        AddPage(m_pPageDimShop);
    if (m_nPageFlags & PAGE_FONT)
        AddPage(m_pPageFont);
    if (m_nPageFlags & PAGE_LINEPARA)
        AddPage(m_pPageLinePara);
}

BOOL CKivraOptionSheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();

    RECT rc{};
    GetClientRect(&rc);
    const LONG nTop = rc.bottom - 27;
    const LONG nBottom = rc.bottom - 3;

    // Made again each time the window is created; the controls of an earlier window are gone.
    m_font.DeleteObject();
    m_font.CreateFont(12, 6, 0, 0, 100, FALSE, FALSE, FALSE, 1, 5, 16, 0, 0, "굴림");

    LONG nLoad = 10;
    if (m_pOptStd && m_pOptStd->IsQuillmore()) {
        const RECT rcCombo{10, nTop, 140, nBottom};
        m_comboShopType.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, rcCombo, this, IDC_COMBO_SHOPTYPE);
        m_comboShopType.AddString("General Drawing");
        m_comboShopType.AddString("Assembly Drawing");
        m_comboShopType.AddString("Single Drawing");
        m_comboShopType.SetCurSel(static_cast<int>(m_pOptStd->m_nShopType));
        m_comboShopType.SetFont(&m_font);
        nLoad = 150;
    }
    const RECT rcLoad{nLoad, nTop, nLoad + 80, nBottom};
    const RECT rcSave{nLoad + 90, nTop, nLoad + 170, nBottom};
    m_btnLoad.Create("Load", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rcLoad, this, IDC_BUTTON_LOAD);
    m_btnSave.Create("Save", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rcSave, this, IDC_BUTTON_SAVE);
    m_btnLoad.SetFont(&m_font, FALSE);
    m_btnSave.SetFont(&m_font, FALSE);
    return bResult;
}

int CKivraOptionSheet::OnCreate(LPCREATESTRUCT)
{
    // The layer has created the window by the time anything can send WM_CREATE.
    return GetSafeHwnd() ? 0 : -1;
}

LRESULT CKivraOptionSheet::OnCreateMessage(WPARAM, LPARAM lParam)
{
    return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
}

void CKivraOptionSheet::OnSave()
{
    if (!m_pOptStd)
        return;
    CFileDialog dlg(FALSE, kOptionDefExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kOptionFilter, this);
    dlg.m_ofn.lpstrTitle = "Save Option";
    if (dlg.DoModal() != IDOK)
        return;

    // Edits still in the layer grid belong in the file; other pages are not applied.
    if (HasWindow(m_pPageLayer))
        m_pPageLayer->OnApply();

    // Written beside the target and renamed over it, so a failed save keeps the
    // old file; the error leaves the handler and is shown to the user.
    SaveOptionFile(*m_pOptStd, dlg.GetPathName());
}

void CKivraOptionSheet::OnLoad()
{
    if (!m_pOptStd)
        return;
    CFileDialog dlg(TRUE, kOptionDefExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kOptionFilter, this);
    dlg.m_ofn.lpstrTitle = "Load Option";
    if (dlg.DoModal() != IDOK)
        return;

    // Reads the whole file before the store is emptied: a file that cannot be
    // opened or read raises its error (shown to the user) and leaves the store,
    // and so every page, as it was.
    LoadOptionFile(*m_pOptStd, dlg.GetPathName());
    RefreshPages();
}

void CKivraOptionSheet::RefreshPages()
{
    if (!m_pOptStd || !GetSafeHwnd())
        return;
    if (HasWindow(m_pPageFont))
        if (CWnd* pList = m_pPageFont->GetDlgItem(kStyleNameList))
            if (pList->IsKindOf(RUNTIME_CLASS(CComboBox)))
                static_cast<CComboBox*>(pList)->ResetContent();

    // Every shown page is reloaded, the layer page's scale and switch and the
    // pen widths too: a page still showing the old values would write them
    // over the new ones on the next OK or Apply.
    if (HasWindow(m_pPageLayer)) {
        m_pPageLayer->SetGridTitle();
        m_pPageLayer->SetDefault();
    }
    ReloadPage(m_pPageDim);
    ReloadPage(m_pPageFont);
    ReloadPage(m_pPageDimShop);
    ReloadPage(m_pPageLinePara);
    if (m_comboShopType.GetSafeHwnd())
        m_comboShopType.SetCurSel(static_cast<int>(m_pOptStd->m_nShopType));
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SetModified(FALSE);
}

BOOL CKivraOptionSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const bool bButton = HIWORD(wParam) == BN_CLICKED && (nID == IDOK || nID == ID_APPLY_NOW || nID == IDCANCEL);
    if (!bButton || CWnd::OnCommand(wParam, lParam))
        return bButton ? TRUE : CPropertySheet::OnCommand(wParam, lParam);
    if (nID == IDCANCEL) {
        m_nClosing = IDCANCEL;
        return CPropertySheet::OnCommand(wParam, lParam);
    }
    const bool bOK = nID == IDOK;
    if (!ApplyPages()) {
        if (m_pListener)
            if (CPropertyPage* pPage = GetActivePage())
                m_pListener->OnSheetRefused(*this, *pPage, bOK);
        return TRUE;
    }
    if (m_pListener)
        m_pListener->OnSheetApplied(*this, bOK);
    // The listener may have closed the window itself.
    if (bOK && GetSafeHwnd()) {
        m_nClosing = IDOK;
        EndDialog(IDOK);
    }
    return TRUE;
}

void CKivraOptionSheet::OnDestroy()
{
    CPropertySheet::OnDestroy();
    const int nResult = m_nClosing;
    m_nClosing = 0;
    if (m_pListener)
        m_pListener->OnSheetClosed(*this, nResult);
}

void CKivraOptionSheet::OnTypeShop()
{
    if (!m_pOptStd)
        return;
    const int nNew = m_comboShopType.GetCurSel();
    if (nNew < 0)
        return;

    // The pages' edits go into the set and the list of the kind selected so far.
    if (HasWindow(m_pPageDimShop))
        m_pPageDimShop->OnApply();
    if (HasWindow(m_pPageLayer))
        m_pPageLayer->OnApply();

    m_pOptStd->m_nShopType = nNew;

    ReloadPage(m_pPageDimShop);
    if (HasWindow(m_pPageLayer))
        m_pPageLayer->SetGridTitle();
}
