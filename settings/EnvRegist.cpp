/*
 * Reads and writes the program-wide settings as text in the application's profile. An enumeration
 * value picks a row of a constant table, which gives the entry name and, for switches, the default
 * text; the number conversions sit between that text and the caller. Loads and saves check the
 * member first and look up the application object after, so a bad member raises even where there
 * is no application. Without one, loads give the default and saves do nothing.
 */
#include "settings/EnvRegist.h"

#include "platform/afx/Exceptions.h"
#include "platform/afx/WinApp.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// The name tables are constant data: the compiler lays them out, so they
// exist before any code of the library runs and need no construction order.
struct CfgRow {
    const char* pszName;
    // Kept as text because it takes the same path as a stored value: it is handed to the profile
    // as the fallback, and the parser converts whatever comes back.
    const char* pszDefault;
    bool bDouble;
};

// The row order has to follow ENVLISTCFG, because Row() uses the member's value as the index:
// CFG_CROSSCURSORLEN is 3 and must find the fourth row. The empty defaults parse to 0.
constexpr CfgRow kCfgRows[CEnvRegist::kCfgCount] = {
    {"SetPrgOpt", "", false},
    {"UseSHX", "1", false},
    {"CrossCursorAngle", "0", true},
    {"CrossCursorLen", "100", true},
    {"MoveBoxToolTip", "1", false},
    {"AviBorder", "0", false},
    {"ProgressDlg", "0", false},
    {"MultilineTab", "0", false},
    {"InputDomRotate", "1", false},
    {"CheckVersion", "0", false},
    {"DomDrawAtStart", "1", false},
    {"InputWarnMsg", "1", false},
    {"UserGridComboButton", "1", false},
    {"RedrawInputApply", "1", false},
    {"StartDlg", "1", false},
    {"AutoSave", "", false},
    {"MakeBackUpFileDate", "", false},
};

constexpr const char* kStrNames[CEnvRegist::kStrCount] = {"Fixed Directory", "Work Directory", "Font Directory"};

constexpr const char kSectionOpt[] = "Program Option";
constexpr const char kSectionStr[] = "Afx Directory";

const CfgRow& Row(CEnvRegist::ENVLISTCFG which)
{
    const int n = static_cast<int>(which);
    // Hosts pass plain numbers, so a cast value can lie outside the enumeration; 17 is the first
    // one refused at the top.
    if (n < 0 || n >= CEnvRegist::kCfgCount)
        AfxThrowInvalidArgException("program setting number outside the switch table");
    return kCfgRows[n];
}

const char* StrName(CEnvRegist::ENVLISTSTR which)
{
    const int n = static_cast<int>(which);
    if (n < 0 || n >= CEnvRegist::kStrCount)
        AfxThrowInvalidArgException("program setting number outside the folder table");
    return kStrNames[n];
}

// The "C" locale for number conversions, made once (null if it cannot be).
locale_t CLocale()
{
    static const locale_t loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

} // namespace

CEnvRegist::~CEnvRegist() = default;

CString CEnvRegist::GetcsSectionOpt() { return CString(kSectionOpt); }
CString CEnvRegist::GetcsSectionStr() { return CString(kSectionStr); }

const char* CEnvRegist::GetCfgName(ENVLISTCFG which) { return Row(which).pszName; }
const char* CEnvRegist::GetCfgDefault(ENVLISTCFG which) { return Row(which).pszDefault; }
bool CEnvRegist::IsCfgDouble(ENVLISTCFG which) { return Row(which).bDouble; }
const char* CEnvRegist::GetStrName(ENVLISTSTR which) { return StrName(which); }

CString CEnvRegist::FormatInt(int nValue) { return CString(std::to_string(nValue)); }

CString CEnvRegist::FormatDouble(double dValue)
{
    // Fixed notation with five decimals, rounded exactly as "%.5f" rounds.
    char buf[400];
    // The largest double has 309 digits before the point, so with sign, point and five decimals it
    // needs 316 characters and fits. 12.5 becomes "12.50000".
    const auto res = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::fixed, 5);
    return CString(buf, static_cast<int>(res.ptr - buf));
}

int CEnvRegist::ParseInt(const char* pszText)
{
    if (pszText == nullptr)
        return 0;
    // Saturates where the number does not fit, as the original platform's atoi.
    const locale_t loc = CLocale();
    // Reading stops at the first character that cannot belong to the integer, so "12.50000" gives
    // 12 and text with no leading number gives 0.
    const long n = loc != nullptr ? ::strtol_l(pszText, nullptr, 10, loc) : std::strtol(pszText, nullptr, 10);
    // Where long has 64 bits, 3000000000 comes through strtol whole and is held to 2147483647
    // here, before the narrowing cast.
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

double CEnvRegist::ParseDouble(const char* pszText)
{
    if (pszText == nullptr)
        return 0.0;
    const locale_t loc = CLocale();
    // If no "C" locale could be made, the process locale decides which decimal sign is understood.
    return loc != nullptr ? ::strtod_l(pszText, nullptr, loc) : std::strtod(pszText, nullptr);
}

CString CEnvRegist::LoadEnvStr(ENVLISTSTR which, const char* pszDefault) const
{
    const char* pszName = StrName(which);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return CString(pszDefault);
    return pApp->GetProfileString(kSectionStr, pszName, pszDefault);
}

void CEnvRegist::SaveEnvStr(ENVLISTSTR which, const char* pszValue) const
{
    const char* pszName = StrName(which);
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(kSectionStr, pszName, pszValue != nullptr ? pszValue : "");
}

int CEnvRegist::LoadEnvInt(ENVLISTCFG which, const char* /*pszUnused*/) const
{
    const CfgRow& row = Row(which);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return ParseInt(row.pszDefault);
    return ParseInt(pApp->GetProfileString(kSectionOpt, row.pszName, row.pszDefault));
}

void CEnvRegist::SaveEnvInt(ENVLISTCFG which, int nValue) const
{
    const CfgRow& row = Row(which);
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(kSectionOpt, row.pszName, FormatInt(nValue));
}

double CEnvRegist::LoadEnvDouble(ENVLISTCFG which) const
{
    const CfgRow& row = Row(which);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return ParseDouble(row.pszDefault);
    return ParseDouble(pApp->GetProfileString(kSectionOpt, row.pszName, row.pszDefault));
}

// Only five decimals survive a save: 0.123456 is stored as "0.12346", and the next load returns
// that rounded number.
void CEnvRegist::SaveEnvDouble(ENVLISTCFG which, double dValue) const
{
    const CfgRow& row = Row(which);
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(kSectionOpt, row.pszName, FormatDouble(dValue));
}
