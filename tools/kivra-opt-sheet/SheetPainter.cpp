#include "SheetPainter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Everything is laid out in millimetres of an A4 landscape page; A3 paints
// the same sheet larger.
constexpr double kPageW = 297.0, kPageH = 210.0;
constexpr double kLeft = 10.0, kRight = 287.0, kTop = 12.0, kBottom = 200.0;
constexpr double kRowH = 6.0;
constexpr double kTextMm = 2.8;
// How long a drawing unit of a dash pattern is on the sheet.
constexpr double kPatternMm = 3.0;

struct Column {
    double x, w;
    const char* pszTitle;
    Qt::Alignment align;
};

const Column kColumns[] = {
    {kLeft, 8, "#", Qt::AlignRight},
    {20, 46, "역할 (role)", Qt::AlignLeft},
    {68, 36, "레이어 (layer)", Qt::AlignLeft},
    {106, 16, "색 (colour)", Qt::AlignLeft},
    {124, 32, "선 (line)", Qt::AlignLeft},
    {158, 24, "선종류 (line type)", Qt::AlignLeft},
    {184, 16, "선두께 (weight)", Qt::AlignLeft},
    {202, 54, "문자 스타일 (text style: fonts)", Qt::AlignLeft},
    {258, 14, "높이 (height)", Qt::AlignRight},
    {274, 13, "폭 (width)", Qt::AlignRight},
};

