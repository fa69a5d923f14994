/*
 * Implements the combo box class over QComboBox, with the platform's indices and error codes. Each
 * method fetches the widget anew and returns CB_ERR or does nothing when there is none. Sorting is
 * done here, not by Qt: a property on the widget marks a sorted box, and AddString and
 * AddUniqueStrings keep its order. Text crosses between UTF-8 and QString at each call, so lengths
 * returned to callers count bytes.
 */
#include "platform/afxui/ComboBox.h"

#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"

#include <QComboBox>
#include <QSet>

#include <algorithm>

namespace {
// Null when the object has no widget or the widget is of another kind, so callers must test the
// result.
QComboBox* Combo(const CWnd* pWnd) { return qobject_cast<QComboBox*>(afxui::WidgetOf(pWnd)); }
} // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = afxui::WidgetOf(pParentWnd);
    if (!pParent || GetSafeHwnd())
        return FALSE;
    const DWORD dwHidden = (dwStyle & WS_VISIBLE) ? 0 : DS_ITEM_HIDDEN;
    QWidget* w = afxui::CreateControlWidget(DLGITEMKIND::COMBOBOX, dwStyle | dwHidden, QString(), pParent);
    // The rectangle's height is that of the open list; the closed box keeps its own.
    w->setGeometry(rect.left, rect.top, rect.right - rect.left, w->sizeHint().height());
    afxui::AdoptControl(pParentWnd, static_cast<int>(nID), w);
    afxui::Attach(this, w);
    return TRUE;
}

int CComboBox::AddString(const char* pszString)
{
    QComboBox* p = Combo(this);
    if (!p)
        return CB_ERR;
    const QString s = afxui::ToQ(pszString);
    int nAt = p->count();
    if (p->property("kivraSorted").toBool()) {
        // After the equal ones, as the platform's sorted list inserts.
        int nLow = 0, nHigh = p->count();
        // Binary search for the first item greater than s, ignoring case; it relies on the list
        // being in order already. Adding "BETA" to "Alpha", "beta", "Beta" moves nLow from 0 to 2
        // to 3, so it goes last.
        while (nLow < nHigh) {
            const int nMid = (nLow + nHigh) / 2;
            if (QString::compare(p->itemText(nMid), s, Qt::CaseInsensitive) <= 0)
                nLow = nMid + 1;
            else
                nHigh = nMid;
        }
        nAt = nLow;
    }
    p->insertItem(nAt, s);
    return nAt;
}

