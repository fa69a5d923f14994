/*
 * Tests the CRichText wrapper around a rich text control placed in a report view: text, selection
 * and its format, searching, files, RTF in and out, properties and errors. The fixture creates the
 * view's window before a test and destroys it afterwards, and rich is the wrapper inside that
 * view. Many tests set a text, place the selection and read the result back through the same
 * wrapper, so the selection is state that later calls in a test depend on. Failures come as
 * COleDispatchException, which ErrorOf turns into a code that can be compared.
 */
#include "ProfileDialogTest.h"

#include "dialogs/RichText.h"
#include "platform/activex/OleDispatchException.h"
#include "platform/afxui/DataExchange.h"
#include "platform/afxui/Dialog.h"
#include "resources/resource.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <filesystem>
#include <fstream>

namespace {

// The report viewer as a host would drive it: the template with the rich
// text control bound to a CRichText.
class ReportView : public CDialog {
public:
    ReportView() : CDialog(IDD_REPORT_VIEW) {}
    CRichText m_rich;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Ties the template's control to m_rich while the window is being created; before that,
        // calls on the wrapper have no control to reach.
        DDX_Control(pDX, IDC_RICHTEXT_REPORT, m_rich);
    }
};

class RichTextTest : public ProfileDialogTest {
protected:
    void SetUp() override
    {
        ProfileDialogTest::SetUp();
        ASSERT_TRUE(view.Create(IDD_REPORT_VIEW));
    }
    void TearDown() override
    {
        view.DestroyWindow();
        ProfileDialogTest::TearDown();
    }
    // Runs fn and returns the code of the dispatch exception it throws. 0 means that nothing was
    // thrown, so a call that wrongly succeeds fails the comparison; exceptions of other types pass
    // through to the test.
    static SCODE ErrorOf(const std::function<void()>& fn)
    {
        try {
            fn();
        } catch (const COleDispatchException& e) {
            return e.m_scError;
        }
        return 0;
    }
    static COleVariant Long(long n) { return COleVariant(n); }

    ReportView view;
    CRichText& rich = view.m_rich;
};

TEST_F(RichTextTest, TheTemplateHostsTheControlWithItsStoredFont)
{
    EXPECT_EQ(view.GetDlgItem(IDC_RICHTEXT_REPORT), &rich);
    EXPECT_NE(rich.GetSafeHwnd(), nullptr);
    COleDispatchDriver font(rich.GetFont());
    // Dispatch id 0 is an object's default member, here the face name of the font.
    EXPECT_EQ(font.GetProperty(0).bstrVal, "굴림체");
    rich.SetText("columns");
    EXPECT_EQ(rich.GetSelFontName().bstrVal, "굴림체");
    // Drawn with a fixed-pitch face, so report columns line up.
    auto* pEdit = static_cast<QWidget*>(rich.GetSafeHwnd());
    // QFontInfo reports the face actually used, not the one asked for, so it differs from the
    // stored name checked above.
    EXPECT_EQ(QFontInfo(pEdit->font()).family().toStdString(), "NanumGothicCoding");
    EXPECT_EQ(ClsidToString(CRichText::GetClsid()), "{3B7C8860-D78F-101B-B9B5-04021C009402}");
    for (int nID : {IDC_BUTTON_SAVE_TEXT, IDC_BUTTON_PRINT, IDC_BUTTON_CLOSE})
        EXPECT_TRUE(view.GetDlgItem(nID)->IsWindowVisible()) << nID;
    for (int nID : {IDC_BUTTON_SAVE_EXCEL, IDC_BUTTON_PREVIEW, IDC_CHECK_AUTO_FIT})
        EXPECT_FALSE(view.GetDlgItem(nID)->IsWindowVisible()) << nID;
}

