#pragma once
// A bitmap resource as data: its size and the strokes that draw it in the
// 16 colours of the platform's standard palette on black. Templates live in
// resources/ and register themselves by id; a picture control of a dialog
// template names its bitmap by the id in its text.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <vector>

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

/// A bitmap resource as data: its size and the strokes that draw it in the
/// 16 colours of the platform's standard palette on black. Templates live in
/// resources/ and register themselves by id; a picture control of a dialog
/// template names its bitmap by the id in its text.
struct KIVRA_EXPORT CBitmapStroke {
    BMPSTROKE nKind;
    BYTE nColor;
    short x1, y1, x2, y2;
    const char* pszText;
};

struct KIVRA_EXPORT CBitmapTemplate {
    UINT nID;
    short cx, cy;
    std::vector<CBitmapStroke> strokes;

    /// The bitmap with the id, or null.
    static const CBitmapTemplate* Find(UINT nID);
    /// The RGB value of a palette index (an index above 15 is white).
    static COLORREF PaletteColor(BYTE nIndex);
};

/// One static instance per bitmap registers it.
struct KIVRA_EXPORT CBitmapTemplateRegistration {
    explicit CBitmapTemplateRegistration(const CBitmapTemplate* pTemplate);
};
