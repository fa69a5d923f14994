/*
 * Backs window objects with Qt widgets: a call looks up the widget attached to the object and acts
 * on it, or gives a neutral result when there is none. Text, commands and notifications travel as
 * messages: SendMessage runs WindowProc inside a guard, WindowProc tries the handlers, and what
 * they leave goes to DefWindowProc. Each parent keeps a map from control id to widget, from which
 * GetDlgItem makes wrapper objects on demand and SubclassDlgItem binds the caller's own.
 * Destruction has a fixed order: WM_DESTROY handlers, release of wrappers, detaching of objects,
 * and last the widget itself.
 */
#include "platform/afxui/Wnd.h"

#include "platform/afxui/Font.h"
#include "platform/afxui/MessageBox.h"
#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace {

// The property that holds a control's text: buttons, labels and edits have
// "text", group boxes "title", combo boxes "currentText".
const char* TextProperty(const QWidget* w)
{
    // The first property the widget's class has wins. A QTextEdit has none of the first three, so
    // its text goes through plainText.
    for (const char* pszProp : {"text", "title", "currentText", "plainText"})
        if (w->metaObject()->indexOfProperty(pszProp) >= 0)
            return pszProp;
    return nullptr;
}

// The layer's own window objects of controls let go of their widgets
// first: the widgets go with their parent.
void ReleaseWrappers(CWnd::Impl& impl)
{
    // Detaching must come before the clear: clearing deletes the wrappers, and ~CWnd destroys the
    // window of an object that still has one.
    for (auto& [pWidget, pWrapper] : impl.wrappers)
        afxui::Detach(pWrapper.get());
    impl.wrappers.clear();
    impl.controls.clear();
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // By now the derived parts are gone, so the virtual calls made from here reach CWnd's
    // versions. A class whose own OnDestroy must run has to be destroyed as a window before its
    // destructor ends.
    if (GetSafeHwnd())
        DestroyWindow();
}

CWnd::Impl& CWnd::GetImpl() const
{
    // Made on first use, even from const methods (m_pImpl is mutable). GetSafeHwnd tests m_pImpl
    // itself and so never creates it.
    if (!m_pImpl)
        m_pImpl = std::make_unique<Impl>();
    return *m_pImpl;
}

HWND CWnd::GetSafeHwnd() const { return m_pImpl ? static_cast<HWND>(m_pImpl->widget.data()) : nullptr; }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return afxui::WndOf(static_cast<QWidget*>(hWnd)); }

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!GetSafeHwnd())
        return nullptr;
    Impl& impl = GetImpl();
    auto it = impl.controls.find(nID);
    if (it == impl.controls.end())
        return nullptr;
    QWidget* pCtrl = it->second.data();
    // The widget has gone but its entry stayed behind; drop it so that the id counts as absent.
    if (!pCtrl) {
        impl.controls.erase(it);
        return nullptr;
    }
    // Finds an object bound by the caller as well as a wrapper from an earlier call, so repeated
    // calls give the same pointer.
    if (CWnd* pBound = afxui::WndOf(pCtrl))
        return pBound;
    auto wrapper = afxui::MakeWrapper(pCtrl);
    afxui::Attach(wrapper.get(), pCtrl);
    CWnd* pWrapper = wrapper.get();
    // This window owns the wrapper. The pointer returned holds until the window ends or
    // SubclassDlgItem binds another object to the control.
    impl.wrappers[pCtrl] = std::move(wrapper);
    return pWrapper;
}

int CWnd::GetDlgCtrlID() const { return afxui::ControlId(afxui::WidgetOf(this)); }

CWnd* CWnd::GetParent() const
{
    QWidget* w = afxui::WidgetOf(this);
    return w ? afxui::WndAbove(w->parentWidget()) : nullptr;
}

CWnd* CWnd::GetFocus() { return afxui::WndAbove(QApplication::focusWidget()); }

CWnd* CWnd::SetFocus()
{
    CWnd* pOld = GetFocus();
    if (QWidget* w = afxui::WidgetOf(this))
        w->setFocus(Qt::OtherFocusReason);
    return pOld;
}

void CWnd::SetWindowText(const char* pszText) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszText)); }