QString Q(const json& j, const char* pszKey)
{
    const auto it = j.find(pszKey);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

double D(const json& j, const char* pszKey, double dDefault = 0.0)
{
    const auto it = j.find(pszKey);
    return it != j.end() && it->is_number() ? it->get<double>() : dDefault;
}

// Lays out and, when it has a painter, paints the sheet page by page. It
// runs twice: once to count the pages, once to paint them.
class SheetLayout {
public:
    SheetLayout(const json& doc, QStringList families) : m_doc(doc), m_families(std::move(families)) {}

    // painter null: count only. dPxPerMm: device pixels per millimetre of A4.
    // newPage moves the painter to the next page (PDF) or the next slot (stacked).
    int Run(QPainter* painter, double dPxPerMm, int nPages, std::function<void(int)> newPage)
    {
        m_p = painter;
        m_dPx = dPxPerMm;
        m_nPages = nPages;
        m_newPage = std::move(newPage);
        m_nPage = 0;
        StartPage();
        for (const json& section : m_doc.at("sections")) {
            SectionTitle(Q(section, "title"));
            TableHeader();
            for (const json& row : section.at("rows")) {
                if (m_y + kRowH > kBottom) {
                    NextPage();
                    SectionTitle(Q(section, "title") + " (계속, continued)");
                    TableHeader();
                }
                Row(row);
            }
            m_y += 3.0;
        }
        Cells("문자 스타일 (text styles)", m_doc.at("styles"), 90.0);
        Cells("치수 (dimension)", m_doc.at("values"), 68.0);
        Cells("0.254 mm 외의 펜 (pens other than 0.254 mm)", m_doc.at("pens"), 34.0);
        Footer();
        return m_nPage + 1;
    }

private:
    QFont Font(double dMm, bool bBold = false) const
    {
        QFont f;
        f.setFamilies(m_families);
        // No ligatures: "fi" stays two letters in the PDF's text.
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(dMm * m_dPx))));
        f.setBold(bBold);
        return f;
    }

    QRectF R(double x, double y, double w, double h) const { return {x * m_dPx, y * m_dPx, w * m_dPx, h * m_dPx}; }

    // One line of text in a box, made smaller rather than cut when it is too long,
    // so every name and role on the sheet can be read (and found in the PDF's text).
    void Text(double x, double y, double w, double h, const QString& s, double dMm = kTextMm, bool bBold = false,
              Qt::Alignment align = Qt::AlignLeft)
    {
        if (!m_p || s.isEmpty())
            return;
        QFont f = Font(dMm, bBold);
        const double dWidth = QFontMetricsF(f).horizontalAdvance(s);
        if (dWidth > w * m_dPx)
            f = Font(dMm * w * m_dPx / dWidth * 0.97, bBold);
        m_p->setFont(f);
        m_p->setPen(Qt::black);
        m_p->drawText(R(x, y, w, h), static_cast<int>(align | Qt::AlignVCenter), s);
    }

    void StartPage()
    {
        m_y = kTop;
        if (m_nPage == 0) {
            Text(kLeft, m_y, kRight - kLeft, 8.0, Q(m_doc, "title"), 5.5, true);
            m_y += 8.0;
            Text(kLeft, m_y, kRight - kLeft, 5.0, Q(m_doc, "subtitle"), 3.0);
            m_y += 8.0;
        }
    }

    void Footer()
    {
        Text(kLeft, kBottom + 2.0, kRight - kLeft, 5.0,
             QString("%1  ·  %2 / %3").arg(Q(m_doc, "footer")).arg(m_nPage + 1).arg(std::max(m_nPages, m_nPage + 1)),
             2.4, false, Qt::AlignRight);
    }

    void NextPage()
    {
        Footer();
        ++m_nPage;
        if (m_newPage)
            m_newPage(m_nPage);
        StartPage();
    }

    void SectionTitle(const QString& s)
    {
        if (m_y + 6.0 + 2 * kRowH > kBottom)
            NextPage();
        Text(kLeft, m_y, kRight - kLeft, 6.0, s, 3.6, true);
        m_y += 6.5;
    }

    void TableHeader()
    {
        // The Korean title over its English one, so narrow columns keep a readable size.
        for (const Column& c : kColumns) {
            const QString sTitle = QString::fromUtf8(c.pszTitle);
            const qsizetype nParen = sTitle.indexOf(" (");
            if (nParen < 0) {
                Text(c.x, m_y, c.w, 7.0, sTitle, 2.4, true, c.align);
                continue;
            }
            Text(c.x, m_y, c.w, 3.6, sTitle.left(nParen), 2.4, true, c.align);
            Text(c.x, m_y + 3.4, c.w, 3.4, sTitle.mid(nParen + 2).chopped(1), 2.1, false, c.align);
        }
        m_y += 7.0;
        HorizontalRule(0.3);
    }

    void HorizontalRule(double dWidthMm)
    {
        if (!m_p)
            return;
        m_p->setPen(QPen(Qt::black, dWidthMm * m_dPx));
        m_p->drawLine(QPointF(kLeft * m_dPx, m_y * m_dPx), QPointF(kRight * m_dPx, m_y * m_dPx));
    }

    void Row(const json& r)
    {
        const double y = m_y;
        const QString sName = Q(r, "name");
        const QString cells[] = {QString::number(r.value("row", 0)), Q(r, "role"),
                                 sName.isEmpty() ? QString("(레이어 없음)") : sName, QString(), QString(),
                                 Q(r, "line_type"), Q(r, "lineweight"), Q(r, "style"),
                                 QString::number(D(r, "height")), QString::number(D(r, "width"))};
        for (size_t i = 0; i < std::size(kColumns); ++i)
            Text(kColumns[i].x, y, kColumns[i].w, kRowH, cells[i], kTextMm, i == 2, kColumns[i].align);
        Swatch(r, kColumns[3].x, y);
        Line(r, kColumns[4].x + 1.0, y + kRowH / 2, kColumns[4].w - 3.0);
        m_y += kRowH;
        if (m_p) {
            m_p->setPen(QPen(QColor(200, 200, 200), 0.15 * m_dPx));
            m_p->drawLine(QPointF(kLeft * m_dPx, m_y * m_dPx), QPointF(kRight * m_dPx, m_y * m_dPx));
        }
    }

    static QColor Rgb(const json& r)
    {
        const QString s = Q(r, "rgb");
        return s.isEmpty() ? QColor() : QColor(s);
    }

    // What a plotter makes of the colour on white paper: white (7) plots black.
    static QColor InkOf(const QColor& c) { return c == QColor(Qt::white) ? QColor(Qt::black) : c; }

    void Swatch(const json& r, double x, double y)
    {
        const QColor c = Rgb(r);
        if (m_p && c.isValid()) {
            m_p->setPen(QPen(Qt::black, 0.15 * m_dPx));
            m_p->setBrush(c);
            m_p->drawRect(R(x, y + 1.2, 5.0, kRowH - 2.4));
            m_p->setBrush(Qt::NoBrush);
        }
        // No swatch for "none" (-1) and for an index outside the colour table, which lint names.
        const int nColor = r.value("color", 0);
        Text(x + 6.0, y, 10.0, kRowH, nColor == -1 ? QString("없음") : QString::number(nColor) + (c.isValid() ? "" : "?"));
    }

    void Line(const json& r, double x, double y, double dLength)
    {
        const QColor c = Rgb(r);
        if (!m_p || !c.isValid())
            return;
        QPen pen(InkOf(c), std::max(0.1, D(r, "lineweight_mm", 0.25)) * m_dPx);
        pen.setCapStyle(Qt::FlatCap);
        m_p->setPen(pen);
        std::vector<double> pattern;
        double dPeriod = 0.0;
        for (const json& d : r.value("pattern", json::array()))
            if (d.is_number()) {
                pattern.push_back(d.get<double>() * kPatternMm);
                dPeriod += std::fabs(d.get<double>() * kPatternMm);
            }
        auto segment = [&](double a, double b) {
            m_p->drawLine(QPointF((x + a) * m_dPx, y * m_dPx), QPointF((x + std::min(b, dLength)) * m_dPx, y * m_dPx));
        };
        if (pattern.empty() || dPeriod < 0.2) {
            segment(0.0, dLength);
            return;
        }
        const double dDot = std::max(0.3, pen.widthF() / m_dPx);
        for (double pos = 0.0; pos < dLength;)
            for (double d : pattern) {
                if (pos >= dLength)
                    break;
                if (d > 0.0)
                    segment(pos, pos + d);
                else if (d == 0.0)
                    segment(pos, pos + dDot);
                pos += d == 0.0 ? dDot : std::fabs(d);
            }
    }

    // A titled block of short texts in columns of dCellW, continued on the next page when needed.
    void Cells(const QString& sTitle, const json& cells, double dCellW)
    {
        if (cells.empty())
            return;
        SectionTitle(sTitle);
        const int nPerLine = std::max(1, static_cast<int>((kRight - kLeft) / dCellW));
        int n = 0;
        for (const json& cell : cells) {
            if (n % nPerLine == 0 && n > 0)
                m_y += 5.0;
            if (m_y + 5.0 > kBottom) {
                NextPage();
                SectionTitle(sTitle + " (계속, continued)");
            }
            const double x = kLeft + (n % nPerLine) * dCellW;
            if (cell.is_array() && cell.size() == 2) {
                Text(x, m_y, dCellW * 0.62, 5.0, QString::fromStdString(cell[0].get<std::string>()), 2.6);
                Text(x + dCellW * 0.62, m_y, dCellW * 0.34, 5.0, QString::fromStdString(cell[1].get<std::string>()), 2.6,
                     true, Qt::AlignRight);
            } else if (cell.is_string()) {
                Text(x, m_y, dCellW - 2.0, 5.0, QString::fromStdString(cell.get<std::string>()), 2.6);
            }
            ++n;
        }
        m_y += 8.0;
    }

    const json& m_doc;
    QStringList m_families;
    QPainter* m_p = nullptr;
    double m_dPx = 1.0;
    int m_nPages = 0;
    int m_nPage = 0;
    double m_y = 0.0;
    std::function<void(int)> m_newPage;
};

} // namespace

