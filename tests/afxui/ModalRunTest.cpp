// Modal runs of dialogs and sheets: a window that ends itself while it is
// being set up (EndDialog in OnInitDialog) returns its end code at once,
// with a responder driving modal windows and with the real event loop.
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/PropertySheet.h"
#include "support/UiTest.h"

#include <QTimer>

namespace {

enum { IDD_MODAL_DLG = 30101, IDD_MODAL_PAGE = 30102 };

using K = DLGITEMKIND;
const CDialogTemplate g_dlg = {IDD_MODAL_DLG, "Modal", 100, 50, "굴림", 9,
                               {{IDOK, K::PUSHBUTTON, "OK", 5, 30, 40, 14, BS_DEFPUSHBUTTON, nullptr}}};
const CDialogTemplate g_page = {IDD_MODAL_PAGE, "Page", 100, 50, "굴림", 9, {}};
const CDialogTemplateRegistration g_regDlg(&g_dlg);
const CDialogTemplateRegistration g_regPage(&g_page);

class CEndsAtOnceDialog : public CDialog {
public:
    CEndsAtOnceDialog() : CDialog(IDD_MODAL_DLG) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EndDialog(IDOK);
        return TRUE;
    }
};

class CEndsAtOnceSheet : public CPropertySheet {
public:
    CEndsAtOnceSheet() : CPropertySheet("Sheet") {}
    BOOL OnInitDialog() override
    {
        EndDialog(IDOK);
        return TRUE;
    }
};

class ModalRunTest : public UiTest {
protected:
    // Without a responder a run that never ends would block the suite: a
    // timer ends it with a code the test does not expect instead.
    template <class T>
    INT_PTR RunWithoutResponder(T& wnd)
    {
        AfxSetUiResponder(nullptr);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] { wnd.EndDialog(-2); });
        watchdog.start(3000);
        const INT_PTR n = wnd.DoModal();
        AfxSetUiResponder(&responder);
        return n;
    }
};

TEST_F(ModalRunTest, DialogEndedInOnInitDialogReturnsItsEndCode)
{
    CEndsAtOnceDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(responder.modalShown, 0); // it was never shown to drive
    EXPECT_EQ(RunWithoutResponder(dlg), IDOK);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(dlg.IsModal());
}

TEST_F(ModalRunTest, SheetEndedInOnInitDialogReturnsItsEndCode)
{
    CPropertyPage page(IDD_MODAL_PAGE);
    CEndsAtOnceSheet sheet;
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(page.GetSafeHwnd(), nullptr);
    EXPECT_EQ(responder.modalShown, 0);
    EXPECT_EQ(RunWithoutResponder(sheet), IDOK);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

TEST_F(ModalRunTest, EventLoopRunEndsWithTheCodeGiven)
{
    // The same helper runs the real loop: a click ends it with the button's code.
    CDialog dlg(IDD_MODAL_DLG);
    AfxSetUiResponder(nullptr);
    QTimer::singleShot(0, [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CPropertyPage page(IDD_MODAL_PAGE);
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&page);
    QTimer::singleShot(0, [&] { sheet.PressButton(PSBTN_CANCEL); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    AfxSetUiResponder(&responder);
}

} // namespace
