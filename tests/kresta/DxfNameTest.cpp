// Table names as CAD programs take them: case folded beyond ASCII, at most
// 255 characters, no outer spaces; the writer keeps them distinct with "~n".
#include "platform/dxf/DxfCodePage.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfSectionWalker.h"
#include "platform/kresta/Kresta.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts UTF-8 characters, not bytes: a byte of the form 10xxxxxx continues a character and is
// left out, so "가", three bytes long, counts as 1.
size_t Chars(const std::string& s)
{
    size_t n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The names of one table's records, as UTF-8, in file order.
std::vector<std::string> TableNames(const CKresta& dom, const char* pszTable)
{
    std::ostringstream os;
    dom.WriteDxf(os);
    const std::string bytes = os.str();
    CDxfPairReader reader(bytes, "names.dxf");
    CDxfSectionWalker walker;
    CDxfCodePage cp;
    // The writer puts out code page 949 bytes, so the names are decoded back to UTF-8 before they
    // can equal the literals of the tests.
    cp.SetCodePage("ANSI_949");
    std::vector<std::string> names;
    DxfPair p;
    while (reader.Next(p)) {
        // The walker works out section, table and object from the pairs it has seen, so it must be
        // fed each pair, also those the filter drops. Asking for the object as well as the table
        // keeps out the table's own name, which is a code 2 too.
        const DxfWhere& w = walker.Feed(p);
        if (w.section == DxfSection::Tables && w.table == pszTable && w.object == pszTable && p.nCode == 2)
            names.push_back(cp.Decode(p.value));
    }
    return names;
}

std::string Repeat(const char* pszUtf8, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += pszUtf8;
    return s;
}

} // namespace

TEST(DxfNameTest, NamesEqualUnderUnicodeCaseGetASuffix)
{
    CKresta dom;
    // "층" and "Straße" have no partner here, so they must come out without a suffix.
    for (const char* s : {"слой", "СЛОЙ", "é", "É", "ｂａｒ", "ＢＡＲ", "Layer", "LAYER", "층", "Straße"})
        dom.AddNewLayer(s, "CONTINUOUS", 1, 0);
    const auto names = TableNames(dom, "LAYER");
    for (const char* s : {"слой", "СЛОЙ~1", "é", "É~1", "ｂａｒ", "ＢＡＲ~1", "Layer", "LAYER~1", "층", "Straße"})
        EXPECT_NE(std::find(names.begin(), names.end(), s), names.end()) << s;
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t k = i + 1; k < names.size(); ++k)
            EXPECT_NE(DxfNames::Fold(names[i]), DxfNames::Fold(names[k])) << names[i] << " / " << names[k];
}

TEST(DxfNameTest, LongAndPaddedNamesAreMadeValidAndKeptDistinct)
{
    CKresta dom;
    const std::string sLong = Repeat("가", 300);
    // Both long names are cut to the same 255 characters. The second then gives up two more for
    // "~1": 253 + 2 = 255. The name of 300 spaces is empty once trimmed and becomes "NONAME".
    const std::string sLongToo = Repeat("가", 299) + "나"; // equal in its first 255 characters
    const std::string sHuge(1 << 20, 'x');
    for (const std::string& s : {sLong, sLongToo, sHuge, std::string("  Padded  "), std::string("Padded"),
                                 std::string(300, ' ')})
        dom.AddNewLayer(CString(s), "CONTINUOUS", 1, 0);
    dom.AddFontStyle(CString(" Style "), "txt", "", 0, 0.0);
    const auto names = TableNames(dom, "LAYER");
    const std::string s255 = Repeat("가", 255);
    const std::vector<std::string> expected = {"0", s255, Repeat("가", 253) + "~1", std::string(255, 'x'),
                                               "Padded", "Padded~1", "NONAME"};
    EXPECT_EQ(names, expected);
    for (const std::string& s : names)
        EXPECT_LE(Chars(s), DxfNames::kMaxChars);
    const auto styles = TableNames(dom, "STYLE");
    EXPECT_NE(std::find(styles.begin(), styles.end(), "Style"), styles.end());
}

TEST(DxfNameTest, ValidNeverCutsInsideACharacter)
{
    // "€" takes three bytes, so a cut after 255 bytes would leave "a", 84 whole characters and two
    // bytes of the next.
    const std::string s = "a" + Repeat("€", 300);
    const std::string v = DxfNames::Valid(s);
    EXPECT_EQ(Chars(v), 255u);
    EXPECT_EQ(v, "a" + Repeat("€", 254));
    // The suffix counts towards the limit: 1 + 251 + 3 = 255.
    EXPECT_EQ(DxfNames::WithSuffix(v, 12), "a" + Repeat("€", 251) + "~12");
    EXPECT_EQ(DxfNames::Valid(" a:b "), "a_b");
}
