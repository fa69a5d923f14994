// The markup static: the resource loader, parsing, and painting on a window.
#include "platform/afxui/Dialog.h"
#include "platform/markup/MarkupFill.h"
#include "platform/markup/MarkupStatic.h"
#include "platform/markup/ResourceManager.h"
#include "support/UiTest.h"

#include <QImage>

#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(ResourceManager, LoadsRegisteredTextsByIdAndEmptyForOthers)
{
    // Static, so the registration lives until the program ends and not just for this test.
    static const CHtmlResourceRegistration s_reg(61001, "<Page/>");
    // Starts non-empty, so a load that appended instead of replacing would be caught. The failed
    // load of 61002 must then clear the page text, not leave it behind.
    CString s = "old";
    EXPECT_TRUE(XTPResourceManager()->LoadHTML(&s, 61001));
    EXPECT_EQ(s, "<Page/>");
    EXPECT_FALSE(XTPResourceManager()->LoadHTML(&s, 61002));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(XTPResourceManager()->LoadHTML(nullptr, 61001));
}

TEST(MarkupFill, ReplacesEveryPlaceholderInOnePassAndValuesStayText)
{
    const struct {
        const char* pszPage;
        const char* pszExpected;
    } rows[] = {
        {"%A%-%B%-%A%", "1-%A%-1"},           // B's value is shown as typed, not filled again
        {"100% %A%", "100% 1"},               // a lone sign before a placeholder
        {"%NOPE% %A%%B%", "%NOPE% 1%A%"},     // unknown names stay
        {"%A", "%A"},
        {"%", "%"},
        {"", ""},
    };
    // A stands for 1 and B for the text %A%. A second pass over the result would turn "%NOPE%
    // 1%A%" into "%NOPE% 11", which is the difference these rows look for.
    for (const auto& row : rows)
        EXPECT_EQ(FillMarkupFields(row.pszPage, {{"A", "1"}, {"B", "%A%"}}), row.pszExpected) << row.pszPage;
    // The quotes are escaped too, so the result can stand inside an attribute as well as between
    // tags.
    EXPECT_EQ(MarkupTextOf("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
    // Tab and line breaks stay; controls, DEL, noncharacters and a cut sequence do not.
    EXPECT_EQ(MarkupTextOf("a\tb\nc\x7f" "d\xEF\xBF\xBF" "e\xEF\xB7\x90" "g\xC3"),
              "a\tb\nc\uFFFDd\uFFFDe\uFFFDg\uFFFD");
    // Four-byte sequences up to U+10FFFD come through unchanged, so being outside the first plane
    // is no reason for replacement.
    EXPECT_EQ(MarkupTextOf("한글 \U0001F642 \U0010FFFD"), "한글 \U0001F642 \U0010FFFD");
    // The four bytes give one replacement character, not one each.
    EXPECT_EQ(MarkupTextOf("\xF0\x9F\xBF\xBE"), "\uFFFD"); // U+1FFFE
}

TEST(MarkupStatic, ParsesTextBlocksWithoutAWindow)
{
    CMarkupStatic m;
    m.SetMarkupText("<Page><StackPanel><TextBlock Text=\"A\"><Run>b  c</Run><LineBreak/>d</TextBlock>"
                    "<TextBlock><Bold>&amp;e</Bold></TextBlock></StackPanel></Page>");
    EXPECT_TRUE(m.IsMarkupValid());
    // The Text attribute comes first and the run follows it directly, its two spaces folded into
    // one: "Ab c". The LineBreak gives the first line break and the boundary between the two text
    // blocks the second; the entity is decoded to a plain sign.
    EXPECT_EQ(m.GetPlainText(), "Ab c\nd\n&e");
}

TEST(MarkupStatic, MalformedMarkupShowsNothingAndKeepsTheText)
{
    // In order: nothing at all, no element, elements left open, a closing tag that does not match,
    // and two root elements.
    const char* const rows[] = {"", "plain text", "<Page><TextBlock>open", "<Page></Grid>", "<a/><b/>"};
    for (const char* pszMarkup : rows) {
        SCOPED_TRACE(pszMarkup);
        CMarkupStatic m;
        m.SetMarkupText(pszMarkup);
        EXPECT_FALSE(m.IsMarkupValid());
        EXPECT_EQ(m.GetPlainText(), "");
        // The source text is kept although parsing failed, so a caller can still read back what it
        // set.
        EXPECT_EQ(m.GetMarkupText(), pszMarkup);
    }
}

class MarkupPaintTest : public UiTest {};

TEST_F(MarkupPaintTest, PaintsGridRowsBordersAndGradients)
{
    CDialog host;
    ASSERT_TRUE(host.Create(15204)); // any template will do as the parent
    CMarkupStatic m;
    RECT rc{0, 0, 200, 100};
    ASSERT_TRUE(m.Create("", WS_CHILD | WS_VISIBLE, rc, &host, 100));
    // On the 200 x 100 window the first row takes y 0 to 39 and the second the remaining 60
    // pixels. The margin of 10 puts the second border at x 10 to 189 and y 50 to 89, and its 4
    // pixel frame covers x 10 to 13 on the left.
    m.SetMarkupText(R"(<Page><Grid>
        <Grid.RowDefinitions><RowDefinition Height="40"/><RowDefinition/></Grid.RowDefinitions>
        <Border Grid.Row="0" Background="#ff0000"/>
        <Border Grid.Row="1" Margin="10,10,10,10" BorderBrush="#0000ff" BorderThickness="4">
          <Border.Background><LinearGradientBrush StartPoint="0,0" EndPoint="1,0">
            <GradientStop Color="#000000" Offset="0"/><GradientStop Color="#ffffff" Offset="1"/>
          </LinearGradientBrush></Border.Background>
        </Border></Grid></Page>)");
    ASSERT_TRUE(m.IsMarkupValid());
    // The window handle is the QWidget itself here, so grab() paints the control into a picture
    // whose pixels can be read.
    const QImage img = static_cast<QWidget*>(m.GetSafeHwnd())->grab().toImage();
    ASSERT_EQ(img.width(), 200);
    EXPECT_EQ(img.pixelColor(100, 20), QColor(0xff, 0, 0)) << "the fixed first row";
    EXPECT_EQ(img.pixelColor(12, 70), QColor(0, 0, 0xff)) << "the border inside the margin";
    // The gradient runs left to right over about 175 pixels, so x = 20 gives a red value near 10
    // and x = 180 one near 245. The limits 40 and 215 leave room for small differences in where
    // the brush starts.
    EXPECT_LT(img.pixelColor(20, 70).red(), 40) << "the gradient starts dark";
    EXPECT_GT(img.pixelColor(180, 70).red(), 215) << "and ends light";
    host.DestroyWindow();
}

// A text block with TextTrimming that does not fit (one line wider than its
// box, or wrapped lines taller than MaxHeight) shows its first characters
// and an ellipsis, exactly as a block holding just those would, and is not
// cut at the edge of its box.
TEST_F(MarkupPaintTest, TrimmedTextEndsWithAnEllipsis)
{
    CDialog host;
    ASSERT_TRUE(host.Create(15204));
    auto paint = [&](const char* pszWrap, const char* pszTrim, const QString& sText) {
        CMarkupStatic m;
        RECT rc{0, 0, 240, 60};
        EXPECT_TRUE(m.Create("", WS_CHILD | WS_VISIBLE, rc, &host, 100));
        const QString sPage = QString("<Page><Border Width=\"200\" Height=\"44\" Padding=\"4,2,4,2\" Background=\"White\">"
                                      "<TextBlock TextWrapping=\"%1\" %2 MaxHeight=\"32\" FontSize=\"12\" Foreground=\"Black\">"
                                      "<Run Foreground=\"Gray\">소속: </Run>%3</TextBlock></Border></Page>")
                                  .arg(pszWrap, pszTrim, sText.toHtmlEscaped());
        m.SetMarkupText(sPage.toUtf8().constData());
        EXPECT_TRUE(m.IsMarkupValid());
        QImage img = static_cast<QWidget*>(m.GetSafeHwnd())->grab().toImage();
        m.DestroyWindow();
        return img;
    };
    const QString sCompany = QString::fromUtf8("노르베일 아이티 토목구조 설계 엔지니어링 주식회사 서울 본사 교량사업부 제2설계팀");
    for (const char* pszWrap : {"NoWrap", "Wrap"}) {
        SCOPED_TRACE(pszWrap);
        const QImage trimmed = paint(pszWrap, "TextTrimming=\"CharacterEllipsis\"", sCompany);
        int nShown = -1;
        for (int n = 0; n < sCompany.size() && nShown < 0; ++n)
            if (paint(pszWrap, "", sCompany.left(n).trimmed() + QChar(0x2026)) == trimmed)
                nShown = n;
        EXPECT_GT(nShown, 4) << "no prefix of the name with an ellipsis looks like the trimmed block";
    }
    host.DestroyWindow();
}

TEST_F(MarkupPaintTest, PagesTheFuzzerFoundMishandledArePainted)
{
    // Files of the broken-files corpus: each paints (the sanitizer build
    // checks for undefined behaviour) and gives its plain text.
    const struct {
        const char* pszFile;
        const char* pszText;
    } rows[] = {
        {"markup-huge-font-size.xaml", "huge"}, // the pixel size overflowed an int
    };
    CDialog host;
    ASSERT_TRUE(host.Create(15204));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszFile);
        // Binary mode hands the bytes over as they are on disk. A file that cannot be opened gives
        // an empty string, which is not valid markup and so fails the check below.
        std::ifstream in(std::string(KIVRA_TEST_DATA) + "/broken/" + row.pszFile, std::ios::binary);
        const std::string sMarkup((std::istreambuf_iterator<char>(in)), {});
        CMarkupStatic m;
        RECT rc{0, 0, 120, 60};
        ASSERT_TRUE(m.Create("", WS_CHILD | WS_VISIBLE, rc, &host, 101));
        m.SetMarkupText(sMarkup.c_str());
        ASSERT_TRUE(m.IsMarkupValid());
        EXPECT_EQ(m.GetPlainText(), row.pszText);
        // grab() is what makes the control paint; the width only confirms that a picture of the
        // full control came back.
        EXPECT_EQ(static_cast<QWidget*>(m.GetSafeHwnd())->grab().toImage().width(), 120);
        // The next row creates another child with the same id under the same host, so this one
        // goes first.
        m.DestroyWindow();
    }
    host.DestroyWindow();
}

} // namespace
