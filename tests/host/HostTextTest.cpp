// The host's message catalogue reader: the Korean and English packs msgfmt
// built, and catalogues that are cut short or point outside themselves.
#include "HostText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kKorean = std::string(KIVRA_HOST_I18N) + "/ko_KR/LC_MESSAGES/norvale.mo";
const std::string kEnglish = std::string(KIVRA_HOST_I18N) + "/en_US/LC_MESSAGES/norvale.mo";

TEST(HostText, PacksBuiltByMsgfmtTranslateTheMenus)
{
    CMessageCatalogue ko;
    ASSERT_TRUE(ko.Load(kKorean));
    EXPECT_STREQ(ko.Translate("&File"), "파일(&F)");
    EXPECT_STREQ(ko.Translate("&Drawing options..."), "도면 옵션(&D)...");
    EXPECT_STREQ(ko.Translate("Not in the pack"), "Not in the pack");
    CMessageCatalogue en;
    ASSERT_TRUE(en.Load(kEnglish));
    EXPECT_EQ(en.GetCount(), ko.GetCount()); // every text of the host in both packs
    EXPECT_STREQ(en.Translate("E&xit"), "E&xit");
    EXPECT_FALSE(en.Load("/nonexistent/norvale.mo"));
    EXPECT_EQ(en.GetCount(), 0u);
}

TEST(HostText, APipeNamedLikeAPackIsRefusedAtOnce)
{
    char sDir[] = "/tmp/kivra-host-pipe-XXXXXX";
    ASSERT_NE(::mkdtemp(sDir), nullptr);
    const std::string sPipe = std::string(sDir) + "/norvale.mo";
    ASSERT_EQ(::mkfifo(sPipe.c_str(), 0600), 0);
    CMessageCatalogue c;
    EXPECT_FALSE(c.Load(sPipe)); // would block for ever when read as a file
    EXPECT_FALSE(c.Load(sDir));
    ::unlink(sPipe.c_str());
    ::rmdir(sDir);
}

TEST(HostText, DamagedCataloguesAreRefusedWhole)
{
    const std::string bytes = ReadFile(kKorean);
    ASSERT_GT(bytes.size(), 100u);
    CMessageCatalogue c;
    // Cut at every length: refused, or (past the tables and strings) read whole; never read outside.
    size_t nRefused = 0;
    for (size_t n = 0; n < bytes.size(); ++n)
        nRefused += !c.Parse(std::string_view(bytes).substr(0, n));
    EXPECT_GT(nRefused, bytes.size() / 2);
    EXPECT_TRUE(c.Parse(bytes));
    // A string offset far outside, a count larger than the file, a wrong magic.
    std::string bad = bytes;
    const size_t nOriginals = static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8;
    ASSERT_LT(nOriginals + 8, bytes.size());
    bad.replace(nOriginals + 4, 4, "\xff\xff\xff\x7f"); // the first text's offset
    EXPECT_FALSE(c.Parse(bad));
    EXPECT_EQ(c.GetCount(), 0u);
    bad = bytes;
    bad[8] = bad[9] = bad[10] = '\xff';
    EXPECT_FALSE(c.Parse(bad));
    bad = bytes;
    bad[0] = 'X';
    EXPECT_FALSE(c.Parse(bad));
}

} // namespace
