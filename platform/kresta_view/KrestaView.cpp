/*
 * Shows a drawing in a Qt widget attached to the view. Each paint fits the drawing's view
 * rectangle to the widget, walks the objects, works out colour and pen for each, and strokes lines
 * and arcs or lays out text. The widget keeps a plain pointer back to the view, cleared when the
 * window is destroyed, so a later paint only fills the background. The background and smoothing
 * choices are copied when the widget is made, so changing them on the view afterwards does not
 * reach it.
 */
#include "platform/kresta_view/KrestaView.h"

#include "platform/afxui/DataExchange.h"
#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/FontKinds.h"
#include "platform/afxui/private/QtBridge.h"
#include "platform/kresta/CadColorIndex.h"
#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/DrawingWalk.h"
#include "platform/kresta/Kresta.h"
#include "platform/kresta_view/KrestaViewPen.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

KIVRA_IMPLEMENT_DYNAMIC(CKrestaView, CWnd)

namespace {

using afxui::FamilyOfKind;
using afxui::FontKind;

bool IsShx(const QString& s) { return s.endsWith(QLatin1String(".shx"), Qt::CaseInsensitive); }

// SHX fonts by kind: the roman complex, triplex and the gothic, greek
// complex faces have serifs, monotxt is fixed pitch, the rest are simple
// strokes, closest to a sans-serif face.
QString FamilyForShx(const QString& sShx)
{
    const QString s = sShx.toLower();
    if (s.startsWith(QLatin1String("monotxt")))
        return FamilyOfKind(FontKind::Monospace);
    // Prefixes are compared, so "romanc.shx" gives a serif face, while "romans.shx" or an empty
    // name falls through to sans-serif.
    for (const char* pszSerif : {"romanc", "romant", "complex", "italicc", "italict", "greekc", "gothic", "scriptc"})
        if (s.startsWith(QLatin1String(pszSerif)))
            return FamilyOfKind(FontKind::Serif);
    return FamilyOfKind(FontKind::SansSerif);
}

// The pen of a line or arc: its colour, its layer's lineweight and its line
// type's dashes at the view's pixels per drawing unit (times the line type scale).
QPen PenOf(const CKrestaBase& drawing, const CDrawObject& obj, const QColor& c, double dPixelsPerUnit)
{
    const double dWidth = LineWeightPixels(LineWeightOf(drawing, obj));
    // Flat caps keep dashes at their computed length; square caps would extend them into the gaps.
    QPen pen(c, dWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const KRSCREENDASHES dashes = ScreenDashes(LineTypePatternOf(drawing, obj), dPixelsPerUnit, dWidth);
    if (!dashes.pattern.empty()) {
        QList<qreal> pattern;
        // With a pen 2 pixels wide, a 10 pixel dash is passed as 5. The width is at least 1, so
        // the division is safe from zero.
        for (double d : dashes.pattern)
            pattern << std::max(d, 0.01) / dWidth; // Qt counts dashes in pen widths
        pen.setDashPattern(pattern);
        pen.setDashOffset(dashes.dOffset / dWidth);
    }
    return pen;
}

class ViewCanvas : public QWidget {
public:
    ViewCanvas(CKrestaView* pView, bool bBlackBack, bool bSmooth, QWidget* pParent)
        : QWidget(pParent), m_pView(pView), m_bBlackBack(bBlackBack), m_bSmooth(bSmooth)
    {
        // Qt does not clear the widget first, so paintEvent must fill the whole rectangle before
        // it can return.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Not owned; null once the view's window is destroyed.
    CKrestaView* m_pView;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor ColorOf(const CKresta& drawing, const CDrawObject& obj, long nInsertColor) const;
    void DrawText(QPainter& p, const CDrawText& text, QPointF ptScreen, double dPixelHeight, double dAngle);

    bool m_bBlackBack;
    bool m_bSmooth;
};

// The order of the tests matters: colour 0 first takes the insert's colour, and that may in turn
// defer to the layer. An object of colour 0 in an insert of colour 256, on a layer of colour 3,
// goes from 0 to 256 to 3. A layer without a usable colour ends at 7.
QColor ViewCanvas::ColorOf(const CKresta& drawing, const CDrawObject& obj, long nInsertColor) const
{
    long n = obj.m_nColor;
    if (n == 0)
        n = nInsertColor;
    if (n < 0 || n == 256) {
        const KRLAYER* pLayer = drawing.FindLayer(obj.m_sLayer);
        n = pLayer ? pLayer->nColor : 7;
    }
    if (n <= 0 || n > 255)
        n = 7;
    // Colour 7 is white on black and black on white, as in CAD programs.
    if (n == 7)
        return m_bBlackBack ? Qt::white : Qt::black;
    const COLORREF rgb = CadColorToRGB(static_cast<int>(n));
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

void ViewCanvas::DrawText(QPainter& p, const CDrawText& text, QPointF ptScreen, double h, double dAngle)
{
    // Written as a negated comparison so that a NaN height is rejected too; the upper bound keeps
    // the font size finite.
    if (!(h >= 1.0) || h > 4000.0 || text.m_sText.IsEmpty())
        return;
    QFont font;
    // Qt takes characters missing from the first family from the second.
    font.setFamilies({afxui::ToQ(m_pView->GetDisplayFamily(text.m_sStyle)), FamilyOfKind(FontKind::Hangul)});
    // The height of a CAD text is the height of its capital letters.
    font.setPixelSize(100);
    // The font is measured at 100 pixels and then scaled. If its capitals are 70 pixels high
    // there, a text 35 pixels high needs a font size of 50.
    const double dCap = std::max(1.0, QFontMetricsF(font).capHeight());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(100.0 * h / dCap))));
    const double dWidth = text.m_dWidthFactor > 0.01 && text.m_dWidthFactor < 100.0 ? text.m_dWidthFactor : 1.0;
    const QFontMetricsF fm(font);
    const QStringList lines = afxui::ToQ(text.m_sText).split('\n');
    double dLongest = 0.0;
    for (const QString& s : lines)
        dLongest = std::max(dLongest, fm.horizontalAdvance(s));
    const double dLineStep = h * 1.67;
    // Measured from the top of the first line's capitals to the last baseline: three lines of
    // height 30 step by 50.1 and make a block of 130.2.
    const double dBlock = h + dLineStep * (lines.size() - 1);
    const long nAlign = text.m_nAlign >= 0 && text.m_nAlign < kAlignCount ? text.m_nAlign : kAlignBottomLeft;
    const int nRow = static_cast<int>(nAlign / 3), nCol = static_cast<int>(nAlign % 3);

    // Without the save and restore, this text's transform would carry over to the objects painted
    // after it.
    p.save();
    p.translate(ptScreen);
    // Drawing angles run counter-clockwise, but a positive QPainter rotation is clockwise on
    // screen. Scaling comes after rotating so that the width factor stretches the text along its
    // own baseline.
    p.rotate(-dAngle);
    p.scale(dWidth, 1.0);
    p.setFont(font);
    // From the insertion point to the top of the text block (y grows down here).
    const double yTop = nRow == 0 ? 0.0 : nRow == 1 ? -dBlock / 2.0 : -dBlock;
    // The longest line places the whole block; shorter lines share its left edge.
    const double x = nCol == 0 ? 0.0 : nCol == 1 ? -dLongest / 2.0 : -dLongest;
    // drawText takes the baseline, hence the added h. For bottom alignment the last baseline falls
    // exactly on the insertion point.
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(x, yTop + h + dLineStep * i), lines[i]);
    p.restore();
}

void ViewCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_bBlackBack ? QColor(0, 0, 0) : QColor(255, 255, 255));
    if (!m_pView || !m_pView->GetKresta())
        return;
    const CKresta& drawing = *m_pView->GetKresta();
    p.setRenderHint(QPainter::Antialiasing, m_bSmooth);
    p.setRenderHint(QPainter::TextAntialiasing, m_bSmooth);

    // Fit the view rectangle into the window, keeping the aspect ratio, y up.
    const KRVIEWRECT& v = drawing.GetViewRect();
    const double vw = v.xMax - v.xMin, vh = v.yMax - v.yMin;
    // An empty, inverted or non-finite rectangle has no usable scale, so only the background is
    // shown.
    if (!(vw > 0.0) || !(vh > 0.0) || !std::isfinite(vw) || !std::isfinite(vh))
        return;
    // A 200 by 100 window showing 0 to 10 both ways gets scale 10, ox 50 and oy 100: point (0, 0)
    // lands at (50, 100) and (10, 10) at (150, 0).
    const double dScale = std::min(width() / vw, height() / vh);
    const double ox = width() / 2.0 - (v.xMin + vw / 2.0) * dScale;
    const double oy = height() / 2.0 + (v.yMin + vh / 2.0) * dScale;
    auto toScreen = [&](KRPOINT pt) { return QPointF(ox + pt.x * dScale, oy - pt.y * dScale); };
    const double dLTScale = drawing.GetLTScale() > 0.0 && std::isfinite(drawing.GetLTScale()) ? drawing.GetLTScale() : 1.0;

    WalkDrawing(drawing, [&](const CDrawObject& obj, const KRTRANSFORM& xf, long nInsertColor) {
        const QColor c = ColorOf(drawing, obj, nInsertColor);
        // Dashes grow with the zoom, the transform's scale and the line type scale; the pen width
        // depends on the lineweight alone.
        p.setPen(PenOf(drawing, obj, c, dScale * xf.dScale * dLTScale));
        switch (obj.GetEttKind()) {
        case ETT_LINE: {
            const auto& l = static_cast<const CDrawLine&>(obj);
            p.drawLine(toScreen(xf.Apply(l.m_ptStart)), toScreen(xf.Apply(l.m_ptEnd)));
            break;
        }
        case ETT_ARC: {
            const auto& a = static_cast<const CDrawArc&>(obj);
            const QPointF c0 = toScreen(xf.Apply(a.m_ptCenter));
            const double r = a.m_dRadius * xf.dScale * dScale;
            // Skips zero, negative and NaN radii, and circles too large to paint sensibly.
            if (!(r > 0.0) || r > 1e6)
                break;
            const QRectF box(c0.x() - r, c0.y() - r, 2 * r, 2 * r);
            if (a.m_bFullCircle) {
                p.drawEllipse(box);
            } else {
                // The sweep is brought into the range above 0 up to 360: from 350 to 10 gives
                // -340, then 20. Equal angles give a full turn.
                double dSweep = std::fmod(a.m_dEndAngle - a.m_dStartAngle, 360.0);
                if (dSweep <= 0.0)
                    dSweep += 360.0;
                // Qt counts arcs in sixteenths of a degree, counter-clockwise like the drawing, so
                // the angle is not negated as it is for text.
                p.drawArc(box, static_cast<int>(std::lround((a.m_dStartAngle + xf.dAngle) * 16)),
                          static_cast<int>(std::lround(dSweep * 16)));
            }
            break;
        }
        case ETT_TEXT:
        case ETT_MTEXT:
        // The unchecked cast relies on objects of these three kinds deriving from CDrawText.
        case ETT_ATTDEF: {
            const auto& t = static_cast<const CDrawText&>(obj);
            DrawText(p, t, toScreen(xf.Apply(t.m_ptInsert)), t.m_dHeight * xf.dScale * dScale, t.m_dAngle + xf.dAngle);
            break;
        }
        default:
            break;
        }
    });
}

} // namespace

