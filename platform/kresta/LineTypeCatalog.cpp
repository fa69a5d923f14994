/*
 * Holds the fixed tables of line types and lineweights and answers lookups in them. Each catalogue
 * entry carries a span over one of the static arrays above it, so the pointers and patterns handed
 * out stay valid while the program runs and must not be freed. An unknown line type yields null,
 * whereas an unknown lineweight index yields the default.
 */
#include "platform/kresta/LineTypeCatalog.h"

#include <strings.h>

namespace {

// The standard names follow the usual CAD dash patterns; the A- family is our
// own: a base pattern, "H" at half and "X" at twice its length.
constexpr double kDash[] = {0.5, -0.2};
// A dot is a zero length followed by its gap; its visible size is chosen only when it is drawn.
constexpr double kDot[] = {0.0, -0.25};
constexpr double kLDashDot[] = {1.0, -0.25, 0.0, -0.25};
constexpr double kLDashDotDot[] = {1.0, -0.25, 0.0, -0.25, 0.0, -0.25};
constexpr double kHidden[] = {0.25, -0.125};
constexpr double kCenter2[] = {0.75, -0.125, 0.125, -0.125};
constexpr double kDashed[] = {0.5, -0.25};
constexpr double kCenter[] = {1.25, -0.25, 0.25, -0.25};
constexpr double kHidden2[] = {0.125, -0.0625};
constexpr double kADashd[] = {0.6, -0.3};
constexpr double kADashdH[] = {0.3, -0.15};
constexpr double kADashdX[] = {1.2, -0.6};
// One repeat is 1.2 units long here, 0.6 in the H variant and 2.4 in the X variant. A change to a
// base pattern has to be carried into both by hand, as nothing derives them.
constexpr double kADasdt[] = {0.8, -0.2, 0.0, -0.2};
constexpr double kADasdtH[] = {0.4, -0.1, 0.0, -0.1};
constexpr double kADasdtX[] = {1.6, -0.4, 0.0, -0.4};
constexpr double kACentr[] = {1.2, -0.2, 0.2, -0.2};
constexpr double kACentrH[] = {0.6, -0.1, 0.1, -0.1};
constexpr double kACentrX[] = {2.4, -0.4, 0.4, -0.4};
constexpr double kAHiddn[] = {0.3, -0.15};
constexpr double kAHiddnH[] = {0.15, -0.075};
constexpr double kAHiddnX[] = {0.6, -0.3};
constexpr double kADivid[] = {0.8, -0.2, 0.0, -0.2, 0.0, -0.2};
constexpr double kADividH[] = {0.4, -0.1, 0.0, -0.1, 0.0, -0.1};
constexpr double kADividX[] = {1.6, -0.4, 0.0, -0.4, 0.0, -0.4};

const KRLINETYPE kCatalog[] = {
    {"CONTINUOUS", "Solid line", {}},
    {"DASH", "Dash __ __ __ __", kDash},
    {"DOT", "Dot . . . . . .", kDot},
    {"LDASHDOT", "Long dash dot ____ . ____ .", kLDashDot},
    {"LDASHDOTDOT", "Long dash dot dot ____ . . ____", kLDashDotDot},
    {"HIDDEN", "Hidden __ __ __ __", kHidden},
    {"CENTER2", "Center (.5x) ___ _ ___ _", kCenter2},
    {"DASHED", "Dashed __ __ __ __", kDashed},
    {"CENTER", "Center ____ _ ____ _", kCenter},
    {"HIDDEN2", "Hidden (.5x) _ _ _ _ _", kHidden2},
    {"A-DASHD01", "Dashed ___ ___ ___", kADashd},
    {"A-DASHD01H", "Dashed (.5x) __ __ __", kADashdH},
    {"A-DASHD01X", "Dashed (2x) ______ ______", kADashdX},
    {"A-DASDT01", "Dash dot ____ . ____ .", kADasdt},
    {"A-DASDT01H", "Dash dot (.5x) __ . __ .", kADasdtH},
    {"A-DASDT01X", "Dash dot (2x) ________ . ________", kADasdtX},
    {"A-CENTR01", "Center _____ _ _____ _", kACentr},
    {"A-CENTR01H", "Center (.5x) ___ _ ___ _", kACentrH},
    {"A-CENTR01X", "Center (2x) __________ __ __________", kACentrX},
    {"A-HIDDN01", "Hidden _ _ _ _ _", kAHiddn},
    {"A-HIDDN01H", "Hidden (.5x) . . . . .", kAHiddnH},
    {"A-HIDDN01X", "Hidden (2x) __ __ __ __", kAHiddnX},
    {"A-DIVID01", "Divide ____ . . ____ . .", kADivid},
    {"A-DIVID01H", "Divide (.5x) __ . . __ . .", kADividH},
    {"A-DIVID01X", "Divide (2x) ________ . . ________", kADividX},
};

constexpr int kLineWeightHundredths[kKrestaLineWeightCount] = {
    -3, 0, 5, 9, 13, 15, 18, 20, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211,
};

} // namespace

std::span<const KRLINETYPE> GetLineTypeCatalog() { return kCatalog; }

// Compares whole names, so "dash" finds "DASH" but not "DASHED".
const KRLINETYPE* FindLineType(const CString& sName)
{
    for (const KRLINETYPE& lt : kCatalog)
        if (strcasecmp(lt.pszName, sName.GetString()) == 0)
            return &lt;
    return nullptr;
}

// Both 24 and -1 give -3, the same as index 0.
int LineWeightToHundredths(long nIndex)
{
    return nIndex >= 0 && nIndex < kKrestaLineWeightCount ? kLineWeightHundredths[nIndex] : kLineWeightHundredths[0];
}
