#pragma once
// The CAD colour index table: RGB of each of the 256 colour indexes, and
// the names the option pages show for them. Plain data, so everything that
// names or paints a colour (pages, grid, view, command-line tool) shares it.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

constexpr int kCadColorCount = 256;

// The standard RGB of a CAD colour index (0 to 255); other indexes give black.
KIVRA_EXPORT COLORREF CadColorToRGB(int nIndex);
// "ByBlock", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White",
// "8", "9" for 0 to 9, else "Color %d".
KIVRA_EXPORT CString CadColorName(int nIndex);
// The index a colour text names: one of the names above, or "Color " and an
// index of the table ("Color 12"); -1 for any other text ("Color 300", "red").
// The one reading of colour texts: the grid's swatches and drops and the
// layer page's apply all use it.
KIVRA_EXPORT int CadColorFromName(const CString& sName);
