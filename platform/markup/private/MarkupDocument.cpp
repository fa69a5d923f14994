/*
 * Turns markup text into a tree of nodes, then lays that tree out and paints it with Qt. Parse
 * builds the tree; Paint hands the document element to Layout, whose Measure and Paint recurse
 * through the same tags, Measure returning wanted sizes and Paint drawing into the slot its caller
 * worked out. No sizes are stored between the two passes, so a change to how one treats a tag has
 * to be matched in the other. Text goes through TextDoc in both passes, which keeps measured and
 * painted text alike. PlainText walks the same tree without any layout.
 */
#include "platform/markup/private/MarkupDocument.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>

namespace markup {

// Looks at direct children and returns the first match: on a Grid, "RowDefinitions" finds the
// child tagged "Grid.RowDefinitions". The result points into the tree and lives as long as the
// node.
const Node* Node::Property(const QString& sName) const
{
    const QString sFull = tag + '.' + sName;
    for (const auto& p : children)
        if (p->tag == sFull)
            return p.get();
    return nullptr;
}

namespace {

struct Thickness {
    qreal l = 0, t = 0, r = 0, b = 0;
};

// A part that is not a number becomes 0 but still counts, while an empty part is dropped, so
// "4,x,8" gives 4, 0, 8 and "4,,8" gives 4, 8. Callers choose a meaning by the count.
QList<qreal> Numbers(const QString& s)
{
    QList<qreal> out;
    for (const QString& part : s.split(',', Qt::SkipEmptyParts))
        out.push_back(part.trimmed().toDouble());
    return out;
}

// One number serves all sides; two are left/right and top/bottom, so "4,8" gives l=4, t=8, r=4,
// b=8. From four on, the first four count as left, top, right, bottom. An absent attribute arrives
// as an empty string and gives zero on all sides.
Thickness ToThickness(const QString& s)
{
    const QList<qreal> n = Numbers(s);
    if (n.size() == 1)
        return {n[0], n[0], n[0], n[0]};
    if (n.size() == 2)
        return {n[0], n[1], n[0], n[1]};
    if (n.size() >= 4)
        return {n[0], n[1], n[2], n[3]};
    return {};
}

// Width and height stop at 0 when the insets exceed the rectangle, so later layout gets no
// negative size from here; the top left corner still moves by the full inset.
QRectF Deflate(const QRectF& r, const Thickness& t)
{
    return QRectF(r.left() + t.l, r.top() + t.t, std::max<qreal>(0, r.width() - t.l - t.r),
                  std::max<qreal>(0, r.height() - t.t - t.b));
}

// Text that QColor cannot read, including an empty string, gives black rather than an invalid
// colour.
QColor ToColor(const QString& s)
{
    QColor c = QColor::fromString(s.trimmed());
    return c.isValid() ? c : QColor(Qt::black);
}

// Separates laid-out children from text nodes (empty tag) and property elements such as
// "Grid.RowDefinitions" (dotted tag). Without this test a grid would place its own definitions in
// a cell.
bool IsElement(const Node& n) { return !n.tag.isEmpty() && !n.tag.contains('.'); }

// The brush of attribute or property element sName, scaled to rect.
QBrush BrushOf(const Node& n, const QString& sName, const QRectF& rect, bool* pHas)
{
    *pHas = true;
    // The attribute wins over a property element of the same name. pHas tells "no brush given"
    // apart from a brush that was, and must not be null.
    if (n.attrs.contains(sName))
        return QBrush(ToColor(n.attrs.value(sName)));
    if (const Node* p = n.Property(sName)) {
        for (const auto& b : p->children) {
            if (b->tag == "SolidColorBrush")
                return QBrush(ToColor(b->attrs.value("Color")));
            if (b->tag == "LinearGradientBrush") {
                const QList<qreal> s = Numbers(b->attrs.value("StartPoint", "0,0"));
                const QList<qreal> e = Numbers(b->attrs.value("EndPoint", "1,1"));
                // Gradient points are fractions of rect: with left 10 and width 200, an x of 0.5
                // lands at 110. A point with fewer than two numbers falls back to the top left
                // corner.
                const auto at = [&](const QList<qreal>& v) {
                    return v.size() >= 2 ? QPointF(rect.left() + v[0] * rect.width(), rect.top() + v[1] * rect.height())
                                         : rect.topLeft();
                };
                QLinearGradient g(at(s), at(e));
                const Node* pStops = b->Property("GradientStops");
                // The stops may stand inside a LinearGradientBrush.GradientStops element or
                // directly under the brush; both forms are read.
                const Node& stops = pStops ? *pStops : *b;
                for (const auto& st : stops.children)
                    if (st->tag == "GradientStop")
                        g.setColorAt(std::clamp(st->attrs.value("Offset", "0").toDouble(), 0.0, 1.0),
                                     ToColor(st->attrs.value("Color")));
                return QBrush(g);
            }
        }
    }
    *pHas = false;
    return {};
}

QString Escape(const QString& s) { return s.toHtmlEscaped(); }

// A text block's inlines as the rich text QTextDocument lays out.
void InlinesToHtml(const Node& n, QString& html)
{
    // Recursion keeps nested formatting, since a child's span is written inside its parent's.
    // Elements other than those named here add nothing to the html, and neither does their
    // content.
    for (const auto& c : n.children) {
        if (c->tag.isEmpty()) {
            html += Escape(c->text);
        } else if (c->tag == "LineBreak") {
            html += "<br/>";
        } else if (c->tag == "Run" || c->tag == "Span" || c->tag == "Bold" || c->tag == "Italic") {
            QString style;
            if (c->attrs.contains("Foreground"))
                style += "color:" + ToColor(c->attrs.value("Foreground")).name() + ";";
            if (c->attrs.contains("FontSize"))
                style += QString("font-size:%1px;").arg(c->attrs.value("FontSize").toDouble());
            if (c->attrs.contains("FontFamily"))
                style += "font-family:'" + Escape(c->attrs.value("FontFamily")) + "';";
            if (c->tag == "Bold" || c->attrs.value("FontWeight").compare("Bold", Qt::CaseInsensitive) == 0)
                style += "font-weight:bold;";
            if (c->tag == "Italic")
                style += "font-style:italic;";
            // Superscript needs its own element around the content, closed before the span so that
            // the html stays properly nested.
            const bool bSup = c->attrs.value("BaselineAlignment").compare("Superscript", Qt::CaseInsensitive) == 0;
            html += "<span style=\"" + style + "\">";
            if (bSup)
                html += "<sup>";
            // The Text attribute comes before the nested inlines; CollectText uses the same order.
            if (c->attrs.contains("Text"))
                html += Escape(c->attrs.value("Text"));
            InlinesToHtml(*c, html);
            if (bSup)
                html += "</sup>";
            html += "</span>";
        }
    }
}

// Font attributes inherit down the tree, as in the markup's own rules.
struct Inherited {
    QString family = "Tahoma";
    qreal size = 12;
    QColor color = Qt::black;
};

// The parent's values come in by value, so changes reach this node's subtree but not its siblings.
// An unreadable Foreground turns black instead of keeping the inherited colour.
Inherited Inherit(const Node& n, Inherited in)
{
    if (n.attrs.contains("FontFamily"))
        in.family = n.attrs.value("FontFamily");
    if (n.attrs.contains("FontSize")) {
        // A size a font can take: a huge one overflowed the pixel size.
        const qreal dSize = n.attrs.value("FontSize").toDouble();
        // Infinity and NaN leave the inherited size in place; clamp could not bring a NaN into
        // range. Text that is no number reads as 0 and is raised to 1.
        if (std::isfinite(dSize))
            in.size = std::clamp<qreal>(dSize, 1, 1000);
    }
    if (n.attrs.contains("Foreground"))
        in.color = ToColor(n.attrs.value("Foreground"));
    return in;
}

// A text that does not fit (wider than dWidth on one line, or taller than
// dMaxHeight wrapped; a negative bound is none) keeps as many of its first
// characters as fit with an ellipsis after them, in the format of the last
// one kept; it is not cut at the edge of its box.
void TrimWithEllipsis(std::unique_ptr<QTextDocument>& pDoc, qreal dWidth, qreal dMaxHeight)
{
    // The half pixel of slack keeps a text whose size differs from the bound by a rounding
    // fraction from being trimmed.
    auto fits = [&](QTextDocument& d) {
        return (dWidth < 0 || d.idealWidth() <= dWidth + 0.5) && (dMaxHeight < 0 || d.size().height() <= dMaxHeight + 0.5);
    };
    if (fits(*pDoc))
        return;
    const int nChars = pDoc->characterCount() - 1; // without the closing paragraph separator
    // Works on a clone, so each trial starts from the full text. The margin and text width are set
    // again on the copy so that it is measured under the same wrapping as the original.
    auto cut = [&](int nKeep) {
        std::unique_ptr<QTextDocument> pCut(pDoc->clone());
        pCut->setDocumentMargin(pDoc->documentMargin());
        pCut->setTextWidth(pDoc->textWidth());
        QTextCursor c(pCut.get());
        c.setPosition(nKeep);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        // Blanks before the ellipsis would only push it on.
        while (nKeep > 0 && pCut->characterAt(nKeep - 1).isSpace()) {
            c.deletePreviousChar();
            --nKeep;
        }
        c.insertText(QString(QChar(0x2026)));
        return pCut;
    };
    // The most characters that still fit, by halving (a long value lays the text out a few times, not once per character).
    int nLow = 0, nHigh = nChars;
    while (nLow < nHigh) {
        // Rounding up is what ends the loop: with nLow 3 and nHigh 4, rounding down would test 3
        // again and again as long as it fits. For 10 characters of which 6 fit, the tests are 5
        // (fits), 8 (no), 6 (fits), 7 (no), leaving nLow at 6.
        const int nMid = (nLow + nHigh + 1) / 2;
        if (fits(*cut(nMid)))
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    // When not even one character fits, nLow is 0 and the result is the ellipsis alone, whether or
    // not that fits the bounds.
    pDoc = cut(nLow);
}

// Builds the laid-out document afresh on each call. Family, size and colour come from the
// inherited values, but FontWeight is read from this node alone, so a bold ancestor does not make
// the text bold.
std::unique_ptr<QTextDocument> TextDoc(const Node& n, const Inherited& in, qreal width)
{
    auto pDoc = std::make_unique<QTextDocument>();
    pDoc->setDocumentMargin(0);
    QFont f(in.family);
    f.setPixelSize(std::max(1, qRound(in.size)));
    if (n.attrs.value("FontWeight").compare("Bold", Qt::CaseInsensitive) == 0)
        f.setBold(true);
    pDoc->setDefaultFont(f);
    // "pre" keeps an unwrapped text on one line apart from explicit line breaks; "normal" lets it
    // break at the text width set below.
    QString html = "<span style=\"color:" + in.color.name() + ";white-space:" +
                   (n.attrs.value("TextWrapping") == "Wrap" ? "normal" : "pre") + "\">";
    if (n.attrs.contains("Text"))
        html += Escape(n.attrs.value("Text"));
    InlinesToHtml(n, html);
    html += "</span>";
    pDoc->setHtml(html);
    const bool bWrap = n.attrs.value("TextWrapping") == "Wrap";
    // The lower bound of 1 matters because a negative text width means "no wrapping" to
    // QTextDocument, and margins can push the available width below zero.
    if (bWrap)
        pDoc->setTextWidth(std::max<qreal>(1, width));
    const QString sTrimming = n.attrs.value("TextTrimming");
    if (sTrimming == "CharacterEllipsis" || sTrimming == "WordEllipsis") {
        const qreal dMaxHeight = n.attrs.contains("MaxHeight") ? n.attrs.value("MaxHeight").toDouble() : -1;
        // A wrapped text is bounded by MaxHeight alone, an unwrapped one by the width and, if
        // given, MaxHeight. Wrapped text without MaxHeight is therefore never trimmed. Both
        // trimming modes cut at a character.
        TrimWithEllipsis(pDoc, bWrap ? -1 : width, dMaxHeight);
    }
    return pDoc;
}

// Holds no state: font values travel down as arguments and sizes come back as results, so a
// temporary instance is enough for a paint.
class Layout {
public:
    // The size the element wants (margin included) in the available width.
    QSizeF Measure(const Node& n, const Inherited& parent, qreal availW) const
    {
        const Inherited in = Inherit(n, parent);
        const Thickness m = ToThickness(n.attrs.value("Margin"));
        qreal w = n.attrs.contains("Width") ? n.attrs.value("Width").toDouble() : -1;
        qreal h = n.attrs.contains("Height") ? n.attrs.value("Height").toDouble() : -1;
        // An explicit Width excludes the margin, which is added again on return. With Margin "4,2"
        // and 100 available, the content gets 92; if it then wants 50 by 12, the result is 58 by
        // 16.
        const qreal innerW = (w >= 0 ? w : availW - m.l - m.r);
        QSizeF content;
        if (n.tag == "TextBlock") {
            content = TextDoc(n, in, innerW)->size();
        } else if (n.tag == "Border") {
            const Thickness b = ToThickness(n.attrs.value("BorderThickness"));
            const Thickness p = ToThickness(n.attrs.value("Padding"));
            QSizeF c;
            if (const Node* pChild = FirstElement(n))
                c = Measure(*pChild, in, innerW - b.l - b.r - p.l - p.r);
            content = QSizeF(c.width() + b.l + b.r + p.l + p.r, c.height() + b.t + b.b + p.t + p.b);
        } else if (n.tag == "StackPanel") {
            // Children are stacked downwards, so heights add up while the widest child sets the
            // width.
            for (const auto& c : n.children)
                if (IsElement(*c)) {
                    const QSizeF s = Measure(*c, in, innerW);
                    content = QSizeF(std::max(content.width(), s.width()), content.height() + s.height());
                }
        } else if (n.tag == "Grid") {
            const auto cols = Columns(n, in, innerW);
            // The height -1 asks Rows for wanted heights, as no real height is known yet. Star
            // columns, by contrast, already share innerW, so a grid with a star column wants at
            // least the full width offered.
            const auto rows = Rows(n, in, cols, -1);
            qreal cw = 0, rh = 0;
            for (qreal c : cols) cw += c;
            for (qreal r : rows) rh += r;
            // Other tags, Page among them, are plain wrappers around their first element; further
            // children are neither measured nor painted.
            content = QSizeF(cw, rh);
        } else if (const Node* pChild = FirstElement(n)) {
            content = Measure(*pChild, in, innerW);
        }
        return QSizeF((w >= 0 ? w : content.width()) + m.l + m.r, (h >= 0 ? h : content.height()) + m.t + m.b);
    }

    // Expects slot to include the margin, matching what Measure returns. An explicit Width or
    // Height replaces the slot's size but keeps its top left corner, so the element can be larger
    // than its slot.
    void Paint(QPainter& p, const Node& n, const Inherited& parent, const QRectF& slot) const
    {
        const Inherited in = Inherit(n, parent);
        QRectF r = Deflate(slot, ToThickness(n.attrs.value("Margin")));
        if (n.attrs.contains("Width"))
            r.setWidth(n.attrs.value("Width").toDouble());
        if (n.attrs.contains("Height"))
            r.setHeight(n.attrs.value("Height").toDouble());
        if (n.tag == "TextBlock") {
            const auto pDoc = TextDoc(n, in, r.width());
            p.save();
            p.translate(r.topLeft());
            pDoc->drawContents(&p, QRectF(0, 0, r.width(), r.height()));
            p.restore();
        } else if (n.tag == "Border") {
            PaintBorder(p, n, in, r);
        } else if (n.tag == "StackPanel") {
            qreal y = r.top();
            for (const auto& c : n.children)
                if (IsElement(*c)) {
                    // The child is measured at the width it is then painted with; a different
                    // width could wrap its text into another number of lines and shift what
                    // follows.
                    const qreal h = Measure(*c, in, r.width()).height();
                    Paint(p, *c, in, QRectF(r.left(), y, r.width(), h));
                    y += h;
                }
        } else if (n.tag == "Grid") {
            PaintGrid(p, n, in, r);
        } else if (const Node* pChild = FirstElement(n)) {
            Paint(p, *pChild, in, r);
        }
    }

private:
    static const Node* FirstElement(const Node& n)
    {
        for (const auto& c : n.children)
            if (IsElement(*c))
                return c.get();
        return nullptr;
    }

    // The result has at least one entry: a grid without definitions is one star track, and a
    // definition without a size is a star too. Cell relies on this, as its upper bound is the
    // count minus 1.
    static std::vector<QString> Definitions(const Node& n, const QString& sProp, const QString& sDef, const QString& sAttr)
    {
        std::vector<QString> out;
        if (const Node* p = n.Property(sProp))
            for (const auto& d : p->children)
                if (d->tag == sDef)
                    out.push_back(d->attrs.value(sAttr, "*"));
        if (out.empty())
            out.push_back("*");
        return out;
    }

    // The sizes the definitions give as numbers; "Auto" and star sizes start at 0.
    static std::vector<qreal> FixedSizes(const std::vector<QString>& defs)
    {
        std::vector<qreal> sizes(defs.size(), 0);
        for (size_t i = 0; i < defs.size(); ++i)
            if (!defs[i].endsWith('*') && defs[i] != "Auto")
                sizes[i] = defs[i].toDouble();
        return sizes;
    }

    // Indexes outside the grid move to the nearest track, and text that is no integer becomes 0.
    // With 3 tracks, "7" gives 2 and "-1" gives 0, so the result can index the track sizes
    // directly.
    static int Cell(const Node& c, const char* pszAttr, size_t nCount)
    {
        return std::clamp(c.attrs.value(pszAttr, "0").toInt(), 0, static_cast<int>(nCount) - 1);
    }

    // Sizes of fixed and automatic tracks first; star tracks share the rest.
    static void Share(std::vector<qreal>& sizes, const std::vector<QString>& defs, qreal total)
    {
        qreal used = 0, stars = 0;
        for (size_t i = 0; i < defs.size(); ++i) {
            // A bare "*" weighs 1 and "2*" weighs 2. For "100", "*", "2*" in a total of 400, used
            // is 100 and stars is 3, so the rest of 300 is split into 100 and 200.
            if (defs[i].endsWith('*'))
                stars += defs[i].size() > 1 ? defs[i].chopped(1).toDouble() : 1.0;
            else
                used += sizes[i];
        }
        // When fixed and automatic tracks already take more than the total, the star tracks get 0
        // rather than a negative size.
        const qreal rest = std::max<qreal>(0, total - used);
        for (size_t i = 0; i < defs.size(); ++i)
            if (defs[i].endsWith('*'))
                sizes[i] = stars > 0 ? rest * (defs[i].size() > 1 ? defs[i].chopped(1).toDouble() : 1.0) / stars : 0;
    }

    std::vector<qreal> Columns(const Node& n, const Inherited& in, qreal width) const
    {
        const auto defs = Definitions(n, "ColumnDefinitions", "ColumnDefinition", "Width");
        std::vector<qreal> sizes = FixedSizes(defs);
        for (const auto& c : n.children)
            if (IsElement(*c)) {
                // An "Auto" column grows to its widest child, each measured against the whole grid
                // width. This has to happen before Share, which subtracts the automatic sizes from
                // the width.
                const int i = Cell(*c, "Grid.Column", defs.size());
                if (defs[i] == "Auto")
                    sizes[i] = std::max(sizes[i], Measure(*c, in, width).width());
            }
        Share(sizes, defs, width);
        return sizes;
    }

    // height < 0: measuring, star rows take what their children want.
    std::vector<qreal> Rows(const Node& n, const Inherited& in, const std::vector<qreal>& cols, qreal height) const
    {
        const auto defs = Definitions(n, "RowDefinitions", "RowDefinition", "Height");
        std::vector<qreal> sizes = FixedSizes(defs);
        for (const auto& c : n.children)
            if (IsElement(*c)) {
                const int i = Cell(*c, "Grid.Row", defs.size());
                // Columns must be settled first, because the height of wrapped text depends on the
                // width of its cell.
                const qreal w = cols[Cell(*c, "Grid.Column", cols.size())];
                if (defs[i] == "Auto" || (height < 0 && defs[i].endsWith('*')))
                    sizes[i] = std::max(sizes[i], Measure(*c, in, w).height());
            }
        // With a real height the star rows are still 0 here and receive their share; when
        // measuring, they keep the height of their tallest child.
        if (height >= 0)
            Share(sizes, defs, height);
        return sizes;
    }

    void PaintGrid(QPainter& p, const Node& n, const Inherited& in, const QRectF& r) const
    {
        bool bHas = false;
        const QBrush bg = BrushOf(n, "Background", r, &bHas);
        if (bHas)
            p.fillRect(r, bg);
        const auto cols = Columns(n, in, r.width());
        const auto rows = Rows(n, in, cols, r.height());
        // Children are painted in document order, so of two in the same cell the later one lies on
        // top.
        for (const auto& c : n.children) {
            if (!IsElement(*c))
                continue;
            const int ci = Cell(*c, "Grid.Column", cols.size());
            const int ri = Cell(*c, "Grid.Row", rows.size());
            qreal x = r.left(), y = r.top();
            for (int i = 0; i < ci; ++i) x += cols[i];
            for (int i = 0; i < ri; ++i) y += rows[i];
            // The span is limited to the rows left from ri on: with 3 rows, ri 1 and a RowSpan of
            // 5, the clamp to 1..2 gives 2, which keeps the height loop inside rows.
            const int nSpan = std::clamp(c->attrs.value("Grid.RowSpan", "1").toInt(), 1, static_cast<int>(rows.size()) - ri);
            qreal h = 0;
            for (int i = ri; i < ri + nSpan; ++i) h += rows[i];
            p.save();
            // Intersecting keeps the clip of enclosing cells and of the page; replacing it would
            // let a nested grid draw outside its own cell.
            p.setClipRect(QRectF(x, y, cols[ci], h), Qt::IntersectClip);
            Paint(p, *c, in, QRectF(x, y, cols[ci], h));
            p.restore();
        }
    }

    void PaintBorder(QPainter& p, const Node& n, const Inherited& in, const QRectF& r) const
    {
        const Thickness b = ToThickness(n.attrs.value("BorderThickness"));
        const QList<qreal> radii = Numbers(n.attrs.value("CornerRadius"));
        qreal radius = 0;
        // One radius serves all corners: the largest number in CornerRadius, or 0 when there is
        // none.
        for (qreal v : radii) radius = std::max(radius, v);
        bool bHasBg = false, bHasLine = false;
        const QBrush bg = BrushOf(n, "Background", r, &bHasBg);
        const QBrush line = BrushOf(n, "BorderBrush", r, &bHasLine);
        // The save and restore confine the antialiasing hint to the border's own shapes, so the
        // child below is painted with the caller's setting.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, radius > 0);
        QPainterPath outer;
        outer.addRoundedRect(r, radius, radius);
        if (bHasLine && (b.l > 0 || b.t > 0 || b.r > 0 || b.b > 0)) {
            p.fillPath(outer, line);
            QPainterPath inner;
            // The inner corners shrink by the line's thickness so that both curves run in
            // parallel: radius 8 with a thickness of 2 gives 6. The left thickness sets the
            // horizontal radius and the top one the vertical.
            inner.addRoundedRect(Deflate(r, b), std::max<qreal>(0, radius - b.l), std::max<qreal>(0, radius - b.t));
            if (bHasBg)
                p.fillPath(inner, bg);
        } else if (bHasBg) {
            p.fillPath(outer, bg);
        }
        p.restore();
        if (const Node* pChild = FirstElement(n))
            Paint(p, *pChild, in, Deflate(Deflate(r, b), ToThickness(n.attrs.value("Padding"))));
    }
};

void CollectText(const Node& n, QString& out)
{
    if (n.tag == "TextBlock") {
        QString line = n.attrs.value("Text");
        // A std::function, because the lambda has to call itself by name for nested inlines.
        std::function<void(const Node&)> walk = [&](const Node& x) {
            for (const auto& c : x.children) {
                if (c->tag.isEmpty())
                    line += c->text;
                else if (c->tag == "LineBreak")
                    line += '\n';
                else {
                    line += c->attrs.value("Text");
                    walk(*c);
                }
            }
        };
        walk(n);
        // The separator goes before a block, so the text does not end in an extra line break.
        if (!out.isEmpty())
            out += '\n';
        out += line;
        return;
    }
    for (const auto& c : n.children)
        CollectText(*c, out);
}

} // namespace

bool Document::Parse(const QString& sMarkup)
{
    // The old page goes first, so a failed parse leaves the document empty and IsValid false
    // instead of showing the previous markup.
    m_pRoot.reset();
    QXmlStreamReader xml(sMarkup);
    auto pRoot = std::make_unique<Node>();
    // The bottom entry is an untagged holder whose child becomes the document element. The raw
    // pointers stay good while children vectors grow, since the nodes themselves sit on the heap
    // and only their owners move.
    std::vector<Node*> stack{pRoot.get()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            auto pNode = std::make_unique<Node>();
            // Tags lose their namespace prefix, but attributes keep theirs, so attribute lookups
            // have to use the name as written in the markup.
            pNode->tag = xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                pNode->attrs.insert(a.qualifiedName().toString(), a.value().toString());
            Node* pRaw = pNode.get();
            stack.back()->children.push_back(std::move(pNode));
            stack.push_back(pRaw);
        } else if (xml.isEndElement()) {
            stack.pop_back();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // Runs of white space inside text collapse to one space, as the markup's text does.
            auto pText = std::make_unique<Node>();
            pText->text = xml.text().toString();
            pText->text.replace(QRegularExpression("\\s+"), " ");
            stack.back()->children.push_back(std::move(pText));
        }
    }
    // The reader also stops at an error, so the tree may be half built here; it is dropped with
    // pRoot and not shown in part.
    if (xml.hasError() || pRoot->children.empty())
        return false;
    m_pRoot = std::move(pRoot);
    return true;
}

void Document::Paint(QPainter& painter, const QRectF& rect) const
{
    if (!m_pRoot)
        return;
    painter.save();
    painter.setClipRect(rect);
    // front() has an element to return because Parse keeps a root only if it has children.
    Layout().Paint(painter, *m_pRoot->children.front(), Inherited(), rect);
    painter.restore();
}

QString Document::PlainText() const
{
    QString out;
    if (m_pRoot)
        CollectText(*m_pRoot, out);
    return out;
}

} // namespace markup
