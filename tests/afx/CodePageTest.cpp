// The code page tables give exactly what the system's iconv gives, checked
// over every byte pair and every code point of the basic plane; and the one
// UTF-8 decoder's handling of bad sequences.
#include "platform/afx/CodePage.h"
#include "platform/afx/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(CodePageTableTest, DecodingEveryByteAndBytePairMatchesIconv)
{
    std::string sTable, sIconv;
    int nDiffer = 0;
    for (int a = 0x80; a <= 0xFF; ++a) {
        const std::string one(1, static_cast<char>(a));
        CodePage::Cp949ToUtf8(one, sTable);
        CodePage::Cp949ToUtf8ByIconv(one, sIconv);
        nDiffer += sTable != sIconv;
        for (int b = 0; b <= 0xFF; ++b) {
            if (CodePage::IsMendedCp949Pair(static_cast<unsigned char>(a), static_cast<unsigned char>(b)) ||
                CodePage::IsMendedCp949Pair(static_cast<unsigned char>(b), static_cast<unsigned char>(a)))
                continue; // iconv loses a byte there; checked below
            // The pair alone, between ASCII, and cut after the lead byte.
            for (const std::string& s : {std::string{static_cast<char>(a), static_cast<char>(b)},
                                         std::string{'x', static_cast<char>(a), static_cast<char>(b), 'y'},
                                         std::string{'x', static_cast<char>(b), static_cast<char>(a)}}) {
                CodePage::Cp949ToUtf8(s, sTable);
                CodePage::Cp949ToUtf8ByIconv(s, sIconv);
                if (sTable != sIconv && ++nDiffer < 5)
                    ADD_FAILURE() << std::hex << a << " " << b;
            }
        }
    }
    EXPECT_EQ(nDiffer, 0);
}

TEST(CodePageTableTest, APairIconvFailsOnLosesNothingThatFollows)
{
    int nMended = 0;
    for (int a = 0x80; a <= 0xFF; ++a)
        for (int b = 0; b <= 0xFF; ++b) {
            if (!CodePage::IsMendedCp949Pair(static_cast<unsigned char>(a), static_cast<unsigned char>(b)))
                continue;
            ++nMended;
            const std::string s = {'x', static_cast<char>(a), static_cast<char>(b), 'y'};
            const std::string sOut = CodePage::Cp949ToUtf8(s);
            EXPECT_EQ(sOut, "x\xEF\xBF\xBDy") << std::hex << a << " " << b << ": one replacement, the byte after kept";
        }
    EXPECT_LE(nMended, 4) << "only a stray pair or two of the system's table";
}

TEST(CodePageTableTest, EncodingEveryBasicPlaneCharacterMatchesIconv)
{
    std::string sUtf8, sTable, sIconv;
    int nDiffer = 0, nEncoded = 0;
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        sUtf8 = "a";
        Utf8::Append(sUtf8, cp);
        const bool bTable = CodePage::Utf8ToCp949(sUtf8, sTable);
        const bool bIconv = CodePage::Utf8ToCp949ByIconv(sUtf8, sIconv);
        nEncoded += bIconv;
        if ((bTable != bIconv || (bTable && sTable != sIconv)) && ++nDiffer < 5)
            ADD_FAILURE() << std::hex << static_cast<uint32_t>(cp);
    }
    EXPECT_EQ(nDiffer, 0);
    EXPECT_GT(nEncoded, 17000) << "the Korean repertoire is there";
    EXPECT_FALSE(CodePage::Utf8ToCp949("a\xED\xA0\x80", sTable)) << "a surrogate is not UTF-8";
}

struct DecodeCase {
    const char* pszBytes;
    std::vector<std::pair<char32_t, size_t>> chars; // code point and bytes taken, in order
};

