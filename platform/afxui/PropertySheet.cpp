/*
 * Runs a tabbed sheet of pages with OK, Cancel and Apply, either modal (DoModal) or modeless
 * (Create). Both build the window in CreateSheetWindow; a page's own window is made by ShowPage
 * when the page is first shown. Tab changes arrive in OnTabChanged, which asks the old page before
 * showing the new one, and button clicks arrive in OnCommand, which applies or resets the pages
 * and ends the sheet. m_pages belongs to the callers and exists without a window, while m_pState
 * holds what is needed only while there is one.
 */
#include "platform/afxui/PropertySheet.h"

#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/DialogWidget.h"
#include "platform/afxui/private/ModalRun.h"
#include "platform/afxui/private/QtBridge.h"
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 6;
// The sheet's own row of buttons: from B - 27 to B - 3 of the client area.
constexpr int kButtonRow = 27;

} // namespace

// The window's side of the sheet. containers runs parallel to m_pages, so both must be changed
// together; nCurrent is the page last activated, or -1 for none. pTabs is null until the tabs are
// built, which the other methods test for.
struct CPropertySheet::State {
    QPointer<QTabWidget> pTabs;
    std::vector<QPointer<QWidget>> containers;
    afxui::ModalRun run;
    bool bSwitching = false;
    int nCurrent = -1;
};

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage) {}

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage) {}

CPropertySheet::~CPropertySheet()
{
    // The window goes first, while the pages are still linked. Clearing m_pSheet afterwards keeps
    // a page that outlives the sheet from calling RemovePage on it.
    if (GetSafeHwnd())
        DestroyWindow();
    for (CPropertyPage* pPage : m_pages)
        pPage->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // A page is held at most once, since GetPageIndex finds only the first match.
    if (!pPage || std::find(m_pages.begin(), m_pages.end(), pPage) != m_pages.end())
        return;
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    if (m_pState && m_pState->pTabs) {
        auto* pContainer = new QWidget;
        m_pState->containers.push_back(pContainer);
        // The first tab added to an empty tab widget becomes current and would emit
        // currentChanged, so the signal is held back.
        const QSignalBlocker block(m_pState->pTabs.data());
        m_pState->pTabs->addTab(pContainer, afxui::ToQ(pPage->GetTitle()));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = m_pages[static_cast<size_t>(nPage)];
    // The page's window is a child of the container deleted below, so it is taken down through the
    // page first.
    if (pPage->GetSafeHwnd())
        pPage->DestroyWindow();
    pPage->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_pState && m_pState->pTabs) {
        // Removing the current tab emits currentChanged, and OnTabChanged would then look up
        // nCurrent in a list whose indexes have already shifted.
        const QSignalBlocker block(m_pState->pTabs.data());
        QWidget* pContainer = m_pState->containers[static_cast<size_t>(nPage)];
        m_pState->containers.erase(m_pState->containers.begin() + nPage);
        // removeTab only takes the container out of the tabs; it has to be deleted separately.
        m_pState->pTabs->removeTab(nPage);
        afxui::DeleteWidget(pContainer);
        // The old index no longer counts. ShowPage sets it again for the tab Qt has moved to, and
        // with no pages left it stays -1.
        m_pState->nCurrent = -1;
        if (GetPageCount() > 0)
            ShowPage(std::clamp(m_pState->pTabs->currentIndex(), 0, GetPageCount() - 1));
    }
}

void CPropertySheet::RefreshPageTitle(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    // Before the tabs exist nothing is lost, as CreateSheetWindow reads each title when it adds
    // the tab.
    if (nPage >= 0 && m_pState && m_pState->pTabs)
        m_pState->pTabs->setTabText(nPage, afxui::ToQ(pPage->GetTitle()));
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Until a page has been shown, the start page stands in for the active one; a start index
    // outside the list gives null.
    if (m_pState && m_pState->nCurrent >= 0)
        return GetPage(m_pState->nCurrent);
    return GetPage(static_cast<int>(m_nStartPage));
}

int CPropertySheet::GetActiveIndex() const { return GetPageIndex(GetActivePage()); }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Without tabs the choice is only remembered, and CreateSheetWindow opens on it.
    if (!m_pState || !m_pState->pTabs) {
        m_nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    // The change runs OnTabChanged before this call returns. If a page refuses, nCurrent is back
    // at the old index, so the comparison below tells whether the switch held.
    m_pState->pTabs->setCurrentIndex(nPage);
    return m_pState->nCurrent == nPage;
}

