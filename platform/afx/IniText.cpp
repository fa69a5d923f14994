#include "platform/afx/IniText.h"

#include "platform/afx/CodePage.h"
#include "platform/afx/Utf8.h"

#include <utility>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string Folded(std::string_view s)
{
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The stored text of a value as a reader sees it: one pair of surrounding
// quotes stripped (as the framework's INI reader does), code page 949 read
// where the bytes are not UTF-8.
std::string DecodeValue(std::string_view s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    if (Utf8::IsValid(s))
        return std::string(s);
    return CodePage::Cp949ToUtf8(s);
}

// A value with outer blanks (which a reader trims) or one that is itself in
// quotes (which a reader strips) is written inside one more pair.
std::string EncodeValue(std::string_view s)
{
    const bool bOuterBlank = !s.empty() && (IsBlank(s.front()) || IsBlank(s.back()));
    const bool bQuoted = s.size() >= 2 && s.front() == '"' && s.back() == '"';
    if (bOuterBlank || bQuoted)
        return "\"" + std::string(s) + "\"";
    return std::string(s);
}

} // namespace

CIniText::CIniText(std::string bytes) : m_text(std::move(bytes)) { Parse(); }

std::string CIniText::WhyNotText(std::string_view bytes)
{
    if (bytes.find('\0') != std::string_view::npos)
        return "it holds a NUL byte";
    return std::string();
}

void CIniText::Parse()
{
    m_lines.clear();
    const std::string_view text(m_text);
    size_t pos = text.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    int nBlock = -1;
    bool bFirst = true;
    while (pos < text.size() || bFirst) {
        bFirst = false;
        Line line;
        line.nBegin = m_lines.empty() ? 0 : pos; // the first line holds the byte order mark
        const size_t nTextBegin = pos;
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        line.nEnd = end;
        line.nNext = end == text.size() ? end : end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        pos = line.nNext;
        const std::string_view body = Trimmed(text.substr(nTextBegin, end - nTextBegin));
        line.bContent = !body.empty() && body.front() != ';' && body.front() != '#';
        if (line.bContent && body.front() == '[') {
            const size_t close = body.find(']');
            if (close == std::string_view::npos) {
                nBlock = -1; // what follows belongs to no section
            } else {
                line.kind = Kind::Header;
                line.sFolded = Folded(Trimmed(body.substr(1, close - 1)));
                nBlock = static_cast<int>(m_lines.size());
            }
        } else if (line.bContent) {
            const size_t eq = body.find('=');
            const std::string_view name = eq == std::string_view::npos ? std::string_view() : Trimmed(body.substr(0, eq));
            if (!name.empty()) {
                line.kind = Kind::Value;
                line.sFolded = Folded(name);
                size_t v = text.find('=', nTextBegin) + 1;
                while (v < end && IsBlank(text[v]))
                    ++v;
                line.nValueBegin = v;
            }
        }
        line.nBlock = line.kind == Kind::Header ? static_cast<int>(m_lines.size()) : nBlock;
        m_lines.push_back(std::move(line));
        if (pos == text.size())
            break;
    }
}

int CIniText::FindValueLine(std::string_view sSection, std::string_view sName) const
{
    const std::string sFoldedSection = Folded(sSection);
    const std::string sFoldedName = Folded(sName);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Value && line.nBlock >= 0 && line.sFolded == sFoldedName &&
            m_lines[static_cast<size_t>(line.nBlock)].sFolded == sFoldedSection)
            return static_cast<int>(i);
    }
    return -1;
}

bool CIniText::Find(std::string_view sSection, std::string_view sName, std::string& sValue) const
{
    const int n = FindValueLine(sSection, sName);
    if (n < 0)
        return false;
    const Line& line = m_lines[static_cast<size_t>(n)];
    sValue = DecodeValue(Trimmed(std::string_view(m_text).substr(line.nValueBegin, line.nEnd - line.nValueBegin)));
    return true;
}

bool CIniText::HasSection(std::string_view sSection) const { return LastContentOf(Folded(sSection)) >= 0; }

bool CIniText::HasAnySection() const
{
    for (const Line& line : m_lines)
        if (line.kind == Kind::Header)
            return true;
    return false;
}

int CIniText::LastContentOf(const std::string& sFolded) const
{
    int nLast = -1;
    bool bIn = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Header || (line.bContent && line.nBlock < 0))
            bIn = line.kind == Kind::Header && line.sFolded == sFolded;
        if (bIn && line.bContent)
            nLast = static_cast<int>(i);
    }
    return nLast;
}

