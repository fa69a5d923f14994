// What a host's own pages and dialogs hear and how their windows are framed:
// WM_CREATE before the controls exist (and -1 refusing the window), WM_PAINT
// and WM_SIZE for the tables that have them, SetWindowText on a page as its
// tab title, a resizable template, and no minimize button on a fixed sheet.
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/PropertySheet.h"
#include "support/UiTest.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QWidget>

#include <string>
#include <vector>

namespace {

enum { IDD_MSG_PAGE = 30301, IDD_MSG_RESIZABLE = 30302, IDC_FIELD = 100 };

using K = DLGITEMKIND;
const CDialogTemplate g_page = {IDD_MSG_PAGE, "Template title", 120, 60, "굴림", 9,
                                {{IDC_FIELD, K::EDIT, "", 5, 5, 40, 12, WS_TABSTOP, nullptr}}};
const CDialogTemplate g_resizable = {IDD_MSG_RESIZABLE, "Resizable", 120, 60, "굴림", 9,
                                     {{IDC_FIELD, K::EDIT, "", 5, 5, 40, 12, WS_TABSTOP, nullptr}},
                                     WS_THICKFRAME | WS_MAXIMIZEBOX};
const CDialogTemplateRegistration g_regPage(&g_page);
const CDialogTemplateRegistration g_regResizable(&g_resizable);

// A page of a host, with the handlers a host writes.
class CHostPage : public CPropertyPage {
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    explicit CHostPage(UINT nID = IDD_MSG_PAGE) : CPropertyPage(nID) {}
    int OnCreate(LPCREATESTRUCT pCreate)
    {
        heard.push_back("create");
        bControlsAtCreate = GetDlgItem(IDC_FIELD) != nullptr;
        nCreateWidth = pCreate ? pCreate->cx : -1;
        return nCreateResult;
    }
    LRESULT OnCreateMessage(WPARAM, LPARAM lParam) { return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); }
    BOOL OnInitDialog() override
    {
        heard.push_back("init");
        return CPropertyPage::OnInitDialog();
    }
    void OnPaint() { ++nPaints; }
    LRESULT OnSize(WPARAM, LPARAM lParam)
    {
        nWidth = LOWORD(lParam);
        nHeight = HIWORD(lParam);
        return 0;
    }

    std::vector<std::string> heard;
    bool bControlsAtCreate = true;
    int nCreateWidth = 0;
    int nCreateResult = 0;
    int nPaints = 0;
    int nWidth = 0, nHeight = 0;
};

const AFX_MSGMAP* CHostPage::GetThisMessageMap()
{
    static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {
        MsgMap::Message(WM_CREATE, &CHostPage::OnCreateMessage),
        MsgMap::Message(WM_PAINT, &CHostPage::OnPaint),
        MsgMap::Message(WM_SIZE, &CHostPage::OnSize),
    });
    return &map;
}
const AFX_MSGMAP* CHostPage::GetMessageMap() const { return GetThisMessageMap(); }

QWidget* Widget(CWnd& w) { return static_cast<QWidget*>(w.GetSafeHwnd()); }

class WindowMessagesTest : public UiTest {};

TEST_F(WindowMessagesTest, CreatePaintAndSizeReachTheTablesThatHaveThem)
{
    CHostPage page;
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(page.heard, (std::vector<std::string>{"create", "init"}));
    EXPECT_FALSE(page.bControlsAtCreate); // the controls come after WM_CREATE
    EXPECT_EQ(page.nCreateWidth, 180);    // the template's 120 units
    Widget(page)->grab(); // paints it
    EXPECT_GE(page.nPaints, 1);
    Widget(page)->resize(200, 100);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page.nWidth, 200);
    EXPECT_EQ(page.nHeight, 100);
    sheet.DestroyWindow();

    // A window whose OnCreate answers -1 is not made.
    CHostPage refusing;
    refusing.nCreateResult = -1;
    CDialog* pDialog = &refusing;
    EXPECT_FALSE(pDialog->Create(IDD_MSG_PAGE));
    EXPECT_EQ(refusing.GetSafeHwnd(), nullptr);
    EXPECT_EQ(refusing.heard, (std::vector<std::string>{"create"}));
}

TEST_F(WindowMessagesTest, SetWindowTextOnAPageIsItsTabTitle)
{
    CHostPage a, b;
    b.SetWindowText("Before the sheet"); // kept without a window
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    auto* pTabs = Widget(sheet)->findChild<QTabWidget*>();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->tabText(0).toStdString(), "Template title");
    EXPECT_EQ(pTabs->tabText(1).toStdString(), "Before the sheet");
    a.SetWindowText("레이어");
    EXPECT_EQ(pTabs->tabText(0).toStdString(), "레이어");
    EXPECT_EQ(a.GetWindowText(), "레이어");
    EXPECT_EQ(a.GetTitle(), "레이어");
    EXPECT_EQ(sheet.GetWindowText(), "Sheet"); // the sheet's own title is its caption
    sheet.DestroyWindow();
}

TEST_F(WindowMessagesTest, FramesFollowTheTemplateStyle)
{
    // Resizable by its style: larger is allowed, smaller than the template is not.
    CHostPage resizable(IDD_MSG_RESIZABLE);
    CDialog* pResizable = &resizable;
    ASSERT_TRUE(pResizable->Create(IDD_MSG_RESIZABLE));
    QWidget* w = Widget(resizable);
    EXPECT_EQ(w->minimumSize(), QSize(180, 90));
    EXPECT_GT(w->maximumWidth(), 1000);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    w->resize(400, 300);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(resizable.nWidth, 400);
    resizable.DestroyWindow();

    // A template without the style, and a sheet: fixed, no minimize or maximize button.
    CDialog fixed(IDD_MSG_PAGE);
    ASSERT_TRUE(fixed.Create(IDD_MSG_PAGE));
    EXPECT_EQ(Widget(fixed)->minimumSize(), Widget(fixed)->maximumSize());
    CHostPage page;
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    for (QWidget* top : {Widget(fixed), Widget(sheet)}) {
        EXPECT_EQ(top->minimumSize(), top->maximumSize());
        EXPECT_FALSE(top->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(top->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(top->windowFlags() & Qt::WindowCloseButtonHint);
    }
    sheet.DestroyWindow();
    fixed.DestroyWindow();
}

} // namespace
