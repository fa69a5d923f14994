/*
 * Pins down how CString counts, cuts, edits and formats text. Positions and lengths are in bytes;
 * the substring calls clamp bad arguments, while single-byte access throws on them.
 */
#include "platform/afx/Exceptions.h"
#include "platform/afx/String.h"

#include <gtest/gtest.h>

TEST(CStringTest, LengthCountsUtf8Bytes)
{
    const CString s("치수선");
    // Three Hangul syllables of three UTF-8 bytes each.
    EXPECT_EQ(s.GetLength(), 9);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_TRUE(CString(nullptr).IsEmpty());
}

TEST(CStringTest, FormatGrowsBeyondItsFirstBuffer)
{
    CString s;
    s.Format("%s__%d", "CS-DIML", 5);
    EXPECT_EQ(s, "CS-DIML__5");
    const std::string sLong(1000, 'x');
    s.Format("[%s]", sLong.c_str());
    // 1000 letters and two brackets; the append must then continue after the closing bracket.
    EXPECT_EQ(s.GetLength(), 1002);
    s.AppendFormat("%d", 7);
    EXPECT_EQ(s.Right(2), "]7");
}

TEST(CStringTest, SubstringsClampTheirArguments)
{
    const CString s("CS-DIML");
    EXPECT_EQ(s.Left(2), "CS");
    EXPECT_EQ(s.Left(99), "CS-DIML");
    // A negative count gives an empty string, and so does a start beyond the end.
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(4), "DIML");
    EXPECT_EQ(s.Mid(3), "DIML");
    EXPECT_EQ(s.Mid(3, 2), "DI");
    EXPECT_EQ(s.Mid(50), "");
    EXPECT_EQ(s.Find("__"), -1);
    EXPECT_EQ(CString("A__B__C").Find("__"), 1);
    EXPECT_EQ(CString("A__B").Find('B'), 3);
    EXPECT_EQ(CString("a.b.c").ReverseFind('.'), 3);
}

TEST(CStringTest, EditingOperations)
{
    CString s("  romans.shx \t");
    s.Trim();
    EXPECT_EQ(s, "romans.shx");
    EXPECT_EQ(s.Replace(".shx", ".SHX"), 1);
    EXPECT_EQ(s, "romans.SHX");
    // Works on a copy, so s keeps its lower-case letters for the two comparisons below.
    EXPECT_EQ(CString(s).MakeUpper(), "ROMANS.SHX");
    EXPECT_EQ(s.CompareNoCase("ROMANS.shx"), 0);
    EXPECT_NE(s.Compare("ROMANS.shx"), 0);
    CString t("abc");
    t.Insert(1, "XY");
    EXPECT_EQ(t, "aXYbc");
    t.Delete(1, 2);
    EXPECT_EQ(t, "abc");
    EXPECT_EQ(CString("a!b!c").Remove('!'), 2);
}

TEST(CStringTest, ByteAccessOutsideRaisesInvalidArgument)
{
    CString s("ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    // Index 2 equals the length, so even the position just past the last byte is out of range.
    EXPECT_THROW(s.GetAt(2), CInvalidArgException);
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(s.SetAt(2, 'x'), CInvalidArgException);
}
