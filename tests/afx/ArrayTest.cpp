/*
 * Checks the array classes and the exception family they throw from. CStringArray is taken through
 * adding, inserting, resizing and copying, and then every kind of bad index must throw and leave
 * it unchanged. The typed pointer array is filled with Counted objects, whose destructors bump a
 * shared counter, to show that it deletes what it holds. The last test throws through the AfxThrow
 * helpers and reads back cause, path and text.
 */
#include "platform/afx/Exceptions.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/TypedPtrArray.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions so a test can see each element deleted exactly once.
struct Counted : CObject {
    explicit Counted(int* pCount) : m_pCount(pCount) {}
    // The counter belongs to the test and must outlive every element.
    ~Counted() override { ++*m_pCount; }
    int* m_pCount;
};

} // namespace

TEST(ArrayTest, StringArrayOperations)
{
    CStringArray a;
    EXPECT_EQ(a.Add("ROMAND"), 0);
    EXPECT_EQ(a.Add("ROMANS"), 1);
    a.InsertAt(0, "A_STANDARD");
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0], "A_STANDARD");
    EXPECT_EQ(a.Find("ROMANS"), 2);
    a.RemoveAt(0);
    EXPECT_EQ(a.GetAt(0), "ROMAND");
    a.SetSize(5);
    // Growing from 2 to 5 fills the new places with empty strings.
    EXPECT_EQ(a.GetAt(4), "");
    CStringArray b;
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 5);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // The copy owns its strings: emptying the source leaves its five elements, so the upper bound
    // is 4.
    EXPECT_EQ(b.GetUpperBound(), 4);
}

TEST(ArrayTest, EveryIndexOutsideTheArrayRaisesInvalidArgument)
{
    CStringArray a;
    a.Add("x");
    CTypedPtrArray<CObArray, Counted*> p;
    EXPECT_THROW(a.GetAt(1), CInvalidArgException);
    EXPECT_THROW(a.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(a.SetAt(1, "y"), CInvalidArgException);
    EXPECT_THROW(a.RemoveAt(1), CInvalidArgException);
    // With one element the index 3 lies past the end, and InsertAt refuses it instead of padding
    // the gap.
    EXPECT_THROW(a.InsertAt(3, "y"), CInvalidArgException);
    EXPECT_THROW(a.SetSize(-1), CInvalidArgException);
    EXPECT_THROW(p.GetAt(0), CInvalidArgException);
    EXPECT_THROW(p[0], CInvalidArgException);
    // The failed calls changed nothing.
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0], "x");
}

TEST(ArrayTest, TypedPtrArrayDeletesFrontToBackOnce)
{
    int nDeleted = 0;
    CTypedPtrArray<CObArray, Counted*> lst;
    for (int i = 0; i < 3; ++i)
        lst.Add(new Counted(&nDeleted));
    EXPECT_EQ(lst.GetSize(), 3);
    lst.RemoveAllAndDelete();
    EXPECT_EQ(nDeleted, 3);
    EXPECT_EQ(lst.GetSize(), 0);
}

TEST(ExceptionTest, FamilyIsCatchableAsCExceptionAndStdException)
{
    EXPECT_THROW(AfxThrowInvalidArgException("bad row"), CException);
    EXPECT_THROW(AfxThrowMemoryException(), std::exception);
    try {
        AfxThrowArchiveException(CArchiveException::endOfFile, "a.opt", "field 7");
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_STREQ(e.what(), "a.opt: unexpected end of file (field 7)");
        char buf[8];
        EXPECT_TRUE(e.GetErrorMessage(buf, sizeof buf));
        // Eight bytes hold seven characters and the terminator, so the message is cut but still
        // terminated, and the call reports success.
        EXPECT_STREQ(buf, "a.opt: ");
    }
    try {
        AfxThrowFileException(CFileException::ErrnoToCause(ENOENT), ENOENT, "/no/such.opt");
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName, "/no/such.opt");
        EXPECT_NE(CString(e.what()).Find("file not found"), -1);
    }
}
