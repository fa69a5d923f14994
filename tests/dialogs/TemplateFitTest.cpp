// The dialog templates as the window layer realises them: every caption of
// a radio button, check box and group box fits its control whole, at the
// screen's scale and at twice it (QT_SCALE_FACTOR=2 draws the font at twice
// the pixels, whose hinted widths are not twice the small ones), and no
// picture covers the frame or title of the group box it stands in.
#include "platform/afxui/Dialog.h"
#include "platform/afxui/DialogTemplate.h"
#include "resources/resource.h"
#include "support/UiTest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The caption's width in the layout's pixels with the font drawn at nScale times its pixels.
double CaptionWidth(const QWidget* w, const QString& sText, int nScale)
{
    QFont f = w->font();
    f.setPixelSize(f.pixelSize() * nScale);
    return QFontMetricsF(f).horizontalAdvance(QString(sText).remove('&')) / nScale;
}

// What of a control's width its caption cannot use (indicator, spacing, margins).
double Indicator(const QAbstractButton* b) { return b->sizeHint().width() - CaptionWidth(b, b->text(), 1); }

std::string CaptionsThatDoNotFit(const QWidget* pDialog)
{
    std::ostringstream out;
    for (const QWidget* w : pDialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(pDialog))
            continue;
        for (int nScale : {1, 2}) {
            double dNeeded = 0.0;
            QString sText;
            if (auto* b = qobject_cast<const QAbstractButton*>(w); b && (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w))) {
                if (b->text().isEmpty())
                    continue;
                sText = b->text();
                dNeeded = Indicator(b) + CaptionWidth(b, sText, nScale);
            } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
                sText = g->title();
                dNeeded = CaptionWidth(g, sText, nScale) + 12.0;
            } else {
                continue;
            }
            if (std::ceil(dNeeded) > w->width())
                out << "  \"" << sText.toStdString() << "\" at scale " << nScale << ": needs " << std::ceil(dNeeded)
                    << " px, has " << w->width() << "\n";
        }
    }
    return out.str();
}

// The area inside a group box's frame lines as drawn: the rows and columns
// where a line runs across most of the box (the title sits above the top one).
QRect InsideFrame(const QGroupBox* g)
{
    const QImage img = const_cast<QGroupBox*>(g)->grab().toImage();
    // A line pixel is darker than both the window behind the box and the box's inside.
    const int nOutside = qGray(img.pixel(img.width() - 1, 0));
    const int nInside = qGray(img.pixel(img.width() / 2, img.height() / 2));
    auto isLine = [&](int x, int y) { return qGray(img.pixel(x, y)) < std::min(nOutside, nInside) - 12; };
    auto lineRow = [&](int y) {
        int n = 0;
        for (int x = img.width() / 2; x < img.width() - 4; ++x)
            n += isLine(x, y);
        return n * 10 > (img.width() / 2 - 4) * 8;
    };
    auto lineColumn = [&](int x, int yTop, int yBottom) {
        int n = 0;
        for (int y = yTop; y <= yBottom; ++y)
            n += isLine(x, y);
        return n * 10 > (yBottom - yTop + 1) * 8;
    };
    int yTop = 0, yBottom = img.height() - 1;
    while (yTop < img.height() - 1 && !lineRow(yTop))
        ++yTop;
    while (yBottom > yTop && !lineRow(yBottom))
        --yBottom;
    int xLeft = 0, xRight = img.width() - 1;
    while (xLeft < img.width() - 1 && !lineColumn(xLeft, yTop + 2, yBottom - 2))
        ++xLeft;
    while (xRight > xLeft && !lineColumn(xRight, yTop + 2, yBottom - 2))
        --xRight;
    return QRect(QPoint(xLeft + 1, yTop + 1), QPoint(xRight - 1, yBottom - 1)).translated(g->pos());
}