QString KoreanFamily()
{
    const QStringList families = QFontDatabase::families(QFontDatabase::Korean);
    for (const char* psz : {"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR", "UnDotum", "Baekmuk Gulim"})
        if (families.contains(QString::fromLatin1(psz)))
            return QString::fromLatin1(psz);
    return families.isEmpty() ? QString() : families.front();
}

QByteArray PaintSheet(const json& doc, SheetFormat format, SheetPaper paper)
{
    const QString sFamily = KoreanFamily();
    if (sFamily.isEmpty())
        throw std::runtime_error("no Korean font is installed (Debian: fonts-nanum)");
    // Latin and spaces from DejaVu Sans where it is installed: Qt's PDF
    // writer maps the Korean face's space glyph to no character, so the PDF's
    // text would lose its spaces. An SVG keeps its text as text and is given
    // the Korean face alone, so each cell stays one text element.
    QStringList families{sFamily};
    if (format != SheetFormat::Svg && QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        families.prepend(QStringLiteral("DejaVu Sans"));
    SheetLayout layout(doc, families);
    const int nPages = layout.Run(nullptr, 1.0, 0, nullptr);
    const double dScale = paper.dWidthMm / kPageW; // A3 paints the A4 layout larger

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == SheetFormat::Pdf) {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QSizeF(paper.dWidthMm, paper.dHeightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(Q(doc, "title"));
        writer.setCreator("kivra-opt sheet");
        QPainter painter(&writer);
        layout.Run(&painter, 1200.0 / 25.4 * dScale, nPages, [&writer](int) { writer.newPage(); });
        painter.end();
        return bytes;
    }
    const double dDpi = format == SheetFormat::Png ? 200.0 : 96.0;
    const double dPx = dDpi / 25.4 * dScale;
    const QSize page(static_cast<int>(std::lround(kPageW * dPx)), static_cast<int>(std::lround(kPageH * dPx)));
    const QSize whole(page.width(), page.height() * nPages);
    auto paintStacked = [&](QPainter& painter) {
        painter.fillRect(QRect(QPoint(0, 0), whole), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        layout.Run(&painter, dPx, nPages, [&](int nPage) {
            painter.resetTransform();
            painter.translate(0, page.height() * nPage);
            // Where one sheet of paper ends and the next begins.
            painter.setPen(QPen(QColor(160, 160, 160), 1.0, Qt::DashLine));
            painter.drawLine(0, 0, page.width(), 0);
        });
    };
    if (format == SheetFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(static_cast<int>(dDpi));
        svg.setSize(whole);
        svg.setViewBox(QRect(QPoint(0, 0), whole));
        svg.setTitle(Q(doc, "title"));
        QPainter painter(&svg);
        paintStacked(painter);
        painter.end();
        return bytes;
    }
    QImage image(whole, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dDpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dDpi / 0.0254)));
    {
        QPainter painter(&image);
        paintStacked(painter);
    }
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode the PNG");
    return bytes;
}
