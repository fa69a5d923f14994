#pragma once
/// \file
/// A bitmap resource as data.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <vector>

/// What a stroke of a bitmap draws.
enum class BMPSTROKE {
    LINE,     ///< (x1, y1) to (x2, y2)
    RECT,     ///< outline from (x1, y1) to (x2, y2), corners included
    FILLRECT, ///< filled, corners included
    CIRCLE,   ///< centre (x1, y1), radius x2
    DISC,     ///< filled circle: centre (x1, y1), radius x2
    TEXT,     ///< pszText with its baseline starting at (x1, y1), x2 pixels high
};

/// The standard 16-colour palette, by index (0 black ... 15 white).
enum BMPCOLOR : BYTE {
    BMP_BLACK, BMP_DARKRED, BMP_DARKGREEN, BMP_OLIVE, BMP_NAVY, BMP_PURPLE, BMP_TEAL, BMP_SILVER,
    BMP_GRAY, BMP_RED, BMP_GREEN, BMP_YELLOW, BMP_BLUE, BMP_MAGENTA, BMP_CYAN, BMP_WHITE,
};

/// One stroke of a bitmap; coordinates in the bitmap's pixels from its top left.
struct KIVRA_EXPORT CBitmapStroke {
    BMPSTROKE nKind;     ///< what it draws (the meaning of x1 ... y2 goes with it)
    BYTE nColor;         ///< a palette index (BMPCOLOR)
    short x1;            ///< see BMPSTROKE
    short y1;            ///< see BMPSTROKE
    short x2;            ///< see BMPSTROKE
    short y2;            ///< see BMPSTROKE
    const char* pszText; ///< a TEXT stroke's text, UTF-8; else null
};

/// A bitmap resource as data: its size and the strokes that draw it in the
/// 16 colours of the platform's standard palette on black. Templates live in
/// resources/ and register themselves by id; a picture control of a dialog
/// template names its bitmap by the id in its text.
struct KIVRA_EXPORT CBitmapTemplate {
    UINT nID;                           ///< the bitmap's resource id (IDB_*)
    short cx;                           ///< width in pixels
    short cy;                           ///< height in pixels
    std::vector<CBitmapStroke> strokes; ///< drawn in order, on black

    /// The bitmap with the id, or null.
    static const CBitmapTemplate* Find(UINT nID);
    /// The RGB value of a palette index (an index above 15 is white).
    static COLORREF PaletteColor(BYTE nIndex);
};

/// One static instance per bitmap registers it.
struct KIVRA_EXPORT CBitmapTemplateRegistration {
    /// Adds pTemplate to the table Find looks in; the template must outlive the program's windows.
    explicit CBitmapTemplateRegistration(const CBitmapTemplate* pTemplate);
};
