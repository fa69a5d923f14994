#include "platform/dxf/DxfNames.h"

#include <cstdint>
#include <cstring>
#include <locale.h>
#include <wctype.h>

namespace {

// The Unicode case mapping of the C library's UTF-8 locale (built in), made once.
locale_t Utf8Locale()
{
    static const locale_t s_loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return s_loc;
}

// Decodes one UTF-8 sequence at s[i] (advancing i); -1 for a byte that starts none.
int32_t Next(std::string_view s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    const int nMore = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (nMore <= 0 || i + static_cast<size_t>(nMore) >= s.size()) {
        ++i;
        return nMore == 0 ? b0 : -1;
    }
    int32_t c = b0 & (0x3F >> nMore);
    for (int k = 1; k <= nMore; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(nMore) + 1;
    return c;
}

void Append(std::string& s, uint32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// s cut to at most nChars characters, never inside a UTF-8 sequence.
std::string_view CutChars(std::string_view s, size_t nChars)
{
    size_t nSeen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i]))
            continue;
        if (nSeen == nChars)
            return s.substr(0, i);
        ++nSeen;
    }
    return s;
}

std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

namespace DxfNames {

std::string Fold(std::string_view sName)
{
    std::string out;
    out.reserve(sName.size());
    const locale_t loc = Utf8Locale();
    for (size_t i = 0; i < sName.size();) {
        const auto b = static_cast<unsigned char>(sName[i]);
        if (b < 0x80) {
            out += static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
            ++i;
            continue;
        }
        const size_t nStart = i;
        const int32_t c = Next(sName, i);
        if (c < 0 || !loc) {
            out.append(sName.substr(nStart, i - nStart));
            continue;
        }
        Append(out, static_cast<uint32_t>(towupper_l(static_cast<wint_t>(c), loc)));
    }
    return out;
}

bool SameName(std::string_view a, std::string_view b) { return a == b || Fold(a) == Fold(b); }

std::string Valid(std::string_view sName)
{
    std::string s(sName);
    for (char& c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || std::strchr("<>/\\\":;?*|=`,", b))
            c = '_';
    }
    // Cut, then trim: the cut may leave a space at the end.
    return std::string(TrimSpaces(CutChars(TrimSpaces(s), kMaxChars)));
}

std::string WithSuffix(std::string_view sBase, int n)
{
    const std::string sSuffix = "~" + std::to_string(n);
    return std::string(CutChars(sBase, kMaxChars - sSuffix.size())) + sSuffix;
}

} // namespace DxfNames
