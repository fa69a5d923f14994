#pragma once
// How text values and table names are written into an ASCII DXF file of
// release 2000, whose text is in the drawing's code page. The drawing's code
// page is Korean (ANSI_949): characters CP949 holds are written as CP949
// bytes, as Korean CAD programs write them; any other character outside
// ASCII as a \U+XXXX escape, which CAD programs decode whatever the code page.
#include "platform/afx/String.h"

#include <string>

enum class DxfTextKind {
    Plain,  // TEXT, ATTRIB, ATTDEF values and descriptions
    MText,  // MTEXT contents: "\n" becomes a paragraph break, braces and backslashes escaped
};

class CDxfTextEncoder {
public:
    // The DXF name of the code page the encoder writes.
    static constexpr const char* kCodePage = "ANSI_949";

    // pszCharset: the iconv name of the file's character set; "UTF-8" for
    // files of release 2007 and later, whose text is UTF-8 as it stands.
    // A character set the system does not know writes every character
    // outside ASCII as an escape.
    explicit CDxfTextEncoder(const char* pszCharset = "CP949");

    // The UTF-8 text as it stands in a DXF value: one line, code page bytes.
    std::string Text(const CString& sText, DxfTextKind kind = DxfTextKind::Plain) const;
    // A table entry name (layer, line type, style, block) that CAD programs
    // accept: characters they refuse become "_". An empty name stays empty.
    std::string Name(const CString& sName) const;

private:
    void AppendWide(std::string& out, const char* pUtf8, size_t nLen, uint32_t cp) const;

    std::string m_sCharset; // through the core's code page converter (CodePage::FromUtf8)
    bool m_bUtf8 = false;
};
