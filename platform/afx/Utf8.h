#pragma once
/// \file
/// The one UTF-8 decoder of the project. A bad sequence decodes to U+FFFD
/// and takes the longest start of a well-formed sequence it has, at least one
/// byte (the Unicode recommendation: "\xE2\x82" then "A" is U+FFFD, "A").
/// Overlong forms, surrogates and code points past U+10FFFF are bad.
#include <kivraconfig/Export.h>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Utf8 {

constexpr char32_t kReplacement = 0xFFFD; ///< U+FFFD, what a bad sequence decodes to

/// One decoded character.
struct KIVRA_EXPORT Char {
    char32_t cp; ///< the code point, or kReplacement
    size_t nSize; ///< bytes it takes, at least 1
    bool bValid; ///< false: a bad sequence gave kReplacement
};

/// Decodes the character at s[i] (i < s.size()). Inline: the code page
/// converters decode a character at a time in their loops.
inline Char Decode(std::string_view s, size_t i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return {b0, 1, true};
    size_t nLen;
    char32_t cp;
    // The allowed range of the second byte excludes overlong forms,
    // surrogates and code points past U+10FFFF at the first step.
    unsigned char lo = 0x80, hi = 0xBF;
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
        if (b < lo || b > hi)
            return {kReplacement, k, false};
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, nLen, true};
}

/// Whether the whole text is well-formed UTF-8.
KIVRA_EXPORT bool IsValid(std::string_view s);

/// Writes the UTF-8 form of a code point (at most U+10FFFF) at p: 1 to 4 bytes, their count returned.
inline size_t Encode(char32_t c, char* p)
{
    if (c < 0x80) {
        p[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        p[0] = static_cast<char>(0xC0 | (c >> 6));
        p[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        p[0] = static_cast<char>(0xE0 | (c >> 12));
        p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    p[0] = static_cast<char>(0xF0 | (c >> 18));
    p[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    p[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    p[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

/// Appends the code point's UTF-8 bytes.
inline void Append(std::string& s, char32_t cp)
{
    char b[4];
    s.append(b, Encode(cp, b));
}

/// Whether every byte is below 0x80; eight bytes a step.
inline bool IsAscii(std::string_view s)
{
    const char* p = s.data();
    size_t n = s.size();
    uint64_t acc = 0;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        acc |= w;
    }
    for (; n > 0; ++p, --n)
        acc |= static_cast<unsigned char>(*p);
    return (acc & 0x8080808080808080ull) == 0;
}

} // namespace Utf8
