/*
 * Implements the button class over Qt widgets. Create picks the widget kind from the style bits,
 * builds it and binds it to this object; the other methods look the widget up again on each call.
 * Check state calls do nothing, or answer unchecked, when there is no widget or it is not a Qt
 * button.
 */
#include "platform/afxui/Button.h"

#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

BOOL CButton::Create(const char* pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = afxui::WidgetOf(pParentWnd);
    // A second Create on an object that already has a window is refused, so its widget is not
    // replaced.
    if (!pParent || GetSafeHwnd())
        return FALSE;
    DLGITEMKIND nKind = DLGITEMKIND::PUSHBUTTON;
    switch (dwStyle & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: nKind = DLGITEMKIND::CHECKBOX; break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: nKind = DLGITEMKIND::RADIOBUTTON; break;
    case BS_GROUPBOX: nKind = DLGITEMKIND::GROUPBOX; break;
    // A type without a case above becomes a push button.
    default: break;
    }
    const DWORD dwHidden = (dwStyle & WS_VISIBLE) ? 0 : DS_ITEM_HIDDEN;
    QWidget* w = afxui::CreateControlWidget(nKind, dwStyle | dwHidden, afxui::ToQ(pszCaption), pParent);
    // The right and bottom edges are exclusive: left 10 and right 90 give a width of 80.
    w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    afxui::AdoptControl(pParentWnd, static_cast<int>(nID), w);
    afxui::Attach(this, w);
    return TRUE;
}

int CButton::GetCheck() const
{
    auto* p = qobject_cast<QAbstractButton*>(afxui::WidgetOf(this));
    if (!p)
        return BST_UNCHECKED;
    // Check boxes are asked first, because Qt's isChecked is also true for the partial state.
    if (auto* pCheck = qobject_cast<QCheckBox*>(p))
        return pCheck->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                              : pCheck->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return p->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    auto* p = qobject_cast<QAbstractButton*>(afxui::WidgetOf(this));
    if (!p)
        return;
    if (auto* pCheck = qobject_cast<QCheckBox*>(p)) {
        // The box stays three-state afterwards; later calls here do not turn that off.
        if (nCheck == BST_INDETERMINATE)
            pCheck->setTristate(true);
        pCheck->setCheckState(nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : nCheck ? Qt::Checked : Qt::Unchecked);
        return;
    }
    QButtonGroup* pGroup = p->group();
    if (pGroup && !nCheck) {
        // An exclusive Qt group refuses to uncheck its checked button, so exclusivity is lifted
        // for this one change and then restored.
        pGroup->setExclusive(false);
        p->setChecked(false);
        pGroup->setExclusive(true);
        return;
    }
    p->setChecked(nCheck != 0);
}

void CButton::Click() { SendMessage(BM_CLICK); }
