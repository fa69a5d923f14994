// The road design general list: 36 rows.
#include "store/presets/LayerPreset.h"

namespace {

const LayerPresetRow kRows[] = {
  // name            role              text line ltype height width
    {"LARGETITLE",   "대제목",         6,  6,  0, 10.8, 1.0},  // 0
    {"MIDDLETITLE",  "중제목",         6,  6,  0, 5.4,  1.0},  // 1
    {"SMALLTITLE",   "소제목",         5,  5,  0, 4.0,  1.0},  // 2
    {"TABLE",        "테이블",         4,  1,  0, 2.7,  1.0},  // 3
    {"TABLEOUTLINE", "테이블외각선",   4,  3,  0, 2.7,  1.0},  // 4
    {"DIMENSION",    "치수",           4,  1,  0, 2.7,  1.0},  // 5
    {"ML",           "M.L.표기",       4,  0,  0, 2.7,  1.0},  // 6
    {"NUMBERING",    "넘버링",         4,  4,  0, 2.7,  1.0},  // 7
    {"CUTLINE",      "절단면",         4,  0,  3, 2.7,  1.0},  // 8
    {"CENTERLINE",   "중심선",         4,  0,  3, 2.7,  1.0},  // 9
    {"MAINMEMBER",   "주강재",         4,  2,  0, 2.7,  1.0},  // 10
    {"SUBMEMBER",    "부부재",         4,  2,  0, 2.7,  1.0},  // 11
    {"BOLT",         "볼트",           1,  1,  0, 2.7,  1.0},  // 12
    {"UPPERFACT",    "상판",           3,  3,  0, 2.7,  1.0},  // 13
    {"LOWERFACT",    "하판",           4,  4,  0, 2.7,  1.0},  // 14
    {"WEBFACT",      "복부판공장이음", 5,  5,  0, 2.7,  1.0},  // 15
    {"FIELDSPLICE",  "현장이음판",     0,  0,  0, 2.7,  1.0},  // 16
    {"SUMMARY",      "요약도",         4,  4,  0, 2.7,  1.0},  // 17
    {"INPUTDIM",     "입력치수",       4,  1,  0, 2.7,  1.0},  // 18
    {"HATCH",        "HATCH영역",      7,  7,  0, 2.7,  1.0},  // 19
    {"TEXT",         "일반 TEXT",      4,  1,  0, 2.7,  1.0},  // 20
    {"SYMBOLMARK",   "단면 MARK",      2,  1,  0, 3.0,  1.0},  // 21
    {"",             "보이지않는선",   -1, -1, 0, 0.0,  1.0},  // 22
    {"SHOPLINE",     "SHOP LINE",      1,  1,  3, 2.7,  1.0},  // 23
    {"NOTETEXT",     "노트 TEXT",      4,  1,  0, 3.0,  1.0},  // 24
    {"BOLTCENTER",   "볼트 중심선",    1,  1,  0, 2.7,  0.8},  // 25
    {"CUT",          "절단",           3,  3,  0, 2.7,  0.8},  // 26
    {"BOLTHOLE",     "볼트 홀",        7,  7,  0, 2.7,  0.8},  // 27
    {"WELDSYMBOL",   "용접 기호",      4,  1,  0, 2.7,  1.0},  // 28
    {"PIECESIZE",    "부재 제원",      4,  1,  0, 2.7,  1.0},  // 29
    {"TXTI",         "부재 정보",      2,  2,  0, 2.7,  0.8},  // 30
    {"TXTS",         "TXT형 SYMBOL",   3,  3,  0, 2.7,  0.8},  // 31
    {"FMT",          "FORMAT",         3,  3,  0, 2.7,  0.8},  // 32
    {"BOU",          "FORM 영역",      0,  0,  0, 2.7,  0.8},  // 33
    {"SYM",          "SYMBOL",         4,  4,  0, 2.7,  0.8},  // 34
    {"OTS",          "기타",           0,  0,  0, 2.7,  0.8},  // 35
};

} // namespace

// One font style serves all 36 rows, because AppendLayerPreset passes the preset's pszFontStyle to
// each record. The span does not copy kRows; both live for the whole program.
const LayerPreset g_presetKivra = {"A_STANDARD", kRows};
