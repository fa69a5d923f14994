#pragma once
// A number the pages read from a grid cell, as atof reads it (text that is
// no number is 0), except a NaN or an infinity ("nan", "inf", "1e999"): no
// length, height, factor or pen width is one, so the cell is refused and the
// store keeps its value.
#include "platform/afx/String.h"

#include <optional>

std::optional<double> ReadCellNumber(const CString& sText);
