/*
 * Turns codes and values into DXF lines at the end of a string the caller owns, in a style
 * measured from a file's first pair. Int and Real format their number and pass it through Pair,
 * which applies the style; Replaced goes round the style and reuses the pair's own bytes.
 */
#include "platform/dxf/DxfPairWriter.h"

#include <charconv>
#include <cmath>

DxfPairStyle DxfStyleOf(const DxfPair& first)
{
    DxfPairStyle style;
    const std::string_view raw = first.raw;
    const size_t nNl = raw.find('\n');
    std::string_view code = raw.substr(0, nNl);
    if (!code.empty() && code.back() == '\r') {
        code.remove_suffix(1);
        style.bCrLf = true;
    }
    // Only a leading blank shows padding: "  0" gives a width of 3, a bare "0" leaves 0.
    if (!code.empty() && code.front() == ' ') {
        while (!code.empty() && code.back() == ' ')
            code.remove_suffix(1);
        style.nCodeWidth = static_cast<int>(code.size());
    }
    return style;
}

std::string DxfReal(double d)
{
    if (!std::isfinite(d))
        d = 0.0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 12);
    std::string s(buf, res.ptr);
    // 5 comes out as "5" and needs its ".0", while "1e+20" already reads as a real.
    if (s.find_first_of(".eE") == std::string::npos)
        s += ".0";
    return s;
}

void CDxfPairWriter::Pair(int nCode, std::string_view sValue)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, nCode);
    const size_t nLen = static_cast<size_t>(res.ptr - buf);
    if (static_cast<size_t>(m_style.nCodeWidth) > nLen)
        m_out.append(static_cast<size_t>(m_style.nCodeWidth) - nLen, ' ');
    m_out.append(buf, nLen);
    const std::string_view eol = m_style.bCrLf ? "\r\n" : "\n";
    m_out.append(eol);
    m_out.append(sValue);
    m_out.append(eol);
}

void CDxfPairWriter::Int(int nCode, long nValue) { Pair(nCode, std::to_string(nValue)); }

void CDxfPairWriter::Real(int nCode, double dValue) { Pair(nCode, DxfReal(dValue)); }

void CDxfPairWriter::Replaced(const DxfPair& pair, std::string_view sValue)
{
    // value must be a view into raw, as the offset is a pointer difference; a CR lies outside
    // value and is kept.
    const size_t nValueAt = static_cast<size_t>(pair.value.data() - pair.raw.data());
    m_out.append(pair.raw.substr(0, nValueAt));
    m_out.append(sValue);
    m_out.append(pair.raw.substr(nValueAt + pair.value.size()));
}
