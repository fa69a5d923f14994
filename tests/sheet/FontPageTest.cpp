// The text style page in a property sheet on a real (offscreen) window,
// driven through its controls as a user drives it, and its name dialog.
#include "platform/afxui/Button.h"
#include "platform/afxui/ComboBox.h"
#include "platform/afxui/PropertySheet.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/Kresta.h"
#include "resources/resource.h"
#include "sheet/AddTextStyle.h"
#include "sheet/KivraOptionFont.h"
#include "sheet/KivraOptionLayer.h"
#include "store/KivraOptionStd.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Counts the notification the page sends after an apply.
class CNotifiedWnd : public CWnd {
public:
    int m_nNotified = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The page reports to its m_pParentWnd with this message. It is only counted here and
        // still goes on to the base class.
        if (message == 0x84D2)
            ++m_nNotified;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The cast is unchecked, so only a combo box whose window exists may be passed.
QComboBox* ComboOf(CWnd* pWnd) { return static_cast<QComboBox*>(pWnd->GetSafeHwnd()); }

std::vector<CString> Items(CComboBox& combo)
{
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // contents.
    std::vector<CString> v;
    for (int i = 0; i < combo.GetCount(); ++i)
        v.push_back(combo.GetLBText(i));
    return v;
}

CString Text(CWnd& page, int nID) { return page.GetDlgItem(nID)->GetWindowText(); }

// Types into an editable combo box as a user does (replacing its text).
void TypeInto(CComboBox& combo, const char* pszText)
{
    // Only an editable combo box has a line edit; for a plain drop-down list this would be null.
    QLineEdit* pEdit = ComboOf(&combo)->lineEdit();
    pEdit->selectAll();
    // Empties the box first, so that an empty pszText leaves it blank instead of keeping the old
    // text.
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClicks(pEdit, QString::fromUtf8(pszText));
}

// Holds one store and one sheet, both built anew by Show, which returns the store's own font page.
// Tests work the page's controls and compare the store's three style arrays. Modal dialogs and
// message boxes are answered through the responder, which has to be prepared before the click that
// opens them.
class FontPageTest : public UiTest {
protected:
    // A store with the given styles (name, SHX font, big font), its font
    // page (and layer page) in a modeless sheet, shown.
    CKivraOptionFont& Show(std::vector<std::array<const char*, 3>> styles = {}, bool bLayerPage = false)
    {
        store = std::make_unique<CKivraOptionStd>(NV_DRW_KIVRA);
        // Without styles the store keeps those it was constructed with.
        if (!styles.empty()) {
            // The three arrays run in parallel: index i is one style's name, SHX font and big
            // font. They are emptied and filled together, and an empty big font means that the
            // style uses none.
            store->m_arrStyleName.RemoveAll();
            store->m_arrFontShx.RemoveAll();
            store->m_arrFontBig.RemoveAll();
            for (const auto& s : styles) {
                store->m_arrStyleName.Add(s[0]);
                store->m_arrFontShx.Add(s[1]);
                store->m_arrFontBig.Add(s[2]);
            }
        }
        sheet = std::make_unique<CPropertySheet>("Option");
        // The font page is index 0 and the layer page, when asked for, index 1; the tests pass
        // these numbers to SetActivePage.
        sheet->AddPage(store->GetOptFont());
        if (bLayerPage)
            sheet->AddPage(store->GetOptLayer());
        EXPECT_TRUE(sheet->Create());
        return *store->GetOptFont();
    }
    void TearDown() override
    {
        // The sheet shows pages that came from the store, so it has to go first.
        sheet.reset();
        store.reset();
        UiTest::TearDown();
    }
    // Presses the button through its own Click, without mouse positions. The control must exist on
    // the page.
    void Click(CKivraOptionFont& page, int nID) { static_cast<CButton*>(page.GetDlgItem(nID))->Click(); }
    // Answers the next name dialog with the text typed into its edit, or cancels it (null).
    void AnswerName(const char* pszTyped, CString* pProposed = nullptr, CString* pTitle = nullptr)
    {
        // Captured by value because the handler runs after this function has returned. Only the
        // pointers are copied, so the strings behind them must live until the dialog has been
        // answered.
        responder.onModal = [=](CWnd* pDlg) {
            // Read before anything is typed, so this is the name the dialog itself proposes.
            if (pProposed)
                *pProposed = pDlg->GetDlgItem(IDC_EDIT_NAME)->GetWindowText();
            if (pTitle)
                *pTitle = pDlg->GetWindowText();
            if (!pszTyped) {
                static_cast<CButton*>(pDlg->GetDlgItem(IDCANCEL))->Click();
                return;
            }
            auto* pEdit = static_cast<QLineEdit*>(pDlg->GetDlgItem(IDC_EDIT_NAME)->GetSafeHwnd());
            pEdit->selectAll();
            QTest::keyClick(pEdit, Qt::Key_Delete);
            QTest::keyClicks(pEdit, QString::fromUtf8(pszTyped));
            static_cast<CButton*>(pDlg->GetDlgItem(IDOK))->Click();
        };
    }

