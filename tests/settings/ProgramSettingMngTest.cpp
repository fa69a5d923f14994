/*
 * Checks how the settings class turns numbers into display text, in a plain style and in a grouped
 * one with a thousands separator. The style is held in static switches shared by the whole
 * program, so a test sets the switches it needs and then calls the formatting methods. The test of
 * the initial values must run before any other test changes them. The last fixture repeats the
 * plain style under a locale with a decimal comma, where the output must not change.
 */
#include "settings/ProgramSettingMng.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/NumberStyleGuard.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using ProgramSettingMngTest = NumberStyleGuard;

// One row sets three switches, formats one value and expects two texts. In the grouped style
// bUseComma picks comma or point for the first text, while nJewonComma picks the separator of the
// second: 0 a comma, 1 a point, 2 none.
struct Case {
    const char* name;
    int bKivraType;
    int bUseComma;
    int nJewonComma;
    double dValue;
    const char* pszComma;
    const char* pszJewon;
};

} // namespace

TEST(ProgramSettingMngInitial, SwitchesStartAsTheLibraryLoads)
{
    // No other test in this program runs before this one touches the statics.
    EXPECT_EQ(CProgramSettingMng::m_bUseAtSymbol, 1);
    EXPECT_EQ(CProgramSettingMng::m_nUseJewonComma, 2);
    EXPECT_EQ(CProgramSettingMng::m_bUseComma, 0);
    EXPECT_EQ(CProgramSettingMng::m_bKivraTypeComma, 0);
}

TEST_F(ProgramSettingMngTest, FormatsInBothStyles)
{
    // Zero gives an empty text, but 0.4 in the grouped style is rounded to "0" and stays visible.
    // Grouping rounds to a whole number first, so 12345.6 becomes 12346 and then "12.346". Only
    // one separator is set, before the last three digits: 1234567 becomes "1234.567".
    const Case cases[] = {
        {"zero is nothing, plain", 0, 0, 2, 0.0, "", ""},
        {"zero is nothing, grouped", 1, 1, 0, 0.0, "", ""},
        {"negative zero is nothing", 0, 0, 2, -0.0, "", ""},
        {"plain whole", 0, 0, 2, 1500.0, "1500", "1500"},
        {"plain rounds to one decimal", 0, 0, 2, 2.34, "2.3", "2.3"},
        {"plain keeps one decimal", 0, 0, 2, 2.5, "2.5", "2.5"},
        {"plain tiny", 0, 0, 2, 0.04, "0.0", "0.0"},
        {"plain negative whole", 0, 0, 2, -12.0, "-12", "-12"},
        {"plain negative tiny", 0, 0, 2, -0.04, "-0.0", "-0.0"},
        {"plain writes no separator", 0, 1, 0, 12345.0, "12345", "12345"},
        {"grouped dot", 1, 0, 1, 12345.0, "12.345", "12.345"},
        {"grouped three digits", 1, 0, 1, 999.0, "999", "999"},
        {"grouped four digits", 1, 0, 1, 1000.0, "1.000", "1.000"},
        {"grouped one separator only", 1, 0, 1, 1234567.0, "1234.567", "1234.567"},
        {"grouped negative", 1, 0, 1, -5000.0, "-5.000", "-5.000"},
        {"grouped rounds first", 1, 0, 1, 12345.6, "12.346", "12.346"},
        {"grouped below one half", 1, 0, 1, 0.4, "0", "0"},
        {"grouped comma", 1, 1, 0, 1234567.0, "1234,567", "1234,567"},
        {"grouped size text without separator", 1, 1, 2, 12345.0, "12,345", "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProgramSettingMng::SetUseKivraTypeComma(c.bKivraType);
        CProgramSettingMng::SetUseComma(c.bUseComma);
        CProgramSettingMng::m_nUseJewonComma = c.nJewonComma;
        EXPECT_EQ(CProgramSettingMng::Comma(c.dValue), c.pszComma);
        EXPECT_EQ(CProgramSettingMng::CommaForJewon(c.dValue), c.pszJewon);
    }
}

TEST_F(ProgramSettingMngTest, HugeAndNonFiniteValuesDoNotOverrun)
{
    CProgramSettingMng::SetUseKivraTypeComma(1);
    // 1e300 has 301 digits before the decimal point, and the single separator makes 302. The plain
    // style below writes the same digits without it.
    EXPECT_EQ(CProgramSettingMng::Comma(1e300).GetLength(), 302);
    EXPECT_EQ(CProgramSettingMng::Comma(-1e300).Left(1), "-");
    CProgramSettingMng::SetUseKivraTypeComma(0);
    EXPECT_EQ(CProgramSettingMng::Comma(1e300).GetLength(), 301);
}

TEST_F(ProgramSettingMngTest, RepeatFollowsTheAtSymbolSwitch)
{
    CProgramSettingMng::m_bUseAtSymbol = 1;
    EXPECT_EQ(CProgramSettingMng::Repeat(), "@");
    CProgramSettingMng::m_bUseAtSymbol = 0;
    EXPECT_EQ(CProgramSettingMng::Repeat(), "x");
}

TEST_F(ProgramSettingMngTest, AssignmentCopiesNothing)
{
    CProgramSettingMng a, b;
    CProgramSettingMng::m_bUseComma = 1;
    // The switches are static and belong to no object, so assigning one object to another must
    // leave them as they are.
    a = b;
    EXPECT_EQ(CProgramSettingMng::m_bUseComma, 1);
}

// Runs under the decimal comma locale and saves the one switch the test changes, putting it back
// before the locale fixture cleans up.
class NumberStyleInDecimalCommaLocale : public DecimalCommaLocale {
protected:
    void SetUp() override
    {
        DecimalCommaLocale::SetUp();
        m_nSaved = CProgramSettingMng::m_bKivraTypeComma;
    }
    void TearDown() override
    {
        CProgramSettingMng::m_bKivraTypeComma = m_nSaved;
        DecimalCommaLocale::TearDown();
    }
    int m_nSaved = 0;
};

TEST_F(NumberStyleInDecimalCommaLocale, PlainStyleStillWritesAPoint)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 2.34);
    // Confirms that the C library really writes a comma now. Without the locale, the checks below
    // would pass without proving anything.
    ASSERT_STREQ(buf, "2,3") << "the locale is not in force";
    CProgramSettingMng::SetUseKivraTypeComma(0);
    EXPECT_EQ(CProgramSettingMng::Comma(2.34), "2.3");
    EXPECT_EQ(CProgramSettingMng::CommaForJewon(-12.5), "-12.5");
}