std::string CIniText::CommonEnding() const
{
    size_t nCrlf = 0, nLf = 0, nCr = 0;
    for (const Line& line : m_lines) {
        const std::string_view ending = std::string_view(m_text).substr(line.nEnd, line.nNext - line.nEnd);
        nCrlf += ending == "\r\n";
        nLf += ending == "\n";
        nCr += ending == "\r";
    }
    if (nCrlf > nLf && nCrlf >= nCr)
        return "\r\n";
    if (nCr > nLf && nCr > nCrlf)
        return "\r";
    return "\n";
}

void CIniText::EndLine(size_t nLine)
{
    const Line& line = m_lines[nLine];
    if (line.nNext == line.nEnd)
        Replace(line.nEnd, line.nEnd, CommonEnding());
}

void CIniText::Replace(size_t nBegin, size_t nEnd, std::string_view s)
{
    m_text.replace(nBegin, nEnd - nBegin, s);
    Parse();
}

void CIniText::AppendSection(std::string_view sSection, std::string_view sFirstLine)
{
    const std::string sEnding = CommonEnding();
    std::string add;
    if (!m_text.empty() && m_text != kBom) {
        const Line& last = m_lines.back();
        if (last.nNext == last.nEnd)
            add += sEnding; // the last line had no ending
        // A blank line between sections, unless the file ends with one.
        if (last.nEnd > last.nBegin || last.nNext == last.nEnd)
            add += sEnding;
    }
    add += "[" + std::string(sSection) + "]" + sEnding;
    if (!sFirstLine.empty())
        add += std::string(sFirstLine) + sEnding;
    Replace(m_text.size(), m_text.size(), add);
}

bool CIniText::Set(std::string_view sSection, std::string_view sName, std::string_view sValue)
{
    const int n = FindValueLine(sSection, sName);
    const std::string sEncoded = EncodeValue(sValue);
    if (n >= 0) {
        std::string sOld;
        Find(sSection, sName, sOld);
        if (sOld == sValue)
            return false;
        const Line& line = m_lines[static_cast<size_t>(n)];
        Replace(line.nValueBegin, line.nEnd, sEncoded);
        return true;
    }
    const std::string sLine = std::string(sName) + " = " + sEncoded;
    const int nAfter = LastContentOf(Folded(sSection));
    if (nAfter < 0) {
        AppendSection(sSection, sLine);
        return true;
    }
    const size_t nLine = static_cast<size_t>(nAfter);
    EndLine(nLine);
    Replace(m_lines[nLine].nNext, m_lines[nLine].nNext, sLine + CommonEnding());
    return true;
}

bool CIniText::Remove(std::string_view sSection, std::string_view sName)
{
    bool bChanged = false;
    for (int n = FindValueLine(sSection, sName); n >= 0; n = FindValueLine(sSection, sName)) {
        const Line& line = m_lines[static_cast<size_t>(n)];
        Replace(line.nBegin == 0 ? line.nBegin + (m_text.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0)
                                 : line.nBegin,
                line.nNext, std::string_view());
        bChanged = true;
    }
    return bChanged;
}

bool CIniText::RemoveSection(std::string_view sSection)
{
    const std::string sFolded = Folded(sSection);
    bool bChanged = false;
    for (;;) {
        size_t nHeader = m_lines.size();
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == Kind::Header && m_lines[i].sFolded == sFolded) {
                nHeader = i;
                break;
            }
        if (nHeader == m_lines.size())
            return bChanged;
        size_t nLast = nHeader;
        for (size_t i = nHeader + 1; i < m_lines.size() && m_lines[i].kind != Kind::Header &&
                                     !(m_lines[i].bContent && m_lines[i].nBlock < 0);
             ++i)
            if (m_lines[i].bContent)
                nLast = i;
        size_t nBegin = m_lines[nHeader].nBegin;
        if (nBegin == 0 && m_text.compare(0, kBom.size(), kBom) == 0)
            nBegin = kBom.size();
        Replace(nBegin, m_lines[nLast].nNext, std::string_view());
        bChanged = true;
    }
}

bool CIniText::AddSection(std::string_view sSection)
{
    if (HasSection(sSection))
        return false;
    AppendSection(sSection, std::string_view());
    return true;
}