    std::unique_ptr<CKivraOptionStd> store;
    std::unique_ptr<CPropertySheet> sheet;
};

TEST_F(FontPageTest, ShowsTheStoreStylesWithTheFirstSelected)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", "whgtxt.shx"}, {"B", "txt.shx", ""}});
    EXPECT_EQ(page.GetTitle(), "Font Style");
    EXPECT_EQ(Items(page.m_comboStyleName), (std::vector<CString>{"A", "B"}));
    EXPECT_EQ(page.m_comboStyleName.GetCurSel(), 0);
    EXPECT_EQ(Text(page, IDC_COMBO_SHX), "romans.shx");
    EXPECT_EQ(Text(page, IDC_COMBO_BIGFONT), "whgtxt.shx");
    // The check follows the selected style: A has a big font, so it is set.
    EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_USEBIG))->GetCheck(), 1);
    EXPECT_EQ(Text(page, IDC_EDIT_PREVIEW), "ABCD 연습");
    // The first style can be neither renamed nor deleted.
    EXPECT_FALSE(page.GetDlgItem(IDC_BUTTON_DELETE)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_BUTTON_RENAME)->IsWindowEnabled());
}

TEST_F(FontPageTest, UseBigFontSwitchesTheListsAndLabels)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", "whgtxt.shx"}});
    EXPECT_EQ(Text(page, IDC_STATIC_SHXFONT), "SHX Font:");
    EXPECT_EQ(Text(page, IDC_STATIC_BIGFONT), "Big Font:");
    // The same 26 SHX files are counted again below, where the installed families come on top of
    // them.
    EXPECT_EQ(page.m_comboBigFont.GetCount(), 14);
    EXPECT_EQ(page.m_comboShx.GetCount(), 26);
    EXPECT_EQ(page.m_comboShx.GetLBText(0), "complex.shx");
    EXPECT_EQ(page.m_comboBigFont.GetLBText(0), "bigfont.shx");

    // The check was set by the style's big font, so this click clears it.
    Click(page, IDC_CHECK_USEBIG);
    EXPECT_EQ(Text(page, IDC_STATIC_SHXFONT), "Font Name:");
    EXPECT_EQ(Text(page, IDC_STATIC_BIGFONT), "Font Style:");
    EXPECT_FALSE(page.GetDlgItem(IDC_COMBO_BIGFONT)->IsWindowEnabled());
    // The box is only blanked; the second click below brings whgtxt.shx back.
    EXPECT_EQ(Text(page, IDC_COMBO_BIGFONT), "");
    EXPECT_EQ(Text(page, IDC_COMBO_SHX), "romans.shx");
    // Installed families and the SHX files, sorted without regard to case, each once.
    const std::vector<CString> items = Items(page.m_comboShx);
    EXPECT_GT(items.size(), 26u);
    // Needs the NanumGothic family to be available to the test application.
    EXPECT_NE(page.m_comboShx.FindStringExact(-1, "NanumGothic"), CB_ERR);
    EXPECT_NE(page.m_comboShx.FindStringExact(-1, "txt.shx"), CB_ERR);
    // Strictly less rules out duplicates as well as a wrong order: two names differing only in
    // case compare as 0 and fail.
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_LT(QString::compare(QString::fromUtf8(items[i - 1].GetString()), QString::fromUtf8(items[i].GetString()), Qt::CaseInsensitive), 0)
            << items[i - 1] << " / " << items[i];

    Click(page, IDC_CHECK_USEBIG);
    EXPECT_TRUE(page.GetDlgItem(IDC_COMBO_BIGFONT)->IsWindowEnabled());
    EXPECT_EQ(Text(page, IDC_COMBO_BIGFONT), "whgtxt.shx");
}

