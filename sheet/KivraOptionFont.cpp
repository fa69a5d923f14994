#include "sheet/KivraOptionFont.h"

#include "platform/afxui/DataExchange.h"
#include "platform/kresta/Kresta.h"
#include "resources/resource.h"
#include "sheet/AddTextStyle.h"
#include "sheet/KivraOptionLayer.h"
#include "store/KivraOptionStd.h"

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionFont, CPropertyPage)

namespace {

// The platform's paint message: the window layer paints the controls
// itself, so the page's row never fires; it paints nothing of its own.
constexpr UINT kWmPaint = 0x000F;

// These lists are suggestions: the font boxes also take typed text, and OnApply stores whatever
// they hold.
const char* const g_arrBigFont[14] = {"whgtxt.shx", "bigfont.shx", "ghd.shx", "ghg1.shx", "ghm.shx",
                                      "ghs.shx",    "hbrds.shx",   "hbrgd.shx", "hbrmj.shx", "hd.shx",
                                      "hgs.shx",    "hj.shx",      "hs.shx",  "hsg.shx"};
const char* const g_arrShxFont[26] = {
    "complex.shx", "gdt.shx",     "gothice.shx", "gothicg.shx", "gothici.shx", "greekc.shx", "greeks.shx",
    "isocp.shx",   "isocp2.shx",  "isocp3.shx",  "isoct.shx",   "isoct2.shx",  "isoct3.shx", "italic.shx",
    "italicc.shx", "italict.shx", "monotxt.shx", "romanc.shx",  "romand.shx",  "romans.shx", "romant.shx",
    "syastro.shx", "symap.shx",   "symath.shx",  "symusic.shx", "txt.shx"};

template <size_t N>
CStringArray Names(const char* const (&arrNames)[N])
{
    CStringArray arr;
    for (const char* psz : arrNames)
        arr.Add(psz);
    return arr;
}

} // namespace

const AFX_MSGMAP* CKivraOptionFont::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {
        MsgMap::Clicked(IDC_BUTTON_DELETE, &CKivraOptionFont::OnButtonDelete),
        MsgMap::Clicked(IDC_BUTTON_NEW, &CKivraOptionFont::OnButtonNew),
        MsgMap::Clicked(IDC_DIALOG_PREV, &CKivraOptionFont::OnDialogPrev),
        MsgMap::Clicked(IDC_BUTTON_RENAME, &CKivraOptionFont::OnButtonRename),
        MsgMap::Clicked(IDC_CHECK_USEBIG, &CKivraOptionFont::OnCheckUsebig),
        MsgMap::Command(CBN_SELCHANGE, IDC_COMBO_BIGFONT, &CKivraOptionFont::OnSelchangeComboBigfont),
        MsgMap::Command(CBN_SELCHANGE, IDC_COMBO_SHX, &CKivraOptionFont::OnSelchangeComboShx),
        MsgMap::Command(CBN_SELCHANGE, IDC_COMBO_STYLENAME, &CKivraOptionFont::OnSelchangeComboStylename),
        MsgMap::Command(CBN_EDITCHANGE, IDC_COMBO_BIGFONT, &CKivraOptionFont::OnEditchangeComboBigfont),
        MsgMap::Command(CBN_EDITCHANGE, IDC_COMBO_SHX, &CKivraOptionFont::OnEditchangeComboShx),
        MsgMap::Message(kWmPaint, &CKivraOptionFont::OnPaint),
        MsgMap::Command(CBN_EDITUPDATE, IDC_COMBO_SHX, &CKivraOptionFont::OnEditupdateComboShx),
        MsgMap::Clicked(IDC_BUTTON_DEFAULT, &CKivraOptionFont::OnButtonDefault),
    });
    return &map;
}

const AFX_MSGMAP* CKivraOptionFont::GetMessageMap() const { return GetThisMessageMap(); }

