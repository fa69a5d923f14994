// The window layer: data exchange, message tables, guarded handlers, modal
// dialogs driven by the responder, and the property sheet's Apply and OK.
#include "platform/afx/CodePage.h"
#include "platform/afxui/Button.h"
#include "platform/afxui/ComboBox.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/FileDialog.h"
#include "platform/afxui/Font.h"
#include "platform/afxui/Menu.h"
#include "platform/afxui/MessageBox.h"
#include "platform/afxui/PropertySheet.h"
#include "support/UiTest.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <fstream>
#include <memory>
#include <string>

namespace {

// Drives the window layer through its public calls: the tests build dialogs, sheets and file
// dialogs, act on their controls as a user would, and check the members, windows and messages that
// result. Templates are registered at namespace scope, so a dialog finds its layout by numeric ID.
// Values go through DoDataExchange from members to controls when the window is created, and back
// on UpdateData(TRUE) or OK. Clicks go through the message map to counters the tests read.
// Whatever would wait for a person goes to the responder, which records messages and supplies
// answers, paths and a modal callback, so it has to be filled before the call that needs it.
enum { IDD_TEST = 30001, IDD_PAGE_A = 30002, IDD_PAGE_B = 30003 };
// The values count up from 100, so the three radio buttons are 104, 105 and 106. DDX_Radio is
// handed only the first of them.
enum { IDC_INT = 100, IDC_REAL, IDC_TEXT, IDC_CHECK, IDC_RADIO1, IDC_RADIO2, IDC_RADIO3, IDC_COMBO, IDC_GO, IDC_THROW };

using K = DLGITEMKIND;
// WS_GROUP on the first radio button marks where the group starts. The combo's items are listed in
// its text, one per line, as b, A, c; CBS_SORT turns that into A, b, c, and the indexes used in
// the tests rely on the sorted order.
const CDialogTemplate g_test = {
    IDD_TEST, "Test", 200, 120, "굴림", 9,
    {
        {IDC_INT, K::EDIT, "", 5, 5, 40, 12, 0, nullptr},
        {IDC_REAL, K::EDIT, "", 5, 20, 40, 12, 0, nullptr},
        {IDC_TEXT, K::EDIT, "", 5, 35, 40, 12, 0, nullptr},
        {IDC_CHECK, K::CHECKBOX, "Check", 5, 50, 40, 10, BS_AUTOCHECKBOX, nullptr},
        {IDC_RADIO1, K::RADIOBUTTON, "One", 60, 5, 40, 10, WS_GROUP, nullptr},
        {IDC_RADIO2, K::RADIOBUTTON, "Two", 60, 17, 40, 10, 0, nullptr},
        {IDC_RADIO3, K::RADIOBUTTON, "Three", 60, 29, 40, 10, 0, nullptr},
        {IDC_COMBO, K::COMBOBOX, "b\nA\nc", 60, 45, 60, 60, CBS_DROPDOWNLIST | CBS_SORT, nullptr},
        {IDC_GO, K::PUSHBUTTON, "Go", 5, 70, 40, 14, 0, nullptr},
        {IDC_THROW, K::PUSHBUTTON, "Throw", 50, 70, 40, 14, 0, nullptr},
        {IDOK, K::PUSHBUTTON, "OK", 100, 100, 40, 14, BS_DEFPUSHBUTTON, nullptr},
        {IDCANCEL, K::PUSHBUTTON, "Cancel", 150, 100, 40, 14, 0, nullptr},
    },
};
// Runs during static initialization, so the template is known before a test asks for it. It takes
// the address of g_test, which is defined above it and therefore built first.
const CDialogTemplateRegistration g_regTest(&g_test);
// Both pages use IDC_INT. That does not clash, because a control is looked up through the page
// that owns it.
const CDialogTemplate g_pageA = {IDD_PAGE_A, "Page A", 100, 50, "굴림", 9, {{IDC_INT, K::EDIT, "", 5, 5, 40, 12, 0, nullptr}}};
const CDialogTemplate g_pageB = {IDD_PAGE_B, "Page B", 100, 50, "굴림", 9, {{IDC_INT, K::EDIT, "", 5, 5, 40, 12, 0, nullptr}}};
const CDialogTemplateRegistration g_regPageA(&g_pageA);
const CDialogTemplateRegistration g_regPageB(&g_pageB);

// Has a member for each kind of exchange and counters for the handlers. Constructing it makes no
// window; Create or DoModal does that.
class CTestDialog : public CDialog {
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    CTestDialog() : CDialog(IDD_TEST) {}

