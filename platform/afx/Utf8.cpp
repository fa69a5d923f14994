/*
 * Converts between UTF-8 bytes and code points. Decode reads one character and reports how many
 * bytes to step over, even for a bad sequence, so a caller's loop always advances. IsValid walks a
 * string with it, and Append does the reverse conversion.
 */
#include "platform/afx/Utf8.h"

namespace Utf8 {

Char Decode(std::string_view s, size_t i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return {b0, 1, true};
    size_t nLen;
    char32_t cp;
    // The allowed range of the second byte excludes overlong forms,
    // surrogates and code points past U+10FFFF at the first step.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only start overlong forms, so they fall to the last branch with stray
    // continuation bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        nLen = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        nLen = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        nLen = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return {kReplacement, 1, false};
    }
    for (size_t k = 1; k < nLen; ++k) {
        if (i + k >= s.size())
            return {kReplacement, k, false};
        const auto b = static_cast<unsigned char>(s[i + k]);
        // The k bytes before the bad one are consumed, but not the bad one itself, which may start
        // a new character.
        if (b < lo || b > hi)
            return {kReplacement, k, false};
        // Only the second byte has a narrowed range; later ones take any continuation byte.
        lo = 0x80;
        hi = 0xBF;
        // Each step adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, nLen, true};
}

bool IsValid(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const Char c = Decode(s, i);
        if (!c.bValid)
            return false;
        i += c.nSize;
    }
    return true;
}

void Append(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        const char b[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        s.append(b, 2);
    } else if (c < 0x10000) {
        // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
        const char b[3] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (c & 0x3F))};
        s.append(b, 3);
    } else {
        const char b[4] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                           static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        s.append(b, 4);
    }
}

} // namespace Utf8