CString CWnd::GetWindowText() const
{
    CString s;
    // lParam carries the address of a CString, not of a character buffer; a handler that answers
    // WM_GETTEXT must fill that.
    const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&s));
    return s;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* w = afxui::WidgetOf(this);
    if (!w)
        return FALSE;
    // Qt also reports a widget as disabled when a parent is, so the result can be TRUE for a
    // control that was not disabled itself.
    const BOOL bWasDisabled = !w->isEnabled();
    w->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* w = afxui::WidgetOf(this);
    return w && w->isEnabled();
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = afxui::WidgetOf(this);
    if (!w)
        return FALSE;
    const BOOL bWasVisible = !w->isHidden();
    w->setVisible(nCmdShow != SW_HIDE);
    return bWasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* w = afxui::WidgetOf(this);
    // Visible as far as this window goes: a page behind another tab is still "shown".
    return w && !w->isHidden();
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{};
    if (QWidget* w = afxui::WidgetOf(this))
        *lpRect = CRect(0, 0, w->width(), w->height());
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    *lpRect = RECT{};
    if (QWidget* w = afxui::WidgetOf(this)) {
        // The right and bottom sides are computed from the size because QRect::right() is the last
        // column inside: left 10 and width 100 give 110 here, where right() gives 109.
        const QRect g = w->geometry();
        *lpRect = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    }
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL)
{
    if (QWidget* w = afxui::WidgetOf(this))
        w->setGeometry(x, y, nWidth, nHeight);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // Remembered even without a window, so GetFont reports it. A null font is remembered too but
    // leaves the widget's present font alone.
    m_pFont = pFont;
    QWidget* w = afxui::WidgetOf(this);
    if (w && pFont && pFont->GetSafeHandle()) {
        w->setFont(*static_cast<const QFont*>(pFont->GetSafeHandle()));
        if (bRedraw)
            w->update();
    }
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    if (QWidget* w = afxui::WidgetOf(this)) {
        w->setUpdatesEnabled(bRedraw != FALSE);
        if (bRedraw)
            w->update();
    }
}

void CWnd::Invalidate(BOOL)
{
    if (QWidget* w = afxui::WidgetOf(this))
        w->update();
}

void CWnd::UpdateWindow()
{
    if (QWidget* w = afxui::WidgetOf(this))
        w->repaint();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // When a handler throws, lResult keeps its 0 and the caller gets that.
    afxui::Guard([&] { lResult = WindowProc(message, wParam, lParam); });
    return lResult;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

int CWnd::MessageBox(const char* pszText, const char* pszCaption, UINT nType)
{
    return AfxShowMessageBox(pszText, pszCaption, nType);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent || !pParent->GetSafeHwnd())
        return FALSE;
    auto& controls = pParent->GetImpl().controls;
    auto it = controls.find(static_cast<int>(nID));
    if (it == controls.end() || !it->second)
        return FALSE;
    QWidget* pCtrl = it->second.data();
    // A wrapper the layer made earlier gives way to the bound object.
    auto& wrappers = pParent->GetImpl().wrappers;
    // SubclassWindow refuses a widget that already has an object, so the wrapper has to go first.
    // Pointers GetDlgItem gave to it are invalid from here on.
    if (auto w = wrappers.find(pCtrl); w != wrappers.end()) {
        afxui::Detach(w->second.get());
        wrappers.erase(w);
    }
    return SubclassWindow(pCtrl);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    QWidget* w = static_cast<QWidget*>(hWnd);
    // A widget has at most one window object; a second binding is refused, not swapped in.
    if (!w || afxui::WndOf(w))
        return FALSE;
    afxui::Attach(this, w);
    return TRUE;
}

// A friend of CWnd, which lets the free function below reach the protected WindowProc.
struct WndAccess {
    static void SendDestroy(CWnd* pWnd) { pWnd->WindowProc(WM_DESTROY, 0, 0); }
};

void afxui::EndWindowObjects(CWnd* pWnd)
{
    QWidget* w = afxui::WidgetOf(pWnd);
    if (!w)
        return;
    // Parents hear of their end first, then the windows inside them.
    afxui::Guard([&] { WndAccess::SendDestroy(pWnd); });
    // findChildren goes through all levels, so controls inside nested windows hear of it too.
    // Wrappers this window made are left out.
    for (QWidget* pChild : w->findChildren<QWidget*>()) {
        CWnd* pChildWnd = afxui::WndOf(pChild);
        if (pChildWnd && pChildWnd->GetSafeHwnd() && !pWnd->GetImpl().wrappers.count(pChild))
            afxui::Guard([&] { WndAccess::SendDestroy(pChildWnd); });
    }
    ReleaseWrappers(pWnd->GetImpl());
    for (QWidget* pChild : w->findChildren<QWidget*>())
        if (CWnd* pChildWnd = afxui::WndOf(pChild)) {
            // A child window may have handed out wrappers for its own controls; they are released
            // before the child loses its widget.
            ReleaseWrappers(pChildWnd->GetImpl());
            afxui::Detach(pChildWnd);
        }
    // The owner's GetDlgItem no longer finds a control that is going.
    if (CWnd* pOwner = afxui::OwnerOf(w); pOwner && pOwner != pWnd) {
        auto& controls = pOwner->GetImpl().controls;
        // The id may by now stand for another widget, so the entry goes only if it still names
        // this one.
        if (auto it = controls.find(afxui::ControlId(w)); it != controls.end() && it->second == w)
            controls.erase(it);
    }
    afxui::Detach(pWnd);
}

