#pragma once
// What a drawing file does differently from a layer standard: the
// standard's layers it lacks, layers the standard does not know, layers
// whose colour, line type or lineweight differ, texts whose style, height
// or width factor differ from what their layer's rows set, and layers on
// the older layer codes with the objects they hold.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <string>
#include <vector>

class CDxfStandard;

/// A value a finding compares: a number (colour, lineweight, height, width) or a name.
struct KIVRA_EXPORT DxfFindingValue {
    bool bNumber = false;
    double dNumber = 0.0;
    std::string sText;
    static DxfFindingValue Number(double d) { return {true, d, {}}; }
    static DxfFindingValue Text(std::string s) { return {false, 0.0, std::move(s)}; }
};

struct KIVRA_EXPORT DxfLayerDifference {
    std::string sLayer;
    std::string sProperty; ///< "color", "linetype", "lineweight"
    DxfFindingValue drawing, standard;
};

struct KIVRA_EXPORT DxfObjectFinding {
    std::string sHandle;
    std::string sLayer;
    std::string sPlace; ///< "model space", a layout's name, or the block's name
    std::string sProperty; ///< "style", "height", "width"
    DxfFindingValue drawing, standard;
    long nLine = 0;
};

struct KIVRA_EXPORT DxfLegacyLayer {
    std::string sLayer;
    long nObjects = 0;
    std::string sBecomes;
    std::vector<std::string> kept; ///< why migrating leaves the objects there (viewports, layer states)
};

/// A text style or line type of the store that the drawing lacks or defines otherwise.
struct KIVRA_EXPORT DxfTableFinding {
    std::string sTable; ///< "style" or "linetype"
    std::string sName;
    std::string sProperty; ///< "defined", "font", "bigfont", "width", "pattern"
    std::string sDrawing, sStandard; ///< as text; sDrawing empty: not in the drawing
};

struct KIVRA_EXPORT DxfCheckResult {
    CString sFile;
    std::string sError; ///< not empty: the drawing could not be read
    std::vector<std::string> missing, extra;
    std::vector<DxfLayerDifference> different;
    std::vector<DxfObjectFinding> objects;
    std::vector<DxfLegacyLayer> legacy;
    std::vector<DxfTableFinding> tables;
    long nXrefLayers = 0; ///< layers of attached drawings ("BASE|NAME"): theirs, not judged
    bool bPlacementsCut = false; ///< blocks nest so many placements that not all their texts were judged

    bool Conforms() const
    {
        return sError.empty() && missing.empty() && extra.empty() && different.empty() && objects.empty() &&
               legacy.empty() && tables.empty();
    }
};

/// A layer's colour and lineweight as `show` and `tables` name them ("Red",
/// "Color 12", "ByLayer"; "0.35 mm", "Default"), for what a person reads.
KIVRA_EXPORT std::string DxfColorWords(int nColor);
KIVRA_EXPORT std::string DxfLineWeightWords(int nLineWeight);

/// Reads and judges one drawing; a drawing that cannot be read gives sError.
KIVRA_EXPORT DxfCheckResult CheckDrawing(const CDxfStandard& standard, const CString& sPath);
