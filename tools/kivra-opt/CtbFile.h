#pragma once
// Colour-dependent plot style tables (.ctb), the compressed files CAD
// programs plot with: colour r of the drawing plots with the table's style r.
// Only the lineweight of each style is written and read; every other style
// value is left to the object ("use object colour", ...).
#include "store/PenData.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A .ctb's lineweight table has this many entries.
constexpr int kCtbLineweightCount = 27;

struct CtbExport {
    std::string bytes;                 // the whole file
    std::vector<std::string> warnings; // one line each, for stderr
};

// Colour r (1 to 255) gets the width of pen r (widths[r - 1], millimetres).
// The lineweight table holds the distinct widths; when there are more than
// it can hold, the most used are kept and each other pen gets the nearest,
// with a warning.
CtbExport WriteCtb(const std::array<double, kPenCount>& widths, const std::string& sDescription);

// The lineweight of each colour 1 to 255 (index r - 1) in millimetres; none
// where the file leaves it to the object (a table entry of 0, or an index
// the table does not hold). Throws std::runtime_error naming
// sName and what is wrong when the bytes are not a colour-dependent table.
std::array<std::optional<double>, kPenCount> ReadCtb(const std::string& bytes, const std::string& sName);
