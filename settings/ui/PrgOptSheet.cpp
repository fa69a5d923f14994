#include "settings/ui/PrgOptSheet.h"

KIVRA_IMPLEMENT_DYNAMIC(CPrgOptSheet, CPropertySheet)

CPrgOptSheet::CPrgOptSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    AddPage(&m_PrgOptPage);
    AddPage(&m_PrgOptPage1);
}

CPrgOptSheet::CPrgOptSheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    AddPage(&m_PrgOptPage);
    AddPage(&m_PrgOptPage1);
}

CPrgOptSheet::CPrgOptSheet(CWnd* pParentWnd, const char* pszCaption, int bShowDetail)
    : CPropertySheet(pszCaption, pParentWnd, 0), m_bShowDetail(bShowDetail != 0)
{
    AddPage(&m_PrgOptPage);
    if (m_bShowDetail)
        AddPage(&m_PrgOptPage1);
}

CPrgOptSheet::CPrgOptSheet(CWnd* pParentWnd, const char* pszCaption, CPrgOptPage* pPrgOptPage,
                           CPrgOptPage1* pPrgOptPage1)
    : CPropertySheet(pszCaption, pParentWnd, 0), m_bShowDetail(pPrgOptPage1 != nullptr),
      m_pPrgOptPage(pPrgOptPage), m_pPrgOptPage1(pPrgOptPage1)
{
    if (m_pPrgOptPage)
        AddPage(m_pPrgOptPage);
    if (m_pPrgOptPage1)
        AddPage(m_pPrgOptPage1);
}

CPrgOptSheet::~CPrgOptSheet()
{
    // Take the pages out while they all still exist; the caller's pages
    // then owe the sheet nothing when the caller destroys them.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        RemovePage(i);
}

BOOL CPrgOptSheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    // OK confirms and Cancel leaves; nothing is applied while the sheet is open.
    if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW))
        pApply->ShowWindow(SW_HIDE);
    return bResult;
}
