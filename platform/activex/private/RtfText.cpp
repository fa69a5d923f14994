#include "platform/activex/private/RtfText.h"

#include "platform/afx/CodePage.h"
#include "platform/afxui/private/QtText.h"

#include <QString>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace activex {

bool IsRtf(const CString& s) { return std::strncmp(s.GetString(), "{\\rtf", 5) == 0; }

namespace {

void AppendEscaped(std::string& out, const QString& s)
{
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == '\n')
            out += "\\par\n";
        else if (c == '\\' || c == '{' || c == '}')
            (out += '\\') += static_cast<char>(c);
        else if (c == '\t')
            out += "\\tab ";
        else if (c >= 0x20 && c < 0x80)
            out += static_cast<char>(c);
        else if (c >= 0x80)
            out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

CString TextToRtf(const CString& sText, const CString& sFace)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg949\\deff0{\\fonttbl{\\f0\\fnil\\fcharset129 ";
    // The face is escaped too, so a brace in it cannot close the font table early.
    AppendEscaped(out, afxui::ToQ(sFace.GetString()));
    // The space ends the control word; without it a text starting with "5" would read as \f05.
    out += ";}}\n\\f0 ";
    AppendEscaped(out, afxui::ToQ(sText.GetString()));
    out += "}";
    return CString(out);
}

CString RtfToText(const CString& sRtf)
{
    const std::string& in = sRtf.str();
    std::u16string out;
    std::string pendingBytes; // \'hh bytes, decoded together as code page 949
    // A double-byte character may arrive as two \'hh escapes, so bytes are decoded only when their
    // run ends. Call this before adding anything else to out, or characters change order.
    auto flush = [&] {
        if (pendingBytes.empty())
            return;
        out += QString::fromStdString(CodePage::Cp949ToUtf8(pendingBytes)).toStdU16String();
        pendingBytes.clear();
    };
    int nSkipDepth = 0; // >0 inside a skipped destination
    int nDepth = 0;
    int nSkipChars = 0; // replacement characters after \uN
    for (size_t i = 0; i < in.size();) {
        const char c = in[i];
        if (c == '{') {
            ++nDepth;
            ++i;
            // Only the outermost skipped group sets nSkipDepth, so groups nested in it cannot end
            // the skipping early.
            if (nSkipDepth == 0) {
                static const char* const kSkip[] = {"\\*", "\\fonttbl", "\\colortbl", "\\stylesheet", "\\info", "\\pict"};
                for (const char* psz : kSkip)
                    if (in.compare(i, std::strlen(psz), psz) == 0)
                        nSkipDepth = nDepth;
            }
            continue;
        }
        if (c == '}') {
            if (nSkipDepth == nDepth)
                nSkipDepth = 0;
            ++i;
            if (--nDepth == 0)
                break; // the document's group is closed; anything after it is not text
            continue;
        }
        if (c == '\\' && i + 1 < in.size()) {
            const char n = in[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                if (!nSkipDepth) {
                    flush();
                    out += static_cast<char16_t>(n);
                }
                i += 2;
                continue;
            }
            if (n == '\'' && i + 3 < in.size()) {
                const int hi = HexDigit(in[i + 2]), lo = HexDigit(in[i + 3]);
                if (!nSkipDepth && nSkipChars == 0 && hi >= 0 && lo >= 0)
                    pendingBytes += static_cast<char>(hi * 16 + lo);
                else if (nSkipChars > 0)
                    --nSkipChars;
                i += 4;
                continue;
            }
            size_t j = i + 1;
            while (j < in.size() && std::isalpha(static_cast<unsigned char>(in[j])))
                ++j;
            const std::string word = in.substr(i + 1, j - i - 1);
            size_t k = j;
            if (k < in.size() && (in[k] == '-' || std::isdigit(static_cast<unsigned char>(in[k])))) {
                ++k;
                while (k < in.size() && std::isdigit(static_cast<unsigned char>(in[k])))
                    ++k;
            }
            const std::string param = in.substr(j, k - j);
            if (k < in.size() && in[k] == ' ')
                ++k;
            // A symbol such as \~ has neither letters nor number, which leaves k at i + 1; both
            // characters are stepped over.
            i = k == i + 1 ? i + 2 : k;
            if (nSkipDepth)
                continue;
            flush();
            if (word == "par" || word == "line")
                out += u'\n';
            else if (word == "tab")
                out += u'\t';
            else if (word == "u" && !param.empty()) {
                // A 16-bit signed number; longer digit runs are cut, not trusted.
                const long n = std::strtol(param.substr(0, 7).c_str(), nullptr, 10);
                // Narrowing keeps the low 16 bits, so -21504 and 44032 both give U+AC00.
                out += static_cast<char16_t>(static_cast<uint16_t>(static_cast<int16_t>(n)));
                nSkipChars = 1;
            }
            continue;
        }
        ++i;
        // Raw line breaks only lay out the source. Testing them before nSkipChars keeps one from
        // being taken for the fallback character.
        if (nSkipDepth || c == '\r' || c == '\n')
            continue;
        if (nSkipChars > 0) {
            --nSkipChars;
            continue;
        }
        const auto uc = static_cast<unsigned char>(c);
        if (uc >= 0x80) { // an unescaped byte of the document's code page, as \'hh gives it
            pendingBytes += c;
            continue;
        }
        flush();
        out += static_cast<char16_t>(uc);
    }
    flush();
    // Control characters are no text, however they came (raw, \uN or \'hh);
    // tabs and line breaks are.
    std::erase_if(out, [](char16_t ch) { return ch < 0x20 && ch != u'\t' && ch != u'\n'; });
    return CString(QString::fromStdU16String(out).toUtf8().toStdString());
}

} // namespace activex