    int m_nInt = 12;
    // One third has no exact decimal form, so its text shows how far the exchange writes it out:
    // fifteen digits after the point.
    double m_dReal = 1.0 / 3.0;
    CString m_sText = "가나";
    int m_bCheck = 1;
    // Zero-based position in the group, not a control ID: 1 means IDC_RADIO2, and -1 means that
    // none is checked.
    int m_nRadio = 1;
    int m_nGo = 0;
    int m_nComboChanges = 0;
    // Bound to the template's combo box by DDX_Control while the dialog is created, so it is of
    // use only after that.
    CComboBox m_combo;

protected:
    // Serves both directions, with pDX telling which one is running. The order matters: a failure
    // ends the exchange at that line, so a bad real number is reported only once the integer has
    // passed, and the text below it is then left unread.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_INT, m_nInt);
        DDX_Text(pDX, IDC_REAL, m_dReal);
        DDX_Text(pDX, IDC_TEXT, m_sText);
        DDX_Check(pDX, IDC_CHECK, m_bCheck);
        DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
        DDX_Control(pDX, IDC_COMBO, m_combo);
    }
    void OnGo() { ++m_nGo; }
    // Lets an exception leave the handler, so that the code which called it has to deal with it.
    void OnThrow() { AfxThrowInvalidArgException("boom"); }
    void OnComboChange() { ++m_nComboChanges; }
};

// The table is built once, on the first call. Naming CDialog's table as its parent lets commands
// without an entry here, such as IDOK, reach the base class.
const AFX_MSGMAP* CTestDialog::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CDialog::GetThisMessageMap(), {
        MsgMap::Clicked(IDC_GO, &CTestDialog::OnGo),
        MsgMap::Clicked(IDC_THROW, &CTestDialog::OnThrow),
        MsgMap::Command(CBN_SELCHANGE, IDC_COMBO, &CTestDialog::OnComboChange),
    });
    return &map;
}
// Gives an object the table of its own class, while the static function lets a derived class name
// this table as its parent.
const AFX_MSGMAP* CTestDialog::GetMessageMap() const { return GetThisMessageMap(); }

class WindowLayerTest : public UiTest {};

// The cast is unchecked, so nID must belong to a button, and the window must exist, since
// GetDlgItem gives null before that.
CButton* Button(CWnd& dlg, int nID) { return static_cast<CButton*>(dlg.GetDlgItem(nID)); }

TEST_F(WindowLayerTest, WindowObjectsHaveNoWindowUntilCreated)
{
    CTestDialog dlg;
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(IDC_INT), nullptr);
    // There are no controls to exchange with yet, so the call answers FALSE.
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    // A plain dialog drops text set before its window exists and does not keep it for later.
    dlg.SetWindowText("ignored");
    EXPECT_EQ(dlg.GetWindowText(), "");
}

