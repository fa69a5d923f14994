#pragma once
// The layer page's grid columns, one table per program type: the heading,
// the width, the cell format and kind, how the cell shows and reads the
// layer record's member, and the member itself. Filling the grid, reading it
// back, the choice lists and the change handling all walk this table, so a
// column is moved or added in one place.
#include "platform/afx/String.h"
#include "platform/afx/Types.h"
#include "store/LayerList.h"

#include <cstdint>
#include <span>

// How a column's cells show and read their member.
enum class LayerCellRule {
    Text,       // the text as it stands (the role)
    Name,       // the text, trimmed when the user changed it
    Color,      // a CAD colour name or "Color %d"; -1 shows an empty cell
    LineType,   // an index of the line type names
    LineWeight, // an index of the lineweight names
    FontStyle,  // one of the store's text style names
    Number,     // "%.2f"
    YesNo,      // "YES" or "NO"
};

struct LayerColumn {
    const char* pszTitle;
    int nWidth;
    UINT nFormat; // the cell format: 36 left, 37 centred, 38 right
    int nCellKind; // GVCT_TEXT, GVCT_COLOR or GVCT_LIST
    LayerCellRule rule;
    // The member the column shows: one of the three, by the rule.
    CString CLayerList::*pText = nullptr;
    int32_t CLayerList::*pIndex = nullptr;
    double CLayerList::*pNumber = nullptr;
    // A second member a change of the cell also sets (Zelpo's one colour
    // column stands for the text and the line colour).
    int32_t CLayerList::*pAlsoIndex = nullptr;
    // A change of the cell is applied and the grid rebuilt at once.
    bool bAppliesAtOnce = false;
};

// The columns for the program type: Zelpo has one colour column, the others two.
std::span<const LayerColumn> LayerColumns(bool bZelpo);
