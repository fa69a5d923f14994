/*
 * Turns a value's bytes into UTF-8 in two steps: Decode first converts them from the character
 * set, then replaces the escapes in the result. The two setters choose the set; each writes its
 * own state, so they may be called in either order, and UTF-8 set by the version wins over a named
 * code page. ASCII without a backslash skips both steps.
 */
#include "platform/dxf/DxfCodePage.h"

#include "platform/afx/CodePage.h"
#include "platform/afx/Utf8.h"

#include <cctype>
#include <cstdint>

namespace {

// The value of n hexadecimal digits at s[i], or -1.
long Hex(std::string_view s, size_t i, size_t n)
{
    if (i + n > s.size())
        return -1;
    long v = 0;
    for (size_t k = 0; k < n; ++k) {
        const char c = s[i + k];
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return -1;
        // The OR with 0x20 folds letters to lower case, so 'B' and 'b' both give 11.
        v = v * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
}

// A "\M+nXXXX" character: n names the code page of the two bytes XXXX.
bool DecodeMbcs(int n, long nBytes, std::string& out)
{
    static const char* const kCharsets[] = {nullptr, "CP932", "CP950", "CP949", "JOHAB", "CP936"};
    if (n < 1 || n > 5)
        return false;
    // High byte first: \M+3B0A1 gives the bytes B0 A1, read as CP949.
    const char in[2] = {static_cast<char>(nBytes >> 8), static_cast<char>(nBytes & 0xFF)};
    std::string sChar;
    if (!CodePage::ToUtf8(kCharsets[n], std::string_view(in, 2), sChar, false) || sChar.empty())
        return false;
    out += sChar;
    return true;
}

// Decodes the escapes of UTF-8 text.
std::string DecodeEscapes(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '\\' || i + 2 >= s.size() || s[i + 2] != '+') {
            out += s[i++];
            continue;
        }
        const char k = static_cast<char>(s[i + 1] | 0x20);
        if (k == 'u') {
            long c = Hex(s, i + 3, 4);
            size_t nLen = 7;
            if (c >= 0xD800 && c <= 0xDBFF && s.substr(i + 7, 3) == "\\U+") {
                const long lo = Hex(s, i + 10, 4);
                if (lo >= 0xDC00 && lo <= 0xDFFF) {
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600, and both escapes (14 bytes) are passed over.
                    c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                    nLen = 14;
                }
            }
            if (c >= 0) {
                // A surrogate without its partner has no UTF-8 form, so U+FFFD takes its place.
                Utf8::Append(out, (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : static_cast<uint32_t>(c));
                i += nLen;
                continue;
            }
        } else if (k == 'm' && i + 3 < s.size()) {
            const long nBytes = Hex(s, i + 4, 4);
            if (nBytes >= 0 && DecodeMbcs(s[i + 3] - '0', nBytes, out)) {
                i += 8;
                continue;
            }
        }
        // An escape that does not decode stays as written: only its backslash is copied here, and
        // the scan goes on with the character after it.
        out += s[i++];
    }
    return out;
}

} // namespace

void CDxfCodePage::Reopen()
{
    if (!CodePage::KnowsCodePage(m_sCharset.c_str()))
        m_sCharset = "CP1252"; // a code page iconv does not know: read as the default
}

// The length test leaves exactly four characters after "AC", so comparing them as text orders
// release numbers correctly: "1018" is below "1021".
void CDxfCodePage::SetVersion(std::string_view sAcadVer)
{
    // "AC1021" (2007) and later are UTF-8; "AC1009" (R12) ... "AC1018" (2004) are not.
    m_bVersion2007 = sAcadVer.size() == 6 && sAcadVer.substr(0, 2) == "AC" && sAcadVer.substr(2) >= "1021";
    m_bUtf8 = m_bVersion2007;
}

void CDxfCodePage::SetCodePage(std::string_view sDwgCodePage)
{
    std::string s;
    for (char c : sDwgCodePage)
        if (c != ' ' && c != '\r')
            s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Something must follow the prefix: "ansi_949" gives "CP949", while a bare "ANSI_" falls to
    // the default.
    if (s.rfind("ANSI_", 0) == 0 && s.size() > 5)
        m_sCharset = "CP" + s.substr(5);
    else if (s == "UTF8" || s == "UTF-8")
        m_sCharset = "UTF-8";
    else
        m_sCharset = "CP1252";
    Reopen();
}

bool CDxfCodePage::IsPlain(std::string_view sValue)
{
    for (char c : sValue)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\')
            return false;
    return true;
}

// Escapes wait until the bytes are UTF-8: in CP932 the second byte of a character can be 0x5C,
// which would pass for a backslash.
std::string CDxfCodePage::Decode(std::string_view sValue) const
{
    if (IsPlain(sValue))
        return std::string(sValue);
    if (m_bUtf8 || m_sCharset == "UTF-8") // invalid UTF-8 becomes U+FFFD on the way
        return DecodeEscapes(Utf8::IsValid(sValue) ? sValue : CodePage::Utf16ToUtf8(CodePage::Utf8ToUtf16(sValue)));
    std::string s;
    if (m_sCharset == "CP949") {
        CodePage::Cp949ToUtf8(sValue, s); // the project's own converter, by tables
        return DecodeEscapes(s);
    }
    // Other code pages (rare in these drawings) through iconv.
    if (!CodePage::ToUtf8(m_sCharset.c_str(), sValue, s))
        return DecodeEscapes(Utf8::IsValid(sValue) ? sValue : CodePage::Utf16ToUtf8(CodePage::Utf8ToUtf16(sValue)));
    return DecodeEscapes(s);
}