TEST_F(WindowLayerTest, ExchangeMovesMembersBothWays)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    // No UpdateData(FALSE) comes before this check: creating the dialog already ran the exchange
    // from members to controls.
    EXPECT_EQ(dlg.GetDlgItem(IDC_INT)->GetWindowText(), "12");
    EXPECT_EQ(dlg.GetDlgItem(IDC_REAL)->GetWindowText(), "0.333333333333333");
    EXPECT_EQ(dlg.GetDlgItem(IDC_TEXT)->GetWindowText(), "가나");
    EXPECT_EQ(Button(dlg, IDC_CHECK)->GetCheck(), 1);
    EXPECT_EQ(Button(dlg, IDC_RADIO2)->GetCheck(), 1);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_COMBO)->IsKindOf(RUNTIME_CLASS(CComboBox)));
    // DDX_Control makes the dialog's member the object for that control, so a lookup by ID returns
    // the member's own address.
    EXPECT_EQ(dlg.GetDlgItem(IDC_COMBO), &dlg.m_combo);

    // The spaces belong to the check: the reader skips them and gets -7 instead of failing.
    dlg.GetDlgItem(IDC_INT)->SetWindowText(" -7 ");
    dlg.GetDlgItem(IDC_REAL)->SetWindowText("2.5e3");
    dlg.GetDlgItem(IDC_TEXT)->SetWindowText("abc");
    // The box starts checked, so one click takes it to 0. The next click picks the third radio
    // button, which is index 2.
    Button(dlg, IDC_CHECK)->Click();
    Button(dlg, IDC_RADIO3)->Click();
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nInt, -7);
    EXPECT_DOUBLE_EQ(dlg.m_dReal, 2500.0);
    EXPECT_EQ(dlg.m_sText, "abc");
    EXPECT_EQ(dlg.m_bCheck, 0);
    EXPECT_EQ(dlg.m_nRadio, 2);

    // A value with no radio button leaves the group without a checked one.
    dlg.m_nRadio = 5;
    // Index 5 matches none of 0, 1 and 2, so the buttons end up unchecked, and reading them back
    // replaces the 5 with -1.
    dlg.UpdateData(FALSE);
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_nRadio, -1);
    dlg.DestroyWindow();
    // An exchange that succeeds shows no message.
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(WindowLayerTest, FailedNumberExchangeReportsFocusesAndStops)
{
    // Each row spoils one field. Where the integer is bad the real number is a valid 9, so the
    // message can only come from the integer. The cases are trailing letters, a value beyond the
    // range of int, an empty text, a decimal comma and "inf", which C's own number parsing would
    // accept.
    const struct {
        const char* pszInt;
        const char* pszReal;
        const char* pszMessage;
        int nFocus;
    } rows[] = {
        {"12x", "9", "Please enter an integer.", IDC_INT},
        {"99999999999", "9", "Please enter an integer.", IDC_INT},
        {"8", "", "Please enter a number.", IDC_REAL},
        {"8", "1,5", "Please enter a number.", IDC_REAL},
        {"8", "inf", "Please enter a number.", IDC_REAL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszInt + std::string(" / ") + row.pszReal);
        // The responder outlives the dialogs of this loop, so the previous row's message has to go
        // before exactly one can be expected.
        responder.messages.clear();
        CTestDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST));
        QWidget* w = static_cast<QWidget*>(dlg.GetSafeHwnd());
        // Qt reports a focus widget only for the active window, so the focus check below depends
        // on this call.
        QApplication::setActiveWindow(w);
        dlg.GetDlgItem(IDC_INT)->SetWindowText(row.pszInt);
        dlg.GetDlgItem(IDC_REAL)->SetWindowText(row.pszReal);
        // This text is valid. It is exchanged after both numbers, so its member shows whether the
        // exchange stopped.
        dlg.GetDlgItem(IDC_TEXT)->SetWindowText("changed");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        ASSERT_EQ(responder.messages.size(), 1u);
        EXPECT_EQ(responder.messages[0], row.pszMessage);
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(row.nFocus));
        // Members after the failed one keep their values.
        EXPECT_EQ(dlg.m_sText, "가나");
        dlg.DestroyWindow();
    }
}

