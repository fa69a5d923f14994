#include "platform/afx/CodePage.h"

#include "platform/afx/Utf8.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <map>
#include <memory>
#include <strings.h>

namespace {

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
            // EINVAL: an incomplete sequence at the end. glibc's code page 949
            // can also refuse a pair it has already consumed (A2 E8), with
            // nothing left to skip.
            if (errno == EINVAL || nIn == 0)
                break;
            ++pIn;
            --nIn;
        }
        return true;
    }

    // What one short byte sequence converts to, whole: the output bytes, or
    // -1 incomplete, -2 invalid at its start, -3 failed past its start (a
    // sequence the tables leave to iconv).
    int ConvertWhole(const char* p, size_t n, char* pOut, size_t nOutMax)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* pIn = const_cast<char*>(p);
        size_t nIn = n;
        char* q = pOut;
        size_t nOut = nOutMax;
        if (iconv(m_cd, &pIn, &nIn, &q, &nOut) == static_cast<size_t>(-1))
            return pIn != p ? -3 : errno == EINVAL ? -1 : -2;
        return static_cast<int>(q - pOut);
    }

private:
    iconv_t m_cd;
};

// Code page 949 in both directions as tables, made once from the system's
// own converter so they give exactly what it gives. What they cannot say
// (kAskIconv) goes to iconv, string by string.
constexpr uint16_t kNone = 0;
constexpr uint16_t kAskIconv = 0xFFFF;
constexpr uint16_t kMendedPair = 0xFFFE; // one replacement for both bytes
constexpr uint16_t kNotCp949 = 0x0001;    // encode: iconv said it has no bytes

struct Cp949Tables {
    // Bytes 0x80-0xFF: a character of its own, a lead byte, or invalid.
    enum ByteKind : uint8_t { Invalid, Single, Lead, Ask };
    ByteKind kind[128] = {};
    uint16_t single[128] = {};
    // [lead - 0x80][trail]: the code point, kNone (invalid pair) or kAskIconv.
    uint16_t pair[128][256] = {};
    bool mended[128][256] = {}; // pairs read as invalid where iconv drops what follows
    // Code point (BMP) -> bytes: lead << 8 | trail, a single byte, kNone
    // (not in the table: ask iconv), kAskIconv or kNotCp949.
    uint16_t encode[65536] = {};
    bool bUsable = false;

    Cp949Tables()
    {
        Converter dec("UTF-32LE", "CP949");
        if (!dec.IsValid())
            return;
        char out[16];
        const auto codePoint = [&out](int n) -> uint32_t {
            if (n != 4)
                return 0xFFFFFFFF;
            return static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
                   static_cast<unsigned char>(out[2]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(out[3])) << 24;
        };
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char one = static_cast<char>(b);
            const int n = dec.ConvertWhole(&one, 1, out, sizeof out);
            if (n == -1) {
                kind[b - 0x80] = Lead;
            } else if (n == -2) {
                kind[b - 0x80] = Invalid;
            } else if (n < 0) {
                kind[b - 0x80] = Ask;
            } else {
                const uint32_t cp = codePoint(n);
                kind[b - 0x80] = cp < 0xFFFF && cp >= 0x80 ? Single : Ask;
                single[b - 0x80] = static_cast<uint16_t>(cp);
            }
        }
        for (int b = 0x80; b <= 0xFF; ++b) {
            if (kind[b - 0x80] != Lead)
                continue;
            for (int t = 0; t <= 0xFF; ++t) {
                const char two[2] = {static_cast<char>(b), static_cast<char>(t)};
                const int n = dec.ConvertWhole(two, 2, out, sizeof out);
                if (n == -2) {
                    pair[b - 0x80][t] = kNone; // iconv: invalid at the lead byte
                    continue;
                }
                if (n == -3) {
                    // iconv takes the pair, then refuses it (glibc's UHC does so
                    // for A2 E8), and a caller that skips a byte then loses the
                    // byte after it: the pair is one replacement, and reading
                    // goes on after it.
                    pair[b - 0x80][t] = kMendedPair;
                    mended[b - 0x80][t] = true;
                    continue;
                }
                const uint32_t cp = codePoint(n);
                pair[b - 0x80][t] = n == 4 && cp >= 0x80 && cp < 0xFFFF ? static_cast<uint16_t>(cp) : kAskIconv;
            }
        }
        // The reverse: a code point reached from one byte sequence only.
        for (int b = 0x80; b <= 0xFF; ++b) {
            if (kind[b - 0x80] == Single)
                Claim(single[b - 0x80], static_cast<uint16_t>(b));
            if (kind[b - 0x80] == Lead)
                for (int t = 0; t <= 0xFF; ++t) {
                    const uint16_t cp = pair[b - 0x80][t];
                    if (cp != kNone && cp != kAskIconv && cp != kMendedPair)
                        Claim(cp, static_cast<uint16_t>(b << 8 | t));
                }
        }
        // U+FFFD, which every damaged string read holds, asked once here
        // rather than for every such string written.
        std::string sBytes;
        if (encode[0xFFFD] == kNone && !Converter("CP949", "UTF-8").Convert("\xEF\xBF\xBD", sBytes, nullptr))
            encode[0xFFFD] = kNotCp949;
        bUsable = true;
    }

    void Claim(uint16_t cp, uint16_t bytes) { encode[cp] = encode[cp] == kNone ? bytes : kAskIconv; }
};

