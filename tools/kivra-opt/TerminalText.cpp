#include "TerminalText.h"

#include <cstdio>

namespace {

// Length of the UTF-8 sequence at s[i], or 0 when it is not a valid one.
size_t SequenceLength(std::string_view s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    unsigned cp = 0;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
    else return 0;
    if (i + n >= s.size())
        return 0;
    for (size_t k = 1; k <= n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n + 1;
}

} // namespace

std::string EscapeControls(std::string_view sText, bool bKeepNewlines)
{
    std::string out;
    out.reserve(sText.size());
    char buf[8];
    size_t i = 0;
    while (i < sText.size()) {
        const auto c = static_cast<unsigned char>(sText[i]);
        const size_t n = SequenceLength(sText, i);
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            ++i;
            continue;
        }
        // U+0080..U+009F: the C1 controls, two bytes C2 80..C2 9F.
        const bool bC1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(sText[i + 1]) < 0xA0;
        if (c == '\n' && bKeepNewlines) {
            out += '\n';
        } else if (c < 0x20 || c == 0x7F || bC1) {
            const unsigned cp = bC1 ? static_cast<unsigned char>(sText[i + 1]) : c;
            switch (cp) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                std::snprintf(buf, sizeof buf, "\\u%04x", cp);
                out += buf;
            }
        } else {
            out.append(sText.substr(i, n));
        }
        i += n;
    }
    return out;
}
