#pragma once
// How text values and table names are written into an ASCII DXF file of
// release 2000. The file is plain ASCII: every character outside ASCII is
// written as a \U+XXXX escape, which CAD programs decode whatever the
// drawing's code page.
#include "platform/afx/String.h"

#include <string>

enum class DxfTextKind {
    Plain,  // TEXT, ATTRIB, ATTDEF values and descriptions
    MText,  // MTEXT contents: "\n" becomes a paragraph break, braces and backslashes escaped
};

// The UTF-8 text as it stands in a DXF value: ASCII, one line.
std::string DxfEncodeText(const CString& sText, DxfTextKind kind = DxfTextKind::Plain);

// A table entry name (layer, line type, style, block) that CAD programs
// accept: characters they refuse become "_", other text as DxfEncodeText.
// An empty name stays empty.
std::string DxfEncodeName(const CString& sName);
