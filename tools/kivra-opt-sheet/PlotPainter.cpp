/*
 * Turns plot records, one per line, into the bytes of a PDF, SVG or PNG. PaintPlot sets up the
 * output device and hands each line to a Plotter, which reads its values through Fields and paints
 * them. The first line must be a page record, because its size fixes the scale and the vertical
 * flip for what follows. PDF takes further pages, while the other two formats refuse a second one.
 * A malformed record throws, so no partly painted result is returned.
 */
#include "PlotPainter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <charconv>
#include <memory>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A PNG page of more pixels than this is refused (about 600 MB of memory).
constexpr double kMaxPixels = 1.5e8;
// Glyphs are laid out at this pixel size and scaled to the text's height.
constexpr double kFontPx = 100.0;

// Reads a record from left to right, with m_i as the position shared by all the readers. A field
// is consumed when read, so the order of the calls is the layout of the record. It only views the
// line, which must outlive it.
class Fields {
public:
    explicit Fields(std::string_view s) : m_s(s) {}
    bool More()
    {
        Skip();
        return m_i < m_s.size();
    }
    double Num()
    {
        Skip();
        double d = 0.0;
        const auto res = std::from_chars(m_s.data() + m_i, m_s.data() + m_s.size(), d);
        // from_chars accepts "inf" and "nan", which would spoil the coordinates, so these are
        // refused together with a missing number.
        if (res.ec != std::errc() || !std::isfinite(d))
            throw std::runtime_error("a plot record holds no number where one belongs");
        m_i = static_cast<size_t>(res.ptr - m_s.data());
        return d;
    }
    std::string_view Word()
    {
        Skip();
        const size_t b = m_i;
        while (m_i < m_s.size() && m_s[m_i] != ' ' && m_s[m_i] != '\t')
            ++m_i;
        return m_s.substr(b, m_i - b);
    }
    QColor Color()
    {
        const std::string_view w = Word();
        // Hexadecimal red, green, blue: "FF8000" gives 255, 128, 0. A word that is not hexadecimal
        // leaves n at 0, which is black.
        unsigned n = 0;
        std::from_chars(w.data(), w.data() + w.size(), n, 16);
        return QColor::fromRgb((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
    }
    // Drops just the one separator after the last field, so blanks at the start of a text are
    // kept.
    std::string_view Rest() const { return m_i < m_s.size() ? m_s.substr(m_i + 1) : std::string_view(); }

private:
    void Skip()
    {
        while (m_i < m_s.size() && m_s[m_i] == ' ')
            ++m_i;
    }
    std::string_view m_s;
    size_t m_i = 0;
};

QString Unescape(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            // A backslash and n become a line break, and a backslash before another character
            // gives that character, so two give one. A single backslash at the very end is kept as
            // it is.
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return QString::fromStdString(out);
}

class Plotter {
public:
    Plotter(QPainter& p, double dPx, double dPageH, const QStringList& families)
        : m_p(p), m_dPx(dPx), m_dPageH(dPageH)
    {
        m_font.setFamilies(families);
        // A pixel size, unlike a point size, does not depend on the resolution of a device, so
        // widths measured here fit the scaling done in Text on each output.
        m_font.setPixelSize(static_cast<int>(kFontPx));
        m_font.setKerning(false);
        QFontMetricsF fm(m_font);
        // Text heights are heights of capitals, so this is the divisor that turns them into a
        // scale. A font that reports none is taken to have 72 pixels.
        m_dCap = fm.capHeight() > 0 ? fm.capHeight() : kFontPx * 0.72;
        m_dDescent = fm.descent();
    }

    // Records measure in millimetres with y upwards, devices with y downwards. On a page 297 high
    // at 1 pixel per millimetre, y = 10 lands at 287.
    QPointF Dev(double x, double y) const { return {x * m_dPx, (m_dPageH - y) * m_dPx}; }

    void Record(std::string_view line)
    {
        if (line.empty())
            return;
        Fields f(line.substr(1));
        switch (line[0]) {
        case 'C': {
            // A clip record without numbers ends the clipping; one with four sets a new rectangle
            // from two opposite corners.
            if (!f.More()) {
                m_p.setClipping(false);
                break;
            }
            const double x0 = f.Num(), y0 = f.Num(), x1 = f.Num(), y1 = f.Num();
            // The larger y is the upper edge on the page, so the top left device corner is made
            // from x0 and y1.
            m_p.setClipRect(QRectF(Dev(x0, y1), Dev(x1, y0)));
            break;
        }
        case 'S': {
            const QColor c = f.Color();
            // Widths are in millimetres and at least 0.05, which is about 2.4 pixels in the PDF at
            // 1200 per inch.
            QPen pen(c, std::max(f.Num(), 0.05) * m_dPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            m_pts.clear();
            while (f.More()) {
                const double x = f.Num(), y = f.Num();
                m_pts.push_back(Dev(x, y));
            }
            m_p.setPen(pen);
            m_p.setBrush(Qt::NoBrush);
            // A stroke of no length is drawn as a point, which the round cap turns into a dot as
            // wide as the pen.
            if (m_pts.size() == 2 && m_pts[0] == m_pts[1])
                m_p.drawPoint(m_pts[0]);
            else
                m_p.drawPolyline(m_pts.data(), static_cast<int>(m_pts.size()));
            break;
        }
        case 'F': {
            const QColor c = f.Color();
            QPainterPath path;
            // All rings go into one path, so under the odd-even rule a ring inside another leaves
            // a hole.
            path.setFillRule(Qt::OddEvenFill);
            while (f.More()) {
                const double n = f.Num();
                // Checked before the cast to long. A count higher than the points present ends in
                // the exception of Num when the record runs out.
                if (n < 1 || n > 1e8)
                    throw std::runtime_error("a plot fill holds a ring of no points");
                QPolygonF ring;
                for (long i = 0; i < static_cast<long>(n); ++i) {
                    const double x = f.Num(), y = f.Num();
                    ring << Dev(x, y);
                }
                path.addPolygon(ring);
                path.closeSubpath();
            }
            m_p.setPen(Qt::NoPen);
            m_p.setBrush(c);
            m_p.drawPath(path);
            break;
        }
        case 'T': Text(f); break;
        default: throw std::runtime_error("a plot record of an unknown kind");
        }
    }

private:
    void Text(Fields& f)
    {
        const std::string_view kind = f.Word();
        const QColor c = f.Color();
        // Each declaration here reads its fields strictly from left to right. Passed as arguments
        // of one call, they could be read in any order.
        const double a = f.Num(), b = f.Num(), cc = f.Num(), d = f.Num(), e = f.Num(), ff = f.Num();
        double h = f.Num(), wf = f.Num();
        const int ha = static_cast<int>(f.Num()), va = static_cast<int>(f.Num());
        const double box = f.Num(), spacing = f.Num();
        const QString text = Unescape(f.Rest());
        // Text of no height is not drawn; past this point u is above zero and can be divided by.
        if (h <= 0)
            return;
        QFontMetricsF fm(m_font);
        // Text units (drawing units of the text's own frame) per font pixel.
        double u = h / m_dCap;
        // Page millimetres to device, then the text's frame, then font pixels (y down).
        const QTransform toDev(m_dPx, 0, 0, -m_dPx, 0, m_dPageH * m_dPx);
        const QTransform frame(a, b, cc, d, e, ff);
        m_p.save();
        m_p.setPen(c);
        m_p.setFont(m_font);
        if (kind == "T") {
            const double adv = fm.horizontalAdvance(text);
            // Both cases make adv * u * wf equal to the box. With adv = 400, box = 30 and wf = 1,
            // aligned text gets u = 0.075, while fitted text with u = 0.05 keeps its height and
            // gets wf = 1.5.
            if ((ha == 3 || ha == 5) && box > 0 && adv > 0) {
                if (ha == 3) { // aligned: the height follows the length
                    u = box / (adv * wf);
                } else {
                    wf = box / (adv * u);
                }
            }
            // QTransform products apply from left to right: font pixels are scaled and turned
            // upright, placed by the text's frame, then taken to the device.
            m_p.setTransform(QTransform::fromScale(u * wf, -u) * frame * toDev);
            double x = 0, y = 0;
            if (ha == 1 || ha == 4)
                x = -adv / 2;
            else if (ha == 2)
                x = -adv;
            // y is the baseline in font pixels, counted downwards. Moving it down by the height of
            // the capitals hangs the text below its point, half of that centres it, and moving it
            // up by the descent stands the text on the point. Otherwise the baseline itself lies
            // there.
            if (ha == 4 || va == 2)
                y = m_dCap / 2;
            else if (va == 3)
                y = m_dCap;
            else if (va == 1)
                y = -m_dDescent;
            m_p.drawText(QPointF(x, y), text);
        } else {
            m_p.setTransform(QTransform::fromScale(u, -u) * frame * toDev);
            // The box is divided by u because Wrap compares widths in font pixels: 50 units at u =
            // 0.05 are 1000 pixels.
            const QStringList lines = Wrap(text, fm, box > 0 ? box / u : 0);
            const double ls = 5.0 / 3.0 * m_dCap * (spacing > 0 ? spacing : 1.0);
            // The anchor counts from 1 to 9 in rows of three from the top left, so 6 gives col = 2
            // and row = 1: right aligned, middle.
            const int col = (ha - 1) % 3, row = (ha - 1) / 3;
            // From the top of the first capitals to the last baseline. Three lines with capitals
            // of 72 and normal spacing step by 120 and total 312; centred, the first baseline is
            // at 72 - 156 = -84 and the last at 156.
            const double total = m_dCap + ls * (lines.size() - 1);
            double y = m_dCap;
            if (row == 1)
                y -= total / 2;
            else if (row == 2)
                y -= total;
            for (const QString& l : lines) {
                const double adv = fm.horizontalAdvance(l);
                const double x = col == 1 ? -adv / 2 : col == 2 ? -adv : 0;
                m_p.drawText(QPointF(x, y), l);
                y += ls;
            }
        }
        m_p.restore();
    }

    // Lines no wider than dWidth font pixels (0: as given), broken between
    // words, or inside a word longer than the line.
    static QStringList Wrap(const QString& text, const QFontMetricsF& fm, double dWidth)
    {
        QStringList out;
        // Each paragraph yields at least one line, also an empty one, so blank lines keep their
        // place and the height computed from the count holds.
        for (const QString& para : text.split(QLatin1Char('\n'))) {
            if (dWidth <= 0 || fm.horizontalAdvance(para) <= dWidth) {
                out << para;
                continue;
            }
            QString line;
            for (const QString& word : para.split(QLatin1Char(' '))) {
                const QString trial = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (fm.horizontalAdvance(trial) <= dWidth) {
                    line = trial;
                    continue;
                }
                if (!line.isEmpty())
                    out << line;
                line = word;
                // Each pass cuts off at least one character, so the loop ends even when a single
                // character is wider than the line.
                while (line.size() > 1 && fm.horizontalAdvance(line) > dWidth) {
                    int n = line.size() - 1;
                    while (n > 1 && fm.horizontalAdvance(line.left(n)) > dWidth)
                        --n;
                    out << line.left(n);
                    line = line.mid(n);
                }
            }
            out << line;
        }
        return out;
    }

    QPainter& m_p;
    double m_dPx, m_dPageH;
    QFont m_font;
    double m_dCap = 72, m_dDescent = 20;
    // Cleared by each stroke and used again, so its storage is kept between records.
    std::vector<QPointF> m_pts;
};

struct PageHead {
    double w = 0, h = 0;
};

PageHead ReadPage(std::string_view line)
{
    Fields f(line.substr(1));
    // Braces evaluate their values from left to right, so the width is read before the height.
    PageHead p{f.Num(), f.Num()};
    if (p.w <= 0 || p.h <= 0 || p.w > 1e5 || p.h > 1e5)
        throw std::runtime_error("a plot page of no size");
    return p;
}

// Calls fn for each line of the records.
template <typename Fn>
void Lines(std::string_view s, Fn fn)
{
    size_t i = 0;
    while (i < s.size()) {
        size_t e = s.find('\n', i);
        if (e == std::string_view::npos)
            e = s.size();
        fn(s.substr(i, e - i));
        // Steps over the line break, so a break at the very end gives no extra empty line. Empty
        // lines in between are passed on, and Record ignores them.
        i = e + 1;
    }
}

} // namespace

QByteArray PaintPlot(std::string_view records, SheetFormat format, double dDpi)
{
    QStringList families;
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        families << QStringLiteral("DejaVu Sans");
    const QString sKorean = KoreanFamily();
    if (!sKorean.isEmpty())
        families << sKorean;
    // This check also means that the PDF branch has made its Plotter before the first drawing
    // record reaches it.
    if (records.empty() || records[0] != 'P')
        throw std::runtime_error("the plot holds no page");
    const PageHead first = ReadPage(records.substr(0, records.find('\n')));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == SheetFormat::Pdf) {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setCreator("kivra-opt plot");
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The first page takes its size from here, before the painter begins; later pages set
        // theirs before newPage, which opens a page of the size then in force.
        writer.setPageSize(QPageSize(QSizeF(first.w, first.h), QPageSize::Millimeter));
        const double dPx = 1200.0 / 25.4;
        QPainter painter;
        std::unique_ptr<Plotter> plotter;
        bool bFirst = true;
        Lines(records, [&](std::string_view line) {
            if (!line.empty() && line[0] == 'P') {
                const PageHead p = ReadPage(line);
                if (bFirst) {
                    if (!painter.begin(&writer))
                        throw std::runtime_error("cannot start the PDF");
                    bFirst = false;
                } else {
                    // Stops a clip left on by one page from cutting off the next.
                    painter.setClipping(false);
                    writer.setPageSize(QPageSize(QSizeF(p.w, p.h), QPageSize::Millimeter));
                    writer.newPage();
                }
                painter.setRenderHint(QPainter::Antialiasing);
                // A new Plotter for each page, because the vertical flip depends on the height of
                // that page.
                plotter = std::make_unique<Plotter>(painter, dPx, p.h, families);
                return;
            }
            plotter->Record(line);
        });
        // Ending the painter finishes the document, so the bytes are complete only after this.
        painter.end();
        return bytes;
    }
    // SVG is painted in millimetres, which its view box maps to the page. PNG at 300 dpi gets
    // about 11.8 pixels per millimetre, so 210 by 297 becomes 2480 by 3508.
    const double dPx = format == SheetFormat::Png ? dDpi / 25.4 : 1.0;
    const double wPx = first.w * dPx, hPx = first.h * dPx;
    // Compared as doubles before the sizes are cast to int and the image is allocated.
    if (format == SheetFormat::Png && wPx * hPx > kMaxPixels)
        throw std::runtime_error("the page is too large for a PNG at this resolution: give a smaller --dpi");
    const QSize size(std::max(1, static_cast<int>(std::lround(wPx))), std::max(1, static_cast<int>(std::lround(hPx))));
    auto paint = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        if (format == SheetFormat::Png)
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        Plotter plotter(painter, dPx, first.h, families);
        bool bPage = false;
        Lines(records, [&](std::string_view line) {
            if (!line.empty() && line[0] == 'P') {
                if (bPage)
                    throw std::runtime_error("an SVG or PNG plot holds one page");
                bPage = true;
                return;
            }
            plotter.Record(line);
        });
    };
    if (format == SheetFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(96);
        // The nominal size at 96 per inch: 210 by 297 millimetres become 794 by 1123.
        svg.setSize(QSize(static_cast<int>(std::lround(first.w * 96 / 25.4)), static_cast<int>(std::lround(first.h * 96 / 25.4))));
        svg.setViewBox(QRectF(0, 0, first.w, first.h));
        QPainter painter(&svg);
        paint(painter);
        painter.end();
        return bytes;
    }
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throw std::runtime_error("not enough memory for the page");
    // Stored in the PNG so that a reader can work out the size on paper; 300 dpi are 11811 dots
    // per metre.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dDpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dDpi / 0.0254)));
    {
        // The painter lives in its own block, so it has finished with the image before the image
        // is saved.
        QPainter painter(&image);
        paint(painter);
    }
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode the PNG");
    return bytes;
}
