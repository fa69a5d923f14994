// The general list of Tarnova and any other program type: 23 rows.
#include "store/presets/LayerPreset.h"

namespace {

// Row order is data: AppendLayerPreset uses a row's position as the record's index, so a row
// inserted in the middle shifts the index of every row after it, as well as the numbers at the
// line ends. Row 22 carries -1 for both colors and a height of 0.0, and these are handed on
// unchecked.
const LayerPresetRow kRows[] = {
  // name      role             text line ltype height width
    {"Cen",    "Cen",           3,  3,  3, 3.0, 1.0},  // 0
    {"Dim",    "Dim",           7,  7,  0, 3.0, 1.0},  // 1
    {"Title",  "Title",         4,  4,  0, 5.0, 1.0},  // 2
    {"Text",   "Text",          7,  7,  0, 3.0, 1.0},  // 3
    {"Hatch",  "Hatch",         5,  5,  0, 3.0, 1.0},  // 4
    {"Bubble", "Bubble",        7,  7,  0, 3.0, 1.0},  // 5
    {"Mark",   "Mark",          7,  7,  0, 3.0, 1.0},  // 6
    {"Conc",   "Conc",          4,  4,  0, 3.0, 1.0},  // 7
    {"Pile",   "Pile",          2,  2,  0, 3.0, 1.0},  // 8
    {"Col",    "Col",           3,  3,  0, 3.0, 1.0},  // 9
    {"Foot",   "Foot",          7,  7,  0, 3.0, 1.0},  // 10
    {"Beam",   "Beam",          4,  4,  0, 3.0, 1.0},  // 11
    {"Rebar",  "Rebar",         6,  6,  0, 3.0, 1.0},  // 12
    {"Col_S",  "Col_S",         3,  3,  0, 3.0, 1.0},  // 13
    {"Beam_S", "Beam_S",        4,  4,  0, 3.0, 1.0},  // 14
    {"Misc_S", "Misc_S",        3,  3,  0, 3.0, 1.0},  // 15
    {"Plate",  "Plate",         2,  2,  0, 3.0, 1.0},  // 16
    {"Bolt",   "Bolt",          3,  3,  0, 3.0, 1.0},  // 17
    {"Equip",  "Equip",         2,  2,  0, 3.0, 1.0},  // 18
    {"Site",   "Site",          1,  1,  0, 3.0, 1.0},  // 19
    {"Park",   "Park",          1,  1,  0, 3.0, 1.0},  // 20
    {"Aux",    "Aux",           1,  1,  0, 3.0, 1.0},  // 21
    {"",       "Hidden Object", -1, -1, 0, 0.0, 1.0},  // 22
};

} // namespace

// The span points at kRows and takes its length, 23, from the array. The header's extern
// declaration gives this const object external linkage, so the include has to stay.
const LayerPreset g_presetGeneral = {"ROMANS", kRows};
