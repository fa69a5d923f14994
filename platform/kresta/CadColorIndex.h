#pragma once
/// \file
/// The CAD colour index table: RGB of each of the 256 colour indexes, and
/// the names the option pages show for them. Plain data, so everything that
/// names or paints a colour (pages, grid, view, command-line tool) shares it.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <optional>
#include <string_view>

constexpr int kCadColorCount = 256; ///< CAD colour indexes 0 to 255

/// The standard RGB of a CAD colour index (0 to 255); other indexes give black.
KIVRA_EXPORT COLORREF CadColorToRGB(int nIndex);
/// "ByBlock", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White",
/// "8", "9" for 0 to 9, else "Color %d".
KIVRA_EXPORT CString CadColorName(int nIndex);
/// The one reading of a colour text, used by the grid's swatches and drops,
/// the layer page's apply, the JSON form and kivra-opt: outer spaces and the
/// case of letters do not count; one of the names above ("red", "BYBLOCK"),
/// "Color " and an index of the table ("Color 12", "color12") or the index
/// alone ("12") name 0 to 255, "none" names -1 (no colour); any other text
/// ("Color 300", "-2", "12a") names nothing.
KIVRA_EXPORT std::optional<int> CadColorFromText(std::string_view sText);
/// CadColorFromText as a colour cell takes it: -1 for no colour and for a
/// text that names nothing.
KIVRA_EXPORT int CadColorFromName(const CString& sName);