TEST_F(WindowLayerTest, MessageTableRoutesClicksAndSelections)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    Button(dlg, IDC_GO)->Click();
    Button(dlg, IDC_GO)->Click();
    EXPECT_EQ(dlg.m_nGo, 2);
    // Programmatic selection is quiet; a user's pick notifies.
    EXPECT_EQ(dlg.m_combo.GetLBText(0), "A"); // sorted without regard to case
    dlg.m_combo.SetCurSel(1);
    EXPECT_EQ(dlg.m_nComboChanges, 0);
    // The notification reaches OnComboChange through the CBN_SELCHANGE entry, so the counter shows
    // that it was sent, and sent once.
    dlg.m_combo.SelectAsUser(2);
    EXPECT_EQ(dlg.m_nComboChanges, 1);
    EXPECT_EQ(dlg.m_combo.GetCurSel(), 2);
    // A disabled button cannot be clicked.
    Button(dlg, IDC_GO)->EnableWindow(FALSE);
    Button(dlg, IDC_GO)->Click();
    EXPECT_EQ(dlg.m_nGo, 2);
    dlg.DestroyWindow();
}

TEST_F(WindowLayerTest, HandlerExceptionBecomesAMessageAndTheDialogGoesOn)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    // Click returns normally: the exception is caught on the way out of the handler and its text
    // becomes a message.
    Button(dlg, IDC_THROW)->Click();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0], "boom");
    EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
    // Another handler still runs afterwards, so the exception has not blocked the dispatch.
    Button(dlg, IDC_GO)->Click();
    EXPECT_EQ(dlg.m_nGo, 1);
    dlg.DestroyWindow();
}

TEST_F(WindowLayerTest, ModalDialogIsDrivenByTheResponder)
{
    CTestDialog dlg;
    // DoModal passes the created dialog to this callback in place of a person, so its controls can
    // already be reached.
    responder.onModal = [](CWnd* pDlg) {
        pDlg->GetDlgItem(IDC_INT)->SetWindowText("41");
        Button(*pDlg, IDOK)->Click();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // OK reads the controls into the members before the window is destroyed, so the value can
    // still be read after DoModal.
    EXPECT_EQ(dlg.m_nInt, 41);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);

    // OK with a bad number does not end it; the responder's dialog left open is cancelled.
    responder.onModal = [](CWnd* pDlg) {
        pDlg->GetDlgItem(IDC_INT)->SetWindowText("x");
        Button(*pDlg, IDOK)->Click();
    };
    // The failed exchange adds one message and keeps OK from closing the dialog. The callback then
    // returns with it still open, which counts as a cancel, and the member keeps the 41 from the
    // first run.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(dlg.m_nInt, 41);

    // No template is registered under this ID, so no window can be made. The -1 tells that apart
    // from IDOK and IDCANCEL.
    CDialog missing(12345);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(WindowLayerTest, ComboBoxOperations)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    CComboBox& c = dlg.m_combo;
    EXPECT_EQ(c.GetCount(), 3);
    EXPECT_EQ(c.AddString("B"), 2); // after the equal "b"
    // The list is now A, b, B, c. The search ignores case, and -1 makes it start at the first
    // entry, so "C" finds "c" at 3.
    EXPECT_EQ(c.FindStringExact(-1, "C"), 3);
    EXPECT_EQ(c.FindStringExact(-1, "d"), CB_ERR);
    // InsertString uses the index it is given even in a sorted list, so "z" goes first and there
    // are five entries.
    EXPECT_EQ(c.InsertString(0, "z"), 0);
    EXPECT_EQ(c.DeleteString(9), CB_ERR);
    // The result is the number of entries left, not an index: five less one.
    EXPECT_EQ(c.DeleteString(0), 4);
    EXPECT_EQ(c.SetCurSel(7), CB_ERR);
    EXPECT_EQ(c.GetCurSel(), CB_ERR);
    CString s;
    EXPECT_EQ(c.GetLBText(7, s), CB_ERR);
    EXPECT_TRUE(s.IsEmpty());
    c.ResetContent();
    EXPECT_EQ(c.GetCount(), 0);
    dlg.DestroyWindow();
}

