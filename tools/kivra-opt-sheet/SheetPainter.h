#pragma once
// Paints the standard sheet that kivra-opt prepares (a JSON document with
// every text, colour and dash pattern already resolved) on paper pages.
#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

enum class SheetFormat { Pdf, Svg, Png };

struct SheetPaper {
    double dWidthMm;  // landscape
    double dHeightMm;
};

// The whole file's bytes. A PDF has one page a paper; an SVG or PNG stacks
// the pages one below the other. Throws std::runtime_error when no Korean
// face is installed or the document lacks what a sheet needs.
QByteArray PaintSheet(const nlohmann::json& doc, SheetFormat format, SheetPaper paper);

// The installed face the sheet writes in (it must hold Hangul), or empty.
QString KoreanFamily();
