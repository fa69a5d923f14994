// The dialogs' face as a template's text is drawn with it: Korean glyphs,
// and at the templates' 9 points a decimal point that cannot be taken for a
// comma ("0.5" must not read "0,5").
#include "platform/afxui/Dialog.h"
#include "platform/afxui/DialogTemplate.h"
#include "support/UiTest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

enum { IDD_FONT_TEST = 30201, IDC_NUMBER = 100 };

const CDialogTemplate g_dlg = {IDD_FONT_TEST, "Font", 100, 40, "굴림", 9,
                               {{IDC_NUMBER, DLGITEMKIND::STATIC, "0.5", 5, 5, 40, 9, 0, nullptr}}};
const CDialogTemplateRegistration g_reg(&g_dlg);

// The ink of one character drawn at its baseline: its darkest pixel and the
// lowest row it reaches below the baseline.
struct Ink {
    int nDarkest = 255;
    int nLowest = -100;
};

Ink InkOf(const QFont& font, QChar ch)
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int nBaseline = 24;
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(10, nBaseline, QString(ch));
    }
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(img.pixel(x, y));
            if (g < 200)
                ink.nLowest = std::max(ink.nLowest, y - nBaseline);
            ink.nDarkest = std::min(ink.nDarkest, g);
        }
    return ink;
}

class DialogFontTest : public UiTest {};

TEST_F(DialogFontTest, DecimalPointIsUnmistakableAtTheTemplatesSize)
{
    CDialog dlg(IDD_FONT_TEST);
    ASSERT_TRUE(dlg.Create(IDD_FONT_TEST));
    const QFont font = static_cast<QWidget*>(dlg.GetDlgItem(IDC_NUMBER)->GetSafeHwnd())->font();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0xAD6C))) << QFontInfo(font).family().toStdString(); // 구
    const Ink point = InkOf(font, '.');
    const Ink comma = InkOf(font, ',');
    // A point drawn in solid ink, not a grey smear, and a comma that reaches lower.
    EXPECT_LT(point.nDarkest, 100) << QFontInfo(font).family().toStdString();
    EXPECT_GT(comma.nLowest, point.nLowest) << QFontInfo(font).family().toStdString();
    dlg.DestroyWindow();
}

} // namespace
