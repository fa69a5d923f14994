// The report viewer with the rich text control: the host supplies the
// handlers (save as text, print, close) and fills it with the store's
// layer standard.
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/dialogs/RichText.h>
#include <kivraconfig/platform/activex/OleDispatchException.h>
#include <kivraconfig/platform/afxui/DataExchange.h>
#include <kivraconfig/platform/afxui/Dialog.h>
#include <kivraconfig/platform/afxui/FileDialog.h>
#include <kivraconfig/platform/afxui/MessageBox.h>
#include <kivraconfig/resources/resource.h>
#include <kivraconfig/store/KivraOptionStd.h>
#include <kivraconfig/store/LayerList.h>

namespace {

// The report comes in ready formatted through the constructor, and the dialog does not read the
// store itself. OnInitDialog puts the text in the control, the message map leads the buttons and
// WM_SIZE to the handlers, and OnSize shifts the controls by the change since the last size.
class CHostReportView : public CDialog {
public:
    explicit CHostReportView(CString sReport) : CDialog(IDD_REPORT_VIEW), m_sReport(std::move(sReport)) {}

    BOOL OnInitDialog() override
    {
        // The base call runs DoDataExchange, which ties m_rich to its control. The text can be set
        // only after that.
        CDialog::OnInitDialog();
        SetWindowText(HostText("Layer standard"));
        m_rich.SetText(m_sReport);
        m_rich.SetLocked(TRUE);
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_RICHTEXT_REPORT, m_rich);
    }
    const AFX_MSGMAP* GetMessageMap() const override
    {
        // Built on the first call and shared by every instance. It holds member pointers, not
        // objects, so nothing in it belongs to one dialog.
        static const AFX_MSGMAP map(CDialog::GetThisMessageMap(), {
            MsgMap::Clicked(IDC_BUTTON_SAVE_TEXT, &CHostReportView::OnSaveText),
            MsgMap::Clicked(IDC_BUTTON_PRINT, &CHostReportView::OnPrint),
            MsgMap::Clicked(IDC_BUTTON_CLOSE, &CHostReportView::OnClose),
            MsgMap::Message(WM_SIZE, &CHostReportView::OnSize),
        });
        return &map;
    }

    void OnSaveText()
    {
        // FALSE makes this a save dialog. On cancel nothing is written.
        CFileDialog dlg(FALSE, "txt", "layers.txt", OFN_OVERWRITEPROMPT, HostText("Text Files (*.txt)|*.txt||"), this);
        if (dlg.DoModal() == IDOK)
            m_rich.SaveFile(dlg.GetPathName(), COleVariant(1L));
    }
    void OnPrint() { m_rich.SelPrint(0, COleVariant::Missing()); }
    void OnClose() { EndDialog(IDCANCEL); }
    // The text grows with the window; the row of buttons stays at the bottom.
    LRESULT OnSize(WPARAM, LPARAM lParam)
    {
        const int cx = LOWORD(lParam), cy = HIWORD(lParam);
        // A size message can arrive before the control is bound. Returning here leaves m_cx at 0,
        // so that size does not count as laid out.
        if (!m_rich.GetSafeHwnd())
            return 0;
        // The first size only becomes the baseline, as the template has already placed the
        // controls for it. Later ones apply the difference: from 500 to 560 wide gives dx = 60,
        // and the text becomes 60 wider.
        if (m_cx > 0) {
            const int dx = cx - m_cx, dy = cy - m_cy;
            RECT rc{};
            m_rich.GetWindowRect(&rc);
            m_rich.MoveWindow(rc.left, rc.top, rc.right - rc.left + dx, rc.bottom - rc.top + dy);
            for (int nID : {IDC_BUTTON_SAVE_TEXT, IDC_BUTTON_SAVE_EXCEL, IDC_BUTTON_PREVIEW, IDC_CHECK_AUTO_FIT,
                            IDC_BUTTON_PRINT, IDC_BUTTON_CLOSE})
                if (CWnd* p = GetDlgItem(nID)) {
                    p->GetWindowRect(&rc);
                    // The buttons of the right half keep to the right edge.
                    const int x = rc.left + (rc.left > m_cx / 2 ? dx : 0);
                    p->MoveWindow(x, rc.top + dy, rc.right - rc.left, rc.bottom - rc.top);
                }
        }
        m_cx = cx;
        m_cy = cy;
        return 0;
    }

private:
    CRichText m_rich;
    CString m_sReport;
    int m_cx = 0, m_cy = 0; // the size the controls are laid out for
};

// The whole text is built before the dialog opens, so the view shows the layers as they were at
// that moment.
const HostEntryRegistration s_report({30, "&Dialogs", "&Report viewer...", [](HostContext& ctx) {
    CString s;
    s.Format(HostText("Layer standard of program type %d\n\n"), static_cast<int>(ctx.store.m_nDrwOption));
    for (int i = 0; i < ctx.store.m_lstLayer.GetSize(); ++i) {
        const CLayerList* p = ctx.store.m_lstLayer.GetAt(i);
        // Rows count from 1. A name shorter than 24 characters is padded so that the types line
        // up; a longer one is not cut and pushes its type to the right.
        s.AppendFormat("%3d  %-24s %s\n", i + 1, p->m_sName.GetString(), p->m_sType.GetString());
    }
    CHostReportView view(s);
    view.DoModal();
}});

} // namespace
