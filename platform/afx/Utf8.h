#pragma once
// The one UTF-8 decoder of the project. A bad sequence decodes to U+FFFD
// and takes the longest start of a well-formed sequence it has, at least one
// byte (the Unicode recommendation: "\xE2\x82" then "A" is U+FFFD, "A").
// Overlong forms, surrogates and code points past U+10FFFF are bad.
#include <kivraconfig/Export.h>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

struct KIVRA_EXPORT Char {
    char32_t cp;  // the code point, or kReplacement
    size_t nSize; // bytes it takes, at least 1
    bool bValid;  // false: a bad sequence gave kReplacement
};

// Decodes the character at s[i] (i < s.size()).
KIVRA_EXPORT Char Decode(std::string_view s, size_t i);

KIVRA_EXPORT bool IsValid(std::string_view s);

KIVRA_EXPORT void Append(std::string& s, char32_t cp);

// Whether every byte is below 0x80; eight bytes a step.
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