// Adds the strings that are not yet in the list, ignoring case. The first spelling wins: "Red"
// then "RED" adds only "Red". New strings are gathered first, so an unsorted or empty box takes
// them in one insertion.
void CComboBox::AddUniqueStrings(const CStringArray& arrStrings)
{
    QComboBox* p = Combo(this);
    if (!p)
        return;
    QSet<QString> seen;
    // Seeding with the present items keeps the new strings from repeating them.
    for (int i = 0; i < p->count(); ++i)
        seen.insert(p->itemText(i).toCaseFolded());
    QStringList add;
    add.reserve(arrStrings.GetSize());
    for (int i = 0; i < arrStrings.GetSize(); ++i) {
        const QString s = afxui::ToQ(arrStrings[i]);
        if (!seen.contains(s.toCaseFolded())) {
            seen.insert(s.toCaseFolded());
            add << s;
        }
    }
    const bool bSorted = p->property("kivraSorted").toBool();
    if (bSorted && p->count() > 0) {
        // Among items already there: each in its own place.
        for (const QString& s : add)
            AddString(afxui::FromQ(s));
        return;
    }
    if (bSorted)
        std::stable_sort(add.begin(), add.end(), [](const QString& a, const QString& b) {
            // The same comparison as in AddString, so its binary search stays right for later
            // additions.
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    p->insertItems(p->count(), add);
}

// Inserts at the given place even in a sorted box, so there the caller must keep the order that
// AddString relies on. An index of -1 appends, and one equal to the count is allowed.
int CComboBox::InsertString(int nIndex, const char* pszString)
{
    QComboBox* p = Combo(this);
    if (!p || nIndex < -1 || nIndex > p->count())
        return CB_ERR;
    const int nAt = nIndex < 0 ? p->count() : nIndex;
    // Keeps an edit box's text: inserting into an empty list must not select the item.
    const QString sEdit = p->isEditable() ? p->currentText() : QString();
    const int nSel = p->currentIndex();
    p->insertItem(nAt, afxui::ToQ(pszString));
    // Only a box that had no selection needs restoring. The index is reset first, because that can
    // change the edit text, which is then put back.
    if (nSel < 0) {
        p->setCurrentIndex(-1);
        if (p->isEditable())
            p->setEditText(sEdit);
    }
    return nAt;
}

int CComboBox::DeleteString(UINT nIndex)
{
    QComboBox* p = Combo(this);
    // The unsigned comparison also refuses negative arguments: -1 arrives as 4294967295.
    if (!p || nIndex >= static_cast<UINT>(p->count()))
        return CB_ERR;
    p->removeItem(static_cast<int>(nIndex));
    // Success returns the number of items left, so 0 means the list is now empty.
    return p->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* p = Combo(this)) {
        p->clear();
        if (p->isEditable())
            p->setEditText(QString());
    }
}

int CComboBox::GetCount() const
{
    QComboBox* p = Combo(this);
    return p ? p->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    QComboBox* p = Combo(this);
    return p && p->currentIndex() >= 0 ? p->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* p = Combo(this);
    if (!p)
        return CB_ERR;
    // The platform's box, unlike a Qt one, updates quietly: no notification.
    const QSignalBlocker block(p);
    if (nSelect < 0 || nSelect >= p->count()) {
        p->setCurrentIndex(-1);
        if (p->isEditable())
            p->setEditText(QString());
        // Also the answer when -1 is passed to clear the selection on purpose, so CB_ERR here does
        // not mean that nothing changed.
        return CB_ERR;
    }
    p->setCurrentIndex(nSelect);
    return nSelect;
}

int CComboBox::GetLBText(int nIndex, CString& sText) const
{
    QComboBox* p = Combo(this);
    if (!p || nIndex < 0 || nIndex >= p->count()) {
        sText.Empty();
        return CB_ERR;
    }
    sText = afxui::FromQ(p->itemText(nIndex));
    // The length is in UTF-8 bytes, so "é" counts as 2.
    return sText.GetLength();
}

CString CComboBox::GetLBText(int nIndex) const
{
    CString s;
    // A bad index gives an empty string, which looks the same as an empty item; use the
    // two-argument form to tell them apart.
    GetLBText(nIndex, s);
    return s;
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    CString s;
    return GetLBText(nIndex, s);
}

int CComboBox::Find(int nStart, const char* pszFind, bool bExact) const
{
    QComboBox* p = Combo(this);
    if (!p || p->count() == 0)
        return CB_ERR;
    const QString s = afxui::ToQ(pszFind);
    const int nCount = p->count();
    // The search begins after nStart, wraps, and tries nStart itself last. With 4 items and nStart
    // 2 the order is 3, 0, 1, 2. A start outside the list, such as -1, begins at item 0.
    const int nFirst = nStart < 0 || nStart >= nCount ? 0 : nStart + 1;
    for (int k = 0; k < nCount; ++k) {
        const int i = (nFirst + k) % nCount;
        const QString item = p->itemText(i);
        if (bExact ? QString::compare(item, s, Qt::CaseInsensitive) == 0 : item.startsWith(s, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}

int CComboBox::FindStringExact(int nIndexStart, const char* pszFind) const { return Find(nIndexStart, pszFind, true); }

int CComboBox::FindString(int nStartAfter, const char* pszFind) const { return Find(nStartAfter, pszFind, false); }

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    QComboBox* p = Combo(this);
    if (!p || nIndex < 0 || nIndex >= p->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    // An item whose data was never set reads as 0, the default of an empty QVariant.
    return static_cast<DWORD_PTR>(p->itemData(nIndex).value<qulonglong>());
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QComboBox* p = Combo(this);
    if (!p || nIndex < 0 || nIndex >= p->count())
        return CB_ERR;
    // Stored as the same type that GetItemData asks for, so the value returns unchanged.
    p->setItemData(nIndex, QVariant::fromValue(static_cast<qulonglong>(dwItemData)));
    return 0;
}

void CComboBox::SelectAsUser(int nIndex)
{
    QComboBox* p = Combo(this);
    if (!p || nIndex < 0 || nIndex >= p->count())
        return;
    // Unlike SetCurSel, this leaves signals unblocked and ignores a bad index without clearing the
    // selection.
    p->setCurrentIndex(nIndex);
    // Sent after the index is set, so a handler that calls GetCurSel sees the new choice. It is
    // sent even if that item was already selected.
    afxui::NotifyCommand(p, CBN_SELCHANGE);
}