TEST_F(WindowLayerTest, FileDialogsGoThroughTheResponder)
{
    // The dialogs take these in order: the first for saving, the empty one for opening, the last
    // for the folder. An empty path stands for a cancel.
    responder.paths = {"/tmp/a", "", "/tmp/dir"};
    // The filter is a description and a pattern separated by a bar, closed by two bars. The
    // default extension is given as a pattern, yet it adds just ".opt", turning /tmp/a into
    // /tmp/a.opt.
    CFileDialog save(FALSE, "*.opt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Options File (*.opt)|*.opt||");
    save.m_ofn.lpstrTitle = "Save Option";
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/a.opt");
    EXPECT_EQ(save.GetFileExt(), "opt");
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(responder.fileRequests[0].nKind, CFileDialogRequest::save);
    EXPECT_EQ(responder.fileRequests[0].sTitle, "Save Option");
    CFileDialog open(TRUE, "*.opt", nullptr, OFN_HIDEREADONLY, "Options File (*.opt)|*.opt||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    CFolderPickerDialog folder;
    ASSERT_EQ(folder.DoModal(), IDOK);
    EXPECT_EQ(folder.GetPathName(), "/tmp/dir");
    // The cancelled open dialog was recorded too, as request 1, so the folder request is number 2.
    EXPECT_EQ(responder.fileRequests[2].nKind, CFileDialogRequest::folder);
    responder.answers = {IDNO};
    EXPECT_EQ(AfxMessageBox("Sure?", MB_YESNO), IDNO);
}

TEST_F(WindowLayerTest, SaveDialogAsksBeforeTheDefaultExtensionReplacesAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string sBase = dir.path().toStdString();
    {
        // The inner scope closes the stream, so the file is complete on disk before a dialog looks
        // for it.
        std::ofstream old(sBase + "/plan.opt");
        old << "old";
    }
    // Each call builds a new dialog, so a path chosen in one run cannot show up in the next.
    auto save = [] {
        return std::make_unique<CFileDialog>(FALSE, "*.opt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                             "Options File (*.opt)|*.opt||");
    };
    // "No" goes back to the dialog, which then gets another name.
    responder.paths = {sBase + "/plan", sBase + "/other"};
    // The first name becomes plan.opt, which exists, so the question is asked and answered with
    // No. The second becomes other.opt, which does not exist, and is taken without asking: two
    // requests, one message.
    responder.answers = {IDNO};
    auto pDlg = save();
    ASSERT_EQ(pDlg->DoModal(), IDOK);
    EXPECT_EQ(pDlg->GetPathName(), (sBase + "/other.opt").c_str());
    EXPECT_EQ(responder.fileRequests.size(), 2u);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0], "plan.opt already exists.\nDo you want to replace it?");

    // "No" and then cancel: nothing is chosen.
    responder.messages.clear();
    responder.paths = {sBase + "/plan"};
    // Only one path is queued, so the showing that follows the No finds none left and ends as a
    // cancel.
    responder.answers = {IDNO};
    pDlg = save();
    EXPECT_EQ(pDlg->DoModal(), IDCANCEL);
    EXPECT_EQ(pDlg->GetPathName(), "");

    // "Yes" replaces; a name typed with its extension, a name that exists
    // nowhere and an open dialog are not asked about.
    const struct Row {
        const char* pszTyped;
        BOOL bOpen;
        DWORD dwFlags;
        const char* pszChosen;
        // A question is expected only when a save dialog with OFN_OVERWRITEPROMPT has added the
        // extension itself and the resulting file exists. The rows with 0 each miss at least one
        // of these conditions. The open dialog also leaves "/plan" without an extension.
        size_t nAsked;
    } rows[] = {
        {"/plan", FALSE, OFN_OVERWRITEPROMPT, "/plan.opt", 1},
        {"/plan.opt", FALSE, OFN_OVERWRITEPROMPT, "/plan.opt", 0},
        {"/new", FALSE, OFN_OVERWRITEPROMPT, "/new.opt", 0},
        {"/plan", FALSE, OFN_HIDEREADONLY, "/plan.opt", 0},
        {"/plan", TRUE, OFN_OVERWRITEPROMPT, "/plan", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszTyped);
        responder.messages.clear();
        responder.paths = {sBase + row.pszTyped};
        responder.answers = {IDYES};
        CFileDialog dlg(row.bOpen, "*.opt", nullptr, row.dwFlags, "Options File (*.opt)|*.opt||");
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName(), (sBase + row.pszChosen).c_str());
        EXPECT_EQ(responder.messages.size(), row.nAsked);
    }
}

