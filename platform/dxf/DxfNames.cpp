#include "platform/dxf/DxfNames.h"

#include "platform/afx/Utf8.h"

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
        const Utf8::Char c = Utf8::Decode(sName, i);
        if (!c.bValid || !loc)
            out.append(sName.substr(i, c.nSize)); // kept as it is: only characters fold
        else
            Utf8::Append(out, static_cast<char32_t>(towupper_l(static_cast<wint_t>(c.cp), loc)));
        i += c.nSize;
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
