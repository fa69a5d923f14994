#pragma once
// A group of radio buttons, as the platform's dialogs run one.
#include <QButtonGroup>

namespace afxui {

// Exclusive, and one tab stop: a group that has one keeps it at its
// checked radio (a radio checked by the user or by code takes it from the
// others). The arrow keys on a radio of the group move to the next one
// (Right, Down) or the previous one (Left, Up) in the group's order, round
// the ends, passing over disabled and hidden ones, and check it.
class RadioGroup : public QButtonGroup {
public:
    explicit RadioGroup(QObject* pParent);
    // The radio joins the group (after the ones before it in its dialog).
    void Join(QAbstractButton* pRadio);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void MoveTabStopTo(QAbstractButton* pChecked);
};

} // namespace afxui