TEST(Utf8DecoderTest, BadSequencesTakeTheLongestStartOfAGoodOne)
{
    const char32_t R = Utf8::kReplacement;
    const DecodeCase cases[] = {
        {"A", {{'A', 1}}},
        {"\xED\x95\x9C", {{0xD55C, 3}}},            // 한
        {"\xF0\x9F\x99\x82", {{0x1F642, 4}}},       // outside the basic plane
        {"\xE2\x82" "A", {{R, 2}, {'A', 1}}},        // cut short: the two bytes are one replacement
        {"\xC0\x80", {{R, 1}, {R, 1}}},             // overlong lead byte, then a stray continuation
        {"\xE0\x80\x80", {{R, 1}, {R, 1}, {R, 1}}}, // overlong three-byte form
        {"\xED\xA0\x80", {{R, 1}, {R, 1}, {R, 1}}}, // a surrogate
        {"\xF4\x90\x80\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}}, // past U+10FFFF
        {"\xF0\x9F\x99", {{R, 3}}},                 // cut at the end
        {"\xFF" "a", {{R, 1}, {'a', 1}}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.pszBytes);
        const std::string_view s = c.pszBytes;
        size_t i = 0;
        std::vector<std::pair<char32_t, size_t>> got;
        while (i < s.size()) {
            const Utf8::Char ch = Utf8::Decode(s, i);
            got.emplace_back(ch.cp, ch.nSize);
            i += ch.nSize;
        }
        EXPECT_EQ(got, c.chars);
        EXPECT_EQ(Utf8::IsValid(s), std::all_of(got.begin(), got.end(), [R](auto& p) { return p.first != R; }));
    }
    EXPECT_TRUE(Utf8::IsAscii("plain ASCII text longer than a word"));
    EXPECT_FALSE(Utf8::IsAscii("plain ASCII text then \xED\x95\x9C"));
}

} // namespace

TEST(CodePageTest, OtherCodePagesConvertThroughTheSameConverter)
{
    std::string s;
    EXPECT_TRUE(CodePage::ToUtf8("CP1252", "caf\xE9 \x80", s));
    EXPECT_EQ(s, "caf\xC3\xA9 \xE2\x82\xAC");
    // A lead byte cut off: replaced, or refused when asked to be strict.
    EXPECT_TRUE(CodePage::ToUtf8("CP932", "a\x82", s));
    EXPECT_EQ(s, "a\xEF\xBF\xBD");
    EXPECT_FALSE(CodePage::ToUtf8("CP932", "a\x82", s, false));
    EXPECT_TRUE(CodePage::ToUtf8("CP932", "\x82\xA0", s, false));
    EXPECT_EQ(s, "\xE3\x81\x82"); // hiragana a
    EXPECT_FALSE(CodePage::KnowsCodePage("NO-SUCH-CODE-PAGE"));
    EXPECT_FALSE(CodePage::ToUtf8("NO-SUCH-CODE-PAGE", "x", s));
    EXPECT_TRUE(s.empty());
}

TEST(CodePageTest, EveryCodePageConvertsBothWays)
{
    const struct {
        const char* pszCodePage;
        const char* pszUtf8;
        std::string bytes;
    } cases[] = {
        {"CP1252", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x94", "caf\xE9 \x80 \x97"},
        {"cp1252", "plain", "plain"},
        {"CP932", "\xE3\x81\x82", "\x82\xA0"},
        {"CP949", "\xEA\xB0\x80 \xEC\xB9\x98\xEC\x88\x98", "\xB0\xA1 \xC4\xA1\xBC\xF6"},
        {"UTF-8", "\xEA\xB0\x80", "\xEA\xB0\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCodePage);
        std::string s;
        EXPECT_TRUE(CodePage::FromUtf8(c.pszCodePage, c.pszUtf8, s));
        EXPECT_EQ(s, c.bytes);
        EXPECT_TRUE(CodePage::ToUtf8(c.pszCodePage, c.bytes, s));
        EXPECT_EQ(s, c.pszUtf8);
    }
    // Code page 949 by name is the tables' conversion.
    std::string sTables, sByName;
    ASSERT_TRUE(CodePage::Utf8ToCp949("\xED\x95\x9C\xEA\xB8\x80", sTables));
    ASSERT_TRUE(CodePage::FromUtf8("CP949", "\xED\x95\x9C\xEA\xB8\x80", sByName));
    EXPECT_EQ(sByName, sTables);

    std::string s = "kept?";
    EXPECT_FALSE(CodePage::FromUtf8("CP1252", "\xEA\xB0\x80", s)); // Hangul has no bytes in CP1252
    EXPECT_FALSE(CodePage::FromUtf8("CP1252", "bad \xE2\x82", s)); // not UTF-8
    EXPECT_FALSE(CodePage::FromUtf8("UTF-8", "bad \xE2\x82", s));
    EXPECT_FALSE(CodePage::FromUtf8("NO-SUCH-CODE-PAGE", "x", s));
    EXPECT_TRUE(s.empty());
    // Invalid UTF-8 read as UTF-8: the decoder's U+FFFD sequence, one for the cut sequence.
    EXPECT_TRUE(CodePage::ToUtf8("UTF-8", "\xE2\x82" "A\xFF", s));
    EXPECT_EQ(s, "\xEF\xBF\xBD" "A\xEF\xBF\xBD");
    EXPECT_FALSE(CodePage::ToUtf8("UTF-8", "\xE2\x82" "A", s, false));
}
