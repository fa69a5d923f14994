// Reads arbitrary text as the about page's markup: parses it, takes its plain
// text and lays it out and paints it into an image, as the about box shows
// it. Besides crashes it checks that a parse is repeatable: the same text
// parses again to the same page.
#include "platform/markup/private/MarkupDocument.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    // Fonts and painting need the application object; no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication s_app(*pArgc, *pArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sMarkup = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    markup::Document doc;
    if (!doc.Parse(sMarkup))
        return 0;
    const QString sText = doc.PlainText();
    QImage image(96, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        doc.Paint(painter, QRectF(0, 0, 96, 64));
    }
    markup::Document again;
    if (!again.Parse(sMarkup) || again.PlainText() != sText)
        __builtin_trap(); // the same markup parsed to another page
    return 0;
}
