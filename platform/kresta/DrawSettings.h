#pragma once
// The current settings of a drawing: what the next object drawn takes.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/kresta/KrestaTypes.h>

/// The current settings of a drawing: what the next object drawn takes.
struct KIVRA_EXPORT KRSETTINGS {
    CString sLayer = "0";
    CString sCurLType;        ///< line type override; empty: the layer's
    long nLineColor = -1;     ///< -1: none set (the layer's colour)
    long nTextColor = -1;
    CString sFontStyle = "Standard";
    double dTextHeight = 2.5;
    double dTextWidthFactor = 1.0;
    double dTextAngle = 0.0;
    long nTextAlignHorz = kAlignBottomLeft;
    double dDimExo = 1.0;
    double dDimVLen = 10.0;
    double dDimLevelDis = 10.0;
    double dDimExe = 1.0;
    double dDimTvp = 0.5;
    double dArrowHeadSize = 1.0;
    long nDimDotValue = 1;    ///< 0 Dot, 1 Arrow, 2 Circle, 3 Slash
    double dScaleDim = 1.0;
    double dLTScale = 1.0;
};
