// The drawing view: what it shows of a drawing (zoom), the fonts it draws
// texts with, and the pixels it paints; and the font family enumeration.
#include "platform/afxui/Dialog.h"
#include "platform/afxui/FontEnum.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/Kresta.h"
#include "platform/kresta/KrestaGLView.h"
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
