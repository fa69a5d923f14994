#pragma once
// The window layer's Qt side, shared by its source files (and the grid's).
// Only .cpp files include this header; it is not installed.
#include "platform/afx/String.h"
#include "platform/afxui/Wnd.h"
#include "platform/afxui/private/QtText.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct CWnd::Impl {
    QPointer<QWidget> widget;
    // Child controls by id, as the owner's GetDlgItem finds them.
    std::map<int, QPointer<QWidget>> controls;
    // Window objects the layer made for controls that nobody bound.
    std::map<QWidget*, std::unique_ptr<CWnd>> wrappers;
};

namespace afxui {

// Creates the process's QApplication when the host has none, and sets what
// the layer needs of it once (Korean font substitutes, C numeric format).
void EnsureApplication();

QWidget* WidgetOf(const CWnd* pWnd);
// Binds the object to the widget; the object's window is the widget from now on.
void Attach(CWnd* pWnd, QWidget* pWidget);
// Forgets the widget without touching it.
void Detach(CWnd* pWnd);
// The object attached to a widget, or null.
CWnd* WndOf(const QWidget* pWidget);
// The nearest attached object at or above the widget.
CWnd* WndAbove(const QWidget* pWidget);

// Makes ctrl a child control of owner with the id (GetDlgItem finds it,
// notifications go to owner).
void RegisterControl(CWnd* pOwner, int nID, QWidget* pCtrl);
int ControlId(const QWidget* pCtrl);
// The window object that receives the control's notifications.
CWnd* OwnerOf(const QWidget* pCtrl);
// Sends WM_COMMAND (id, code) from the control to its owner.
void NotifyCommand(QWidget* pCtrl, UINT nCode);

// Routes mouse presses and key presses that reach watched through the
// PreTranslateMessage of target's window object and those above it.
void InstallMessageHook(QWidget* pWatched, QWidget* pTarget);
// Runs PreTranslateMessage from the message's window up to the top.
BOOL WalkPreTranslateTree(MSG* pMsg);

// Runs a handler; an exception becomes a message box and is discarded.
// Returns false when one was raised.
bool Guard(const std::function<void()>& fn);

// The window objects of a window that goes (the object's and those of the
// windows inside it) hear WM_DESTROY, parents first, and let go of their
// widgets; no widget is deleted. DestroyWindow runs it, and so does a
// dialog's widget that goes with a host window it was parented to.
void EndWindowObjects(CWnd* pWnd);

// Deletes a widget now, or after the current handler returns when a
// handler of the layer is running (it may be inside the widget's own signal).
void DeleteWidget(QWidget* pWidget);

// How many handlers of the layer are running (nested).
int& DispatchDepth();

} // namespace afxui
