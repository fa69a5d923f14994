#include "platform/afxui/private/ButtonStyle.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace afxui {
namespace {

// What a style sheet of "padding: 0px 1px" gave each button, without the
// cost of a style sheet per widget (its own style object, rule matching at
// every polish and paint): the caption and focus frame inside the frame
// and the padding, and a size hint of the caption with those around it.
class CPushButtonStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption* pOption, const QWidget* pWidget) const override
    {
        if (element == SE_PushButtonContents || element == SE_PushButtonFocusRect)
            return visualRect(pOption->direction, pOption->rect, Inside(pOption->rect));
        return QProxyStyle::subElementRect(element, pOption, pWidget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* pOption, const QSize& size,
                           const QWidget* pWidget) const override
    {
        if (type == CT_PushButton)
            return size + QSize(2 * (kFrame + kPaddingX), 2 * (kFrame + kPaddingY));
        return QProxyStyle::sizeFromContents(type, pOption, size, pWidget);
    }

    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget) const override
    {
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
        // The base style shows a focused button by its outline alone; these
        // buttons also get its focus frame (shown while the keyboard moves
        // the focus), as they always had.
        if (element == CE_PushButton && (pOption->state & State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*pOption);
            focus.rect = Inside(pOption->rect);
            baseStyle()->drawPrimitive(PE_FrameFocusRect, &focus, pPainter, pWidget);
        }
    }

private:
    static constexpr int kFrame = 1;
    static constexpr int kPaddingX = 1;
    static constexpr int kPaddingY = 0;

    static QRect Inside(const QRect& r)
    {
        return r.adjusted(kFrame + kPaddingX, kFrame + kPaddingY, -(kFrame + kPaddingX), -(kFrame + kPaddingY));
    }
};

} // namespace

QStyle* PushButtonStyle()
{
    // Made once per application (and again for a later one: the style
    // goes with the application that owns it).
    static QPointer<QStyle> pStyle;
    static QPointer<QApplication> pFor;
    auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!pApp)
        return nullptr;
    if (pFor != pApp) {
        pFor = pApp;
        QStyle* pBase = QStyleFactory::create(QApplication::style()->name());
        pStyle = pBase ? new CPushButtonStyle(pBase) : nullptr;
        if (pStyle)
            pStyle->setParent(pApp);
    }
    return pStyle;
}

} // namespace afxui
