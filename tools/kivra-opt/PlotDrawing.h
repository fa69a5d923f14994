#pragma once
// A DXF drawing read for plotting: the header values a plot needs, the
// layer and line type tables, the block definitions, model space, the paper
// space layouts and their viewports. Read through the core's pair reader;
// each entity keeps its numbers and texts in file order, and the painter's
// side (PlotRender) interprets them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PlotEntity {
    std::string sType;      // the 0 group: LINE, LWPOLYLINE, ...
    std::string sHandle;
    std::string sLayer = "0";
    std::string sLineType = "BYLAYER";
    int nColor = 256;       // 256 by layer, 0 by block
    int nTrueColor = -1;    // 0xRRGGBB, -1 none
    int nLineWeight = -1;   // hundredths of a mm; -1 by layer, -2 by block, -3 default
    double dLtScale = 1.0;
    bool bInvisible = false;
    bool bPaper = false;    // the 67 group: in paper space
    bool bTooBig = false;   // more pairs than one entity may hold
    // Numbers in file order; a POLYLINE's vertices each start with code -1.
    std::vector<std::pair<int, double>> nums;
    // Texts (1, 2, 3, 7) and handles (331 frozen layers, 340) in file order, decoded to UTF-8.
    std::vector<std::pair<int, std::string>> strs;

    double Num(int nCode, double dDefault = 0.0) const;
    bool Has(int nCode) const;
    const std::string* Str(int nCode) const;
};

// What a layer shows in one viewport instead of its own values.
struct PlotLayerOverride {
    int nColor = -1;       // colour index; -1: none
    int nTrueColor = -1;
    int nLineWeight = -4;  // -4: none
    std::string sLineType; // empty: none
};

struct PlotLayer {
    std::string sName;
    std::string sHandle;
    std::string sXDict;     // its extension dictionary, where viewport overrides are
    std::map<std::string, PlotLayerOverride> viewports; // by viewport handle
    int nColor = 7;         // negative: off
    int nTrueColor = -1;
    std::string sLineType = "CONTINUOUS";
    int nLineWeight = -3;
    bool bFrozen = false;
    bool bPlot = true;
};

struct PlotLineType {
    // Dash lengths in drawing units: positive dash, negative gap, 0 dot.
    std::vector<double> dashes;
};

struct PlotBlock {
    std::string sName;
    double dBaseX = 0.0, dBaseY = 0.0;
    bool bXref = false;
    std::vector<PlotEntity> entities;
};

struct PlotLayout {
    std::string sName;
    std::string sBlock;     // the block holding its entities ("*Paper_Space", ...)
    int nTabOrder = 0;
    bool bLimits = false;
    double dMinX = 0, dMinY = 0, dMaxX = 0, dMaxY = 0;
};

struct PlotDrawing {
    std::string sFile;
    double dLtScale = 1.0;
    bool bPsLtScale = true;
    double dDimAsz = 2.5, dDimScale = 1.0;
    bool bPaperLimits = false;
    double dPLimMinX = 0, dPLimMinY = 0, dPLimMaxX = 0, dPLimMaxY = 0;
    std::vector<PlotLayer> layers;
    std::map<std::string, size_t> layerIndex;        // folded name -> layers
    std::map<std::string, size_t> layerByHandle;     // handle (upper case) -> layers
    // Viewport handle -> the layer handles it freezes (upper case), as the
    // drawings layer's scan reads them.
    std::map<std::string, std::vector<std::string>> viewportFrozen;
    std::map<std::string, PlotLineType> lineTypes;   // folded name
    std::map<std::string, std::unique_ptr<PlotBlock>> blocks; // folded name
    std::vector<PlotEntity> model;
    std::vector<PlotLayout> layouts;  // paper space layouts in tab order

    const PlotLayer* Layer(const std::string& sName) const;
    const PlotBlock* Block(const std::string& sName) const;
    // The entities of a paper space layout: its block's, and for the active
    // layout those of the ENTITIES section marked as paper space.
    std::vector<const PlotEntity*> LayoutEntities(const PlotLayout& layout) const;
};

// Names as CAD programs compare them: ASCII case folded (enough for the
// tables' lookups; Korean names have no case).
std::string PlotFold(std::string s);

// Reads the drawing; throws CDxfException or CFileException (std::exceptions)
// naming the file and the line where reading stopped.
std::unique_ptr<PlotDrawing> ReadPlotDrawing(const std::string& sPath);
// The same from bytes in memory, sName naming them in errors; the viewports'
// frozen layers are left to the caller (fuzzing).
std::unique_ptr<PlotDrawing> ReadPlotDrawingBytes(std::string_view bytes, const std::string& sName);
