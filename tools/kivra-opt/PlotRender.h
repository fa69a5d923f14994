#pragma once
// A drawing's model space or one of its layouts turned into what the plot
// painter paints: strokes, fills and texts in millimetres of the page, with
// colours, pen widths and dash patterns already resolved. Qt-free; the
// painter program (tools/kivra-opt-sheet) only paints the records.
#include "PlotDrawing.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

struct PlotPens {
    // Pen width of colour r (1 to 255) at index r - 1, in millimetres; none
    // where a plot style table leaves the width to the object's lineweight.
    std::array<std::optional<double>, 255> widths;
};

struct PlotSettings {
    PlotPens pens;
    // Page size in millimetres (long side, short side), turned to the
    // drawing's shape; 0: the layout's own paper, or model space fitted.
    double dPaperLong = 0.0, dPaperShort = 0.0;
    bool bMonochrome = false;
    bool bTexts = true;
    // Objects framed in red (a check report's findings): by handle, and
    // everything on a layer; both folded (PlotFold).
    std::set<std::string> markHandles, markLayers;
};

// What a plot left out, for one line per drawing.
struct PlotCounts {
    std::map<std::string, long> skipped; // entity kinds not plotted
    long nAbsurd = 0;       // values no drawing has (a 1e300 radius), entities too big
    long nSelfInsert = 0;   // a block inserted into itself
    long nTooMuch = 0;      // beyond what one page paints
    long nViews = 0;        // viewports with a view that is not from the top
};

struct PlotPage {
    std::string sName;
    double dWidth = 0.0, dHeight = 0.0; // millimetres
    std::string records;                // the painter's input for the page
};

PlotPage PlotModelSpace(const PlotDrawing& d, const PlotSettings& s, PlotCounts& counts);
PlotPage PlotLayoutPage(const PlotDrawing& d, const PlotLayout& layout, const PlotSettings& s, PlotCounts& counts);

// TEXT's special codes (%%c, %%d, %%p, %%u, %%o, %%nnn) and MTEXT's
// inline formatting turned into plain lines ('\n' between them).
std::string PlotTextPlain(const std::string& s);
std::string PlotMTextPlain(const std::string& s);