CKivraOptionFont::CKivraOptionFont() : CPropertyPage(IDD), m_viewPreview(1, 1)
{
    // The title is used only with this flag set. The structure keeps just the pointer, so the text
    // has to outlive the page, as a literal does.
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = "Font Style";
}

CKivraOptionFont::~CKivraOptionFont()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKivraOptionFont::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_STYLENAME, m_comboStyleName);
    DDX_Control(pDX, IDC_COMBO_SHX, m_comboShx);
    DDX_Control(pDX, IDC_COMBO_BIGFONT, m_comboBigFont);
    DDX_Check(pDX, IDC_CHECK_USEBIG, m_bUseBigFont);
    // Both font boxes are exchanged as text, not by index, so a typed font that is missing from
    // the list survives. The style box is exchanged by index, because that index also addresses
    // the arrays.
    DDX_Text(pDX, IDC_COMBO_BIGFONT, m_sBigFont);
    DDX_Text(pDX, IDC_COMBO_SHX, m_sShxFont);
    DDX_CBIndex(pDX, IDC_COMBO_STYLENAME, m_nStyleIndex);
    DDX_Text(pDX, IDC_STATIC_BIGFONT, m_sBigFontLabel);
    DDX_Text(pDX, IDC_EDIT_PREVIEW, m_sPreviewText);
    DDX_Text(pDX, IDC_STATIC_SHXFONT, m_sShxFontLabel);
    DDX_DomControl(pDX, IDC_VIEW_PREVIEW, m_viewPreview);
}

BOOL CKivraOptionFont::PreTranslateMessage(MSG* pMsg) { return CPropertyPage::PreTranslateMessage(pMsg); }

// The index is checked against each array because they are supplied from outside and could differ
// in length: with three names but two big fonts, index 2 is refused. It also turns away the -1 of
// a box without a selection.
bool CKivraOptionFont::HasStyle(int nIndex) const
{
    return m_pArrStyleName && m_pArrFontShx && m_pArrFontBig && nIndex >= 0 && nIndex < m_pArrStyleName->GetSize() &&
           nIndex < m_pArrFontShx->GetSize() && nIndex < m_pArrFontBig->GetSize();
}

void CKivraOptionFont::EnableStyleButtons(BOOL bEnable)
{
    for (int nID : {IDC_BUTTON_DELETE, IDC_BUTTON_RENAME})
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->EnableWindow(bEnable);
}

BOOL CKivraOptionFont::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The drawing gets its window before OnDialogPrev draws into it.
    m_viewPreview.GetKresta()->SetCWnd(&m_viewPreview);
    // With the window made, SetDefault has the boxes follow the check box too.
    SetDefault();
    OnDialogPrev();
    return TRUE;
}

void CKivraOptionFont::SetDefault()
{
    // List positions serve as array indexes everywhere in this class, so the box has to keep the
    // order of insertion; a sorting box would pair names with the wrong fonts.
    m_comboStyleName.ResetContent();
    if (m_pArrStyleName)
        for (int i = 0; i < m_pArrStyleName->GetSize(); ++i)
            m_comboStyleName.AddString(m_pArrStyleName->GetAt(i));
    m_nStyleIndex = 0;
    if (m_pArrFontShx && !m_pArrFontShx->IsEmpty())
        m_sShxFont = m_pArrFontShx->GetAt(0);
    if (m_pArrFontBig && !m_pArrFontBig->IsEmpty())
        m_sBigFont = m_pArrFontBig->GetAt(0);
    // No separate flag is stored: a style uses a big font exactly when its big font text is not
    // empty.
    m_bUseBigFont = !m_sBigFont.IsEmpty();
    // Style 0 is selected after a reload, and it can be neither deleted nor renamed.
    EnableStyleButtons(FALSE);
    if (GetSafeHwnd()) {
        UpdateData(FALSE);
        // The boxes, labels and the big font box follow the reloaded check
        // box (after Default or an option file was read while the page is shown).
        OnCheckUsebig();
    }
}