// The face list goes into the box in one call, each name once without
// regard to case, where AddString of each would have put it.
TEST_F(FontPageTest, FaceListIsAddedOnceEachInTheSortedPlaces)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", ""}});
    CComboBox& box = page.m_comboShx;
    box.ResetContent();
    CStringArray first, second;
    // The first spelling wins: "a" is dropped after "A", and so is the second "b", which leaves A,
    // b, C.
    for (const char* psz : {"b", "A", "a", "C", "b"})
        first.Add(psz);
    box.AddUniqueStrings(first);
    EXPECT_EQ(Items(box), (std::vector<CString>{"A", "b", "C"}));
    // Merged into the filled box: "c" is dropped because "C" is there, "D" goes to the end, and
    // "0" sorts before the letters.
    for (const char* psz : {"c", "D", "0"})
        second.Add(psz);
    box.AddUniqueStrings(second);
    EXPECT_EQ(Items(box), (std::vector<CString>{"0", "A", "b", "C", "D"}));
    // Toggled off and on and off again, the faces are the same list.
    Click(page, IDC_CHECK_USEBIG);
    const std::vector<CString> faces = Items(box);
    // Two clicks return the check to the state in which the list was taken.
    Click(page, IDC_CHECK_USEBIG);
    Click(page, IDC_CHECK_USEBIG);
    EXPECT_EQ(Items(box), faces);
}

TEST_F(FontPageTest, NewProposesTheFirstFreeNameAndTakesTheShownFonts)
{
    // Style1 and Style3 leave a gap, so the first free name is Style2 and not Style4.
    CKivraOptionFont& page = Show({{"Style1", "romans.shx", "whgtxt.shx"}, {"Style3", "txt.shx", ""}});
    CNotifiedWnd host;
    // The window is a local object, so the page must not keep this pointer beyond the test; it is
    // set back to null further down.
    page.m_pParentWnd = &host;
    // This font is only shown, not applied. New gives it to the new style, while the selected
    // Style1 keeps romans.shx.
    TypeInto(page.m_comboShx, "isocp.shx");
    CString sProposed, sTitle;
    AnswerName("mine", &sProposed, &sTitle);
    Click(page, IDC_BUTTON_NEW);
    EXPECT_EQ(sProposed, "Style2");
    EXPECT_EQ(sTitle, "New Text Style");
    ASSERT_EQ(store->m_arrStyleName.GetSize(), 3);
    // Names are stored in upper case, whatever was typed.
    EXPECT_EQ(store->m_arrStyleName[2], "MINE");
    EXPECT_EQ(store->m_arrFontShx[2], "isocp.shx");
    EXPECT_EQ(store->m_arrFontBig[2], "whgtxt.shx");
    EXPECT_EQ(store->m_arrFontShx[0], "romans.shx");
    EXPECT_EQ(page.m_comboStyleName.GetCurSel(), 2);
    EXPECT_EQ(page.m_comboStyleName.GetLBText(2), "MINE");
    // The new style is selected at index 2, and only the first style is barred from deletion.
    EXPECT_TRUE(page.GetDlgItem(IDC_BUTTON_DELETE)->IsWindowEnabled());
    EXPECT_EQ(host.m_nNotified, 1);

    // Cancel adds nothing; without a parent window nothing is notified.
    page.m_pParentWnd = nullptr;
    AnswerName(nullptr);
    Click(page, IDC_BUTTON_NEW);
    EXPECT_EQ(store->m_arrStyleName.GetSize(), 3);
    Click(page, IDC_BUTTON_DEFAULT);
    sheet->PressButton(PSBTN_APPLYNOW);
    // Still 1: neither the cancelled dialog nor the apply without a parent window has added to it.
    EXPECT_EQ(host.m_nNotified, 1);
}

