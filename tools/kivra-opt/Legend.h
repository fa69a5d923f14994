#pragma once
// The legend drawing of a store: every layer the store makes, each with one
// sample line and its row's role text, saved as DXF.
#include <string>

class CKivraOptionStd;
class CKresta;

// Applies the store to the drawing (text styles, every layer) and draws the legend.
void DrawLegend(CKivraOptionStd& store, CKresta& dom);
// DrawLegend into a new drawing saved at sPath; raises CFileException on failure.
void SaveLegendDxf(CKivraOptionStd& store, const std::string& sPath);
