#pragma once
/// \file
/// The current settings of a drawing.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/kresta/KrestaTypes.h>

/// The current settings of a drawing: what the next object drawn takes.
struct KIVRA_EXPORT KRSETTINGS {
    CString sLayer = "0"; ///< the current layer
    CString sCurLType;        ///< line type override; empty: the layer's
    long nLineColor = -1;     ///< -1: none set (the layer's colour)
    long nTextColor = -1; ///< CAD colour of texts drawn next; -1 the layer's
    CString sFontStyle = "Standard"; ///< text style of texts drawn next
    double dTextHeight = 2.5; ///< text height, in drawing units
    double dTextWidthFactor = 1.0; ///< text width factor
    double dTextAngle = 0.0; ///< text angle, in degrees
    long nTextAlignHorz = kAlignBottomLeft; ///< text alignment code
    double dDimExo = 1.0; ///< dimension A, offset from origin
    double dDimVLen = 10.0; ///< dimension B, distance from base to dimension
    double dDimLevelDis = 10.0; ///< dimension C, offset from dimension to dimension
    double dDimExe = 1.0; ///< dimension D, extension beyond the dimension line
    double dDimTvp = 0.5; ///< dimension F, text offset from the dimension line
    double dArrowHeadSize = 1.0; ///< dimension E, arrow size
    long nDimDotValue = 1;    ///< 0 Dot, 1 Arrow, 2 Circle, 3 Slash
    double dScaleDim = 1.0; ///< dimension scale
    double dLTScale = 1.0; ///< line type scale
};
