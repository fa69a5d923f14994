/*
 * Joining a radio also puts this object on it as an event filter, so arrow presses come here
 * before the radio handles them. An arrow press ends in a click on the radio found; the toggle
 * signal of that click, not the key handling, then moves the tab stop. A check made by code takes
 * the same signal path.
 */
#include "platform/afxui/private/RadioGroup.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <algorithm>

namespace afxui {

RadioGroup::RadioGroup(QObject* pParent) : QButtonGroup(pParent)
{
    connect(this, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* pButton, bool bChecked) {
        if (bChecked)
            MoveTabStopTo(pButton);
    });
}

void RadioGroup::Join(QAbstractButton* pRadio)
{
    addButton(pRadio);
    pRadio->installEventFilter(this);
}

void RadioGroup::MoveTabStopTo(QAbstractButton* pChecked)
{
    const QList<QAbstractButton*> radios = buttons();
    // A group no tab stop was given stays without one.
    if (std::none_of(radios.begin(), radios.end(), [](QAbstractButton* b) { return b->focusPolicy() & Qt::TabFocus; }))
        return;
    for (QAbstractButton* b : radios) {
        const auto nPolicy = static_cast<int>(b->focusPolicy());
        // Only the Tab bit changes, so a radio that loses the tab stop still takes focus by a
        // click if it did before.
        b->setFocusPolicy(static_cast<Qt::FocusPolicy>(b == pChecked ? nPolicy | Qt::TabFocus : nPolicy & ~Qt::TabFocus));
    }
}

bool RadioGroup::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
        return false;
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (pKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    int nStep = 0;
    switch (pKey->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        nStep = 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        nStep = -1;
        break;
    default:
        return false;
    }
    const QList<QAbstractButton*> radios = buttons();
    const auto n = radios.size();
    const auto nFrom = radios.indexOf(static_cast<QAbstractButton*>(pWatched));
    if (nFrom < 0)
        return false;
    for (qsizetype i = 1; i < n; ++i) {
        // Adding n keeps the index from going negative: with 3 radios, Left from 0 gives (0 - 1 +
        // 3) % 3 = 2.
        QAbstractButton* pNext = radios[(nFrom + nStep * i + n) % n];
        if (!pNext->isEnabled() || !pNext->isVisibleTo(pNext->parentWidget()))
            continue;
        pNext->setFocus(nStep > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        pNext->click();
        break;
    }
    // Consumed even when no other radio can take the focus, so the button's own arrow handling
    // does not run.
    return true;
}

} // namespace afxui
