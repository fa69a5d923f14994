/*
 * Links window objects to Qt widgets and turns Qt events into the messages those objects expect. A
 * widget carries the address of its object in a dynamic property, and the object points back at
 * the widget; lookups need both to agree. Mouse and key presses pass through an event filter that
 * walks from the target widget up its parents until an object takes the message. That walk runs
 * inside Guard, whose shared depth counter also decides when a profile notice is shown and whether
 * a widget is deleted at once or later.
 */
#include "platform/afxui/private/QtBridge.h"
#include "platform/afxui/private/ProfileNotice.h"

#include "platform/afx/Exceptions.h"
#include "platform/afxui/MessageBox.h"
#include "platform/afxui/private/FontKinds.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>

#include <exception>

namespace afxui {
namespace {

const char* const kWndProperty = "kivraWnd";
const char* const kIdProperty = "kivraId";
const char* const kOwnerProperty = "kivraOwner";

// WM_SIZE and WM_PAINT for a window whose message table has them (nothing
// is sent to the others, so a table without them costs nothing).
void SendWindowEvent(QWidget* w, QEvent* pEvent)
{
    CWnd* pWnd = WndOf(w);
    if (!pWnd)
        return;
    const UINT nMessage = pEvent->type() == QEvent::Paint ? WM_PAINT : WM_SIZE;
    if (!pWnd->GetMessageMap()->Find(nMessage, 0, 0))
        return;
    if (nMessage == WM_PAINT)
        pWnd->SendMessage(WM_PAINT);
    else
        pWnd->SendMessage(WM_SIZE, SIZE_RESTORED,
                          MAKELPARAM(static_cast<UINT>(w->width()), static_cast<UINT>(w->height())));
}

// Turns the input events of one widget into MSGs for the target's window objects.
class MessageHook : public QObject {
public:
    // The watched widget is the parent and so owns the hook, which goes with it. The target may be
    // destroyed earlier, which is why it is held in a QPointer and tested before use.
    MessageHook(QWidget* pWatched, QWidget* pTarget) : QObject(pWatched), m_pTarget(pTarget) {}

protected:
    bool eventFilter(QObject* pObj, QEvent* pEvent) override
    {
        UINT nMessage = 0;
        POINT pt;
        WPARAM wParam = 0;
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            const bool bLeft = pMouse->button() == Qt::LeftButton;
            if (pEvent->type() == QEvent::MouseButtonPress)
                nMessage = bLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
            else
                nMessage = bLeft ? WM_LBUTTONDBLCLK : WM_RBUTTONDOWN;
            if (!m_pTarget)
                return false;
            // mapTo needs an ancestor of the widget, and the target need not be one of the watched
            // widget. Going up to the top-level window and down again works for two widgets
            // anywhere in the same window.
            const QPoint p = static_cast<QWidget*>(pObj)->mapTo(m_pTarget->window(), pMouse->position().toPoint());
            const QPoint q = m_pTarget->mapFrom(m_pTarget->window(), p);
            pt.x = q.x();
            pt.y = q.y();
            break;
        }
        case QEvent::KeyPress:
            nMessage = WM_KEYDOWN;
            // Handlers see Qt's own key number here.
            wParam = static_cast<WPARAM>(static_cast<QKeyEvent*>(pEvent)->key());
            break;
        case QEvent::Paint:
        case QEvent::Resize:
            // The window's own size and paint messages reach its message table.
            if (pObj == m_pTarget.data())
                SendWindowEvent(static_cast<QWidget*>(pObj), pEvent);
            // Never eaten: the widget goes on to handle its paint or resize itself after the
            // window object has heard of it.
            return false;
        default:
            return false;
        }
        if (!m_pTarget)
            return false;
        MSG msg;
        msg.hwnd = m_pTarget.data();
        msg.message = nMessage;
        msg.wParam = wParam;
        // Packed as Windows does, x in the low 16 bits and y in the high ones: x 10 and y 20 give
        // 20 * 65536 + 10 = 1310730.
        msg.lParam = static_cast<LPARAM>((pt.x & 0xFFFF) | ((pt.y & 0xFFFF) << 16));
        msg.pt = pt;
        // True makes Qt drop the event, so a press that a window object has taken does not reach
        // the watched widget.
        return WalkPreTranslateTree(&msg) != FALSE;
    }

private:
    QPointer<QWidget> m_pTarget;
};

void ReportException(const char* pszText)
{
    try {
        AfxMessageBox(pszText, MB_OK | MB_ICONERROR);
    } catch (...) {
        // A failing report must not take the program with it.
    }
}

} // namespace

void EnsureApplication()
{
    static bool bDone = false;
    if (bDone)
        return;
    if (!QApplication::instance()) {
        // Hosts that are not Qt programs get one for the library's windows.
        static int argc = 1;
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // like the application, which is not deleted here.
        static char arg0[] = "kivraconfig";
        static char* argv[] = {arg0, nullptr};
        static QApplication* pApp = new QApplication(argc, argv);
        (void)pApp;
    }
    // The host's locale is its own: QApplication sets the environment's locale
    // on start, and the library formats and reads its numbers in the "C"
    // locale by its own means (CCLocaleScope, to_chars/from_chars).
    // The dialogs' face: an installed Korean font stands in for it.
    const QStringList korean = FamiliesOfKind(FontKind::Dialog);
    for (const char* pszFace : {"굴림", "Gulim", "굴림체", "GulimChe", "돋움", "Dotum", "MS Shell Dlg", "MS Sans Serif"})
        QFont::insertSubstitutions(QString::fromUtf8(pszFace), korean);
    bDone = true;
}

