// Numbers the framework writes keep their point under a host locale that
// writes a decimal comma, and the host's locale stays as the host set it.
#include "platform/afx/CLocale.h"
#include "platform/afx/String.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

using FormatInDecimalCommaLocale = DecimalCommaLocale;

std::string HostFormat(double d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", d);
    return buf;
}

CString Appended(const char* pszStart, double d)
{
    CString s(pszStart);
    s.AppendFormat("%.3f", d);
    return s;
}

} // namespace

TEST_F(FormatInDecimalCommaLocale, FormatWritesAPointAndLeavesTheHostLocale)
{
    ASSERT_EQ(HostFormat(2.5), "2,50") << "the locale is not in force";
    const std::string sHostLocale = std::setlocale(LC_NUMERIC, nullptr);

    CString s;
    s.Format("%.2f|%g|%.0f", 2.5, 0.125, 1234.0);
    EXPECT_EQ(s, "2.50|0.125|1234");
    EXPECT_EQ(Appended("w=", 0.254), "w=0.254");
    const std::string sLong(300, 'x'); // past the first buffer, where the text is written twice
    s.Format("%s %.1f", sLong.c_str(), 7.5);
    EXPECT_EQ(s.Right(4), " 7.5");

    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), sHostLocale);
    EXPECT_EQ(HostFormat(2.5), "2,50") << "the thread did not get its locale back";
}

TEST_F(FormatInDecimalCommaLocale, ScopeGivesTheThreadItsLocaleBack)
{
    {
        const CCLocaleScope scope;
        EXPECT_EQ(HostFormat(0.5), "0.50");
    }
    EXPECT_EQ(HostFormat(0.5), "0,50");
}
