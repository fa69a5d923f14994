#include "platform/kresta/DxfTextEncoder.h"

#include "platform/afx/CodePage.h"
#include "platform/afx/Utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// One character of the text by the core's one UTF-8 decoder, which also
// decides how many bytes a bad sequence takes (each bad part one U+FFFD).
uint32_t NextCodePoint(const std::string& s, size_t& i)
{
    const Utf8::Char c = Utf8::Decode(s, i);
    i += c.nSize;
    return c.cp;
}

void AppendEscape(std::string& out, uint32_t cp)
{
    if (cp > 0xFFFF) { // outside the basic plane: as its UTF-16 surrogate pair
        cp -= 0x10000;
        AppendEscape(out, 0xD800 + (cp >> 10));
        AppendEscape(out, 0xDC00 + (cp & 0x3FF));
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
    out += buf;
}

} // namespace

CDxfTextEncoder::CDxfTextEncoder(const char* pszCharset)
    : m_sCharset(pszCharset), m_bUtf8(std::strcmp(pszCharset, "UTF-8") == 0)
{
}

void CDxfTextEncoder::AppendWide(std::string& out, const char* pUtf8, size_t nLen, uint32_t cp) const
{
    if (cp == Utf8::kReplacement) { // a bad sequence, or U+FFFD itself: an escape in every code page
        AppendEscape(out, cp);
        return;
    }
    if (m_bUtf8) {
        out.append(pUtf8, nLen);
        return;
    }
    std::string sBytes;
    if (CodePage::FromUtf8(m_sCharset.c_str(), std::string_view(pUtf8, nLen), sBytes) && !sBytes.empty()) {
        out += sBytes;
        return;
    }
    AppendEscape(out, cp);
}

std::string CDxfTextEncoder::Text(const CString& sText, DxfTextKind kind) const
{
    const std::string& s = sText.str();
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t nStart = i;
        const uint32_t cp = NextCodePoint(s, i);
        if (cp >= 0x80) {
            AppendWide(out, s.data() + nStart, i - nStart, cp);
        } else if (cp == '\n' && kind == DxfTextKind::MText) {
            out += "\\P";
        } else if (cp < 0x20 || cp == 0x7F) {
            out += ' '; // a value is one line of printable text
        } else if (cp == '\\') {
            // In MTEXT a backslash starts a formatting code; in other text
            // only "\U+" would be read as an escape, so it is escaped itself.
            out += kind == DxfTextKind::MText ? "\\\\" : "\\U+005C";
        } else if ((cp == '{' || cp == '}') && kind == DxfTextKind::MText) {
            out += '\\';
            out += static_cast<char>(cp);
        } else {
            out += static_cast<char>(cp);
        }
    }
    return out;
}

std::string CDxfTextEncoder::Name(const CString& sName) const
{
    CString s = sName;
    for (int i = 0; i < s.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s.GetAt(i));
        if (c < 0x20 || c == 0x7F || std::strchr("<>/\\\":;?*|=`,", c))
            s.SetAt(i, '_');
    }
    return Text(s);
}
