/*
 * Copies a text one UTF-8 character at a time and puts visible escapes in place of control
 * characters and undecodable bytes. The control test looks at the code point, not at single bytes,
 * so U+009B is caught although it arrives as the two bytes C2 9B.
 */
#include "TerminalText.h"

#include "platform/afx/Utf8.h"

#include <cstdio>

std::string EscapeControls(std::string_view sText, bool bKeepNewlines)
{
    std::string out;
    out.reserve(sText.size());
    char buf[8];
    size_t i = 0;
    while (i < sText.size()) {
        const auto c = static_cast<unsigned char>(sText[i]);
        const Utf8::Char ch = Utf8::Decode(sText, i);
        if (!ch.bValid) {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            // Skipping a single byte lets decoding resume right behind it: the bytes FF 41 become
            // "\xFF" followed by "A".
            ++i;
            continue;
        }
        if (c == '\n' && bKeepNewlines) {
            out += '\n';
        } else if (ch.cp < 0x20 || (ch.cp >= 0x7F && ch.cp < 0xA0)) { // C0, DEL and C1
            const auto cp = static_cast<unsigned>(ch.cp);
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
            out.append(sText.substr(i, ch.nSize));
        }
        i += ch.nSize;
    }
    return out;
}
