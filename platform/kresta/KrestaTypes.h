#pragma once
/// \file
/// Plain records of the drawing.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

/// Entity kinds that CDrawObject::GetEttKind answers.
enum KRESTA_ETT_KIND {
    ETT_LINE = 1,
    ETT_TEXT = 2,
    ETT_MTEXT = 3,
    ETT_ARC = 4,
    ETT_DIMENSION = 5,
    ETT_INSERT = 9,
    ETT_ATTDEF = 16,
};

/// Plain records of the drawing: a point, a layer and a text style.
struct KIVRA_EXPORT KRPOINT {
    double x = 0.0; ///< x, in drawing units
    double y = 0.0; ///< y, in drawing units
    friend bool operator==(const KRPOINT&, const KRPOINT&) = default; ///< both coordinates equal
};

/// A layer as the drawing keeps it: the values it was given, untranslated
/// (colour -1 and an empty name included; the DXF writer maps them).
struct KIVRA_EXPORT KRLAYER {
    CString sName; ///< the layer's name
    CString sLType;     ///< line type name
    long nColor = 7;    ///< CAD colour index; -1 none
    long nLineWeight = 0; ///< index of the lineweight table, 0 "Default"
};

/// A text style of a drawing: its fonts and generation settings.
struct KIVRA_EXPORT KRTEXTSTYLE {
    CString sName; ///< the style's name
    CString sShxFont; ///< the SHX font file
    CString sBigFont;   ///< empty: none
    long nFlags = 0; ///< the style's generation flags
    double dFixedHeight = 0.0; ///< 0: the text's own height
};

/// A rectangle of the drawing, in drawing units.
struct KIVRA_EXPORT KRVIEWRECT {
    double xMin = -1.0; ///< left edge, in drawing units
    double yMin = -1.0; ///< bottom edge, in drawing units
    double xMax = 1.0;  ///< right edge, in drawing units
    double yMax = 1.0;  ///< top edge, in drawing units
};

/// Text alignment codes: row * 3 + column, rows top, middle, bottom (baseline),
/// columns left, centre, right. 6 (bottom left) is the usual default; 4 is the
/// middle-centred text of a rebar mark.
///@{
constexpr long kAlignTopLeft = 0;
constexpr long kAlignMiddleCenter = 4;
constexpr long kAlignBottomLeft = 6;
constexpr long kAlignCount = 9;
///@}