TEST_F(WindowLayerTest, GulimIsDrawnWithAKoreanFont)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(12, 6, 0, 0, 100, 0, 0, 0, 1, 5, 16, 0, 0, "굴림"));
    // The handle points to a QFont. QFontInfo reports the font that was matched, not the name
    // asked for, so a wrong substitute would show here.
    const QFontInfo info(*static_cast<const QFont*>(font.GetSafeHandle()));
    EXPECT_EQ(info.family(), "LexiGulim");
    // The family name alone does not prove that Hangul can be drawn, so one syllable is looked up
    // in the font itself.
    EXPECT_TRUE(QFontMetrics(*static_cast<const QFont*>(font.GetSafeHandle())).inFont(QChar(0xAD6C))); // 구
}

TEST_F(WindowLayerTest, MenuResourceLoadsAndReleases)
{
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(1));
    ASSERT_TRUE(menu.LoadMenu(15181));
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    CString s;
    menu.GetMenuString(0, s, MF_BYPOSITION);
    EXPECT_EQ(s, "초기치설정");
    EXPECT_EQ(pPopup->GetMenuItemID(1), 40002u);
    // The only item at the top level is the popup, so finding 40001 by command means that the
    // search goes down into submenus.
    menu.GetMenuString(40001, s, MF_BYCOMMAND);
    EXPECT_EQ(s, "일반 초기치");
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(menu.IsLoaded());
}

// --- the property sheet --------------------------------------------------------

class CCountingPage : public CPropertyPage {
public:
    explicit CCountingPage(UINT nID) : CPropertyPage(nID) {}
    // Counts before it answers, so a refused attempt is counted as well.
    BOOL OnApply() override
    {
        ++m_nApplied;
        return m_bAccept;
    }
    BOOL OnSetActive() override
    {
        ++m_nActivated;
        return CPropertyPage::OnSetActive();
    }
    // Text that is not an integer makes this exchange fail, and that is what holds the sheet on
    // the page.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_INT, m_nValue); }
    int m_nApplied = 0;
    int m_nActivated = 0;
    int m_nValue = 1;
    BOOL m_bAccept = TRUE;
};

