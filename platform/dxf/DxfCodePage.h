#pragma once
/// \file
/// The text of a drawing's values as UTF-8.
#include <kivraconfig/Export.h>
#include <string>
#include <string_view>

/// The text of a drawing's values as UTF-8. Releases before 2007 (AC1021)
/// write text in the drawing's code page ($DWGCODEPAGE, e.g. ANSI_949 for
/// Korean, ANSI_1252 when none is named); from 2007 on text is UTF-8. In every
/// release "\U+XXXX" (a UTF-16 unit, surrogate pairs joined) and "\M+nXXXX"
/// (a double-byte character of an East Asian code page) escapes stand for
/// characters outside the code page.
class KIVRA_EXPORT CDxfCodePage {
public:
    /// The header's $ACADVER ("AC1015", ...) and $DWGCODEPAGE ("ANSI_949", ...).
    void SetVersion(std::string_view sAcadVer);
    void SetCodePage(std::string_view sDwgCodePage); ///< \copydoc SetVersion

    bool IsUtf8() const { return m_bUtf8; } ///< whether the values are UTF-8 (2007 and later)
    /// The iconv name of the bytes' character set ("UTF-8", "CP949", ...).
    const std::string& Charset() const { return m_bUtf8 ? m_sUtf8 : m_sCharset; }

    /// A value as UTF-8 text with its escapes decoded; bytes the code page
    /// does not hold become U+FFFD.
    std::string Decode(std::string_view sValue) const;
    /// Whether Decode gives sValue as it is: ASCII without escapes, in every code page.
    static bool IsPlain(std::string_view sValue);

private:
    void Reopen();

    bool m_bUtf8 = false;
    bool m_bVersion2007 = false;
    std::string m_sCharset = "CP1252";
    const std::string m_sUtf8 = "UTF-8";
};
