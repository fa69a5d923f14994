#pragma once
// Names of the line type, lineweight and colour indexes a layer record
// keeps: what people type into a reviewed standard, and what the tool prints
// next to an index.
#include <optional>
#include <string>

// "CONTINUOUS" ... "A-DIVID01X" for 0 to 24, or the number.
std::string LineTypeText(int nIndex);
// "Default", "0.30 mm" ... for 0 to 23, or the number.
std::string LineWeightText(int nIndex);
// "none" for -1, "ByBlock", "Red" ... "White", "Color N", or the number.
std::string ColorText(int nIndex);

// The index a text names, matched without regard to case and outer spaces,
// or nothing. A line type by its DXF name or by the layer page's name
// ("Dash-Dot Line"); a lineweight by the page's text, with or without the
// unit ("0.30 mm", "0.30", "0.3"); a colour by the page's name ("Red",
// "ByBlock", "8"), "Color N" or "N" for 0 to 255, "none" for -1.
std::optional<int> LineTypeFromText(const std::string& sText);
std::optional<int> LineWeightFromText(const std::string& sText);
std::optional<int> ColorFromText(const std::string& sText);

// Valid index ranges of the tables.
constexpr int kMinColor = -1;
constexpr int kMaxColor = 255;

// How messages name a layer row: its path, layer name and role,
// `m_lstLayer[5] DIMENSION (치수)`; an empty name shows as "".
std::string LayerRowLabel(const std::string& sRowPath, const std::string& sName, const std::string& sRole);

// "#RRGGBB" of a colour index's standard RGB (black outside 0 to 255).
std::string ColorHex(int nIndex);
// A number as messages and tables print it: "2.5", "0.254", "100".
std::string NumberText(double d);