TEST_F(FontPageTest, RenameUppercasesAndRenamesTheLayerRecords)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", "whgtxt.shx"}, {"Old", "txt.shx", ""}}, true);
    CLayerListArray& lst = store->m_lstLayer;
    ASSERT_GE(lst.GetSize(), 3);
    lst[0]->m_sFontStyle = "Old";
    lst[1]->m_sFontStyle = "OLD"; // another name: case counts
    lst[2]->m_sFontStyle = "Old";
    // The grid exists only once the layer page has been shown, and the test reads a cell of it at
    // the end.
    sheet->SetActivePage(1); // the layer page gets its window and grid
    sheet->SetActivePage(0);
    // Selected as a user does it, so that the page reacts to the change and enables Rename.
    page.m_comboStyleName.SelectAsUser(1);
    EXPECT_TRUE(page.GetDlgItem(IDC_BUTTON_RENAME)->IsWindowEnabled());
    CString sProposed, sTitle;
    AnswerName("new one", &sProposed, &sTitle);
    Click(page, IDC_BUTTON_RENAME);
    EXPECT_EQ(sProposed, "Old");
    EXPECT_EQ(sTitle, "Rename Text Style");
    EXPECT_EQ(store->m_arrStyleName[1], "NEW ONE");
    EXPECT_EQ(page.m_comboStyleName.GetLBText(1), "NEW ONE");
    EXPECT_EQ(page.m_comboStyleName.GetCurSel(), 1);
    // The records are renamed in the store at once, without an apply; the one spelled "OLD" is
    // left as it was.
    EXPECT_EQ(lst[0]->m_sFontStyle, "NEW ONE");
    EXPECT_EQ(lst[1]->m_sFontStyle, "OLD");
    EXPECT_EQ(lst[2]->m_sFontStyle, "NEW ONE");
    // Grid row 1 shows record 0, and column 6 is the font style, so the grid follows the rename as
    // well.
    EXPECT_EQ(store->GetOptLayer()->m_Grid.GetTextMatrix(1, 6), "NEW ONE");
}

// New, Rename and Delete reload the layer page and rebuild its grid; what the
// user typed there and has not applied is in the store after OK.
TEST_F(FontPageTest, UnappliedLayerPageEditsSurviveNewRenameAndDelete)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", "whgtxt.shx"}, {"Old", "txt.shx", ""}}, true);
    CLayerListArray& lst = store->m_lstLayer;
    ASSERT_GE(lst.GetSize(), 2);
    lst[0]->m_sFontStyle = "Old";
    sheet->SetActivePage(1);
    CKivraOptionLayer& layer = *store->GetOptLayer();
    TypeIntoCell(layer.m_Grid, 1, 7, "3.75");  // Size
    // Row 2 is record 1. The name is only in the grid so far, so the rename has to reach unapplied
    // cells as well as the store's records.
    PickInCell(layer.m_Grid, 2, 6, "Old");     // FontStyle, to the style about to be renamed
    auto* pScale = static_cast<QLineEdit*>(layer.GetDlgItem(IDC_EDIT_LTSCALE)->GetSafeHwnd());
    pScale->selectAll();
    QTest::keyClicks(pScale, "7.25");
    // Leaves the layer page with its edits unapplied.
    sheet->SetActivePage(0);

    page.m_comboStyleName.SelectAsUser(1);
    AnswerName("renamed");
    Click(page, IDC_BUTTON_RENAME);
    AnswerName("made");
    Click(page, IDC_BUTTON_NEW);
    // Answers the question that Delete asks. The style just made is the selected one, so it is the
    // one deleted.
    responder.answers = {IDYES};
    Click(page, IDC_BUTTON_DELETE); // the new style again
    // Three reloads later the cell and the scale edit still show what was typed.
    EXPECT_EQ(layer.m_Grid.GetTextMatrix(1, 7), "3.75");
    EXPECT_EQ(layer.GetDlgItem(IDC_EDIT_LTSCALE)->GetWindowText(), "7.25");

    sheet->PressButton(PSBTN_OK);
    EXPECT_DOUBLE_EQ(lst[0]->m_dTextHeight, 3.75);
    EXPECT_EQ(lst[0]->m_sFontStyle, "RENAMED");
    // This record took "Old" from the grid and not from the store, and must still come out under
    // the new name.
    EXPECT_EQ(lst[1]->m_sFontStyle, "RENAMED");
    EXPECT_DOUBLE_EQ(store->m_dLTScale, 7.25);
}

