#pragma once
// A built-in layer standard as data: one row a line, appended in order.
#include "store/LayerList.h"

#include <span>

/// A built-in layer standard as data: one row a line, appended in order.
struct LayerPresetRow {
    const char* pszName;
    const char* pszType;
    int nTextColor;
    int nLineColor;
    int nLineType;
    double dTextHeight;
    double dWidthFactor;
};

struct LayerPreset {
    const char* pszFontStyle;
    std::span<const LayerPresetRow> rows;
};

/// Appends every row of the preset at the end of the list; m_nIndex is the
/// row's position in the preset, lineweight 0, reserved 0, shown.
void AppendLayerPreset(CLayerListArray& lst, const LayerPreset& preset);

extern const LayerPreset g_presetH30;
extern const LayerPreset g_presetH40;
extern const LayerPreset g_presetJapan;
extern const LayerPreset g_presetRail;
extern const LayerPreset g_presetZelpo;
extern const LayerPreset g_presetKivra;
extern const LayerPreset g_presetGeneral;
extern const LayerPreset g_presetOskavel;
extern const LayerPreset g_presetShop;
