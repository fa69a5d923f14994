#include "settings/ProgramSettingMng.h"

#include <charconv>
#include <cmath>
#include <cstdio>

int CProgramSettingMng::m_bUseAtSymbol = 1;
int CProgramSettingMng::m_nUseJewonComma = 2;
int CProgramSettingMng::m_bUseComma = 0;
int CProgramSettingMng::m_bKivraTypeComma = 0;

namespace {

// printf's "%.Nf" in the C locale: a host whose locale writes a decimal comma
// must still get "2.3" (the separators are the number style's, not the locale's).
CString Fixed(double v, int nDecimals)
{
    if (!std::isfinite(v)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%f", v);
        return buf;
    }
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, nDecimals);
    return CString(buf, static_cast<int>(res.ptr - buf));
}

CString FormatNumber(double dValue, const char* pszSeparator)
{
    if (dValue == 0.0)
        return CString();
    const bool bNegative = dValue < 0.0;
    const double v = std::fabs(dValue);
    CString sText;
    if (CProgramSettingMng::m_bKivraTypeComma != 0) {
        // "%.lf" is fixed notation without decimals; only one separator is ever
        // inserted, between the fourth and third digit from the right.
        const CString sDigits = Fixed(v, 0);
        const int n = sDigits.GetLength();
        if (n > 3)
            sText = sDigits.Left(n - 3) + pszSeparator + sDigits.Right(3);
        else
            sText = sDigits;
    } else {
        sText = Fixed(v, v == std::floor(v + 0.5) ? 0 : 1);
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
