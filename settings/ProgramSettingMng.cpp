#include "settings/ProgramSettingMng.h"

#include <cmath>
#include <cstdio>

int CProgramSettingMng::m_bUseAtSymbol = 1;
int CProgramSettingMng::m_nUseJewonComma = 2;
int CProgramSettingMng::m_bUseComma = 0;
int CProgramSettingMng::m_bKivraTypeComma = 0;

namespace {

CString FormatNumber(double dValue, const char* pszSeparator)
{
    if (dValue == 0.0)
        return CString();
    const bool bNegative = dValue < 0.0;
    const double v = std::fabs(dValue);
    char buf[400];
    CString sText;
    if (CProgramSettingMng::m_bKivraTypeComma != 0) {
        // "%.lf" is fixed notation without decimals; only one separator is ever
        // inserted, between the fourth and third digit from the right.
        std::snprintf(buf, sizeof buf, "%.lf", v);
        const CString sDigits(buf);
        const int n = sDigits.GetLength();
        if (n > 3)
            sText = sDigits.Left(n - 3) + pszSeparator + sDigits.Right(3);
        else
            sText = sDigits;
    } else {
        std::snprintf(buf, sizeof buf, v == std::floor(v + 0.5) ? "%.0f" : "%.1f", v);
        sText = buf;
    }
    return bNegative ? "-" + sText : sText;
}

} // namespace

CString CProgramSettingMng::Repeat() { return m_bUseAtSymbol != 0 ? "@" : "x"; }

void CProgramSettingMng::SetUseComma(int bUse) { m_bUseComma = bUse; }

void CProgramSettingMng::SetUseKivraTypeComma(int bUse) { m_bKivraTypeComma = bUse; }

CString CProgramSettingMng::Comma(double dValue)
{
    return FormatNumber(dValue, m_bUseComma != 0 ? "," : ".");
}

CString CProgramSettingMng::CommaForJewon(double dValue)
{
    const char* pszSeparator = m_nUseJewonComma == 0 ? "," : (m_nUseJewonComma == 1 ? "." : "");
    return FormatNumber(dValue, pszSeparator);
}
