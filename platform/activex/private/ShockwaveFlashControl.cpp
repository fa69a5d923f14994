// The banner control on Linux: there is no movie player, so it keeps the
// movie address and the other properties it is given and paints a still
// banner of its own in their place.
#include "platform/activex/private/OleControlSite.h"

#include "platform/afxui/private/QtBridge.h"

#include <QLinearGradient>
#include <QPainter>

#include <map>

namespace activex {

namespace {

constexpr DISPID DISPID_FLASH_MOVIE = 102;

// Reads sMovie at paint time, so code that changes it must also call update(), as SetMovie does.
class BannerWidget : public QWidget {
public:
    using QWidget::QWidget;
    QString sMovie;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect r = rect();
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
        g.setColorAt(1, QColor(0x5b, 0x9b, 0xd5));
        p.fillRect(r, g);
        // A road's centre line, for the family's road-design origin.
        p.setPen(QPen(QColor(255, 255, 255, 90), 3, Qt::DashLine));
        p.drawLine(QPoint(r.left(), r.bottom() - r.height() / 4), QPoint(r.right(), r.top() + r.height() / 3));
        QFont f = font();
        f.setPixelSize(std::max(12, r.height() / 5));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(0, 0, 0, -r.height() / 6), Qt::AlignCenter, QStringLiteral("KivraConfig"));
        QFont small = font();
        small.setPixelSize(std::max(9, r.height() / 14));
        p.setFont(small);
        p.setPen(QColor(255, 255, 255, 200));
        // The part after the last slash: media/intro.swf shows as intro.swf, and a name without a
        // slash shows whole.
        const QString sName = sMovie.section('/', -1);
        p.drawText(r.adjusted(6, 0, -6, -4), Qt::AlignBottom | Qt::AlignRight, sName);
    }
};

class ShockwaveFlashControl : public COleControlObject {
public:
    explicit ShockwaveFlashControl(QWidget* pParent)
    {
        m_pBanner = new BannerWidget(pParent);
        // Both pointers must name the same widget: the base class works with m_pWidget, this class
        // with m_pBanner.
        m_pWidget = m_pBanner;
    }

    void LoadProperties(const std::vector<COleControlProperty>& props) override
    {
        for (const COleControlProperty& prop : props) {
            // Assignment lets the last of several entries with one name win, and SetMovie follows
            // the same order.
            m_props[prop.pszName] = prop.value;
            if (CString(prop.pszName) == "Movie")
                SetMovie(prop.value);
        }
    }

    void Invoke(DISPID dispid, WORD wFlags, std::vector<COleVariant>& args, VARIANT* pResult) override
    {
        LiveWidget();
        if (dispid != DISPID_FLASH_MOVIE)
            ThrowMemberNotFound(dispid);
        // A call without the put flag counts as a read, and a read with no place for the result
        // does nothing.
        if (wFlags & DISPATCH_PROPERTYPUT) {
            CheckArgs(args, 1, 1);
            SetMovie(Arg(args, 0, VT_BSTR));
        } else if (pResult) {
            *pResult = COleVariant(afxui::FromQ(m_pBanner->sMovie));
        }
    }

private:
    void SetMovie(const COleVariant& v)
    {
        // ChangeType converts in place, so it works on a copy and leaves the caller's value as it
        // was.
        COleVariant s = v;
        s.ChangeType(VT_BSTR);
        m_pBanner->sMovie = afxui::ToQ(s.bstrVal);
        // The tooltip carries the full address, since the banner paints just its last part.
        m_pBanner->setToolTip(m_pBanner->sMovie);
        m_pBanner->update();
    }

    BannerWidget* m_pBanner;
    std::map<CString, COleVariant> m_props;
};

// Constructed during static initialisation; it ties the class id to the function that creates the
// control.
const ControlClassRegistration s_flash("{D27CDB6E-AE6D-11CF-96B8-444553540000}",
                                       [](QWidget* pParent) { return new ShockwaveFlashControl(pParent); });

} // namespace

} // namespace activex
