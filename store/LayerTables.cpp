/*
 * Holds the line type and lineweight names and turns an index into text and text back into an
 * index. The place in a table is the index that layer records hold, so reordering a table would
 * change what existing records mean. An index outside its table is written as its plain number,
 * while the conversions back return nullopt when no entry fits.
 */
#include "store/LayerTables.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

const char* const g_arrLineTypeName[kLineTypeCount] = {
    "CONTINUOUS", "DASH",       "DOT",        "LDASHDOT",   "LDASHDOTDOT",
    "HIDDEN",     "CENTER2",    "DASHED",     "CENTER",     "HIDDEN2",
    "A-DASHD01",  "A-DASHD01H", "A-DASHD01X", "A-DASDT01",  "A-DASDT01H",
    "A-DASDT01X", "A-CENTR01",  "A-CENTR01H", "A-CENTR01X", "A-HIDDN01",
    "A-HIDDN01H", "A-HIDDN01X", "A-DIVID01",  "A-DIVID01H", "A-DIVID01X",
};

const char* const g_arrLineTypeDisplayName[kLineTypeCount] = {
    "Solid Line", "Dash Line",  "Dot Line",   "Dash-Dot Line", "Dash-Dot-Dot Line",
    "HIDDEN",     "CENTER2",    "DASHED",     "CENTER",        "HIDDEN2",
    "A-DASHD01",  "A-DASHD01H", "A-DASHD01X", "A-DASDT01",     "A-DASDT01H",
    "A-DASDT01X", "A-CENTR01",  "A-CENTR01H", "A-CENTR01X",    "A-HIDDN01",
    "A-HIDDN01H", "A-HIDDN01X", "A-DIVID01",  "A-DIVID01H",    "A-DIVID01X",
};

const char* const g_arrLineWeightName[kLineWeightCount] = {
    "Default", "0.00 mm", "0.05 mm", "0.09 mm", "0.13 mm", "0.15 mm", "0.18 mm", "0.20 mm",
    "0.30 mm", "0.35 mm", "0.40 mm", "0.50 mm", "0.53 mm", "0.60 mm", "0.70 mm", "0.80 mm",
    "0.90 mm", "1.00 mm", "1.06 mm", "1.20 mm", "1.40 mm", "1.58 mm", "2.00 mm", "2.11 mm",
};

namespace {

// Trims both ends and lowers the case; spaces inside the text stay and must match. The casts to
// unsigned char are needed because the cctype functions are undefined for negative char values.
std::string Folded(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    std::string out(s.substr(b, e - b));
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace

std::string LineTypeText(int n) { return n >= 0 && n < kLineTypeCount ? g_arrLineTypeName[n] : std::to_string(n); }

std::string LineWeightText(int n) { return n >= 0 && n < kLineWeightCount ? g_arrLineWeightName[n] : std::to_string(n); }

std::optional<int> LineTypeFromText(std::string_view sText)
{
    const std::string s = Folded(sText);
    for (int i = 0; i < kLineTypeCount; ++i)
        if (s == Folded(g_arrLineTypeName[i]) || s == Folded(g_arrLineTypeDisplayName[i]))
            return i;
    return std::nullopt;
}

std::optional<int> LineWeightFromText(std::string_view sText)
{
    std::string s = Folded(sText);
    if (s == "default")
        return 0;
    // "0.3 mm" loses its unit and then the space left before it, is read as 0.3 and matches index
    // 8.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, "mm") == 0)
        s = Folded(s.substr(0, s.size() - 2));
    // Compared as hundredths of a millimetre, so "0.3" finds "0.30 mm".
    // strtod reads the C locale's point: the library never changes LC_NUMERIC.
    char* pEnd = nullptr;
    const double d = std::strtod(s.c_str(), &pEnd);
    // strtod consumes nothing of an empty string, which would pass the end test and be taken as
    // "0.00 mm", hence the separate check.
    if (s.empty() || pEnd != s.c_str() + s.size() || !std::isfinite(d))
        return std::nullopt;
    for (int i = 1; i < kLineWeightCount; ++i)
        if (std::fabs(std::strtod(g_arrLineWeightName[i], nullptr) - d) < 0.0005)
            return i;
    return std::nullopt;
}
