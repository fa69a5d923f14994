/*
 * Builds a window from a template and runs it modal or modeless. DoModal and Create both go
 * through CreateDlgWindow, which makes the controls before OnInitDialog fills them by
 * UpdateData(FALSE). A click on OK travels from OnCommand to OnOK, which reads the controls back
 * and calls EndDialog only if that succeeds.
 */
#include "platform/afxui/Dialog.h"

#include "platform/afxui/DataExchange.h"
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/DialogWidget.h"
#include "platform/afxui/private/ModalRun.h"
#include "platform/afxui/private/QtBridge.h"

struct CDialog::ModalLoop : afxui::ModalRun {};

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // A derived class's part is already destroyed here, so its overrides no longer hear anything
    // the destruction sends.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDialog::CreateDlgWindow(HWND hParent, BOOL bChild)
{
    const CDialogTemplate* pTemplate = CDialogTemplate::Find(m_nIDTemplate);
    if (!pTemplate || GetSafeHwnd())
        return FALSE;
    afxui::EnsureApplication();
    QWidget* pParent = static_cast<QWidget*>(hParent);
    // A child stays a plain widget and takes neither the template's caption nor its frame style.
    auto* pDialog = bChild ? nullptr : new afxui::DialogWidget(pParent);
    QWidget* w = pDialog ? pDialog : new QWidget(pParent);
    afxui::Attach(this, w);
    if (pDialog)
        w->setWindowTitle(afxui::ToQ(pTemplate->pszCaption));
    // The window exists, its controls not yet; -1 from OnCreate ends here.
    if (!afxui::SendCreate(this, *pTemplate)) {
        DestroyWindow();
        return FALSE;
    }
    afxui::RealiseTemplate(this, *pTemplate);
    if (pDialog)
        pDialog->SetFrameStyle(pTemplate->dwStyle);
    afxui::Guard([&] { OnInitDialog(); });
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    afxui::EnsureApplication();
    // Modal from the start: OnInitDialog may end the dialog already.
    m_bModal = TRUE;
    m_nModalResult = -1;
    // The loop and m_bModal must be set before the window is created: without either, an EndDialog
    // called in OnInitDialog would take the modeless path and destroy the window at once.
    m_pLoop = std::make_unique<ModalLoop>();
    m_pLoop->Begin();
    if (CreateDlgWindow(afxui::WidgetOf(m_pParentWnd), FALSE))
        m_pLoop->Run(this, [this] { EndDialog(IDCANCEL); });
    else
        m_nModalResult = -1;
    m_pLoop.reset();
    m_bModal = FALSE;
    if (GetSafeHwnd())
        DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    m_bModal = FALSE;
    if (!CreateDlgWindow(afxui::WidgetOf(pParentWnd), FALSE))
        return FALSE;
    if (QWidget* w = afxui::WidgetOf(this))
        w->show();
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bModal && m_pLoop) {
        m_pLoop->End(nResult);
        // Only hidden, because DoModal may still be inside Run; it destroys the window after the
        // loop has returned.
        if (QWidget* w = afxui::WidgetOf(this))
            w->hide();
        return;
    }
    DestroyWindow();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (!GetSafeHwnd())
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // Exchanges finished before the failure have already stored their values; nothing is
        // rolled back.
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, so a command it reports as handled never reaches the default OK
    // and Cancel handling.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}
