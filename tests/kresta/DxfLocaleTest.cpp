// DXF numbers are written with a point whatever locale the host set.
#include "platform/kresta/Kresta.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <sstream>

using DxfInDecimalCommaLocale = DecimalCommaLocale;

TEST_F(DxfInDecimalCommaLocale, CoordinatesKeepTheirPoint)
{
    CKresta dom;
    dom.AddLine({1.5, 2.25}, {-3.125, 4.0});
    std::ostringstream os;
    dom.WriteDxf(os);
    const std::string s = os.str();
    EXPECT_NE(s.find("\n1.5\n"), std::string::npos);
    EXPECT_NE(s.find("\n2.25\n"), std::string::npos);
    EXPECT_NE(s.find("\n-3.125\n"), std::string::npos);
    EXPECT_EQ(s.find("1,5"), std::string::npos);
}
