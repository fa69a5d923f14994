/*
 * Builds a label directly on a parent window, outside any dialog template.
 */
#include "platform/afxui/Static.h"

#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"

BOOL CStatic::Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = afxui::WidgetOf(pParentWnd);
    // Needs a parent with a window, and refuses when this object already has one.
    if (!pParent || GetSafeHwnd())
        return FALSE;
    const DWORD dwHidden = (dwStyle & WS_VISIBLE) ? 0 : DS_ITEM_HIDDEN;
    QWidget* w = afxui::CreateControlWidget(DLGITEMKIND::STATIC, dwStyle | dwHidden, afxui::ToQ(pszText), pParent);
    w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // The default id 0xFFFF is registered as IDC_STATIC, which is -1.
    afxui::AdoptControl(pParentWnd, nID == 0xFFFF ? IDC_STATIC : static_cast<int>(nID), w);
    afxui::Attach(this, w);
    return TRUE;
}
