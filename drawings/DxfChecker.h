#pragma once
/// \file
/// What a drawing file does differently from a layer standard: the
/// standard's layers it lacks, layers the standard does not know, layers
/// whose colour, line type or lineweight differ, texts whose style, height
/// or width factor differ from what their layer's rows set, and layers on
/// the older layer codes with the objects they hold.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <string>
#include <vector>

class CDxfStandard;

/// A value a finding compares: a number (colour, lineweight, height, width) or a name.
struct KIVRA_EXPORT DxfFindingValue {
    bool bNumber = false; ///< a number (dNumber), else a name (sText)
    double dNumber = 0.0; ///< the number
    std::string sText;    ///< the name, UTF-8
    static DxfFindingValue Number(double d) { return {true, d, {}}; } ///< a number
    static DxfFindingValue Text(std::string s) { return {false, 0.0, std::move(s)}; } ///< a name
};

/// A layer of both the drawing and the standard whose colour, line type or lineweight differ.
struct KIVRA_EXPORT DxfLayerDifference {
    std::string sLayer; ///< the layer's name as the drawing spells it (UTF-8)
    std::string sProperty; ///< "color", "linetype", "lineweight"
    DxfFindingValue drawing;  ///< the drawing's value
    DxfFindingValue standard; ///< the standard's value
};

/// A text whose style, height or width factor differ from what its layer's rows set.
struct KIVRA_EXPORT DxfObjectFinding {
    std::string sHandle; ///< the text's handle (upper case)
    std::string sLayer;  ///< its layer (UTF-8)
    std::string sPlace; ///< "model space", a layout's name, or the block's name
    std::string sProperty; ///< "style", "height", "width"
    DxfFindingValue drawing;  ///< the text's value
    DxfFindingValue standard; ///< what the layer's rows set
    long nLine = 0; ///< the line of the file where the text starts
};

/// A layer on an older layer code of the standard, with the objects on it.
struct KIVRA_EXPORT DxfLegacyLayer {
    std::string sLayer;   ///< the older code's layer (UTF-8)
    long nObjects = 0;    ///< the objects on it
    std::string sBecomes; ///< the layer migrating moves them to (kept says when it cannot)
    std::vector<std::string> kept; ///< why migrating leaves the objects there (viewports, layer states)
};

/// A text style or line type of the store that the drawing lacks or defines otherwise.
struct KIVRA_EXPORT DxfTableFinding {
    std::string sTable; ///< "style" or "linetype"
    std::string sName; ///< the style's or line type's name (UTF-8)
    std::string sProperty; ///< "defined", "font", "bigfont", "width", "pattern"
    std::string sDrawing;  ///< the drawing's value as text; empty: not in the drawing
    std::string sStandard; ///< the store's value as text
};

/// What checking one drawing against a standard found; nothing found: Conforms().
struct KIVRA_EXPORT DxfCheckResult {
    CString sFile; ///< the drawing's path as given
    std::string sError; ///< not empty: the drawing could not be read
    std::vector<std::string> missing; ///< layers of the standard the drawing lacks
    std::vector<std::string> extra;   ///< layers of the drawing the standard does not know
    std::vector<DxfLayerDifference> different; ///< layers of both that differ
    std::vector<DxfObjectFinding> objects;     ///< texts that differ from their layer's rows
    std::vector<DxfLegacyLayer> legacy;        ///< layers on older layer codes
    std::vector<DxfTableFinding> tables;       ///< text styles and line types that differ
    long nXrefLayers = 0; ///< layers of attached drawings ("BASE|NAME"): theirs, not judged
    bool bPlacementsCut = false; ///< blocks nest so many placements that not all their texts were judged

    /// Whether the drawing was read and nothing was found.
    bool Conforms() const
    {
        return sError.empty() && missing.empty() && extra.empty() && different.empty() && objects.empty() &&
               legacy.empty() && tables.empty();
    }
};

/// A layer's colour and lineweight as `show` and `tables` name them ("Red",
/// "Color 12", "ByLayer"; "0.35 mm", "Default"), for what a person reads.
KIVRA_EXPORT std::string DxfColorWords(int nColor);
KIVRA_EXPORT std::string DxfLineWeightWords(int nLineWeight); ///< \copydoc DxfColorWords

/// Reads and judges one drawing; a drawing that cannot be read gives sError.
KIVRA_EXPORT DxfCheckResult CheckDrawing(const CDxfStandard& standard, const CString& sPath);