// A page that is not in the sheet has index -1 and gives FALSE.
BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(const char* pszText)
{
    m_strCaption = pszText;
    if (QWidget* w = afxui::WidgetOf(this))
        w->setWindowTitle(afxui::ToQ(m_strCaption));
}

BOOL CPropertySheet::CreateSheetWindow(BOOL bModal)
{
    if (GetSafeHwnd())
        return FALSE;
    afxui::EnsureApplication();
    auto* w = new afxui::DialogWidget(afxui::WidgetOf(m_pParentWnd));
    afxui::Attach(this, w);
    m_bModal = bModal;
    // The state must exist before SendCreate and OnInitDialog, whose handlers may already call
    // methods of the sheet that use it.
    m_pState = std::make_unique<State>();
    // Modal from the start: OnInitDialog may end the sheet already.
    if (bModal)
        m_pState->run.Begin();
    w->setWindowTitle(afxui::ToQ(m_strCaption));
    afxui::InstallMessageHook(w, w);
    // The window exists, its tabs and buttons not yet; -1 from OnCreate ends here.
    if (!afxui::SendCreate(this, m_strCaption.GetString(), 0, 0)) {
        DestroyWindow();
        m_pState.reset();
        return FALSE;
    }

    // The page area fits the largest page template.
    QSize pageSize;
    QFont font;
    bool bFont = false;
    for (CPropertyPage* pPage : m_pages)
        if (const CDialogTemplate* t = CDialogTemplate::Find(pPage->GetTemplateId())) {
            // Width and height grow separately: pages of 300x200 and 250x240 give 300x240.
            pageSize = pageSize.expandedTo(QSize(t->ToPixelsX(t->cx), t->ToPixelsY(t->cy)));
            if (!bFont) {
                font = afxui::TemplateFont(*t);
                bFont = true;
            }
        }
    // Holds when no template was found, since a default QSize is empty.
    if (pageSize.isEmpty())
        pageSize = QSize(375, 225);
    // Set before the children are made, so that their size hints are measured in the template's
    // font.
    if (bFont)
        w->setFont(font);

    auto* pTabs = new QTabWidget(w);
    m_pState->pTabs = pTabs;
    for (CPropertyPage* pPage : m_pages) {
        auto* pContainer = new QWidget;
        pContainer->setFixedSize(pageSize);
        m_pState->containers.push_back(pContainer);
        pTabs->addTab(pContainer, afxui::ToQ(pPage->GetTitle()));
    }
    pTabs->move(kMargin, kMargin);
    pTabs->resize(pTabs->sizeHint().expandedTo(pageSize + QSize(4, pTabs->tabBar()->sizeHint().height() + 4)));
    const int nClientWidth = pTabs->width() + 2 * kMargin;
    const int nClientHeight = pTabs->y() + pTabs->height() + 8 + kButtonRow;
    w->resize(nClientWidth, nClientHeight);
    // A sheet keeps its size and offers no minimize button.
    w->SetFrameStyle(0);

    struct Button {
        int nID;
        const char* pszText;
    };
    const Button buttons[] = {{IDOK, "확인"}, {IDCANCEL, "취소"}, {ID_APPLY_NOW, "적용"}};
    // The row is right-aligned. With tabs 379 wide the client is 393 wide, so x starts at 393 - 7
    // - 225 - 12 = 149, and the last button ends at 386, one margin from the edge.
    int x = nClientWidth - kMargin - 3 * kButtonWidth - 2 * kButtonGap;
    for (const Button& b : buttons) {
        QWidget* pButton = afxui::CreateControlWidget(DLGITEMKIND::PUSHBUTTON,
                                                      b.nID == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                                                      afxui::ToQ(b.pszText), w);
        pButton->setGeometry(x, nClientHeight - kButtonRow, kButtonWidth, kButtonHeight);
        afxui::AdoptControl(this, b.nID, pButton);
        x += kButtonWidth + kButtonGap;
    }
    // Pages may have been marked modified before the button existed.
    UpdateApplyButton();

    // Connected only after the tabs are added, so that adding them activates no page.
    QObject::connect(pTabs, &QTabWidget::currentChanged, pTabs, [this](int nIndex) { OnTabChanged(nIndex); });
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages from any control of the sheet, its buttons included.
    const auto turn = [this](int nStep) {
        const int n = GetPageCount();
        // Adding n keeps the sum from going negative: from page 0 of 3, a step of -1 gives (0 - 1
        // + 3) % 3 = 2.
        if (n > 1 && m_pState && m_pState->pTabs)
            m_pState->pTabs->setCurrentIndex((m_pState->pTabs->currentIndex() + nStep + n) % n);
    };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab)})
        QObject::connect(new QShortcut(keys, w), &QShortcut::activated, w, [turn] { turn(1); });
    // Qt reports Shift+Tab as Key_Backtab, with or without the Shift modifier, so both forms are
    // bound.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab)})
        QObject::connect(new QShortcut(keys, w), &QShortcut::activated, w, [turn] { turn(-1); });
    afxui::Guard([&] { OnInitDialog(); });
    // OnInitDialog may have ended a modal sheet or destroyed the window; in either case no page is
    // shown.
    const bool bEnded = bModal && !m_pState->run.IsRunning();
    if (GetSafeHwnd() && GetPageCount() > 0 && !bEnded) {
        const int nStart = std::clamp(static_cast<int>(m_nStartPage), 0, GetPageCount() - 1);
        // Index 0 is already current and would emit nothing, while another index would. With the
        // signal blocked and ShowPage called directly, the start page is activated exactly once
        // either way.
        const QSignalBlocker block(pTabs);
        pTabs->setCurrentIndex(nStart);
        ShowPage(nStart);
    }
    return GetSafeHwnd() != nullptr;
}

