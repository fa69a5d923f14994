#pragma once
/// \file
/// Writes group code / value pairs as ASCII DXF lines.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/dxf/DxfPair.h>

#include <string>
#include <string_view>

/// How a file writes its pairs.
struct KIVRA_EXPORT DxfPairStyle {
    int nCodeWidth = 0; ///< codes right-aligned to this many columns; 0: not padded
    bool bCrLf = false; ///< lines end in CRLF, else LF
};

/// The style of the file whose first pair this is.
KIVRA_EXPORT DxfPairStyle DxfStyleOf(const DxfPair& first);

/// Writes group code / value pairs as ASCII DXF lines. A pair added to a file
/// takes the file's way of writing them (group codes padded to three columns
/// or not, CRLF or LF), so a rewritten file stays of one kind.
class KIVRA_EXPORT CDxfPairWriter {
public:
    /// Appends to out (which must outlive the writer), in style.
    explicit CDxfPairWriter(std::string& out, DxfPairStyle style = {}) : m_out(out), m_style(style) {}

    /// A pair with its value as given (bytes of the drawing's code page).
    void Pair(int nCode, std::string_view sValue);
    /// A pair with a whole number, in decimal.
    void Int(int nCode, long nValue);
    /// A real as printf's "%.12g" in the C locale, with ".0" added to a whole number.
    void Real(int nCode, double dValue);
    /// The pair as it stood in its file, with its value replaced (its code
    /// line and line endings kept).
    void Replaced(const DxfPair& pair, std::string_view sValue);
    /// Bytes as they are (pairs copied unchanged from a file).
    void Raw(std::string_view sBytes) { m_out.append(sBytes); }

    std::string& Out() { return m_out; } ///< what was written so far (the string given)

private:
    std::string& m_out;
    DxfPairStyle m_style;
};

/// The text of a real as DXF files hold it: "%.12g" in the C locale, ".0"
/// added to a whole number, 0.0 for a value that is not finite.
KIVRA_EXPORT std::string DxfReal(double d);
