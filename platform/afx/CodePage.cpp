#include "platform/afx/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& s, char32_t c)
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

// Decodes one character at i and advances i; an invalid sequence gives
// U+FFFD and consumes one byte.
char32_t NextUtf8(std::string_view s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int nMore;
    char32_t c;
    if ((b0 & 0xE0) == 0xC0) { nMore = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { nMore = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { nMore = 3; c = b0 & 0x07; }
    else { ++i; return kReplacement; }
    if (i + static_cast<size_t>(nMore) >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= nMore; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[nMore] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(nMore) + 1;
    return c;
}

// One descriptor per direction, opened once (per thread, since a descriptor
// carries shift state and must not be shared).
class Converter {
public:
    Converter(const char* pszTo, const char* pszFrom) : m_cd(iconv_open(pszTo, pszFrom)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsValid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts; on an invalid or unconvertible sequence either stops (returns
    // false) or, when pszReplacement is given, appends it and skips one byte.
    bool Convert(std::string_view sIn, std::string& sOut, const char* pszReplacement)
    {
        sOut.clear();
        if (!IsValid())
            return false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* pIn = const_cast<char*>(sIn.data());
        size_t nIn = sIn.size();
        char buf[1024];
        while (nIn > 0) {
            char* pOut = buf;
            size_t nOut = sizeof buf;
            const size_t r = iconv(m_cd, &pIn, &nIn, &pOut, &nOut);
            sOut.append(buf, static_cast<size_t>(pOut - buf));
            if (r != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            if (pszReplacement == nullptr)
                return false;
            sOut += pszReplacement;
            if (errno == EINVAL) // an incomplete sequence at the end
                break;
            ++pIn;
            --nIn;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

} // namespace

namespace CodePage {

bool IsAscii(std::string_view s)
{
    for (const char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

bool Utf8ToCp949(std::string_view sUtf8, std::string& sOut)
{
    if (IsAscii(sUtf8)) {
        sOut.assign(sUtf8);
        return true;
    }
    thread_local Converter conv("CP949", "UTF-8");
    return conv.Convert(sUtf8, sOut, nullptr);
}

std::string Cp949ToUtf8(std::string_view sCp949)
{
    if (IsAscii(sCp949))
        return std::string(sCp949);
    thread_local Converter conv("UTF-8", "CP949");
    std::string sOut;
    conv.Convert(sCp949, sOut, "\xEF\xBF\xBD");
    return sOut;
}

std::u16string Utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char32_t c = NextUtf8(s, i);
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace CodePage
