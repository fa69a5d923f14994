// The version a host compiles against and the one the library reports.
#include <kivraconfig/Version.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Version, TheLibraryReportsTheVersionOfItsHeaders)
{
    EXPECT_EQ(KivraConfigRuntimeVersion(), KIVRACONFIG_VERSION);
    EXPECT_EQ(KivraConfigRuntimeVersionString(), std::string(KIVRACONFIG_VERSION_STRING));
    EXPECT_EQ(std::string(KIVRACONFIG_VERSION_STRING), std::to_string(KIVRACONFIG_VERSION_MAJOR) + "." +
                                                          std::to_string(KIVRACONFIG_VERSION_MINOR) + "." +
                                                          std::to_string(KIVRACONFIG_VERSION_PATCH));
}

TEST(Version, TheNumberGrowsWithEveryPartOfTheVersion)
{
    // Any later patch, minor or major release compares greater, however the
    // lower parts stand.
    EXPECT_LT(KIVRACONFIG_VERSION_NUMBER(0, 1, 255), KIVRACONFIG_VERSION_NUMBER(0, 2, 0));
    EXPECT_LT(KIVRACONFIG_VERSION_NUMBER(0, 255, 255), KIVRACONFIG_VERSION_NUMBER(1, 0, 0));
    EXPECT_LT(KIVRACONFIG_VERSION_NUMBER(1, 0, 0), KIVRACONFIG_VERSION_NUMBER(1, 0, 1));
    EXPECT_EQ(KIVRACONFIG_VERSION_NUMBER(2, 3, 4), 0x020304);
}

} // namespace