BOOL CWnd::DestroyWindow()
{
    // Fetched before EndWindowObjects, which detaches the object; afterwards WidgetOf could no
    // longer find the widget to delete.
    QWidget* w = afxui::WidgetOf(this);
    if (!w)
        return FALSE;
    afxui::EndWindowObjects(this);
    afxui::DeleteWidget(w);
    return TRUE;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    // The root of the table chain: no base and no entries, so a search that gets here ends without
    // a match.
    static const AFX_MSGMAP map(nullptr, {});
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_NOTIFY: {
        LRESULT lResult = 0;
        if (OnNotify(wParam, lParam, &lResult))
            return lResult;
        break;
    }
    case WM_DESTROY:
        // Goes straight to the virtual OnDestroy; the message table is not searched for
        // WM_DESTROY.
        OnDestroy();
        return 0;
    default:
        // Plain messages are entered with code 0 and id 0. An entry with a signature other than
        // the two below falls through to DefWindowProc.
        if (const AFX_MSGMAP_ENTRY* e = GetMessageMap()->Find(message, 0, 0)) {
            if (e->nSig == AfxSig::lwl)
                return (this->*(e->pfn.lwl))(wParam, lParam);
            if (e->nSig == AfxSig::vv) {
                (this->*(e->pfn.vv))();
                return 0;
            }
        }
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM lParam)
{
    QWidget* w = afxui::WidgetOf(this);
    switch (message) {
    case WM_SETTEXT:
        if (w) {
            const QString s = afxui::ToQ(reinterpret_cast<const char*>(lParam));
            if (w->isWindow())
                w->setWindowTitle(s);
            else if (const char* pszProp = TextProperty(w))
                w->setProperty(pszProp, s);
        }
        return TRUE;
    case WM_GETTEXT: {
        CString& s = *reinterpret_cast<CString*>(lParam);
        s.Empty();
        if (w) {
            if (w->isWindow())
                s = afxui::FromQ(w->windowTitle());
            else if (const char* pszProp = TextProperty(w))
                s = afxui::FromQ(w->property(pszProp).toString());
        }
        return s.GetLength();
    }
    case WM_CLOSE:
        // Virtual, so a derived class's DestroyWindow decides what closing does.
        DestroyWindow();
        return 0;
    case BM_CLICK:
        if (auto* pButton = qobject_cast<QAbstractButton*>(w))
            if (pButton->isEnabled())
                pButton->click();
        return 0;
    default:
        return 0;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The high word is the notification code, the low word the control id: 0x030003E9 looks up
    // EN_CHANGE (0x0300) from control 1001. A click has code 0, so IDOK arrives as plain 1.
    const AFX_MSGMAP_ENTRY* e = GetMessageMap()->Find(WM_COMMAND, HIWORD(wParam), LOWORD(wParam));
    if (!e)
        return FALSE;
    if (e->nSig != AfxSig::vv)
        return FALSE;
    (this->*(e->pfn.vv))();
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (!pHdr)
        return FALSE;
    const AFX_MSGMAP_ENTRY* e =
        GetMessageMap()->Find(WM_NOTIFY, pHdr->code, static_cast<UINT>(pHdr->idFrom & 0xFFFF));
    if (!e)
        return FALSE;
    if (e->nSig != AfxSig::vNotify)
        return FALSE;
    (this->*(e->pfn.vNotify))(pHdr, pResult);
    // WindowProc then returns what the handler put in pResult, or the 0 it started with.
    return TRUE;
}

void CWnd::OnDestroy() {}

const AFX_MSGMAP_ENTRY* AFX_MSGMAP::Find(UINT nMessage, UINT nCode, UINT nID) const
{
    // Searches the class's own table before its base's, so a derived entry hides a base entry for
    // the same message, code and id. Ids compare by their low 16 bits because a command carries no
    // more: an entry for -1 matches 0xFFFF.
    for (const AFX_MSGMAP* pMap = this; pMap; pMap = pMap->pBaseMap)
        for (const AFX_MSGMAP_ENTRY& e : pMap->lpEntries)
            if (e.nMessage == nMessage && e.nCode == nCode && (e.nID & 0xFFFF) == (nID & 0xFFFF))
                return &e;
    return nullptr;
}
