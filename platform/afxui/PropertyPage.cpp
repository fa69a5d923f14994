/*
 * Implements the page side of a property sheet: its title, its changed flag and the steps of
 * activating, leaving, applying and cancelling. The sheet drives these steps through the virtual
 * methods, and the page calls back through m_pSheet when its title or flag changes. m_pSheet is
 * null while the page belongs to no sheet.
 */
#include "platform/afxui/PropertyPage.h"

#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/PropertySheet.h"

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

CPropertyPage::~CPropertyPage()
{
    // A sheet that outlives the page must not point at it.
    if (m_pSheet)
        m_pSheet->RemovePage(this);
}

CString CPropertyPage::GetTitle() const
{
    if (m_bTitleSet)
        return m_sTitle;
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    const CDialogTemplate* pTemplate = CDialogTemplate::Find(m_nIDTemplate);
    return pTemplate && pTemplate->pszCaption ? CString(pTemplate->pszCaption) : CString();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which has filled the controls.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    // Goes through the virtual OnOK, so a page can do its saving there; this version accepts
    // whatever OnOK did.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The flag is set first because the sheet reads it back through IsModified.
    m_bModified = bChanged;
    if (m_pSheet)
        m_pSheet->UpdateApplyButton();
}

LRESULT CPropertyPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        // Even an empty text counts as set and hides the other titles.
        m_sTitle = reinterpret_cast<const char*>(lParam);
        m_bTitleSet = TRUE;
        if (m_pSheet)
            m_pSheet->RefreshPageTitle(this);
        return TRUE;
    case WM_GETTEXT: {
        // lParam carries a CString to fill, not a character buffer.
        CString& s = *reinterpret_cast<CString*>(lParam);
        s = GetTitle();
        return s.GetLength();
    }
    default:
        return CDialog::DefWindowProc(message, wParam, lParam);
    }
}

// A page does not end anything by itself; the sheet does.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
