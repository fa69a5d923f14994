#pragma once
/// \file
/// A layer standard as a drawing file holds it: what applying the store makes
/// (MakeAllLayer and SetEnvType, the structure-code prefix, the companion rows
/// of Zelpo's three double rows), written by the library's own DXF writer and
/// read back, so names, colours and lineweights are compared in the form a
/// drawing holds them. Built once; read-only afterwards (shared by threads).
#include <kivraconfig/Export.h>
#include <kivraconfig/drawings/DxfDrawingScan.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CKivraOptionStd;

/// What one row of a layer sets for its texts.
struct KIVRA_EXPORT DxfTextRule {
    std::string sStyle;   ///< the text style (UTF-8)
    double dHeight = 0.0; ///< the text height, in drawing units
    double dWidth = 1.0;  ///< the width factor
};

/// A layer standard as a drawing file holds it: what applying the store makes,
/// written by the library's own DXF writer and read back, so names, colours
/// and lineweights are compared in the form a drawing holds them. Built once;
/// read-only afterwards (shared by threads).
class KIVRA_EXPORT CDxfStandard {
public:
    /// Applies the store to a drawing of its own and reads what that made;
    /// the store is not changed and not kept.
    explicit CDxfStandard(CKivraOptionStd& store);

    /// The layers the store makes ("0" and "Defpoints" aside), in the order made.
    const std::vector<DxfLayerEntry>& Layers() const { return m_layers; }
    /// Whether a drawing may lack the layer: the layer of the row without a
    /// name (the invisible line), which the writer names "NONAME".
    bool IsOptional(std::string_view sLayer) const;

    /// What the standard says of a drawing's layer: the layer of that name; a
    /// "NAME__n" layer (a row drawn with line type n) as NAME with that line
    /// type; a name with another structure-code prefix as the name without it.
    std::optional<DxfLayerEntry> Match(std::string_view sLayer) const;
    /// The text style, height and width factor each row of that layer sets;
    /// the height is a model space text's (the row's height times the text scale).
    const std::vector<DxfTextRule>* TextRules(std::string_view sLayer) const;
    /// What a model space height is to a paper space one: the store's text
    /// scale (1 for shop drawings, whose rows are not scaled).
    double TextScale() const { return m_dTextScale; }

    /// The name objects on an older layer code move to (as ChangeLayerOnSet
    /// renames them), or nothing when sLayer is no older code of this store.
    /// A name the standard makes itself is never an older code; "CODE__n"
    /// (the code drawn with line type n) moves to "NEW__n".
    std::optional<std::string> OlderCodeTarget(std::string_view sLayer) const;
    /// The layer a migration adds under that name: what the store makes of
    /// its row ("NAME__n": with line type n).
    std::optional<DxfLayerEntry> TargetLayer(std::string_view sName) const;
    /// The store's text styles as applying writes them.
    const std::vector<DxfStyleRecord>& Styles() const { return m_styles; }
    /// The line types the standard's layers use (CONTINUOUS aside), with their
    /// dash patterns as applying writes them.
    const std::vector<std::pair<std::string, std::vector<double>>>& LineTypes() const { return m_ltypeRules; }

    /// The pairs of a line type record of the library's catalogue (UTF-8
    /// values, as release 2000 writes them), or null.
    const std::vector<std::pair<int, std::string>>* LTypeRecord(std::string_view sName) const;

private:
    const DxfLayerEntry* Find(std::string_view sFolded) const;

    std::vector<DxfLayerEntry> m_layers;
    double m_dTextScale = 1.0;
    std::vector<DxfStyleRecord> m_styles;
    std::vector<std::pair<std::string, std::vector<double>>> m_ltypeRules;
    std::string m_sOptional; ///< folded
    std::unordered_map<std::string, size_t> m_byName; ///< folded name -> m_layers index
    std::unordered_map<std::string, size_t> m_byBareName; ///< folded name without its structure-code prefix
    std::unordered_map<std::string, std::vector<DxfTextRule>> m_texts; ///< folded layer name
    std::unordered_map<std::string, std::string> m_older; ///< folded older code -> new name
    std::unordered_map<std::string, DxfLayerEntry> m_targets; ///< folded new name -> layer
    std::unordered_map<std::string, std::vector<std::pair<int, std::string>>> m_ltypes;
};

/// The rest of a layer name after a structure-code prefix ("CSB-01-01-01-C01-"),
/// or the whole name when it has none.
KIVRA_EXPORT std::string_view DxfWithoutStrcCode(std::string_view sName);

/// Where a "NAME__n" suffix (the layer of a row drawn with line type n)
/// starts in sName, with n in *pnType; npos when there is none.
KIVRA_EXPORT size_t DxfLineTypeSuffix(std::string_view sName, long* pnType);