std::string PicturesOnGroupFrames(const QWidget* pDialog)
{
    std::ostringstream out;
    for (const QGroupBox* g : pDialog->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        const QRect inside = InsideFrame(g);
        for (const QLabel* p : pDialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (p->pixmap().isNull() || !p->geometry().intersects(g->geometry()))
                continue;
            if (!inside.contains(p->geometry()))
                out << "  picture at (" << p->x() << "," << p->y() << ") " << p->width() << "x" << p->height()
                    << " is not inside the frame of \"" << g->title().toStdString() << "\" (" << inside.x() << ","
                    << inside.y() << " " << inside.width() << "x" << inside.height() << ")\n";
        }
    }
    return out.str();
}

class TemplateFitTest : public UiTest {};

const UINT kTemplates[] = {IDD_OPTION_DIM,      IDD_OPTION_DIM_SIMPLE, IDD_OPTION_DIMSHOP, IDD_OPTION_LAYER,
                           IDD_OPTION_FONT,     IDD_ADD_TEXTSTYLE,     IDD_OPTION_LINEPARA, IDD_PRGOPT_PAGE,
                           IDD_PRGOPT_PAGE1,    IDD_DIALOG_ABOUT,      IDD_DIALOG_LANGUAGE, IDD_WARN_DLG,
                           IDD_LOGIN_DLG,       IDD_REPORT_VIEW};

// Every template comes out at 1.5 pixels a dialog unit both ways, whatever
// face and size it names (the language choice names 8 point "MS Shell Dlg").
TEST_F(TemplateFitTest, EveryTemplateHasTheSameDialogUnits)
{
    for (UINT nID : kTemplates) {
        SCOPED_TRACE(nID);
        const CDialogTemplate* t = CDialogTemplate::Find(nID);
        ASSERT_NE(t, nullptr);
        CDialog dlg(nID);
        ASSERT_TRUE(dlg.Create(nID));
        const QWidget* w = static_cast<QWidget*>(dlg.GetSafeHwnd());
        EXPECT_EQ(w->width(), (t->cx * 3 + 1) / 2);
        EXPECT_EQ(w->height(), (t->cy * 3 + 1) / 2);
        for (const CDialogItem& item : t->items) {
            // A combo box keeps its own height, a picture its bitmap's size.
            if (item.nID == IDC_STATIC || item.nKind == DLGITEMKIND::COMBOBOX || item.nKind == DLGITEMKIND::PICTURE)
                continue;
            const QWidget* c = static_cast<QWidget*>(dlg.GetDlgItem(item.nID)->GetSafeHwnd());
            EXPECT_EQ(c->geometry(), QRect((item.x * 3 + 1) / 2, (item.y * 3 + 1) / 2, (item.cx * 3 + 1) / 2,
                                           (item.cy * 3 + 1) / 2)) << item.nID;
        }
        dlg.DestroyWindow();
    }
}

TEST_F(TemplateFitTest, CaptionsAreWholeAndPicturesStayInsideTheirFrames)
{
    for (UINT nID : {IDD_OPTION_DIM, IDD_OPTION_DIM_SIMPLE, IDD_OPTION_DIMSHOP, IDD_OPTION_LAYER, IDD_OPTION_FONT,
                     IDD_ADD_TEXTSTYLE, IDD_OPTION_LINEPARA, IDD_PRGOPT_PAGE, IDD_PRGOPT_PAGE1, IDD_DIALOG_ABOUT,
                     IDD_DIALOG_LANGUAGE, IDD_WARN_DLG, IDD_LOGIN_DLG, IDD_REPORT_VIEW}) {
        SCOPED_TRACE(nID);
        CDialog dlg(nID);
        ASSERT_TRUE(dlg.Create(nID));
        const QWidget* w = static_cast<QWidget*>(dlg.GetSafeHwnd());
        EXPECT_EQ(CaptionsThatDoNotFit(w), "");
        EXPECT_EQ(PicturesOnGroupFrames(w), "");
        dlg.DestroyWindow();
    }
}

} // namespace