// --- the view ----------------------------------------------------------------

CKrestaView::CKrestaView() : m_pKresta(std::make_unique<CKresta>()) {}

CKrestaView::~CKrestaView()
{
    // Done here rather than left to the base destructor, because by then the virtual call would no
    // longer reach this class's OnDestroy.
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_pKresta->GetCWnd() == this)
        m_pKresta->SetCWnd(nullptr);
}

void CKrestaView::SetUseShx(int bUseShx)
{
    m_bUseShx = bUseShx ? 1 : 0;
    // The family is looked up again for each text painted, so a repaint is enough to apply the
    // change.
    Invalidate();
}

CString CKrestaView::GetDisplayFamily(const CString& sStyle) const
{
    // The font database queried below needs a running Qt application.
    afxui::EnsureApplication();
    const KRTEXTSTYLE* pStyle = m_bUseShx ? m_pKresta->FindFontStyle(sStyle) : nullptr;
    if (!pStyle)
        return afxui::FromQ(FamilyOfKind(FontKind::SansSerif));
    const QString sFont = afxui::ToQ(pStyle->sShxFont).trimmed();
    // Without a big font the style may name an installed family instead of an SHX file.
    if (!IsShx(sFont) && !sFont.isEmpty() && QFontDatabase::hasFamily(sFont))
        return afxui::FromQ(sFont);
    // Also reached by an empty name or a family that is not installed; most such names end up
    // sans-serif.
    return afxui::FromQ(FamilyForShx(sFont));
}

BOOL CKrestaView::SubclassWindow(HWND hWnd)
{
    const auto placeholder = afxui::FindPlaceholder(this, hWnd);
    if (!placeholder)
        return FALSE;
    afxui::ReplacePlaceholder(this, *placeholder,
                              new ViewCanvas(this, m_bBlackBack != FALSE, m_bSmooth != FALSE, placeholder->Parent()));
    return TRUE;
}

BOOL CKrestaView::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (GetSafeHwnd())
        return FALSE;
    QWidget* pPlaceholder = afxui::CreatePlaceholder(pParentWnd, rect, nID);
    // Goes through the same replacement as a dialog's placeholder, so both routes build the canvas
    // alike.
    return pPlaceholder && SubclassWindow(pPlaceholder);
}

BOOL CKrestaView::CreateInHandle(HWND hParent)
{
    if (GetSafeHwnd())
        return FALSE;
    afxui::EnsureApplication();
    auto* pCanvas = new ViewCanvas(this, m_bBlackBack != FALSE, m_bSmooth != FALSE, static_cast<QWidget*>(hParent));
    afxui::Attach(this, pCanvas);
    return TRUE;
}

void CKrestaView::OnDestroy()
{
    // The widget may outlive this object by a moment (deferred deletion).
    if (auto* pCanvas = dynamic_cast<ViewCanvas*>(afxui::WidgetOf(this)))
        pCanvas->m_pView = nullptr;
    CWnd::OnDestroy();
}

void DDX_DomControl(CDataExchange* pDX, int nIDC, CKrestaView& rControl) { DDX_Control(pDX, nIDC, rControl); }
