/*
 * Translates between the indexes a layer record stores and the texts people read and type. Going
 * to text, an index outside its table prints as the bare number; coming back, both sides are
 * folded and compared, and a text that matches nothing gives no value.
 */
#include "LayerNames.h"

#include "platform/kresta/CadColorIndex.h"
#include "store/LayerTables.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Trims and lowers byte by byte. The casts matter: a negative char, as in UTF-8 text, is not a
// valid argument for isspace or tolower.
std::string Folded(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    std::string out = s.substr(b, e - b);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// A whole decimal number and nothing else.
std::optional<int> WholeNumber(const std::string& s)
{
    int n = 0;
    const char* pEnd = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), pEnd, n);
    if (s.empty() || ec != std::errc() || p != pEnd)
        return std::nullopt;
    return n;
}

} // namespace

std::string LineTypeText(int n) { return n >= 0 && n < kLineTypeCount ? g_arrLineTypeName[n] : std::to_string(n); }

std::string LineWeightText(int n) { return n >= 0 && n < kLineWeightCount ? g_arrLineWeightName[n] : std::to_string(n); }

std::string ColorText(int n)
{
    if (n == -1)
        return "none";
    return n >= 0 && n < kCadColorCount ? CadColorName(n).str() : std::to_string(n);
}

std::optional<int> LineTypeFromText(const std::string& sText)
{
    const std::string s = Folded(sText);
    for (int i = 0; i < kLineTypeCount; ++i)
        if (s == Folded(g_arrLineTypeName[i]) || s == Folded(g_arrLineTypeDisplayName[i]))
            return i;
    return std::nullopt;
}

std::optional<int> LineWeightFromText(const std::string& sText)
{
    std::string s = Folded(sText);
    if (s == "default")
        return 0;
    // Folding again drops the space before the unit: "0.30 mm" becomes "0.30".
    if (s.size() > 2 && s.compare(s.size() - 2, 2, "mm") == 0)
        s = Folded(s.substr(0, s.size() - 2));
    // Compared as hundredths of a millimetre, so "0.3" finds "0.30 mm".
    char* pEnd = nullptr;
    const double d = std::strtod(s.c_str(), &pEnd);
    if (s.empty() || pEnd != s.c_str() + s.size() || !std::isfinite(d))
        return std::nullopt;
    // Starts at 1 because index 0 is "Default", which has no width. strtod stops at the unit in
    // the table's names.
    for (int i = 1; i < kLineWeightCount; ++i)
        if (std::fabs(std::strtod(g_arrLineWeightName[i], nullptr) - d) < 0.0005)
            return i;
    return std::nullopt;
}

std::optional<int> ColorFromText(const std::string& sText)
{
    const std::string s = Folded(sText);
    if (s == "none")
        return -1;
    // Names go first; only a text that matches none is tried as a number.
    for (int i = 0; i < kCadColorCount; ++i)
        if (s == Folded(CadColorName(i).str()))
            return i;
    std::string sNumber = s;
    // "Color 12" leaves "12"; "color" alone leaves an empty text, which is no number.
    if (s.compare(0, 5, "color") == 0)
        sNumber = Folded(s.substr(5));
    const std::optional<int> n = WholeNumber(sNumber);
    if (n && *n >= 0 && *n < kCadColorCount)
        return n;
    return std::nullopt;
}

std::string LayerRowLabel(const std::string& sRowPath, const std::string& sName, const std::string& sRole)
{
    return sRowPath + " " + (sName.empty() ? std::string("\"\"") : sName) + " (" + sRole + ")";
}

std::string ColorHex(int nIndex)
{
    // A COLORREF keeps red in its lowest byte, so 0x0000FF prints as "#FF0000".
    const COLORREF c = CadColorToRGB(nIndex);
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<unsigned>(c & 0xFF),
                  static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>((c >> 16) & 0xFF));
    return buf;
}

std::string NumberText(double d)
{
    char buf[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as "0.3".
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}
