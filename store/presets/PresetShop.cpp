// The shop drawing list, the same 22 rows for each shop drawing kind.
#include "store/presets/LayerPreset.h"

namespace {

const LayerPresetRow kRows[] = {
  // name               role               text line ltype height width
    {"Element",         "Element",         4, 4, 0, 3.0, 1.0},  // 0
    {"Plate",           "Plate",           2, 2, 0, 3.0, 1.0},  // 1
    {"Bolt",            "Bolt",            3, 3, 0, 3.0, 1.0},  // 2
    {"G_Handrail",      "G_Handrail",      2, 2, 0, 3.0, 1.0},  // 3
    {"G_Grating",       "G_Grating",       3, 3, 0, 3.0, 1.0},  // 4
    {"G_Ladder",        "G_Ladder",        2, 2, 0, 3.0, 1.0},  // 5
    {"Dimension",       "Dimension",       3, 7, 0, 3.0, 1.0},  // 6
    {"Grid",            "Grid",            4, 1, 2, 3.0, 1.0},  // 7
    {"Title",           "Title",           2, 2, 0, 5.0, 1.0},  // 8
    {"Weld",            "Weld",            3, 7, 0, 3.0, 1.0},  // 9
    {"WorkingPoint",    "WorkingPoint",    3, 1, 0, 3.0, 1.0},  // 10
    {"ElementMark",     "ElementMark",     3, 7, 0, 3.0, 1.0},  // 11
    {"BevelMark",       "BevelMark",       3, 7, 0, 3.0, 1.0},  // 12
    {"OrientationMark", "OrientationMark", 0, 2, 0, 3.0, 1.0},  // 13
    {"ErectionMark",    "ErectionMark",    0, 7, 0, 3.0, 1.0},  // 14
    {"Boltschedule",    "Boltschedule",    3, 7, 0, 3.0, 1.0},  // 15
    {"PlateMark",       "PlateMark",       3, 7, 0, 3.0, 1.0},  // 16
    {"FieldSpliceMark", "FieldSpliceMark", 3, 7, 0, 3.0, 1.0},  // 17
    {"ZoomDetail",      "ZoomDetail",      3, 1, 0, 3.0, 1.0},  // 18
    {"SectionDetail",   "SectionDetail",   5, 6, 0, 3.0, 1.0},  // 19
    {"Table",           "Table",           2, 7, 0, 3.0, 1.0},  // 20
    {"Revision",        "Revision",        3, 6, 0, 3.0, 1.0},  // 21
};

} // namespace

// The row count follows the array, so adding a row needs no change here.
const LayerPreset g_presetShop = {"ROMANS", kRows};
