#pragma once
// Names of the line type, lineweight and colour indexes a layer record
// keeps: what people type into a reviewed standard, and what the tool prints
// next to an index.
#include <optional>
#include <string>

// Line types and lineweights are named by the store's tables
// (store/LayerTables.h: LineTypeText, LineTypeFromText, ...); colours by the
// colour table (CadColorFromText, platform/kresta/CadColorIndex.h).
#include "store/LayerTables.h"

// "none" for -1, "ByBlock", "Red" ... "White", "Color N", or the number.
std::string ColorText(int nIndex);

// How messages name a layer row: its path, layer name and role,
// `m_lstLayer[5] DIMENSION (치수)`; an empty name shows as "".
std::string LayerRowLabel(const std::string& sRowPath, const std::string& sName, const std::string& sRole);

// "#RRGGBB" of a colour index's standard RGB (black outside 0 to 255).
std::string ColorHex(int nIndex);
// A number as messages and tables print it: "2.5", "0.254", "100".
std::string NumberText(double d);