const Cp949Tables& Tables()
{
    static const std::unique_ptr<Cp949Tables> p = std::make_unique<Cp949Tables>();
    return *p;
}

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

// Decoded characters gather here and go to the string a block at a time:
// a character is a few stores, not an append with its own length check.
class Utf8Sink {
public:
    explicit Utf8Sink(std::string& out) : m_out(out) {}
    ~Utf8Sink() { Flush(); }
    Utf8Sink(const Utf8Sink&) = delete;
    Utf8Sink& operator=(const Utf8Sink&) = delete;

    // A code point from the tables: U+0080 to U+FFFF.
    void PutBmp(uint16_t cp)
    {
        if (m_n > sizeof m_buf - 3)
            Flush();
        m_n += Utf8::Encode(cp, m_buf + m_n);
    }
    void Put(std::string_view s)
    {
        Flush();
        m_out.append(s);
    }
    void Flush()
    {
        m_out.append(m_buf, m_n);
        m_n = 0;
    }

private:
    std::string& m_out;
    char m_buf[256];
    size_t m_n = 0;
};

// False when a character needs iconv.
bool DecodeByTable(const Cp949Tables& t, std::string_view s, std::string& out)
{
    out.clear();
    out.reserve(s.size() + s.size() / 2);
    Utf8Sink sink(out);
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const pEnd = p + s.size();
    while (p != pEnd) {
        const unsigned char b = *p;
        if (b < 0x80) {
            // A run of ASCII at once.
            const auto* q = p + 1;
            while (q != pEnd && *q < 0x80)
                ++q;
            sink.Put(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p)));
            p = q;
            continue;
        }
        switch (t.kind[b - 0x80]) {
        case Cp949Tables::Single:
            sink.PutBmp(t.single[b - 0x80]);
            ++p;
            break;
        case Cp949Tables::Lead: {
            if (p + 1 == pEnd) { // incomplete at the end: one replacement, and done
                sink.PutBmp(Utf8::kReplacement);
                return true;
            }
            const uint16_t cp = t.pair[b - 0x80][p[1]];
            if (cp == kAskIconv)
                return false;
            if (cp == kNone) { // invalid: a replacement for the lead byte, then on
                sink.PutBmp(Utf8::kReplacement);
                ++p;
            } else if (cp == kMendedPair) {
                sink.PutBmp(Utf8::kReplacement);
                p += 2;
            } else {
                sink.PutBmp(cp);
                p += 2;
            }
            break;
        }
        case Cp949Tables::Invalid:
            sink.PutBmp(Utf8::kReplacement);
            ++p;
            break;
        case Cp949Tables::Ask: return false;
        }
    }
    return true;
}

// 0: done; 1: not code page 949 (or not UTF-8); 2: needs iconv. Code page
// 949 is never longer than the UTF-8 it comes from, so it is written into
// storage sized once.
int EncodeByTable(const Cp949Tables& t, std::string_view s, std::string& out)
{
    const size_t n = s.size();
    out.resize(n);
    char* q = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            *q++ = static_cast<char>(b);
            ++i;
            continue;
        }
        const Utf8::Char c = Utf8::Decode(s, i);
        if (!c.bValid)
            return 1;
        const char32_t cp = c.cp;
        i += c.nSize;
        const uint16_t bytes = cp < 0x10000 ? t.encode[cp] : kNone;
        if (bytes == kNotCp949)
            return 1;
        if (bytes == kNone || bytes == kAskIconv)
            return 2;
        if (bytes < 0x100) {
            *q++ = static_cast<char>(bytes);
        } else {
            *q++ = static_cast<char>(bytes >> 8);
            *q++ = static_cast<char>(bytes & 0xFF);
        }
    }
    out.resize(static_cast<size_t>(q - out.data()));
    return 0;
}

} // namespace