QWidget* WidgetOf(const CWnd* pWnd) { return pWnd ? static_cast<QWidget*>(pWnd->GetSafeHwnd()) : nullptr; }

void Attach(CWnd* pWnd, QWidget* pWidget)
{
    pWnd->GetImpl().widget = pWidget;
    // The property holds a bare address that WndOf follows, so an object must be detached before
    // it is destroyed if its widget lives on.
    pWidget->setProperty(kWndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(pWnd)));
}

void Detach(CWnd* pWnd)
{
    CWnd::Impl& impl = pWnd->GetImpl();
    // Another object may have been attached to the widget since; its property is then left alone.
    if (impl.widget && WndOf(impl.widget) == pWnd)
        impl.widget->setProperty(kWndProperty, QVariant());
    impl.widget = nullptr;
}

CWnd* WndOf(const QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    const QVariant v = pWidget->property(kWndProperty);
    if (!v.isValid())
        return nullptr;
    CWnd* pWnd = reinterpret_cast<CWnd*>(v.value<quintptr>());
    // Only while the object still calls this widget its window.
    return pWnd && pWnd->GetSafeHwnd() == pWidget ? pWnd : nullptr;
}

CWnd* WndAbove(const QWidget* pWidget)
{
    for (const QWidget* w = pWidget; w; w = w->parentWidget())
        if (CWnd* pWnd = WndOf(w))
            return pWnd;
    return nullptr;
}

void RegisterControl(CWnd* pOwner, int nID, QWidget* pCtrl)
{
    pCtrl->setProperty(kIdProperty, nID);
    // The owner is remembered by its widget at this moment, so it has to be attached before its
    // controls are registered.
    pCtrl->setProperty(kOwnerProperty, QVariant::fromValue(static_cast<QObject*>(WidgetOf(pOwner))));
    // Many static controls share IDC_STATIC, so it cannot serve as a key. With other ids, a later
    // control replaces an earlier one of the same id.
    if (nID != IDC_STATIC)
        pOwner->GetImpl().controls[nID] = pCtrl;
}

int ControlId(const QWidget* pCtrl)
{
    if (!pCtrl)
        return 0;
    const QVariant v = pCtrl->property(kIdProperty);
    // An unregistered control reads as id 0, the same as a null one.
    return v.isValid() ? v.toInt() : 0;
}

CWnd* OwnerOf(const QWidget* pCtrl)
{
    if (!pCtrl)
        return nullptr;
    QObject* pOwner = pCtrl->property(kOwnerProperty).value<QObject*>();
    // A control with no recorded owner widget falls back to the nearest window object above it.
    // The search starts at the parent, so a control with an object of its own does not become its
    // own owner.
    return pOwner && pOwner->isWidgetType() ? WndOf(static_cast<QWidget*>(pOwner)) : WndAbove(pCtrl->parentWidget());
}

void NotifyCommand(QWidget* pCtrl, UINT nCode)
{
    // The id goes in the low word and the code in the high one: id 5 with code 1 gives 65541.
    // Without an owner nothing is sent.
    if (CWnd* pOwner = OwnerOf(pCtrl))
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(ControlId(pCtrl)), nCode),
                            reinterpret_cast<LPARAM>(pCtrl));
}

void InstallMessageHook(QWidget* pWatched, QWidget* pTarget)
{
    pWatched->installEventFilter(new MessageHook(pWatched, pTarget));
}

BOOL WalkPreTranslateTree(MSG* pMsg)
{
    BOOL bEaten = FALSE;
    Guard([&] {
        for (QWidget* w = static_cast<QWidget*>(pMsg->hwnd); w; w = w->parentWidget()) {
            CWnd* pWnd = WndOf(w);
            if (pWnd && pWnd->PreTranslateMessage(pMsg)) {
                bEaten = TRUE;
                // Leaves only the lambda. If a PreTranslateMessage throws, Guard ends the walk and
                // bEaten stays FALSE, so Qt delivers the event as usual.
                return;
            }
        }
    });
    return bEaten;
}

int& DispatchDepth()
{
    // A plain int without a lock: it relies on handlers running on the one thread Qt allows for
    // widgets.
    static int nDepth = 0;
    return nDepth;
}

bool Guard(const std::function<void()>& fn)
{
    // Counts down in its destructor, after the catch blocks and the notice below. Handlers run by
    // a message box opened there therefore count as nested.
    struct Depth {
        Depth() { ++DispatchDepth(); }
        ~Depth() { --DispatchDepth(); }
    } depth;
    bool bDone = false;
    try {
        fn();
        bDone = true;
    } catch (const CException& e) {
        ReportException(e.what());
    } catch (const std::exception& e) {
        ReportException(e.what());
    } catch (...) {
        ReportException("An unexpected error occurred.");
    }
    // 1 means the outermost handler. One called from inside another sees 2 here and leaves the
    // notice to the outer one.
    if (DispatchDepth() == 1)
        ShowProfileNotice();
    return bDone;
}

void DeleteWidget(QWidget* pWidget)
{
    if (!pWidget)
        return;
    // With deleteLater the widget lives until control is back in the event loop, so it is hidden
    // first to vanish at once in both cases.
    pWidget->hide();
    if (DispatchDepth() > 0)
        pWidget->deleteLater();
    else
        delete pWidget;
}

} // namespace afxui
