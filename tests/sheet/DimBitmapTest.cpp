// The dimension pages' pictures: their sizes, the sixteen colours on black,
// and an enlarged copy of each in the build tree for a person to look at.
#include "platform/afxui/BitmapTemplate.h"
#include "platform/afxui/private/BitmapRender.h"
#include "resources/resource.h"
#include "support/UiTest.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QImage>

namespace {

TEST(DimBitmapTest, PicturesAreSixteenColoursOnBlack)
{
    EnsureTestApp();
    const struct {
        UINT nID;
        int cx, cy;
        const char* pszFile;
    } rows[] = {{IDB_DIM_STYLE, 204, 159, "bitmap-dim-style-x3.png"},
                {IDB_REBAR_MARK, 84, 54, "bitmap-rebar-mark-x3.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nID);
        const CBitmapTemplate* pBitmap = CBitmapTemplate::Find(row.nID);
        ASSERT_NE(pBitmap, nullptr);
        const QImage img = afxui::RenderBitmap(*pBitmap);
        EXPECT_EQ(img.size(), QSize(row.cx, row.cy));
        EXPECT_EQ(img.format(), QImage::Format_Indexed8);
        EXPECT_EQ(img.colorCount(), 16);
        EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
        // Something is drawn in more than one colour besides the black.
        QSet<QRgb> used;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                used.insert(img.pixel(x, y));
        EXPECT_GE(used.size(), 4);
        SaveScreenshot(img.scaled(img.size() * 3), row.pszFile);
    }
    EXPECT_EQ(CBitmapTemplate::Find(25115), nullptr);
}

} // namespace
