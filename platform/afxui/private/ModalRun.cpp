/*
 * Runs a modal window either in a nested event loop or by handing it to the responder, with
 * m_bRunning telling whether End was called.
 */
#include "platform/afxui/private/ModalRun.h"

#include "platform/afxui/Responder.h"
#include "platform/afxui/private/QtBridge.h"

namespace afxui {

void ModalRun::Begin()
{
    m_bRunning = true;
    m_nResult = -1;
}

void ModalRun::End(int nResult)
{
    m_nResult = nResult;
    m_bRunning = false;
    // Before the loop starts, clearing m_bRunning is enough: ShowAndWait then returns without
    // showing anything.
    if (m_bInLoop)
        m_loop.quit();
}

bool ModalRun::ShowAndWait(CWnd* pWnd)
{
    QWidget* w = WidgetOf(pWnd);
    if (!m_bRunning || !w)
        return false;
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    if (CUiResponder* pResponder = AfxGetUiResponder()) {
        Guard([&] { pResponder->OnModalShown(pWnd); });
        return m_bRunning;
    }
    m_bInLoop = true;
    m_loop.exec();
    m_bInLoop = false;
    return false;
}

} // namespace afxui