void CKivraOptionFont::OnCheckUsebig()
{
    // Saves the box texts in the members before ResetContent wipes them; the exchange at the end
    // puts them back.
    UpdateData(TRUE);
    m_comboShx.ResetContent();
    m_comboBigFont.ResetContent();
    if (m_bUseBigFont) {
        m_comboBigFont.EnableWindow(TRUE);
        m_sShxFontLabel = "SHX Font:";
        m_sBigFontLabel = "Big Font:";
        // Unticking empties only the member, not the array, so ticking again before anything is
        // stored brings the style's big font back.
        if (HasStyle(m_nStyleIndex))
            m_sBigFont = m_pArrFontBig->GetAt(m_nStyleIndex);
        m_comboBigFont.AddUniqueStrings(Names(g_arrBigFont));
        m_comboShx.AddUniqueStrings(Names(g_arrShxFont));
    } else {
        m_comboBigFont.EnableWindow(FALSE);
        m_sShxFontLabel = "Font Name:";
        m_sBigFontLabel = "Font Style:";
        // The installed faces, then the SHX fonts no face is named like.
        m_comboShx.AddUniqueStrings(InstalledFacesAndShxFonts());
        m_sBigFont.Empty();
    }
    SetModified();
    UpdateData(FALSE);
}

// Returns a reference to a static list that stays valid for the whole process. A font installed
// after the first call is not offered until the program restarts.
const CStringArray& CKivraOptionFont::InstalledFacesAndShxFonts()
{
    // Enumerated once per process: every toggle of "Use Big Font" showed
    // the same faces again, at the cost of a whole enumeration.
    static const CStringArray faces = [] {
        CStringArray arr;
        LOGFONTA lf;
        // Asks for all character sets, so one face may be reported several times; the repeats are
        // dropped when the box takes the list.
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfFaceName[0] = '\0';
        EnumFontFamiliesEx(GetScreenDC(), &lf, &CKivraOptionFont::EnumFamScreenCallBackEx, reinterpret_cast<LPARAM>(&arr),
                           0);
        for (const char* pszFont : g_arrShxFont)
            arr.Add(pszFont);
        return arr;
    }();
    return faces;
}

// A static callback has no page object, so the array to fill travels in lParam. Raster fonts are
// skipped.
int CALLBACK CKivraOptionFont::EnumFamScreenCallBackEx(ENUMLOGFONTEXA* pElf, NEWTEXTMETRICEXA*, int nFontType,
                                                       LPARAM lParam)
{
    // Faces the box already has (without regard to case) are left out when it takes the list.
    if (!(nFontType & RASTER_FONTTYPE))
        reinterpret_cast<CStringArray*>(lParam)->Add(pElf->elfLogFont.lfFaceName);
    // Any non-zero result continues the enumeration; zero would end it after the first face.
    return 1;
}

int CKivraOptionFont::CmpStyleName(CString sName)
{
    if (m_pArrStyleName)
        for (int i = 0; i < m_pArrStyleName->GetSize(); ++i)
            if (m_pArrStyleName->GetAt(i) == sName)
                return TRUE;
    return FALSE;
}

void CKivraOptionFont::LoadSelectedStyle()
{
    // Fetches the newly selected index, but also reads the font boxes, which still show the
    // previous style. The fonts are therefore taken from the arrays after this call, not before.
    UpdateData(TRUE);
    if (HasStyle(m_nStyleIndex)) {
        m_sShxFont = m_pArrFontShx->GetAt(m_nStyleIndex);
        m_sBigFont = m_pArrFontBig->GetAt(m_nStyleIndex);
    }
    EnableStyleButtons(m_nStyleIndex != 0);
    m_bUseBigFont = !m_sBigFont.IsEmpty();
    // Has to put the new check state on screen first, since OnCheckUsebig starts by reading the
    // controls and would otherwise bring back the previous style's state.
    UpdateData(FALSE);
    OnCheckUsebig();
}

