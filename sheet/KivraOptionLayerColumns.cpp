/*
 * Describes the layer grid's columns in two constant tables that share most of their entries, and
 * hands out the one for the program type. The order of the entries is the order of the columns in
 * the grid. The tables are static, so the returned spans stay valid while the program runs.
 */
#include "sheet/KivraOptionLayerColumns.h"

#include "platform/grid/GridCtrl.h"

namespace {

constexpr UINT kLeft = 36, kCentre = 37, kRight = 38;
using R = LayerCellRule;
using L = CLayerList;

constexpr LayerColumn kType{"Type", 150, kCentre, GVCT_TEXT, R::Text, &L::m_sType};
// Must stay second in both tables: the layer page reads column 1 as the layer name.
constexpr LayerColumn kName{"Name", 100, kCentre, GVCT_TEXT, R::Name, &L::m_sName};
constexpr LayerColumn kLineType{"Linetype", 90, kLeft, GVCT_LIST, R::LineType, nullptr, &L::m_nLineType};
constexpr LayerColumn kLineWeight{"Lineweight", 80, kRight, GVCT_LIST, R::LineWeight, nullptr, &L::m_nLineWeight};
constexpr LayerColumn kFontStyle{"FontStyle", 100, kLeft, GVCT_LIST, R::FontStyle, &L::m_sFontStyle};
constexpr LayerColumn kSize{"Size", 40, kRight, GVCT_TEXT, R::Number, nullptr, nullptr, &L::m_dTextHeight};
constexpr LayerColumn kWidth{"Width", 40, kRight, GVCT_TEXT, R::Number, nullptr, nullptr, &L::m_dWidthFactor};
constexpr LayerColumn kShow{"Show", 60, kRight, GVCT_LIST, R::YesNo, nullptr, &L::m_bShow};

const LayerColumn g_columns[] = {
    kType,
    kName,
    {"Text Color", 70, kLeft, GVCT_COLOR, R::Color, nullptr, &L::m_nTextColor, nullptr, nullptr, true},
    {"Line Color", 70, kLeft, GVCT_COLOR, R::Color, nullptr, &L::m_nLineColor},
    kLineType,
    kLineWeight,
    kFontStyle,
    kSize,
    kWidth,
    kShow,
};

// One column fewer than g_columns, 9 against 10, so column numbers after the colour differ between
// the tables.
const LayerColumn g_columnsZelpo[] = {
    kType,
    kName,
    {"Color", 90, kLeft, GVCT_COLOR, R::Color, nullptr, &L::m_nTextColor, nullptr, &L::m_nLineColor, true},
    kLineType,
    kLineWeight,
    kFontStyle,
    kSize,
    kWidth,
    kShow,
};

} // namespace

std::span<const LayerColumn> LayerColumns(bool bZelpo)
{
    if (bZelpo)
        return g_columnsZelpo;
    return g_columns;
}
