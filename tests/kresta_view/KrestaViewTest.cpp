// The drawing view: what it shows of a drawing (zoom), the fonts it draws
// texts with, and the pixels it paints; and the font family enumeration.
#include "platform/afxui/Dialog.h"
#include "platform/afxui/FontEnum.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/Kresta.h"
#include "platform/kresta_view/KrestaGLView.h"
#include "platform/kresta_view/KrestaViewPen.h"
#include "resources/resource.h"
#include "support/UiTest.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>

#include <cmath>
#include <string>
#include <vector>

namespace {

class KrestaViewTest : public UiTest {};

TEST_F(KrestaViewTest, ZoomAllFitsEveryObjectAndZoomScalesAboutTheCentre)
{
    CKresta k;
    EXPECT_EQ(k.GetViewRect().xMin, -1.0); // nothing drawn: a unit area
    k.AddLine({-10.0, 0.0}, {30.0, 5.0});
    k.AddCircle({50.0, 0.0}, 10.0); // reaches x 60 and y -10 .. 10
    CKrestaBase* pBlock = k.AddBlock("B");
    pBlock->AddLine({0.0, 0.0}, {1.0, 1.0});
    k.AddInsert("B", {0.0, 20.0}, 10.0); // reaches y 30
    k.ZoomAll();
    KRVIEWRECT v = k.GetViewRect();
    EXPECT_NEAR(v.xMin, -10.0, 0.1);
    EXPECT_NEAR(v.xMax, 60.0, 0.1);
    EXPECT_NEAR(v.yMin, -10.0, 0.1);
    EXPECT_NEAR(v.yMax, 30.0, 0.1);

    const double w = v.xMax - v.xMin, cx = (v.xMin + v.xMax) / 2.0;
    k.Zoom(-0.5);
    EXPECT_NEAR(k.GetViewRect().xMax - k.GetViewRect().xMin, w * 1.5, 1e-9);
    EXPECT_NEAR((k.GetViewRect().xMin + k.GetViewRect().xMax) / 2.0, cx, 1e-9);
    k.Zoom(2.0);
    EXPECT_NEAR(k.GetViewRect().xMax - k.GetViewRect().xMin, w * 0.5, 1e-9);
    const KRVIEWRECT before = k.GetViewRect();
    k.Zoom(std::nan(""));
    EXPECT_EQ(k.GetViewRect().xMin, before.xMin);

    // A text is measured by its height and characters, Hangul wider.
    CKresta t;
    t.SetTextHeight(100.0);
    t.TextOutA(0.0, 0.0, "AB");
    t.ZoomAll();
    const double dNarrow = t.GetViewRect().xMax;
    t.ClearEtt(1, 0);
    EXPECT_EQ(t.GetObjectMap().GetCount(), 0);
    t.TextOutA(0.0, 0.0, "연습");
    t.ZoomAll();
    EXPECT_GT(t.GetViewRect().xMax, dNarrow * 1.4);
    EXPECT_NEAR(t.GetViewRect().yMax, 100.0, 1.0);
}

TEST_F(KrestaViewTest, TextsUseAnInstalledFontOfTheStyleKind)
{
    CKrestaGLView view(1, 1);
    CKresta& k = *view.GetKresta();
    k.AddFontStyle("MONO", "monotxt.shx", "", 0, 0.0);
    k.AddFontStyle("SERIF", "romanc.shx", "", 0, 0.0);
    k.AddFontStyle("SANS", "romans.shx", "whgtxt.shx", 0, 0.0);
    k.AddFontStyle("FAMILY", "NanumGothic", "", 0, 0.0);
    auto fixed = [&](const char* psz) { return QFontInfo(QFont(QString::fromUtf8(view.GetDisplayFamily(psz).GetString()))).fixedPitch(); };
    // Without SHX every text takes the plain face.
    EXPECT_EQ(view.GetDisplayFamily("MONO"), view.GetDisplayFamily("SANS"));
    view.SetUseShx(1);
    EXPECT_TRUE(fixed("MONO"));
    EXPECT_FALSE(fixed("SANS"));
    EXPECT_NE(view.GetDisplayFamily("SERIF"), view.GetDisplayFamily("SANS"));
    EXPECT_EQ(view.GetDisplayFamily("FAMILY"), "NanumGothic");
    EXPECT_EQ(view.GetDisplayFamily("NO SUCH STYLE"), view.GetDisplayFamily("SANS"));
    // Each kind takes the first installed face of its order of preference, whatever
    // fontconfig would offer for "monospace" (setup installs Noto Sans Mono too,
    // which Qt does not take as fixed pitch).
    EXPECT_EQ(view.GetDisplayFamily("MONO"), "DejaVu Sans Mono");
    EXPECT_EQ(view.GetDisplayFamily("SERIF"), "DejaVu Serif");
    EXPECT_EQ(view.GetDisplayFamily("SANS"), "DejaVu Sans");
}

TEST_F(KrestaViewTest, PaintsLinesInTheirColoursOnBlack)
{
    CDialog dlg(IDD_ADD_TEXTSTYLE);
    ASSERT_TRUE(dlg.Create(IDD_ADD_TEXTSTYLE));
    CKrestaGLView view(1, 0);
    ASSERT_TRUE(view.Create(RECT{0, 0, 200, 100}, &dlg, 999));
    EXPECT_EQ(dlg.GetDlgItem(999), &view);
    CKresta& k = *view.GetKresta();
    k.SetCWnd(&view);
    k.AddNewLayer("RED", "CONTINUOUS", 1, 0);
    k.SetLayer("RED");
    k.AddLine({0.0, 0.0}, {100.0, 0.0});
    k.AddLine({0.0, 10.0}, {100.0, 10.0});
    k.ZoomAll();
    const QImage img = static_cast<QWidget*>(view.GetSafeHwnd())->grab().toImage();
    int nRed = 0, nOther = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == QColor(255, 0, 0))
                ++nRed;
            else if (c != QColor(0, 0, 0))
                ++nOther;
        }
    EXPECT_GT(nRed, 300); // two lines across the width
    EXPECT_EQ(nOther, 0);
    dlg.DestroyWindow();
    EXPECT_EQ(view.GetSafeHwnd(), nullptr);
    k.ZoomAll(); // no window: nothing to repaint, no harm
}

