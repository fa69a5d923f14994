#pragma once
// Paints the pages of a drawing's plot that kivra-opt prepares: lines with
// their pen widths and dashes already cut, fills and texts, in millimetres of
// the page. One record a line (kivra-opt's PlotRender.h writes them):
//   P width height                      a new page
//   C x0 y0 x1 y1 | C                   clip to a viewport, or no more
//   S rrggbb width x y x y ...          a stroke
//   F rrggbb n x y ... n x y ...        rings filled by the even-odd rule
//   T kind rrggbb a b c d e f height widthfactor h v box spacing<TAB>text
#include "SheetPainter.h"

#include <QByteArray>

#include <string_view>

// The whole file: a PDF holds every page; an SVG or PNG the first page only
// (kivra-opt runs the painter once a file). dDpi is the PNG's resolution.
// Throws std::runtime_error for a record it cannot read or a page too large.
QByteArray PaintPlot(std::string_view records, SheetFormat format, double dDpi);
