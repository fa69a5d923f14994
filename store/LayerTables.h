#pragma once
/// \file
/// The line type and lineweight tables that layer records index.
#include <kivraconfig/Export.h>
#include <optional>
#include <string>
#include <string_view>

/// Line type names as the drawing library receives them, index 0 to 24.
///@{
constexpr int kLineTypeCount = 25;
extern KIVRA_EXPORT const char* const g_arrLineTypeName[kLineTypeCount];
///@}
/// The names the layer page shows: the first five have display names of their own.
extern KIVRA_EXPORT const char* const g_arrLineTypeDisplayName[kLineTypeCount];

/// Lineweight texts by index: 0 "Default", then "0.00 mm" to "2.11 mm".
///@{
constexpr int kLineWeightCount = 24;
extern KIVRA_EXPORT const char* const g_arrLineWeightName[kLineWeightCount];
///@}

/// The names of the tables' indexes, and the one reading of those names. A
/// name is matched without regard to outer spaces and the case of letters;
/// the JSON form and kivra-opt read names through these (the layer page
/// reads its own combo lists, which hold the same names).
///
/// "CONTINUOUS" ... "A-DIVID01X" for 0 to 24, or the number.
KIVRA_EXPORT std::string LineTypeText(int nIndex);
/// "Default", "0.30 mm" ... for 0 to 23, or the number.
KIVRA_EXPORT std::string LineWeightText(int nIndex);
/// A line type by its DXF name ("dashed") or by the layer page's name
/// ("Dash-Dot Line"); nothing for any other text.
KIVRA_EXPORT std::optional<int> LineTypeFromText(std::string_view sText);
/// A lineweight by its text, with or without the unit ("0.30 mm", "0.30",
/// "0.3", "Default"); nothing for any other text.
KIVRA_EXPORT std::optional<int> LineWeightFromText(std::string_view sText);
