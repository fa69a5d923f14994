#pragma once
// The line type and lineweight tables that layer records index.
#include <kivraconfig/Export.h>

// Line type names as the drawing library receives them, index 0 to 24.
constexpr int kLineTypeCount = 25;
extern KIVRA_EXPORT const char* const g_arrLineTypeName[kLineTypeCount];
// The names the layer page shows: the first five have display names of their own.
extern KIVRA_EXPORT const char* const g_arrLineTypeDisplayName[kLineTypeCount];

// Lineweight texts by index: 0 "Default", then "0.00 mm" to "2.11 mm".
constexpr int kLineWeightCount = 24;
extern KIVRA_EXPORT const char* const g_arrLineWeightName[kLineWeightCount];
