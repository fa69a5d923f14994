#include "TerminalText.h"

#include "platform/afx/Utf8.h"

#include <cstdio>

namespace {

// Length of the UTF-8 sequence at s[i], or 0 when it is not a valid one.
size_t SequenceLength(std::string_view s, size_t i)
{
    const Utf8::Char c = Utf8::Decode(s, i);
    return c.bValid ? c.nSize : 0;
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