void CKivraOptionFont::OnSelchangeComboStylename()
{
    // The fonts shown belong to the style being left: a font picked or typed
    // since the page last read its controls is kept, not lost.
    if (HasStyle(m_nStyleIndex)) {
        // m_nStyleIndex still names the style being left, as nothing has been exchanged since the
        // selection changed. The texts come straight from the boxes because UpdateData(TRUE) would
        // move the index too. Going from style 0 to 2 stores the texts under 0, and
        // LoadSelectedStyle then reads 2.
        m_sShxFont = m_comboShx.GetWindowText();
        m_sBigFont = m_comboBigFont.GetWindowText();
        m_pArrFontShx->SetAt(m_nStyleIndex, m_sShxFont);
        m_pArrFontBig->SetAt(m_nStyleIndex, m_sBigFont);
        SetModified();
    }
    LoadSelectedStyle();
}

void CKivraOptionFont::OnButtonNew()
{
    // A new style adds one entry to each array, so none may be missing.
    if (!m_pArrStyleName || !m_pArrFontShx || !m_pArrFontBig)
        return;
    UpdateData(TRUE);
    CString sName;
    for (int n = 1; n <= 100; ++n) {
        sName.Format("Style%d", n);
        if (!CmpStyleName(sName))
            break;
    }
    CAddTextStyle dlg(this);
    dlg.m_sName = sName;
    dlg.m_sTitle = "New Text Style";
    if (dlg.DoModal() != IDOK) {
        UpdateData(FALSE);
        return;
    }
    CString sNew = dlg.m_sName;
    // Names are kept in upper case: "Notes" is stored as "NOTES".
    sNew.MakeUpper();
    m_comboStyleName.AddString(sNew);
    m_pArrStyleName->Add(sNew);
    // The new style starts with the fonts now shown for the selected one.
    m_pArrFontShx->Add(m_sShxFont);
    m_pArrFontBig->Add(m_sBigFont);
    m_nStyleIndex = m_pArrStyleName->GetSize() - 1;
    EnableStyleButtons(TRUE);
    // Selects the new style in the box before OnApply reads the index back; otherwise OnApply
    // would still work on the earlier style.
    UpdateData(FALSE);
    OnApply();
}

void CKivraOptionFont::OnButtonRename()
{
    UpdateData(TRUE);
    if (!HasStyle(m_nStyleIndex))
        return;
    const CString sOld = m_comboStyleName.GetLBText(m_nStyleIndex);
    CAddTextStyle dlg(this);
    dlg.m_sName = sOld;
    dlg.m_sTitle = "Rename Text Style";
    if (dlg.DoModal() != IDOK)
        return;
    CString sNew = dlg.m_sName;
    sNew.MakeUpper();
    m_pArrStyleName->SetAt(m_nStyleIndex, sNew);
    m_comboStyleName.DeleteString(m_nStyleIndex);
    m_comboStyleName.InsertString(m_nStyleIndex, sNew);
    if (m_pOptStd) {
        CLayerListArray& lst = m_pOptStd->m_lstLayer;
        for (int i = 0; i < lst.GetSize(); ++i)
            if (CLayerList* pRec = lst.GetAt(i); pRec && pRec->m_sFontStyle == sOld)
                pRec->m_sFontStyle = sNew;
        if (CKivraOptionLayer* pLayer = m_pOptStd->GetOptLayer(); pLayer && pLayer->GetSafeHwnd())
            pLayer->RebuildGridKeepingEdits(sOld, sNew);
    }
    UpdateData(FALSE);
}

