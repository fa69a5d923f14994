#pragma once
// The top-level window of a dialog or property sheet: Escape and the
// window's close button become IDCANCEL for the window object.
#include <QDialog>

namespace afxui {

class DialogWidget : public QDialog {
public:
    explicit DialogWidget(QWidget* pParent) : QDialog(pParent) {}
    void reject() override;

protected:
    void closeEvent(QCloseEvent* pEvent) override;
};

} // namespace afxui
