/*
 * Fills the %name% placeholders of a UTF-8 page with values made fit for markup. The page is
 * copied in one pass from left to right, and each value goes through an escaping step that also
 * replaces characters a page cannot hold. Inserted text is not scanned again, so a value that
 * contains %name% appears as written.
 */
#include "platform/markup/MarkupFill.h"

#include "platform/afx/CodePage.h"

#include <string>
#include <string_view>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// What a markup page (XML 1.0 text) can hold and a reader shows as a character.
bool IsShowable(char32_t c)
{
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    if (c >= 0xFDD0 && c <= 0xFDEF)
        return false;
    // Masking the lowest bit catches the last two codes of each plane, such as 0xFFFE and 0x1FFFF.
    return (c & 0xFFFE) != 0xFFFE && c <= 0x10FFFF;
}

} // namespace

CString MarkupTextOf(const CString& sValue)
{
    const std::u16string s = CodePage::Utf8ToUtf16(std::string_view(sValue.GetString(), sValue.GetLength()));
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its
            // partner is replaced further down.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            if (IsShowable(c))
                out.append(s, i, 2);
            else
                out += kReplacement;
            ++i;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacement;
        switch (c) {
        case '&': out += u"&amp;"; break;
        case '<': out += u"&lt;"; break;
        case '>': out += u"&gt;"; break;
        case '"': out += u"&quot;"; break;
        default: out += IsShowable(c) ? static_cast<char16_t>(c) : kReplacement; break;
        }
    }
    return CString(CodePage::Utf16ToUtf8(out));
}

CString FillMarkupFields(const CString& sPage, std::initializer_list<CMarkupField> fields)
{
    const std::string_view page(sPage.GetString(), sPage.GetLength());
    std::string out;
    out.reserve(page.size());
    size_t i = 0;
    while (i < page.size()) {
        const size_t nOpen = page.find('%', i);
        if (nOpen == std::string_view::npos)
            break;
        out.append(page, i, nOpen - i);
        const size_t nClose = page.find('%', nOpen + 1);
        const CMarkupField* pField = nullptr;
        if (nClose != std::string_view::npos) {
            const std::string_view name = page.substr(nOpen + 1, nClose - nOpen - 1);
            // The loop runs to the end, so of two fields with the same name the later one is used.
            for (const CMarkupField& f : fields)
                if (name == f.pszName)
                    pField = &f;
        }
        if (pField) {
            const CString sText = MarkupTextOf(pField->sValue);
            out.append(sText.GetString(), sText.GetLength());
            i = nClose + 1;
        } else {
            // Not a placeholder: the sign stays, and may open the next one.
            out += '%';
            // In "5% of %name%" the text between the first two signs is no field, so the search
            // resumes right after the first and the second can still open %name%.
            i = nOpen + 1;
        }
    }
    if (i < page.size())
        out.append(page, i, std::string_view::npos);
    return CString(out);
}