void CKivraOptionFont::OnButtonDelete()
{
    UpdateData(TRUE);
    if (!HasStyle(m_nStyleIndex))
        return;
    const CString sName = m_comboStyleName.GetLBText(m_nStyleIndex);
    CString sMessage;
    sMessage.Format("%s을(를) 삭제하시겠습니까?", sName.GetString());
    if (MessageBox(sMessage, "확인", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The same index leaves the box and all three arrays, which keeps them aligned.
    m_comboStyleName.DeleteString(m_nStyleIndex);
    m_pArrStyleName->RemoveAt(m_nStyleIndex);
    m_pArrFontShx->RemoveAt(m_nStyleIndex);
    m_pArrFontBig->RemoveAt(m_nStyleIndex);
    // Deleting the last of four styles leaves index 3 equal to the new size 3, so it steps back to
    // 2. Deleting index 1 keeps 1, now the style that followed.
    if (m_nStyleIndex == m_pArrStyleName->GetSize())
        --m_nStyleIndex;
    // LoadSelectedStyle takes the index from the box, so the surviving style has to be selected
    // there first. OnApply then stores that style's own fonts again, not those of the deleted one.
    UpdateData(FALSE);
    LoadSelectedStyle();
    OnApply();
}

void CKivraOptionFont::OnDialogPrev()
{
    // Reads the controls, so the preview shows fonts that have not been applied yet.
    UpdateData(TRUE);
    CString sStyle;
    if (m_nStyleIndex >= 0 && m_nStyleIndex < m_comboStyleName.GetCount())
        sStyle = m_comboStyleName.GetLBText(m_nStyleIndex);
    m_viewPreview.SetUseShx(1);
    CKresta* pDrawing = m_viewPreview.GetKresta();
    pDrawing->ClearEtt(1, 0);
    // The style is defined and made current before the text is written with it, and zooming waits
    // until the text is there.
    pDrawing->AddFontStyle(sStyle, m_sShxFont, m_sBigFont, 0, 0.0);
    pDrawing->SetFontStyle(sStyle);
    pDrawing->SetTextHeight(100.0);
    pDrawing->TextOutA(0.0, 0.0, m_sPreviewText);
    pDrawing->ZoomAll();
    pDrawing->Zoom(-0.5);
}

BOOL CKivraOptionFont::OnApply()
{
    UpdateData(TRUE);
    if (HasStyle(m_nStyleIndex)) {
        m_pArrFontShx->SetAt(m_nStyleIndex, m_sShxFont);
        m_pArrFontBig->SetAt(m_nStyleIndex, m_sBigFont);
    }
    if (m_pOptStd)
        if (CKivraOptionLayer* pLayer = m_pOptStd->GetOptLayer())
            pLayer->OnTextStylesChanged();
    if (m_pParentWnd)
        m_pParentWnd->SendMessage(WM_KIVRA_FONTSTYLE_CHANGED, 0, 0);
    return CPropertyPage::OnApply();
}

void CKivraOptionFont::OnButtonDefault()
{
    if (m_pOptStd)
        m_pOptStd->InitEnvFont();
    // Runs even without a store, which takes the page back to style 0.
    SetDefault();
}

BOOL CKivraOptionFont::OnSetActive()
{
    // The shop kind does not apply to fonts, so the sheet's selector is disabled here and enabled
    // again by the shop dimension page.
    if (CWnd* pSheet = GetParent())
        if (CWnd* pShopType = pSheet->GetDlgItem(IDC_COMBO_SHOPTYPE))
            pShopType->EnableWindow(FALSE);
    return CPropertyPage::OnSetActive();
}

void CKivraOptionFont::OnPaint() {}
// Picking or typing a font only marks the page as modified; the text is read on applying or when
// another style is selected.
void CKivraOptionFont::OnSelchangeComboShx() { SetModified(); }
void CKivraOptionFont::OnSelchangeComboBigfont() { SetModified(); }
void CKivraOptionFont::OnEditchangeComboShx() { SetModified(); }
void CKivraOptionFont::OnEditchangeComboBigfont() { SetModified(); }
void CKivraOptionFont::OnEditupdateComboShx() {}
