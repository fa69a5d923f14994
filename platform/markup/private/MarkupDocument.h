#pragma once
// The parsed markup page and its layout and painting on Qt. Only the markup
// static's source files include this header.
#include <QBrush>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace markup {

struct Node {
    QString tag;                 // empty for a text node
    QHash<QString, QString> attrs;
    QString text;                // a text node's text
    std::vector<std::unique_ptr<Node>> children;

    // The child element "<tag>.<name>" (a property element), or null.
    const Node* Property(const QString& sName) const;
};

class Document {
public:
    // False (and an empty page) when the text is not well-formed markup.
    bool Parse(const QString& sMarkup);
    bool IsValid() const { return m_pRoot != nullptr; }
    void Paint(QPainter& painter, const QRectF& rect) const;
    QString PlainText() const;

private:
    std::unique_ptr<Node> m_pRoot;
};

} // namespace markup