namespace CodePage {

bool IsAscii(std::string_view s) { return Utf8::IsAscii(s); }

bool Utf8ToCp949(std::string_view sUtf8, std::string& sOut)
{
    if (IsAscii(sUtf8)) {
        sOut.assign(sUtf8);
        return true;
    }
    const Cp949Tables& t = Tables();
    if (t.bUsable) {
        const int r = EncodeByTable(t, sUtf8, sOut);
        if (r != 2)
            return r == 0;
    }
    thread_local Converter conv("CP949", "UTF-8");
    return conv.Convert(sUtf8, sOut, nullptr);
}

void Cp949ToUtf8(std::string_view sCp949, std::string& sOut)
{
    if (IsAscii(sCp949)) {
        sOut.assign(sCp949);
        return;
    }
    const Cp949Tables& t = Tables();
    if (t.bUsable && DecodeByTable(t, sCp949, sOut))
        return;
    thread_local Converter conv("UTF-8", "CP949");
    conv.Convert(sCp949, sOut, kReplacementUtf8);
}

std::string Cp949ToUtf8(std::string_view sCp949)
{
    std::string sOut;
    Cp949ToUtf8(sCp949, sOut);
    return sOut;
}

bool IsMendedCp949Pair(unsigned char lead, unsigned char trail)
{
    return lead >= 0x80 && Tables().mended[lead - 0x80][trail];
}

bool Cp949ToUtf8ByIconv(std::string_view sCp949, std::string& sOut)
{
    thread_local Converter conv("UTF-8", "CP949");
    return conv.Convert(sCp949, sOut, kReplacementUtf8);
}

bool Utf8ToCp949ByIconv(std::string_view sUtf8, std::string& sOut)
{
    thread_local Converter conv("CP949", "UTF-8");
    return conv.Convert(sUtf8, sOut, nullptr);
}

namespace {

using ConverterMap = std::map<std::string, std::unique_ptr<Converter>, std::less<>>;

// The descriptor of one direction for a code page, opened on first use.
Converter* Find(ConverterMap& converters, const char* pszCodePage, bool bToUtf8)
{
    auto it = converters.find(std::string_view(pszCodePage));
    if (it == converters.end())
        it = converters
                 .emplace(pszCodePage, bToUtf8 ? std::make_unique<Converter>("UTF-8", pszCodePage)
                                               : std::make_unique<Converter>(pszCodePage, "UTF-8"))
                 .first;
    return it->second->IsValid() ? it->second.get() : nullptr;
}

Converter* ConverterToUtf8(const char* pszCodePage)
{
    thread_local ConverterMap converters;
    return Find(converters, pszCodePage, true);
}

Converter* ConverterFromUtf8(const char* pszCodePage)
{
    thread_local ConverterMap converters;
    return Find(converters, pszCodePage, false);
}

bool IsUtf8Name(const char* psz) { return strcasecmp(psz, "UTF-8") == 0 || strcasecmp(psz, "UTF8") == 0; }
bool IsCp949Name(const char* psz) { return strcasecmp(psz, "CP949") == 0; }

} // namespace

bool KnowsCodePage(const char* pszCodePage)
{
    return IsUtf8Name(pszCodePage) || ConverterToUtf8(pszCodePage) != nullptr;
}

bool FromUtf8(const char* pszCodePage, std::string_view sUtf8, std::string& sOut)
{
    if (IsUtf8Name(pszCodePage)) {
        sOut.assign(sUtf8);
        return Utf8::IsValid(sUtf8);
    }
    if (IsCp949Name(pszCodePage))
        return Utf8ToCp949(sUtf8, sOut);
    Converter* pConv = ConverterFromUtf8(pszCodePage);
    if (pConv == nullptr) {
        sOut.clear();
        return false;
    }
    return pConv->Convert(sUtf8, sOut, nullptr);
}

bool ToUtf8(const char* pszCodePage, std::string_view s, std::string& sOut, bool bReplace)
{
    if (IsUtf8Name(pszCodePage)) {
        if (!bReplace && !Utf8::IsValid(s)) {
            sOut.clear();
            return false;
        }
        sOut = Utf8::IsValid(s) ? std::string(s) : Utf16ToUtf8(Utf8ToUtf16(s));
        return true;
    }
    if (bReplace && IsCp949Name(pszCodePage)) { // the tables: what iconv gives, faster
        Cp949ToUtf8(s, sOut);
        return true;
    }
    Converter* pConv = ConverterToUtf8(pszCodePage);
    if (pConv == nullptr) {
        sOut.clear();
        return false;
    }
    return pConv->Convert(s, sOut, bReplace ? kReplacementUtf8 : nullptr);
}

std::u16string Utf8ToUtf16(std::string_view s)
{
    // Never more units than bytes: written in place, then cut to length.
    std::u16string out(s.size(), u'\0');
    char16_t* q = out.data();
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            *q++ = b;
            ++i;
            continue;
        }
        const Utf8::Char c = Utf8::Decode(s, i);
        i += c.nSize;
        if (c.cp >= 0x10000) {
            *q++ = static_cast<char16_t>(0xD800 + ((c.cp - 0x10000) >> 10));
            *q++ = static_cast<char16_t>(0xDC00 + ((c.cp - 0x10000) & 0x3FF));
        } else {
            *q++ = static_cast<char16_t>(c.cp);
        }
    }
    out.resize(static_cast<size_t>(q - out.data()));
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
            c = Utf8::kReplacement;
        }
        Utf8::Append(out, c);
    }
    return out;
}

} // namespace CodePage