BOOL CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage || !m_pState)
        return FALSE;
    if (!pPage->GetSafeHwnd()) {
        // A newly created window gets its control values from OnInitDialog, so the first
        // OnSetActive must not load them again. Resetting the flag here covers a page whose window
        // was destroyed and is now made anew.
        pPage->m_bFirstSetActive = TRUE;
        QWidget* pContainer = m_pState->containers[static_cast<size_t>(nPage)];
        if (pPage->CreateDlgWindow(pContainer, TRUE))
            if (QWidget* pw = afxui::WidgetOf(pPage))
                pw->show();
    }
    // Set before OnSetActive, so that the page's handler already sees itself as the active page.
    // On a refusal OnTabChanged puts the old index back.
    m_pState->nCurrent = nPage;
    OrderFocus(pPage);
    BOOL bActive = TRUE;
    afxui::Guard([&] { bActive = pPage->OnSetActive(); });
    return bActive;
}

void CPropertySheet::OrderFocus(CPropertyPage* pPage)
{
    // Tab runs through the page's controls, then OK, Cancel and Apply, then
    // the tabs (and round); the page's first tab stop takes the focus. The
    // chain keeps every control that takes the focus at its place, as the
    // tab stop of a radio group moves with its check.
    QWidget* pPageWidget = afxui::WidgetOf(pPage);
    if (!pPageWidget || !m_pState->pTabs)
        return;
    std::vector<QWidget*> chain;
    QWidget* pFirst = nullptr;
    // Qt's focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the page. Widgets with a focus proxy are left out, as the proxy takes the focus for them.
    for (QWidget* w = pPageWidget->nextInFocusChain(); w && w != pPageWidget; w = w->nextInFocusChain())
        if (pPageWidget->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy()) {
            chain.push_back(w);
            if (!pFirst && (w->focusPolicy() & Qt::TabFocus))
                pFirst = w;
        }
    for (int nID : {IDOK, IDCANCEL, ID_APPLY_NOW})
        if (CWnd* pButton = GetDlgItem(nID))
            chain.push_back(afxui::WidgetOf(pButton));
    chain.push_back(m_pState->pTabs->tabBar());
    // Linking neighbours in pairs gives the whole order: controls A and B become A, B, OK, Cancel,
    // Apply, tab bar.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    if (pFirst) {
        // A click on a tab leaves the focus on the tabs, as on the platform.
        QWidget* pFocus = QApplication::focusWidget();
        // Focus that is already inside the page stays where it is.
        if (!pFocus || (!pPageWidget->isAncestorOf(pFocus) && pFocus != m_pState->pTabs->tabBar()))
            pFirst->setFocus(Qt::TabFocusReason);
    }
}

