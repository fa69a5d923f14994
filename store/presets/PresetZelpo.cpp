// The pier design list: 18 rows.
#include "store/presets/LayerPreset.h"

namespace {

const LayerPresetRow kRows[] = {
  // name            role            text line ltype height width
    {"LARGETITLE",   "대제목",       6,  6,  0, 8.0, 1.0},  // 0
    {"MIDDLETITLE",  "중제목",       6,  6,  0, 6.0, 1.0},  // 1
    {"SMALLTITLE",   "소제목",       5,  5,  0, 4.0, 1.0},  // 2
    {"DIMENSION",    "치수",         2,  1,  0, 2.5, 1.0},  // 3
    {"CENTERLINE",   "중심선",       1,  0,  3, 2.5, 1.0},  // 4
    {"MAINMEMBER",   "구조물선",     4,  4,  0, 2.5, 1.0},  // 5
    {"REBAR_LINE",   "철근선",       3,  3,  0, 2.5, 1.0},  // 6
    {"REBAR_DOT",    "점철근",       2,  2,  0, 2.5, 1.0},  // 7
    {"REBAR_SHEAR",  "전단철근",     1,  2,  0, 2.5, 1.0},  // 8
    {"TEXT",         "일반 TEXT",    2,  1,  0, 2.5, 1.0},  // 9
    {"ML",           "M.L.표기",     0,  1,  0, 2.5, 1.0},  // 10
    {"NUMBERING",    "넘버링",       2,  0,  0, 2.5, 1.0},  // 11
    {"CUTLINE",      "절단면",       1,  1,  3, 2.5, 1.0},  // 12
    {"TABLE",        "테이블",       2,  1,  0, 2.5, 1.0},  // 13
    {"TABLEOUTLINE", "테이블외곽선", 3,  3,  0, 2.5, 1.0},  // 14
    {"SYMBOLMARK",   "단면 MARK",    2,  1,  0, 2.5, 1.0},  // 15
    {"",             "보이지않는선", -1, -1, 0, 0.0, 1.0},  // 16
    {"NOTETEXT",     "노트 TEXT",    2,  1,  0, 3.0, 1.0},  // 17
};

} // namespace

// The span views kRows in place, and its length of 18 comes from the array.
const LayerPreset g_presetZelpo = {"A_STANDARD", kRows};
