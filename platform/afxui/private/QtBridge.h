#pragma once
// The window layer's Qt side, shared by its source files (and the grid's).
// Only .cpp files include this header; it is not installed.
#include "platform/afx/CodePage.h"
#include "platform/afx/String.h"
#include "platform/afx/Utf8.h"
#include "platform/afxui/Wnd.h"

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

// Text into Qt. Invalid UTF-8 becomes the U+FFFD sequence of the core's one
// decoder (Utf8::Decode), not Qt's own, so a damaged name reads the same in
// a window as in an option file, a report or kivra-opt.
inline QString ToQ(std::string_view s)
{
    if (CodePage::IsAscii(s))
        return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    if (Utf8::IsValid(s))
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    const std::u16string w = CodePage::Utf8ToUtf16(s);
    return QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
}
inline QString ToQ(const char* psz) { return ToQ(std::string_view(psz ? psz : "")); }
inline QString ToQ(const CString& s) { return ToQ(std::string_view(s.GetString(), static_cast<size_t>(s.GetLength()))); }
inline CString FromQ(const QString& s) { return CString(s.toUtf8().toStdString()); }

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

// Deletes a widget now, or after the current handler returns when a
// handler of the layer is running (it may be inside the widget's own signal).
void DeleteWidget(QWidget* pWidget);

// How many handlers of the layer are running (nested).
int& DispatchDepth();

} // namespace afxui
