#include "platform/afxui/private/DialogWidget.h"

#include "platform/afxui/private/QtBridge.h"

#include <QCloseEvent>

namespace afxui {

void DialogWidget::reject()
{
    // The window object decides (its OnCancel); the widget never hides itself.
    if (CWnd* pWnd = WndOf(this))
        pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void DialogWidget::closeEvent(QCloseEvent* pEvent)
{
    pEvent->ignore();
    reject();
}

} // namespace afxui
