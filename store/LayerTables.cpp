/*
 * Holds the texts behind the line type and lineweight indexes of a layer record. The two line type
 * tables run in parallel: index 3 is "LDASHDOT" in one and "Dash-Dot Line" in the other. Option
 * files store the index, so moving an entry changes what saved layers mean.
 */
#include "store/LayerTables.h"

const char* const g_arrLineTypeName[kLineTypeCount] = {
    "CONTINUOUS", "DASH",       "DOT",        "LDASHDOT",   "LDASHDOTDOT",
    "HIDDEN",     "CENTER2",    "DASHED",     "CENTER",     "HIDDEN2",
    "A-DASHD01",  "A-DASHD01H", "A-DASHD01X", "A-DASDT01",  "A-DASDT01H",
    "A-DASDT01X", "A-CENTR01",  "A-CENTR01H", "A-CENTR01X", "A-HIDDN01",
    "A-HIDDN01H", "A-HIDDN01X", "A-DIVID01",  "A-DIVID01H", "A-DIVID01X",
};

const char* const g_arrLineTypeDisplayName[kLineTypeCount] = {
    "Solid Line", "Dash Line",  "Dot Line",   "Dash-Dot Line", "Dash-Dot-Dot Line",
    "HIDDEN",     "CENTER2",    "DASHED",     "CENTER",        "HIDDEN2",
    "A-DASHD01",  "A-DASHD01H", "A-DASHD01X", "A-DASDT01",     "A-DASDT01H",
    "A-DASDT01X", "A-CENTR01",  "A-CENTR01H", "A-CENTR01X",    "A-HIDDN01",
    "A-HIDDN01H", "A-HIDDN01X", "A-DIVID01",  "A-DIVID01H",    "A-DIVID01X",
};

const char* const g_arrLineWeightName[kLineWeightCount] = {
    "Default", "0.00 mm", "0.05 mm", "0.09 mm", "0.13 mm", "0.15 mm", "0.18 mm", "0.20 mm",
    "0.30 mm", "0.35 mm", "0.40 mm", "0.50 mm", "0.53 mm", "0.60 mm", "0.70 mm", "0.80 mm",
    "0.90 mm", "1.00 mm", "1.06 mm", "1.20 mm", "1.40 mm", "1.58 mm", "2.00 mm", "2.11 mm",
};
