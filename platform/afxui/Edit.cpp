/*
 * Creates a text edit and passes calls on to the Qt widget behind it. SetReadOnly serves both
 * single-line and multi-line widgets, while LimitText, SetSel and ReplaceSel act on a QLineEdit
 * alone and otherwise do nothing.
 */
#include "platform/afxui/Edit.h"

#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"

#include <QLineEdit>
#include <QPlainTextEdit>

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = afxui::WidgetOf(pParentWnd);
    if (!pParent || GetSafeHwnd())
        return FALSE;
    // Control creation expects hidden controls to be marked, so a missing WS_VISIBLE is turned
    // into DS_ITEM_HIDDEN.
    const DWORD dwHidden = (dwStyle & WS_VISIBLE) ? 0 : DS_ITEM_HIDDEN;
    QWidget* w = afxui::CreateControlWidget(DLGITEMKIND::EDIT, dwStyle | dwHidden, QString(), pParent);
    w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    afxui::AdoptControl(pParentWnd, static_cast<int>(nID), w);
    afxui::Attach(this, w);
    return TRUE;
}

void CEdit::SetReadOnly(BOOL bReadOnly)
{
    QWidget* w = afxui::WidgetOf(this);
    if (auto* p = qobject_cast<QLineEdit*>(w))
        p->setReadOnly(bReadOnly != FALSE);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setReadOnly(bReadOnly != FALSE);
}

void CEdit::LimitText(int nChars)
{
    if (auto* p = qobject_cast<QLineEdit*>(afxui::WidgetOf(this)))
        p->setMaxLength(nChars > 0 ? nChars : 32767);
}

void CEdit::SetSel(int nStart, int nEnd)
{
    if (auto* p = qobject_cast<QLineEdit*>(afxui::WidgetOf(this))) {
        const int nLength = static_cast<int>(p->text().size());
        const int nTo = nEnd < 0 || nEnd > nLength ? nLength : nEnd;
        // With 5 characters, SetSel(0, -1) gives 0 to 5, the whole text. A negative start, or one
        // past the end, collapses to an empty selection at nTo.
        const int nFrom = nStart < 0 ? nTo : std::min(nStart, nTo);
        p->setSelection(nFrom, nTo - nFrom);
    }
}

void CEdit::ReplaceSel(const char* pszText)
{
    if (auto* p = qobject_cast<QLineEdit*>(afxui::WidgetOf(this))) {
        p->insert(afxui::ToQ(pszText));
        // Sent on each call, even if the text ends up unchanged.
        afxui::NotifyCommand(p, EN_CHANGE);
    }
}
