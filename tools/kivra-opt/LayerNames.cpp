/*
 * Formats colour indexes, row labels and numbers as text for messages and tables.
 */
#include "LayerNames.h"

#include "platform/kresta/CadColorIndex.h"
#include "store/LayerTables.h"

#include <cstdio>

std::string ColorText(int n)
{
    if (n == -1)
        return "none";
    return n >= 0 && n < kCadColorCount ? CadColorName(n).str() : std::to_string(n);
}

std::string LayerRowLabel(const std::string& sRowPath, const std::string& sName, const std::string& sRole)
{
    return sRowPath + " " + (sName.empty() ? std::string("\"\"") : sName) + " (" + sRole + ")";
}

std::string ColorHex(int nIndex)
{
    const COLORREF c = CadColorToRGB(nIndex);
    char buf[16];
    // A COLORREF keeps red in its lowest byte, so 0x0000FF prints as #FF0000.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<unsigned>(c & 0xFF),
                  static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>((c >> 16) & 0xFF));
    return buf;
}

std::string NumberText(double d)
{
    char buf[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3, not 0.30000000000000004.
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}
