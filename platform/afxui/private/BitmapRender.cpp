/*
 * Paints a bitmap template's list of strokes into an image and wraps such an image in a label for
 * a dialog's picture item. Strokes are drawn in list order, so later ones cover earlier ones, and
 * the result is then reduced to the sixteen-entry palette. Picture widgets find their template by
 * number and share its pixmap through Qt's pixmap cache.
 */
#include "platform/afxui/private/BitmapRender.h"

#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include <cstdlib>

namespace afxui {
namespace {

QColor ToColor(BYTE nIndex)
{
    const COLORREF c = CBitmapTemplate::PaletteColor(nIndex);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The bitmap as a pixmap, drawn once per process: templates are constant
// data, and the dimension pages show theirs at every creation.
QPixmap CachedPixmap(const CBitmapTemplate& bitmap)
{
    // The address is part of the key, so two templates with the same nID don't share an entry.
    const QString sKey = QStringLiteral("kivra-bitmap-%1-%2").arg(bitmap.nID).arg(reinterpret_cast<quintptr>(&bitmap), 0, 16);
    QPixmap pm;
    if (!QPixmapCache::find(sKey, &pm)) {
        pm = QPixmap::fromImage(RenderBitmap(bitmap));
        QPixmapCache::insert(sKey, pm);
    }
    return pm;
}

} // namespace

QImage RenderBitmap(const CBitmapTemplate& bitmap)
{
    QImage img(bitmap.cx, bitmap.cy, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        // The inner block ends the painter before img is converted below.
        QPainter p(&img);
        // No smoothing: every pixel keeps one of the sixteen colours.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        for (const CBitmapStroke& s : bitmap.strokes) {
            const QColor c = ToColor(s.nColor);
            p.setPen(QPen(c, 0));
            p.setBrush(Qt::NoBrush);
            switch (s.nKind) {
            case BMPSTROKE::LINE:
                p.drawLine(s.x1, s.y1, s.x2, s.y2);
                break;
            case BMPSTROKE::RECT:
                // The outline adds a pixel at the right and bottom: corners (2,2) and (5,5) make a
                // QRect 4 wide, cut to 3, whose outline covers 2 to 5.
                p.drawRect(QRect(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2)).adjusted(0, 0, -1, -1));
                break;
            case BMPSTROKE::FILLRECT:
                p.fillRect(QRect(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2)), c);
                break;
            case BMPSTROKE::CIRCLE:
                // For circles x2 is the radius.
                p.drawEllipse(QPoint(s.x1, s.y1), s.x2, s.x2);
                break;
            case BMPSTROKE::DISC:
                p.setBrush(c);
                p.drawEllipse(QPoint(s.x1, s.y1), s.x2, s.x2);
                break;
            case BMPSTROKE::TEXT: {
                QFont f(QStringLiteral("DejaVu Sans"));
                f.setPixelSize(s.x2 > 0 ? s.x2 : 10);
                f.setStyleStrategy(QFont::NoAntialias);
                p.setFont(f);
                // y1 is the text's baseline, not its top.
                p.drawText(s.x1, s.y1, afxui::ToQ(s.pszText));
                break;
            }
            }
        }
    }
    QList<QRgb> palette;
    for (BYTE i = 0; i < 16; ++i)
        palette.append(ToColor(i).rgb());
    return img.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

QWidget* CreatePictureWidget(const CDialogItem& item, QWidget* pParent)
{
    const char* pszText = item.pszText ? item.pszText : "";
    char* pEnd = nullptr;
    // "12ab" looks up 12; text without a leading number leaves pEnd at the start and gets the
    // empty frame.
    const unsigned long nID = std::strtoul(pszText, &pEnd, 10);
    const CBitmapTemplate* pBitmap = pEnd != pszText ? CBitmapTemplate::Find(static_cast<UINT>(nID)) : nullptr;
    if (!pBitmap)
        return CreateControlWidget(item.nKind, item.dwStyle, QString(), pParent);
    auto* pLabel = new QLabel(pParent);
    pLabel->setPixmap(CachedPixmap(*pBitmap));
    // RealiseTemplate sets the item's geometry later; the fixed size lets that move the label but
    // not stretch it.
    pLabel->setFixedSize(pBitmap->cx, pBitmap->cy);
    if (item.dwStyle & DS_ITEM_HIDDEN)
        pLabel->hide();
    return pLabel;
}

} // namespace afxui
