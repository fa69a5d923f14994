#include "platform/afxui/private/DialogWidget.h"

#include "platform/afxui/private/QtBridge.h"

#include <QCloseEvent>

namespace afxui {

DialogWidget::~DialogWidget()
{
    if (CWnd* pWnd = WndOf(this))
        EndWindowObjects(pWnd);
}

void DialogWidget::reject()
{
    // The window object decides (its OnCancel); the widget never hides itself.
    if (CWnd* pWnd = WndOf(this))
        pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void DialogWidget::SetFrameStyle(DWORD dwStyle)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (dwStyle & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (dwStyle & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    if (!(dwStyle & WS_THICKFRAME))
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    // Changing the flags hides a visible window, so this belongs before show; the size limits
    // below take the present size.
    setWindowFlags(flags);
    if (dwStyle & WS_THICKFRAME) {
        setMinimumSize(size());
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void DialogWidget::closeEvent(QCloseEvent* pEvent)
{
    reject();
    // Closed when the window object closed it (Cancel did): a host's quit,
    // which closes every window first, is then not refused.
    if (!WndOf(this) || !isVisible())
        pEvent->accept();
    else
        pEvent->ignore();
}

} // namespace afxui