// A group box's access key moves the focus to the first control in it that
// Tab stops at: Alt+S the style list, Alt+F the SHX font box (past the labels).
TEST_F(FontPageTest, GroupBoxAccessKeysFocusTheirFirstControl)
{
    CKivraOptionFont& page = Show();
    QWidget* w = static_cast<QWidget*>(sheet->GetSafeHwnd());
    // Qt delivers access keys only in the active window, so the test waits for the activation
    // before sending any.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto widget = [&](int nID) { return static_cast<QWidget*>(page.GetDlgItem(nID)->GetSafeHwnd()); };
    // Starts outside both target controls, so the focus has to move for the checks to pass.
    widget(IDC_EDIT_PREVIEW)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), widget(IDC_COMBO_STYLENAME));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(widget(IDC_COMBO_SHX)->hasFocus()) << QApplication::focusWidget()->metaObject()->className();
}

TEST_F(FontPageTest, DeletingTheLastStyleSelectsTheOneBefore)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", "whgtxt.shx"}, {"B", "txt.shx", ""}, {"C", "gdt.shx", "hs.shx"}});
    page.m_comboStyleName.SelectAsUser(2);
    // The first answer refuses, and the style must stay; the second round accepts.
    responder.answers = {IDNO};
    Click(page, IDC_BUTTON_DELETE);
    EXPECT_EQ(store->m_arrStyleName.GetSize(), 3);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0], "C을(를) 삭제하시겠습니까?");

    responder.answers = {IDYES};
    Click(page, IDC_BUTTON_DELETE);
    EXPECT_EQ(store->m_arrStyleName.GetSize(), 2);
    EXPECT_EQ(Items(page.m_comboStyleName), (std::vector<CString>{"A", "B"}));
    // Index 2 no longer exists after the deletion, so the selection moves to the new last style.
    EXPECT_EQ(page.m_comboStyleName.GetCurSel(), 1);
    EXPECT_EQ(page.m_nStyleIndex, 1);
    EXPECT_EQ(store->m_arrFontShx[0], "romans.shx");
    EXPECT_EQ(store->m_arrFontBig[0], "whgtxt.shx");
    // Changing the style normally saves the shown fonts into the style being left. Here those are
    // the fonts of the deleted C, and they must not end up in B.
    EXPECT_EQ(store->m_arrFontShx[1], "txt.shx");
    EXPECT_EQ(store->m_arrFontBig[1], "");
    EXPECT_EQ(Text(page, IDC_COMBO_SHX), "txt.shx");
}

TEST_F(FontPageTest, ChangingTheStyleKeepsThePickedFontAndLoadsTheNext)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", "whgtxt.shx"}, {"B", "txt.shx", ""}});
    page.m_comboShx.SelectAsUser(page.m_comboShx.FindStringExact(-1, "isocp.shx"));
    EXPECT_TRUE(page.IsModified());
    // Leaving a style saves its shown fonts straight into the store, without Apply, and then loads
    // those of the next one.
    page.m_comboStyleName.SelectAsUser(1);
    EXPECT_EQ(store->m_arrFontShx[0], "isocp.shx");
    EXPECT_EQ(store->m_arrFontBig[0], "whgtxt.shx");
    // A style without a big font clears "Use Big Font".
    EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_USEBIG))->GetCheck(), 0);
    EXPECT_EQ(Text(page, IDC_COMBO_SHX), "txt.shx");
    EXPECT_EQ(Text(page, IDC_STATIC_BIGFONT), "Font Style:");

    page.m_comboStyleName.SelectAsUser(0);
    // Comes from the store, so the font picked earlier made the round trip.
    EXPECT_EQ(Text(page, IDC_COMBO_SHX), "isocp.shx");
    EXPECT_EQ(Text(page, IDC_COMBO_BIGFONT), "whgtxt.shx");
}

