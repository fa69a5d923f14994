/*
 * Holds constant code tables and two lookups over them: a table number gives a view of one code
 * table, and an older layer name gives its row. Both hand out or search static data, so callers
 * own nothing. The only thing built at run time is the name index, made on the first name lookup.
 */
#include "store/ApplyTables.h"

#include <string_view>
#include <unordered_map>

namespace {

const char* const kStrcTable1[] = {"CSB", "CST", "CSS", "CSM"};
// Position is not the code's number at the end: index 12 is "13", but index 13 is "90" and index
// 14 is "00".
const char* const kStrcTable2[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                   "09", "10", "11", "12", "13", "90", "00"};
const char* const kStrcTable3[] = {"01", "02", "03", "04"};
const char* const kStrcTable4[] = {"01", "02", "03", "04", "90"};
// One flat index runs through the three letter groups: C starts at 0, G at 3 and S at 14, so
// inserting a code shifts every later one.
const char* const kStrcTable5[] = {
    "C01", "C02", "C03",
    "G01", "G02", "G03", "G04", "G05", "G06", "G07", "G08", "G09", "G10", "G90",
    "S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08", "S09", "S10", "S11", "S90",
};

// Each span takes its length from its array, but a sixth table also needs the bound in
// GetStrcCodeTable raised.
const std::span<const char* const> kStrcTables[] = {kStrcTable1, kStrcTable2, kStrcTable3, kStrcTable4,
                                                    kStrcTable5};

} // namespace

// Codes 11, 15, 20, 28 and 31 differ from today's H30 names: drawings of
// those days carry them.
const char* const g_arrOlderLayerCode[kOlderLayerCodeCount] = {
    "CX-TTXM", "CX-TTXG", "CX-TTXS", "CX-TXTM", "CS-CONC", "CS-CONH", "CS-CONR", "CS-RCON", //  0 -  7
    "CS-DIAL", "CS-DIAF", "CS-BARC", "CS-BARS", "CS-BARH", "CS-BARR", "CS-BARX", "CS-BARU", //  8 - 15
    "CS-BNTB", "CS-BNTL", "CS-BNTT", "CS-FRMC", "CS-RRMH", "CS-FRMR", "CS-STLC", "CS-STLH", // 16 - 23
    "CS-STLR", "CS-PLTC", "CS-PLTH", "CS-PLTR", "CS-STRS", "CS-WELD", "CS-WMSH", "CS-STRU", // 24 - 31
    "CS-TBL1", "CS-TBL2", "CS-TBTT", "CS-TBTC", "CS-CENT", "CS-CUTL", "CS-DETL", "CS-NOTE", // 32 - 39
    "CS-DIML", "CS-DIMT", "CS-DASH", "CS-TXTG", "CS-HATH", "CS-SYMB", "CS-PAPR", "CS-MIS1", // 40 - 47
    "CS-MIS2", "CS-MIS3", "CS-MIS4", "CS-MIS5",                                             // 48 - 51
};

std::span<const char* const> GetStrcCodeTable(int nTable)
{
    // A number outside the range, such as -1 or 5, gives an empty span, so check the size before
    // indexing.
    return nTable >= 0 && nTable < 5 ? kStrcTables[nTable] : std::span<const char* const>();
}

int FindOlderLayerCode(const char* pszName)
{
    // Built once from the constant table; read only afterwards.
    static const std::unordered_map<std::string_view, int> s_rows = [] {
        // The keys view the string literals without copying them, which holds because literals
        // live as long as the program.
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < kOlderLayerCodeCount; ++i)
            m.emplace(g_arrOlderLayerCode[i], i);
        return m;
    }();
    // A string_view must not be built from a null pointer, hence the substitute. The match is
    // exact, case included: "CS-CONC" gives 4, "cs-conc" gives -1.
    const auto it = s_rows.find(pszName ? pszName : "");
    return it == s_rows.end() ? -1 : it->second;
}
