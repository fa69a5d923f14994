// The message loop of CWinApp (Run, PumpMessage, PumpPendingMessages) on Qt's
// event dispatcher, for hosts that are not Qt programs. Registered with the
// application object when the window library is loaded.
#include "platform/afx/WinApp.h"
#include "platform/afxui/private/QtBridge.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QWidget>

namespace {

void Dispatch(bool bWait)
{
    afxui::EnsureApplication();
    if (bWait)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Windows destroyed inside a handler were only scheduled to go; out of
    // every handler, they go now, as a Qt event loop would have them go.
    if (afxui::DispatchDepth() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool AnyWindowOpen()
{
    if (!QApplication::instance())
        return false;
    for (const QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->isVisible())
            return true;
    return false;
}

void Wake()
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance(pApp->thread()))
            pDispatcher->wakeUp();
}

constexpr AfxMessageLoopHooks kHooks{Dispatch, AnyWindowOpen, Wake};

struct Registrar {
    Registrar() { AfxSetMessageLoopHooks(&kHooks); }
    ~Registrar() { AfxSetMessageLoopHooks(nullptr); }
};
const Registrar kRegistrar;

} // namespace