TEST_F(FontPageTest, ViewDrawsThePreviewTextInTheStyle)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", "whgtxt.shx"}, {"B", "monotxt.shx", ""}});
    page.m_comboStyleName.SelectAsUser(1);
    QLineEdit* pEdit = static_cast<QLineEdit*>(page.GetDlgItem(IDC_EDIT_PREVIEW)->GetSafeHwnd());
    pEdit->selectAll();
    pEdit->insert(QString::fromUtf8("도로 123")); // the test library types ASCII only
    Click(page, IDC_DIALOG_PREV);
    const CKresta& k = *page.m_viewPreview.GetKresta();
    EXPECT_EQ(page.m_viewPreview.GetUseShx(), 1);
    // The button replaces the drawing instead of adding to it. The ASSERT also guards the access
    // to the first object below.
    ASSERT_EQ(k.GetObjectMap().GetCount(), 1);
    const auto& text = static_cast<const CDrawText&>(*k.GetObjectMap().begin()->second);
    EXPECT_EQ(text.m_sText, "도로 123");
    EXPECT_EQ(text.m_sStyle, "B");
    EXPECT_EQ(text.m_dHeight, 100.0);
    // The text refers to its style by name only, so the drawing must know a style "B" with the
    // right font file.
    const KRTEXTSTYLE* pStyle = k.FindFontStyle("B");
    ASSERT_NE(pStyle, nullptr);
    EXPECT_EQ(pStyle->sShxFont, "monotxt.shx");
    // The text sits inside the view with a margin round it.
    const KRVIEWRECT& v = k.GetViewRect();
    // The text is 100 high, so the view has to reach below 0 and above 100 to leave a margin, and
    // past 500 to the right for the six characters.
    EXPECT_LT(v.xMin, 0.0);
    EXPECT_LT(v.yMin, 0.0);
    EXPECT_GT(v.yMax, 100.0);
    EXPECT_GT(v.xMax, 500.0);
}

TEST_F(FontPageTest, ReopenedPageShowsItsPreviewAgain)
{
    CKivraOptionFont& page = Show({{"A", "romans.shx", ""}});
    // Destroys the windows only. The page object belongs to the store's side and is added to a
    // second sheet below.
    sheet.reset();
    EXPECT_EQ(page.m_viewPreview.GetSafeHwnd(), nullptr);
    sheet = std::make_unique<CPropertySheet>("Option");
    sheet->AddPage(&page);
    ASSERT_TRUE(sheet->Create());
    ASSERT_NE(page.m_viewPreview.GetSafeHwnd(), nullptr);
    // The new window has to be attached to the same member again, or the control looked up by its
    // number would be another object.
    EXPECT_EQ(page.GetDlgItem(IDC_VIEW_PREVIEW), &page.m_viewPreview);
    EXPECT_EQ(page.m_viewPreview.GetKresta()->GetObjectMap().GetCount(), 1);
}

TEST_F(FontPageTest, DefaultReloadsTheStoreStyles)
{
    CKivraOptionFont& page = Show({{"A", "gdt.shx", ""}, {"B", "txt.shx", ""}});
    page.m_comboStyleName.SelectAsUser(1);
    Click(page, IDC_BUTTON_DEFAULT);
    // The button replaces the store's styles with its built-in one; A and B are gone.
    EXPECT_EQ(Items(page.m_comboStyleName), (std::vector<CString>{"A_STANDARD"}));
    EXPECT_EQ(Text(page, IDC_COMBO_SHX), "romans.shx");
    EXPECT_EQ(Text(page, IDC_COMBO_BIGFONT), "whgtxt.shx");
    EXPECT_TRUE(page.GetDlgItem(IDC_COMBO_BIGFONT)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_BUTTON_DELETE)->IsWindowEnabled());

    // Reloading a store without big fonts (an option file read) clears the check and the big font box.
    store->m_arrFontBig.SetAt(0, "");
    // Unlike the button, this only reads the store again, so the big font cleared just before is
    // what the page shows.
    page.SetDefault();
    EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_USEBIG))->GetCheck(), 0);
    EXPECT_FALSE(page.GetDlgItem(IDC_COMBO_BIGFONT)->IsWindowEnabled());
    EXPECT_EQ(Text(page, IDC_STATIC_SHXFONT), "Font Name:");
}

TEST_F(FontPageTest, ShowingThePageDisablesTheSheetShopKindSelector)
{
    store = std::make_unique<CKivraOptionStd>(NV_DRW_QUILLMORE);
    sheet = std::make_unique<CPropertySheet>("Option");
    // The layer page is first and therefore active, so the selector can be seen enabled before the
    // font page is shown.
    sheet->AddPage(store->GetOptLayer());
    sheet->AddPage(store->GetOptFont());
    ASSERT_TRUE(sheet->Create());
    CComboBox shopType;
    ASSERT_TRUE(shopType.Create(CBS_DROPDOWNLIST, RECT{4, 4, 100, 24}, sheet.get(), IDC_COMBO_SHOPTYPE));
    EXPECT_TRUE(shopType.IsWindowEnabled());
    sheet->SetActivePage(1);
    EXPECT_FALSE(shopType.IsWindowEnabled());
    EXPECT_EQ(Items(store->GetOptFont()->m_comboStyleName), (std::vector<CString>{"ROMAND", "ROMANS"}));
    // The selector is a local object while the sheet lives until TearDown, so its window is closed
    // here.
    shopType.DestroyWindow();
}

