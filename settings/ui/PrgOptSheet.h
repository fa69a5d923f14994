#pragma once
/// \file
/// The program option sheet.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/settings/ui/PrgOptPage.h>
#include <kivraconfig/settings/ui/PrgOptPage1.h>

/// The program option sheet: the general page and, unless left out, the
/// detail page over the program-wide settings; or pages the host gives it
/// (subclasses of the two). OK writes every page the user opened; Cancel
/// writes nothing. There is no Apply button.
class KIVRA_EXPORT CPrgOptSheet : public CPropertySheet {
    KIVRA_DECLARE_DYNAMIC(CPrgOptSheet)
public:
    /// Its own general and detail pages.
    explicit CPrgOptSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPrgOptSheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0); ///< \copydoc CPrgOptSheet(UINT, CWnd*, UINT)
    /// Its own general page, and its own detail page when bShowDetail is non-zero.
    CPrgOptSheet(CWnd* pParentWnd, const char* pszCaption, int bShowDetail);
    /// The caller's pages (the detail page only when not null); they stay the
    /// caller's, and outlive the sheet.
    CPrgOptSheet(CWnd* pParentWnd, const char* pszCaption, CPrgOptPage* pPrgOptPage, CPrgOptPage1* pPrgOptPage1);
    ~CPrgOptSheet() override;

    BOOL OnInitDialog() override;

    CPrgOptPage m_PrgOptPage; ///< the sheet's own general page (used unless the caller gave one)
    CPrgOptPage1 m_PrgOptPage1; ///< the sheet's own detail page (used unless the caller gave one)

protected:
    BOOL m_bShowDetail = TRUE;
    CPrgOptPage* m_pPrgOptPage = nullptr;
    CPrgOptPage1* m_pPrgOptPage1 = nullptr;
};