TEST_F(WindowLayerTest, SheetAppliesThePagesThatHaveWindows)
{
    CCountingPage a(IDD_PAGE_A), b(IDD_PAGE_B);
    // Page a leaves this flag unset and shows its template's caption instead.
    b.m_psp.dwFlags |= PSP_USETITLE;
    b.m_psp.pszTitle = "Second";
    EXPECT_EQ(b.GetTitle(), "Second");
    EXPECT_EQ(a.GetTitle(), "Page A");
    // Declared after the pages, so it is destroyed before them and its page pointers stay valid
    // throughout.
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    EXPECT_NE(a.GetSafeHwnd(), nullptr);
    EXPECT_EQ(b.GetSafeHwnd(), nullptr); // created when first shown
    EXPECT_EQ(a.GetParent(), &sheet);
    EXPECT_EQ(a.m_nActivated, 1);

    CWnd* pApply = sheet.GetDlgItem(ID_APPLY_NOW);
    ASSERT_NE(pApply, nullptr);
    EXPECT_FALSE(pApply->IsWindowEnabled());
    a.SetModified();
    EXPECT_TRUE(pApply->IsWindowEnabled());
    // Only page a has a window at this point, so b is skipped and its count stays 0. Success also
    // disables the Apply button again.
    EXPECT_TRUE(sheet.PressButton(PSBTN_APPLYNOW));
    EXPECT_EQ(a.m_nApplied, 1);
    EXPECT_EQ(b.m_nApplied, 0);
    EXPECT_FALSE(pApply->IsWindowEnabled());

    // A page that cannot read its controls keeps the sheet where it is.
    a.GetDlgItem(IDC_INT)->SetWindowText("bad");
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    a.GetDlgItem(IDC_INT)->SetWindowText("5");
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(a.m_nValue, 5);
    EXPECT_NE(b.GetSafeHwnd(), nullptr);

    // A page refusing OK keeps the sheet open.
    b.m_bAccept = FALSE;
    sheet.PressButton(PSBTN_OK);
    EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
    b.m_bAccept = TRUE;
    sheet.PressButton(PSBTN_OK);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(a.GetSafeHwnd(), nullptr);
    // Page a was applied by Apply and by both OK presses, b by the two OK presses only. The
    // refused OK had therefore already applied a: pages ahead of the refusing one are not rolled
    // back.
    EXPECT_EQ(a.m_nApplied, 3);
    EXPECT_EQ(b.m_nApplied, 2);
}

TEST_F(WindowLayerTest, ModalSheetReturnsTheButtonPressed)
{
    CCountingPage a(IDD_PAGE_A);
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&a);
    responder.onModal = [](CWnd* pSheet) { static_cast<CPropertySheet*>(pSheet)->PressButton(PSBTN_OK); };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(a.m_nApplied, 1);
    // With no callback nobody presses a button, so the sheet ends as cancelled. It still counts as
    // shown, which makes the total 2.
    responder.onModal = nullptr;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(responder.modalShown, 2);
}

TEST_F(WindowLayerTest, PageDeletedBeforeItsSheetLeavesTheSheet)
{
    CPropertySheet sheet("Sheet");
    {
        // The page dies at the end of this scope while the sheet's window is still up. It has to
        // take itself off the sheet's list, or the sheet would be left with a pointer to a
        // destroyed object.
        CCountingPage a(IDD_PAGE_A);
        sheet.AddPage(&a);
        ASSERT_TRUE(sheet.Create());
    }
    EXPECT_EQ(sheet.GetPageCount(), 0);
    sheet.PressButton(PSBTN_CANCEL);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

} // namespace

TEST_F(WindowLayerTest, InvalidUtf8ReadsAsTheCoreDecodesIt)
{
    CTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    // Cut, overlong, surrogate and out-of-range forms beside good text: a window shows and gives
    // back the U+FFFD sequence of the core's decoder, as an option file or kivra-opt names it.
    for (const char* psz : {"\xE2\x82" "A", "x\xF0\x9F\x98", "\xC0\xAF", "\xED\xA0\x80z", "\xF4\x90\x80\x80",
                            "\xEA\xB0\x80\xFF\xEA\xB0", "\xE0\x80\xAF"}) {
        SCOPED_TRACE(psz);
        // The expected text is computed, not written out: the core converts the bytes to UTF-16
        // and back. The window must match it exactly, including how many U+FFFD a broken sequence
        // gives.
        const std::string sCore = CodePage::Utf16ToUtf8(CodePage::Utf8ToUtf16(psz));
        dlg.GetDlgItem(IDC_TEXT)->SetWindowText(psz);
        EXPECT_EQ(dlg.GetDlgItem(IDC_TEXT)->GetWindowText().str(), sCore);
    }
    dlg.DestroyWindow();
}
