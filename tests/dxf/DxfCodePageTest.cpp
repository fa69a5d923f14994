// Values as UTF-8: the drawing's code page before 2007, UTF-8 after, escapes in both.
#include "platform/dxf/DxfCodePage.h"

#include <gtest/gtest.h>

TEST(DxfCodePageTest, ValuesDecodeByReleaseAndCodePage)
{
    const struct {
        const char* pszVersion;
        const char* pszCodePage; // null: none in the header
        std::string value;
        std::string expected;
    } cases[] = {
        {"AC1015", "ANSI_949", "\xB5\xB5\xB8\xE9-\xC3\xFE", "도면-층"},
        {"AC1009", "ansi_949", "\xB0\xA1", "가"},
        {"AC1015", nullptr, "caf\xE9", "café"}, // ANSI_1252 when none is named
        {"AC1018", "ANSI_1252", "caf\xE9", "café"},
        {"AC1021", "ANSI_949", "도면 \xE2\x82\xAC", "도면 €"}, // 2007 on: UTF-8 whatever the code page says
        {"AC1032", "ANSI_1252", "bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"AC1015", "ANSI_949", "\\U+B3C4\\U+BA74", "도면"},
        {"AC1027", "ANSI_1252", "x\\U+D83D\\U+DE00y", "x\xF0\x9F\x98\x80y"}, // a surrogate pair
        {"AC1015", "ANSI_1252", "\\M+3B0A1", "가"},                          // code page 949 bytes B0 A1
        {"AC1015", "ANSI_949", "\\U+12 and \\U+ and \\", "\\U+12 and \\U+ and \\"},
        {"AC1015", "ANSI_949", "\xB0", "\xEF\xBF\xBD"}, // a lead byte alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CDxfCodePage cp;
        cp.SetVersion(c.pszVersion);
        if (c.pszCodePage)
            cp.SetCodePage(c.pszCodePage);
        EXPECT_EQ(cp.Decode(c.value), c.expected);
    }
}