// A report's Korean rows in the fixed-pitch face stay apart: a blank pixel
// row between any two, and room for Hangul hinted at twice the pixels (a
// scale of 2).
TEST_F(RichTextTest, KoreanRowsOfAReportDoNotTouch)
{
    rich.SetText("대제목 LARGETITLE\r\n중제목\r\n테이블외각선\r\n치수 DIMENSION\r\n횡단면\r\n부부재");
    auto* pEdit = static_cast<QWidget*>(view.GetSafeHwnd())->findChild<QTextEdit*>();
    ASSERT_NE(pEdit, nullptr);
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    // The viewport leaves out the control's frame, whose dark pixels would count as ink.
    const QImage img = pEdit->viewport()->grab().toImage();
    int nBands = 0;
    bool bInk = false;
    for (int y = 0; y < img.height(); ++y) {
        bool bRowInk = false;
        for (int x = 0; x < img.width() && !bRowInk; ++x)
            bRowInk = qGray(img.pixel(x, y)) < 128;
        // Counts a band where an inked row follows a blank one: blank, ink, ink, blank, ink makes
        // two. Six lines of text with a gap between neighbours must therefore give six.
        nBands += bRowInk && !bInk;
        bInk = bRowInk;
    }
    EXPECT_EQ(nBands, 6) << "rows that touch make one band";

    QFont twice = pEdit->font();
    twice.setPixelSize(QFontInfo(pEdit->font()).pixelSize() * 2);
    // Measured at double size and halved, which gives the height in normal pixels of Hangul as
    // drawn at a scale of 2.
    const double dHangul = QFontMetricsF(twice).tightBoundingRect(QString::fromUtf8("대제목테이블외각선횡단면")).height() / 2;
    QTextDocument* pDoc = pEdit->document();
    QAbstractTextDocumentLayout* pLayout = pDoc->documentLayout();
    // Compares the tops of neighbouring lines and stops at the last, which has no successor. The
    // extra 1.0 is the blank pixel row.
    for (QTextBlock b = pDoc->begin(); b.next().isValid(); b = b.next())
        EXPECT_GE(pLayout->blockBoundingRect(b.next()).top() - pLayout->blockBoundingRect(b).top(), dHangul + 1.0)
            << b.text().toStdString();
}

TEST_F(RichTextTest, TextSelectionAndLines)
{
    // Positions count characters, not bytes, and a line break counts as one. The first line has 7
    // characters, its break is at 7, and the second line starts at 8, so start 8 with length 2
    // selects its first word. A position past the end, such as 1000, gives the last line.
    rich.SetText("가나다 첫 줄\r\n둘째 줄\r\n셋째");
    EXPECT_EQ(rich.GetText(), "가나다 첫 줄\n둘째 줄\n셋째");
    EXPECT_EQ(rich.GetLineFromChar(0), 0);
    EXPECT_EQ(rich.GetLineFromChar(9), 1);
    EXPECT_EQ(rich.GetLineFromChar(1000), 2);
    rich.SetSelStart(8);
    rich.SetSelLength(2);
    EXPECT_EQ(rich.GetSelText(), "둘째");
    rich.SetSelText("두번째");
    EXPECT_EQ(rich.GetText(), "가나다 첫 줄\n두번째 줄\n셋째");
}

TEST_F(RichTextTest, SelectionFormatIsMixedWhenPartlySet)
{
    rich.SetText("bold and plain");
    rich.SetSelStart(0);
    rich.SetSelLength(4);
    rich.SetSelBold(COleVariant::Bool(TRUE));
    rich.SetSelColor(Long(0x0000FF)); // red, as COLORREF
    VARIANT v = rich.GetSelBold();
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_TRUE(v.boolVal);
    EXPECT_EQ(rich.GetSelColor().lVal, 0x0000FF);
    // The start is still 0, so the selection now runs from the bold red word into plain text. A
    // mixed value comes back as VT_NULL, so check vt before reading boolVal or lVal.
    rich.SetSelLength(10);
    EXPECT_EQ(rich.GetSelBold().vt, VT_NULL);
    EXPECT_EQ(rich.GetSelColor().vt, VT_NULL);
    rich.SetSelStart(5);
    rich.SetSelLength(3);
    EXPECT_FALSE(rich.GetSelBold().boolVal);
}

