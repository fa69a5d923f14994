/*
 * Converts CAD colour indexes to RGB values and display names, and reads typed colour text back to
 * an index. The RGB side computes its table once and then only looks values up. The text side
 * trims the input, tries the fixed names, then a number, and reports unreadable text as an empty
 * optional. Naming and parsing share one name array, so a name produced for an index in the table
 * reads back as that index.
 */
#include "platform/kresta/CadColorIndex.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <strings.h>

namespace {

// The Windows COLORREF layout: red in the low byte.
constexpr COLORREF RGB(int r, int g, int b)
{
    // The masks keep each channel inside its own byte: (255, 127, 0) packs to 0x00007FFF.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The position in the array is the colour index, for naming and parsing alike, so reordering
// entries changes both.
const char* const g_arrColorName[10] = {"ByBlock", "Red", "Yellow", "Green", "Cyan",
                                        "Blue", "Magenta", "White", "8", "9"};

// Indexes 10 to 249 are 24 hues 15 degrees apart, each in five values
// (255, 165, 127, 76, 38), at full saturation (even offsets) and at half
// saturation (odd offsets); the first ten and the last six are fixed.
std::array<COLORREF, kCadColorCount> BuildTable()
{
    std::array<COLORREF, kCadColorCount> t{};
    const COLORREF fixed[10] = {RGB(0, 0, 0),       RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),
                                RGB(0, 255, 255),   RGB(0, 0, 255),   RGB(255, 0, 255), RGB(255, 255, 255),
                                RGB(128, 128, 128), RGB(192, 192, 192)};
    for (int i = 0; i < 10; ++i)
        t[static_cast<size_t>(i)] = fixed[i];
    const int values[5] = {255, 165, 127, 76, 38};
    for (int i = 10; i < 250; ++i) {
        const int nHue = (i - 10) / 10, nTone = (i - 10) % 10;
        const double v = values[nTone / 2], s = nTone % 2 == 0 ? 1.0 : 0.5;
        const double h = nHue * 15.0;
        const int nSector = static_cast<int>(h / 60.0);
        const double f = (h - nSector * 60.0) / 60.0;
        // Hue to RGB by sectors of 60 degrees: n is the strongest channel, p the weakest, q falls
        // and u rises across the sector. Index 30 has hue 30, so f is 0.5 and the result is (255,
        // 127, 0); index 31, at half saturation, gives (255, 191, 127). The casts truncate.
        const int p = static_cast<int>(v * (1 - s));
        const int q = static_cast<int>(v * (1 - s * f));
        const int u = static_cast<int>(v * (1 - s * (1 - f)));
        const int n = static_cast<int>(v);
        int r = 0, g = 0, b = 0;
        switch (nSector) {
        case 0: r = n; g = u; b = p; break;
        case 1: r = q; g = n; b = p; break;
        case 2: r = p; g = n; b = u; break;
        case 3: r = p; g = q; b = n; break;
        case 4: r = u; g = p; b = n; break;
        default: r = n; g = p; b = q; break;
        }
        t[static_cast<size_t>(i)] = RGB(r, g, b);
    }
    const int greys[6] = {0, 101, 102, 153, 204, 255};
    for (int i = 0; i < 6; ++i)
        t[static_cast<size_t>(250 + i)] = RGB(greys[i], greys[i], greys[i]);
    return t;
}

} // namespace

COLORREF CadColorToRGB(int nIndex)
{
    // Built on the first call and shared by later ones; initialisation of a local static is
    // thread-safe.
    static const std::array<COLORREF, kCadColorCount> table = BuildTable();
    return nIndex >= 0 && nIndex < kCadColorCount ? table[static_cast<size_t>(nIndex)] : RGB(0, 0, 0);
}

CString CadColorName(int nIndex)
{
    if (nIndex >= 0 && nIndex < 10)
        return g_arrColorName[nIndex];
    CString s;
    s.Format("Color %d", nIndex);
    return s;
}

namespace {

// The result points into the caller's characters and must not outlive them.
std::string_view Trimmed(std::string_view s)
{
    const auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameFolded(std::string_view a, std::string_view b)
{
    // Comparing sizes first stops "re" from matching "red" and keeps the bounded compare inside
    // both views, which need not end in a null.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

std::optional<int> CadColorFromText(std::string_view sText)
{
    const std::string_view s = Trimmed(sText);
    if (SameFolded(s, "none"))
        return -1;
    for (int i = 0; i < 10; ++i)
        if (SameFolded(s, g_arrColorName[i]))
            return i;
    // "Color " and an index, or the index alone: decimal digits and nothing after them.
    constexpr std::string_view kPrefix = "color";
    std::string_view sNumber = s;
    // The strict size test leaves a bare "color" whole, and the digit test below then rejects it.
    if (s.size() > kPrefix.size() && SameFolded(s.substr(0, kPrefix.size()), kPrefix))
        sNumber = Trimmed(s.substr(kPrefix.size()));
    // from_chars would accept a minus sign, so "-2" is turned away here.
    if (sNumber.empty() || sNumber.front() < '0' || sNumber.front() > '9')
        return std::nullopt;
    int n = -1;
    const auto [ptr, ec] = std::from_chars(sNumber.data(), sNumber.data() + sNumber.size(), n);
    // Rejects overflow, trailing characters as in "12a", and indexes past the table such as 300.
    if (ec != std::errc() || ptr != sNumber.data() + sNumber.size() || n < 0 || n >= kCadColorCount)
        return std::nullopt;
    return n;
}

int CadColorFromName(const CString& sName) { return CadColorFromText(sName.str()).value_or(-1); }