void CPropertySheet::OnTabChanged(int nIndex)
{
    // bSwitching marks the tab being set back below, which emits currentChanged again; without
    // this test the pages would be asked a second time.
    if (!m_pState || m_pState->bSwitching)
        return;
    // Qt has already moved the tab by now, so only nCurrent still knows the page being left.
    const int nOld = m_pState->nCurrent;
    CPropertyPage* pOld = GetPage(nOld);
    BOOL bLeave = TRUE;
    if (pOld && pOld->GetSafeHwnd())
        afxui::Guard([&] { bLeave = pOld->OnKillActive(); });
    if (!bLeave || !ShowPage(nIndex)) {
        // The page refused: the tab goes back to it.
        m_pState->bSwitching = true;
        m_pState->pTabs->setCurrentIndex(nOld);
        // ShowPage may have stored the new index before the page's OnSetActive refused.
        m_pState->nCurrent = nOld;
        m_pState->bSwitching = false;
    }
}

INT_PTR CPropertySheet::DoModal()
{
    // Reset before the window is built, because OnInitDialog may already store a result through
    // EndDialog.
    m_nModalResult = -1;
    if (!CreateSheetWindow(TRUE))
        return -1;
    m_pState->run.Run(this, [this] { EndDialog(IDCANCEL); });
    // EndDialog only hides a modal sheet; the window and its state are released here, once Run has
    // returned.
    DestroyWindow();
    m_pState.reset();
    m_bModal = FALSE;
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd)
{
    // A null parent keeps the one given to the constructor.
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!CreateSheetWindow(FALSE))
        return FALSE;
    afxui::WidgetOf(this)->show();
    return TRUE;
}

void CPropertySheet::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    // While modal, the state must stay alive because DoModal is still inside its run. A modeless
    // sheet has no such caller and is torn down at once, so callers must not use m_pState after
    // this.
    if (m_bModal && m_pState) {
        m_pState->run.End(nResult);
        if (QWidget* w = afxui::WidgetOf(this))
            w->hide();
        return;
    }
    DestroyWindow();
    m_pState.reset();
}

BOOL CPropertySheet::PressButton(int nButton)
{
    int nID = 0;
    switch (nButton) {
    case PSBTN_OK: nID = IDOK; break;
    case PSBTN_APPLYNOW: nID = ID_APPLY_NOW; break;
    case PSBTN_CANCEL: nID = IDCANCEL; break;
    default: return FALSE;
    }
    if (!GetSafeHwnd())
        return FALSE;
    CWnd* pButton = GetDlgItem(nID);
    if (!pButton || !pButton->IsWindowEnabled())
        return FALSE;
    // Takes the same path through OnCommand as a click. TRUE means that the command was sent, not
    // that the pages accepted it.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(nID), BN_CLICKED), reinterpret_cast<LPARAM>(pButton->GetSafeHwnd()));
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

void CPropertySheet::UpdateApplyButton()
{
    CWnd* pApply = GetSafeHwnd() ? GetDlgItem(ID_APPLY_NOW) : nullptr;
    if (!pApply)
        return;
    // One modified page is enough to enable Apply.
    const bool bModified = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
    pApply->EnableWindow(bModified);
}

BOOL CPropertySheet::ApplyPages()
{
    CPropertyPage* pActive = GetActivePage();
    // Only the active page is asked to read its controls; the others were asked by OnTabChanged
    // when they were left.
    if (pActive && pActive->GetSafeHwnd() && !pActive->OnKillActive())
        return FALSE;
    // Works on a copy of the list, since OnApply may add or remove pages. Pages never shown have
    // no window and are skipped.
    for (CPropertyPage* pPage : std::vector<CPropertyPage*>(m_pages)) {
        if (!pPage->GetSafeHwnd())
            continue;
        if (!pPage->OnApply()) {
            // Brings the refusing page to the front. Pages before it have already been applied,
            // but every modified flag is kept until all pages accept.
            SetActivePage(pPage);
            return FALSE;
        }
    }
    for (CPropertyPage* pPage : m_pages)
        pPage->m_bModified = FALSE;
    UpdateApplyButton();
    return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The default button actions below run only if the base class did not handle the command.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        // A refusal leaves the sheet open.
        if (ApplyPages())
            EndDialog(IDOK);
        return TRUE;
    case ID_APPLY_NOW:
        ApplyPages();
        return TRUE;
    case IDCANCEL:
        // Copied as in ApplyPages, because OnReset may change the list.
        for (CPropertyPage* pPage : std::vector<CPropertyPage*>(m_pages))
            if (pPage->GetSafeHwnd())
                pPage->OnReset();
        EndDialog(IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}
