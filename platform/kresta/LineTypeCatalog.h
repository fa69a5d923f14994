#pragma once
/// \file
/// The line types the drawing library knows by name, with their dash patterns (the way CAD line
/// type files describe them), and what a lineweight index means in hundredths of a millimetre.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <span>

/// The line types the drawing library knows by name, with their dash
/// patterns (the way CAD line type files describe them), and what a
/// lineweight index means in hundredths of a millimetre.
struct KIVRA_EXPORT KRLINETYPE {
    const char* pszName; ///< the name written to DXF
    const char* pszDescription; ///< the description written to DXF
    /// Dash lengths in drawing units: positive a dash, negative a gap, 0 a dot.
    std::span<const double> pattern;
};

/// Every known line type, "CONTINUOUS" first.
KIVRA_EXPORT std::span<const KRLINETYPE> GetLineTypeCatalog();
/// The catalogue entry of a name (exact, ignoring ASCII case), or null.
KIVRA_EXPORT const KRLINETYPE* FindLineType(const CString& sName);

constexpr int kKrestaLineWeightCount = 24; ///< how many lineweight indexes there are (0 to 23)
/// Index 0 is "Default" (-3 in DXF); an index outside 0 to 23 is taken as 0.
KIVRA_EXPORT int LineWeightToHundredths(long nIndex);