TEST_F(RichTextTest, FindSelectsWhatItFinds)
{
    rich.SetText("Pier P1, pier P2, PIER P3");
    const COleVariant none = COleVariant::Missing();
    // Matches start at 0, 9 and 18. Starting from 1 skips the first and finds 9; with option 4 the
    // case must match, which leaves 18; with option 2 Pie is no whole word. P3 lies at 23, past
    // the end of 10.
    const struct {
        const char* pszName;
        const char* pszWhat;
        COleVariant start, end, options;
        long nFound;
    } rows[] = {
        {"first, any case", "pier", none, none, none, 0},
        {"from 1", "pier", Long(1), none, none, 9},
        {"match case", "PIER", none, none, Long(4), 18},
        {"whole word", "Pie", none, none, Long(2), -1},
        {"beyond the end", "P3", none, Long(10), none, -1},
        {"absent", "교각", none, none, none, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(rich.Find(row.pszWhat, row.start, row.end, row.options), row.nFound);
        if (row.nFound >= 0) {
            EXPECT_EQ(rich.GetSelStart(), row.nFound);
            // strlen counts bytes, which equals characters here because the rows that find
            // something are plain ASCII.
            EXPECT_EQ(rich.GetSelLength(), static_cast<LONG>(std::strlen(row.pszWhat)));
        }
    }
}

TEST_F(RichTextTest, FilesKeepKoreanTextInBothKinds)
{
    const std::filesystem::path dir = config.Dir();
    for (long nKind : {0L, 1L}) {
        SCOPED_TRACE(nKind);
        const std::string sPath = (dir / ("report" + std::to_string(nKind))).string();
        // Braces and backslashes have a meaning in RTF, so they come back intact only if saving
        // escapes them and loading undoes it.
        rich.SetText("교량 보고서 {A}\\B\n두 번째 줄");
        rich.SaveFile(sPath.c_str(), Long(nKind));
        const std::string sBytes = Config::ReadFile(sPath);
        // rfind from position 0 is a test of the prefix: kind 0 writes RTF, kind 1 plain text.
        EXPECT_EQ(sBytes.rfind("{\\rtf", 0) == 0, nKind == 0) << sBytes;
        // Emptied first, so that the text compared below can only come from the file.
        rich.SetText("");
        rich.LoadFile(sPath.c_str(), Long(nKind));
        EXPECT_EQ(rich.GetText(), "교량 보고서 {A}\\B\n두 번째 줄");
    }
    // Saved as every file is: through a link to the file it names, keeping its mode.
    const std::filesystem::path real = dir / "real.rtf";
    std::ofstream(real) << "old";
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, dir / "link.rtf");
    // Replacing the link with a new file would fail the symlink check, and recreating the target
    // could lose its mode of 0640.
    rich.SaveFile((dir / "link.rtf").c_str(), Long(0));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.rtf"));
    EXPECT_EQ(Config::ReadFile(real).rfind("{\\rtf", 0), 0u);
    EXPECT_EQ(std::filesystem::status(real).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(ErrorOf([&] { rich.LoadFile((dir / "missing.rtf").c_str(), Long(0)); }), E_FAIL);
    EXPECT_EQ(ErrorOf([&] { rich.SaveFile((dir / "no/such/folder.rtf").c_str(), Long(0)); }), E_FAIL);
    // The failed load and the failed save have left the text from the loop in place.
    EXPECT_EQ(rich.GetText(), "교량 보고서 {A}\\B\n두 번째 줄");
}

TEST_F(RichTextTest, RichTextFormatInAndOut)
{
    const struct {
        const char* pszName;
        const char* pszRtf;
        const char* pszText;
    } rows[] = {
        {"paragraphs and escapes", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a\\{b\\}\\par c\\\\d}", "a{b}\nc\\d"},
        {"unicode escapes", "{\\rtf1 \\u44368?\\u47049?}", "교량"},
        {"code page 949 bytes", "{\\rtf1\\ansicpg949 \\'b1\\'b3\\'b7\\'ae}", "교량"},
        {"skipped destinations", "{\\rtf1{\\*\\generator x;}{\\colortbl;\\red255;}text}", "text"},
        {"unbalanced and truncated", "{\\rtf1 abc}}}{\\'z", "abc"},
        {"huge numbers", "{\\rtf1 \\u99999999999999999999?x}", "x"},
        // Control characters are no text however written; tabs are.
        {"control characters", "{\\rtf1 a\x01\\'1d\\u0?\\u7?b\\tab c\td}", "ab\tc\td"},
        {"unescaped code page 949 bytes", "{\\rtf1\\ansicpg949 \xb1\xb3\xb7\xae}", "교량"},
        // A pair the system's converter consumes and then refuses (tests/data/broken).
        {"code page 949 pair refused", "{\\rtf1\\ansicpg949 a\\'a2\\'e8b}", "a\xEF\xBF\xBD" "b"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        rich.SetTextRTF(row.pszRtf);
        const CString sText = rich.GetText();
        // What the oversized number turns into is left open; only the text after it must survive.
        if (CString(row.pszName) == "huge numbers")
            EXPECT_TRUE(sText.str().ends_with("x"));
        else
            EXPECT_EQ(sText, row.pszText);
    }
    rich.SetText("줄 {1}\n줄 2");
    // The RTF is taken before the control's text is replaced, so this is a round trip through its
    // own output.
    rich.SetTextRTF(rich.GetTextRTF());
    EXPECT_EQ(rich.GetText(), "줄 {1}\n줄 2");
}

TEST_F(RichTextTest, PropertiesKeepWhatTheyAreGiven)
{
    rich.SetAppearance(0);
    rich.SetBorderStyle(0);
    rich.SetBulletIndent(12.5f);
    rich.SetRightMargin(300.0f);
    rich.SetOLEDropMode(1);
    rich.SetMaxLength(80);
    rich.SetHideSelection(FALSE);
    rich.SetSelTabs(2, Long(720));
    rich.SetBackColor(0x00C0FFEE);
    rich.SetLocked(TRUE);
    EXPECT_EQ(rich.GetAppearance(), 0);
    EXPECT_EQ(rich.GetBorderStyle(), 0);
    EXPECT_FLOAT_EQ(rich.GetBulletIndent(), 12.5f);
    EXPECT_FLOAT_EQ(rich.GetRightMargin(), 300.0f);
    EXPECT_EQ(rich.GetOLEDropMode(), 1);
    EXPECT_EQ(rich.GetMaxLength(), 80);
    EXPECT_FALSE(rich.GetHideSelection());
    EXPECT_EQ(rich.GetSelTabs(2).lVal, 720);
    EXPECT_EQ(rich.GetBackColor(), 0x00C0FFEEu);
    EXPECT_TRUE(rich.GetLocked());
    EXPECT_EQ(rich.GetMultiLine(), TRUE);
    EXPECT_EQ(rich.GetMouseIcon().m_lpDispatch, nullptr);

    // The same by dispatch id, as a host without the wrapper calls it.
    rich.SetProperty(23, VT_I4, LONG{1});
    rich.SetProperty(-517, VT_BSTR, "by id");
    // Starts at a value that was never set, so a read that fills in nothing is noticed.
    LONG nBorder = -1;
    CString sText;
    rich.GetProperty(23, VT_I4, &nBorder);
    rich.GetProperty(-517, VT_BSTR, &sText);
    EXPECT_EQ(nBorder, 1);
    EXPECT_EQ(sText, "by id");
}

// Covers a value of the wrong type, a value out of range, a call that is not implemented and an
// unknown dispatch id, each with its own code. The text must be the same after all four.
TEST_F(RichTextTest, ErrorsReachTheCallerAsDispatchExceptions)
{
    rich.SetText("unchanged");
    rich.SetSelStart(0);
    rich.SetSelLength(3);
    EXPECT_EQ(ErrorOf([&] { rich.SetSelFontSize(COleVariant("large")); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ErrorOf([&] { rich.SetSelFontSize(COleVariant(-4.0)); }), E_FAIL);
    EXPECT_EQ(ErrorOf([&] { rich.SelPrint(0, COleVariant::Missing()); }), E_NOTIMPL);
    EXPECT_EQ(ErrorOf([&] { rich.InvokeHelper(9999, DISPATCH_PROPERTYGET, VT_I4, nullptr, nullptr); }), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(rich.GetText(), "unchanged");

    // Never placed in a window, so there is no control to answer the call.
    CRichText unplaced;
    EXPECT_EQ(ErrorOf([&] { unplaced.GetText(); }), CO_E_OBJNOTCONNECTED);
}

TEST_F(RichTextTest, CreateMakesTheControlInAnyWindow)
{
    CRichText second;
    const RECT rc{10, 10, 200, 100};
    // A control made in code is found by its ID just like one from the template, and GetDlgItem
    // returns the caller's own object. Its text is separate from that of the control already in
    // the view.
    ASSERT_TRUE(second.Create(nullptr, "notes", WS_CHILD | WS_VISIBLE, rc, &view, 4001));
    EXPECT_EQ(view.GetDlgItem(4001), &second);
    second.SetText("둘째 컨트롤");
    EXPECT_EQ(second.GetText(), "둘째 컨트롤");
    EXPECT_EQ(rich.GetText(), "");
    CRichText noParent;
    EXPECT_FALSE(noParent.Create(nullptr, "x", WS_CHILD, rc, nullptr, 4002));
    // The parent view lives until TearDown, so the child window is destroyed while its wrapper
    // still exists.
    second.DestroyWindow();
}

TEST_F(RichTextTest, Screenshot)
{
    rich.SetText("교량 설계 보고서\n\n1. 하부 구조: 교각 P1 ~ P3\n2. 기초: 직접 기초, 두께 1.5 m\n\n"
                 "Pier   Height   Width\nP1      12.50    2.40\nP2     110.25   12.00\n\nReport of the pier design, in 굴림체.");
    rich.SetSelStart(0);
    // The heading is 9 characters long with its two spaces. Setting the length to 0 afterwards
    // removes the selection from the picture and leaves the bold.
    rich.SetSelLength(9);
    rich.SetSelBold(COleVariant::Bool(TRUE));
    rich.SetSelLength(0);
    SaveScreenshot(&view, "report-view.png");
}

} // namespace