TEST_F(FontPageTest, NameDialogRefusesParenthesesAndTrims)
{
    // bClosed tells whether OK is accepted. Three spaces are: the button goes by the untrimmed
    // text, and the name comes out empty.
    struct Case {
        const char* pszTyped;
        bool bClosed;
        const char* pszName;
    } cases[] = {{"A(1)", false, ""}, {"  kept  ", true, "kept"}, {"   ", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        responder.messages.clear();
        CAddTextStyle dlg;
        // Starts as true, so the check below fails if the handler never runs.
        bool bOkEnabledWhenEmpty = true;
        // Capturing by reference is fine here, as the handler runs inside DoModal while these
        // locals still exist.
        responder.onModal = [&](CWnd* pDlg) {
            auto* pEdit = static_cast<QLineEdit*>(pDlg->GetDlgItem(IDC_EDIT_NAME)->GetSafeHwnd());
            // Typing and deleting one character makes the edit report a change that leaves it
            // empty, after which OK has to be disabled.
            QTest::keyClicks(pEdit, "x");
            QTest::keyClick(pEdit, Qt::Key_Backspace);
            bOkEnabledWhenEmpty = pDlg->GetDlgItem(IDOK)->IsWindowEnabled();
            QTest::keyClicks(pEdit, QString::fromUtf8(c.pszTyped));
            static_cast<CButton*>(pDlg->GetDlgItem(IDOK))->Click();
        };
        const INT_PTR nResult = dlg.DoModal();
        EXPECT_FALSE(bOkEnabledWhenEmpty);
        EXPECT_EQ(nResult == IDOK, c.bClosed);
        if (c.bClosed) {
            EXPECT_EQ(dlg.m_sName, c.pszName);
            EXPECT_TRUE(responder.messages.empty());
        } else {
            ASSERT_EQ(responder.messages.size(), 1u);
            EXPECT_EQ(responder.messages[0], "괄호 문자는 이름으로 사용할 수 없습니다!");
        }
    }
}

TEST_F(FontPageTest, EmptyStoreLeavesThePageAsItIs)
{
    CKivraOptionFont& page = Show({{"A", "txt.shx", ""}});
    // Emptied behind the page's back, while it still shows style A.
    store->m_arrStyleName.RemoveAll();
    store->m_arrFontShx.RemoveAll();
    store->m_arrFontBig.RemoveAll();
    page.SetDefault();
    EXPECT_EQ(page.m_comboStyleName.GetCount(), 0);
    // With no style to work on, preview, delete and rename must all return quietly; the last check
    // proves that no message appeared.
    Click(page, IDC_DIALOG_PREV);
    Click(page, IDC_BUTTON_DELETE);
    Click(page, IDC_BUTTON_RENAME);
    EXPECT_TRUE(page.OnApply());
    // The apply must not write the fonts still shown into an array that has no entry for them.
    EXPECT_TRUE(store->m_arrFontShx.IsEmpty());
    EXPECT_TRUE(responder.messages.empty());
}

// Renders the page and the name dialog for a person to look at.
TEST_F(FontPageTest, Screenshots)
{
    CKivraOptionFont& page = Show({{"A_STANDARD", "romans.shx", "whgtxt.shx"}, {"ROMANC", "romanc.shx", ""}});
    SaveScreenshot(sheet.get(), "font-page.png");
    // The second style has no big font, so this picture shows the page with the installed families
    // in its list.
    page.m_comboStyleName.SelectAsUser(1);
    Click(page, IDC_DIALOG_PREV);
    SaveScreenshot(sheet.get(), "font-page-system-fonts.png");

    CAddTextStyle dlg;
    dlg.m_sName = "Style1";
    responder.onModal = [](CWnd* pDlg) {
        SaveScreenshot(pDlg, "add-text-style.png");
    };
    dlg.DoModal();
}

} // namespace