// Runs of a colour along one row of an image: lengths of the runs in it.
std::vector<int> RunsOf(const QImage& img, int y, const QColor& c)
{
    std::vector<int> runs;
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixelColor(x, y) == c) {
            ++n;
        } else if (n > 0) {
            runs.push_back(n);
            n = 0;
        }
    }
    if (n > 0)
        runs.push_back(n);
    return runs;
}

// The rows of a colour in one column.
int RowsOf(const QImage& img, int x, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += img.pixelColor(x, y) == c;
    return n;
}

TEST_F(KrestaViewTest, LinesAreDrawnWithTheirLineTypesDashesAndTheirLayersLineweights)
{
    CDialog dlg(IDD_ADD_TEXTSTYLE);
    ASSERT_TRUE(dlg.Create(IDD_ADD_TEXTSTYLE));
    CKrestaGLView view(1, 0);
    ASSERT_TRUE(view.Create(RECT{0, 0, 400, 100}, &dlg, 999));
    CKresta& k = *view.GetKresta();
    k.SetCWnd(&view);
    k.AddNewLayer("DASHED", "DASHED", 1, 0);   // red, 0.5 dash, 0.25 gap
    k.AddNewLayer("THICK", "CONTINUOUS", 3, 17); // green, 1.00 mm
    k.AddNewLayer("THIN", "CONTINUOUS", 5, 0);   // blue, default 0.25 mm
    k.SetLayer("DASHED");
    k.AddLine({0.0, 0.0}, {100.0, 0.0});
    k.SetLayer("THICK");
    k.AddLine({0.0, 10.0}, {100.0, 10.0});
    k.SetLayer("THIN");
    k.AddLine({0.0, 20.0}, {100.0, 20.0});
    k.ZoomAll();
    auto grab = [&] { return static_cast<QWidget*>(view.GetSafeHwnd())->grab().toImage(); };
    auto dashedRow = [&](const QImage& img) {
        for (int y = 0; y < img.height(); ++y)
            if (!RunsOf(img, y, QColor(255, 0, 0)).empty())
                return y;
        return -1;
    };

    k.SetLTScale(10.0); // a repeat of 7.5 drawing units
    QImage img = grab();
    int y = dashedRow(img);
    ASSERT_GE(y, 0);
    std::vector<int> runs = RunsOf(img, y, QColor(255, 0, 0));
    // 100 units: 13 and a third repeats, so 14 dashes, each twice as long as the gap after it.
    EXPECT_EQ(runs.size(), 14u);
    const double dPixelsPerUnit = 400.0 / 100.0 * 0.9; // about: the view fits the drawing with a margin
    EXPECT_NEAR(runs[1], 5.0 * dPixelsPerUnit, 0.25 * 5.0 * dPixelsPerUnit);

    k.SetLTScale(20.0); // twice the line type scale: half the dashes
    img = grab();
    runs = RunsOf(img, dashedRow(img), QColor(255, 0, 0));
    EXPECT_EQ(runs.size(), 7u);

    // Lineweights: 1.00 mm is about 4 pixels wide, the default one.
    const int x = img.width() / 2;
    EXPECT_GE(RowsOf(img, x, QColor(0, 255, 0)), 3);
    EXPECT_LE(RowsOf(img, x, QColor(0, 255, 0)), 5);
    EXPECT_EQ(RowsOf(img, x, QColor(0, 0, 255)), 1);
    dlg.DestroyWindow();
}

