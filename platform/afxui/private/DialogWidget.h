#pragma once
// The top-level window of a dialog or property sheet: Escape and the
// window's close button become IDCANCEL for the window object.
#include "platform/afxui/WinTypes.h"

#include <QDialog>

namespace afxui {

class DialogWidget : public QDialog {
public:
    explicit DialogWidget(QWidget* pParent) : QDialog(pParent) {}
    // Deleted by anything but DestroyWindow (the host window it was parented
    // to went first): its window objects hear WM_DESTROY and let it go.
    ~DialogWidget() override;
    void reject() override;
    // The frame the style asks for, at the window's present size: resizable
    // (no smaller than now) with WS_THICKFRAME, else fixed; a minimize or
    // maximize button only with WS_MINIMIZEBOX or WS_MAXIMIZEBOX.
    void SetFrameStyle(DWORD dwStyle);

protected:
    void closeEvent(QCloseEvent* pEvent) override;
};

} // namespace afxui