TEST(KrestaViewPen, DashPatternsInPixels)
{
    const double dashed[] = {0.5, -0.25};
    KRSCREENDASHES d = ScreenDashes(dashed, 20.0, 1.0);
    EXPECT_EQ(d.pattern, (std::vector<double>{10.0, 5.0}));
    EXPECT_EQ(d.dOffset, 0.0);
    // A dot is the pen's width; a pattern that starts with a gap starts the line in it.
    const double gapFirst[] = {-0.25, 0.5, -0.25, 0.0};
    d = ScreenDashes(gapFirst, 20.0, 2.0);
    EXPECT_EQ(d.pattern, (std::vector<double>{10.0, 5.0, 2.0, 5.0}));
    EXPECT_EQ(d.dOffset, 17.0);
    // A pattern ending in a dash runs it into the first.
    const double dashLast[] = {0.5, -0.25, 0.25};
    d = ScreenDashes(dashLast, 20.0, 1.0);
    EXPECT_EQ(d.pattern, (std::vector<double>{15.0, 5.0}));
    EXPECT_EQ(d.dOffset, 5.0);
    // Too fine to see, not a number, or no pattern: solid.
    EXPECT_TRUE(ScreenDashes(dashed, 2.0, 1.0).pattern.empty());
    EXPECT_TRUE(ScreenDashes(dashed, std::nan(""), 1.0).pattern.empty());
    EXPECT_TRUE(ScreenDashes({}, 20.0, 1.0).pattern.empty());
    EXPECT_DOUBLE_EQ(LineWeightPixels(0), 0.25 / 25.4 * 96.0 < 1.0 ? 1.0 : 0.25 / 25.4 * 96.0);
    EXPECT_NEAR(LineWeightPixels(17), 3.78, 0.01); // 1.00 mm
    EXPECT_EQ(LineWeightPixels(99), LineWeightPixels(0));
}

int CountFamily(ENUMLOGFONTEXA* pElf, NEWTEXTMETRICEXA*, int nType, LPARAM lParam)
{
    auto& v = *reinterpret_cast<std::vector<std::pair<std::string, int>>*>(lParam);
    v.emplace_back(pElf->elfLogFont.lfFaceName, nType);
    return 1;
}

int StopAtOnce(ENUMLOGFONTEXA*, NEWTEXTMETRICEXA*, int, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return 0;
}

TEST_F(KrestaViewTest, FontEnumerationReportsInstalledFamilies)
{
    LOGFONTA lf;
    std::vector<std::pair<std::string, int>> all;
    EXPECT_EQ(EnumFontFamiliesEx(GetScreenDC(), &lf, &CountFamily, reinterpret_cast<LPARAM>(&all), 0), 1);
    bool bNanum = false;
    for (const auto& [name, type] : all)
        if (name == "NanumGothic")
            bNanum = (type & TRUETYPE_FONTTYPE) != 0;
    EXPECT_TRUE(bNanum);

    std::vector<std::pair<std::string, int>> hangul;
    lf.lfCharSet = HANGUL_CHARSET;
    EnumFontFamiliesEx(GetScreenDC(), &lf, &CountFamily, reinterpret_cast<LPARAM>(&hangul), 0);
    EXPECT_FALSE(hangul.empty());
    EXPECT_LT(hangul.size(), all.size()); // DejaVu has no Hangul

    int nCalls = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    EXPECT_EQ(EnumFontFamiliesEx(GetScreenDC(), &lf, &StopAtOnce, reinterpret_cast<LPARAM>(&nCalls), 0), 0);
    EXPECT_EQ(nCalls, 1);
    EXPECT_EQ(EnumFontFamiliesEx(GetScreenDC(), nullptr, &StopAtOnce, 0, 0), 0);
}

} // namespace
