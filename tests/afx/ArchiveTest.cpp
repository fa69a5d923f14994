/*
 * Pins the byte format that CArchive writes and reads, along with the errors of the archive and
 * file classes and the code page conversions beneath the strings. Most tests run in memory: Store
 * collects what a writer produces, and the bytes are compared with literals or loaded again
 * through a second archive. Others feed hand-made bytes to a loading archive to fix how damage is
 * replaced or refused. The CFile tests repeat the round trip on disk and provoke real system
 * errors.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/CodePage.h"
#include "platform/afx/File.h"
#include "platform/afx/MemFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Store(const std::function<void(CArchive&)>& write, int nBufSize = 4096)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store, nBufSize);
    write(ar);
    // Closing pushes buffered bytes into the file, so it has to come before Detach; otherwise a
    // short value could still be in the buffer and be absent from the result.
    ar.Close();
    return file.Detach();
}

// Clamping to the size makes output that is too short fail the comparison instead of running the
// iterator past the end.
Bytes Prefix(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(std::min(n, b.size()))); }

} // namespace

TEST(CArchiveTest, PrimitivesAreLittleEndian)
{
    struct Row {
        const char* name;
        std::function<void(CArchive&)> write;
        Bytes expected;
    };
    // Each expected value is only a prefix, so the long strings list their length field and first
    // character. Lengths escalate: 254 fits one byte, 255 needs 0xFF plus 16 bits, and 0xFFFE
    // moves on to 32 bits because FF FE FF marks the wide form. A code page string counts bytes,
    // so two Korean syllables give 4; a wide one counts UTF-16 units, so the emoji's surrogate
    // pair and the letter give 3.
    const std::vector<Row> rows = {
        {"int32", [](CArchive& ar) { ar << 0x01020304; }, {4, 3, 2, 1}},
        {"negative int32", [](CArchive& ar) { ar << -2; }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"long is 32 bits", [](CArchive& ar) { ar << -1L; }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"double", [](CArchive& ar) { ar << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"count below 0xFFFF", [](CArchive& ar) { ar.WriteCount(0xFFFE); }, {0xFE, 0xFF}},
        {"count 0xFFFF", [](CArchive& ar) { ar.WriteCount(0xFFFF); }, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {"empty string", [](CArchive& ar) { ar << CString(); }, {0}},
        {"string of 254", [](CArchive& ar) { ar << CString('a', 254); }, {0xFE, 'a'}},
        {"string of 255", [](CArchive& ar) { ar << CString('a', 255); }, {0xFF, 0xFF, 0x00, 'a'}},
        {"string of 0xFFFD", [](CArchive& ar) { ar << CString('a', 0xFFFD); }, {0xFF, 0xFD, 0xFF, 'a'}},
        {"string of 0xFFFE", [](CArchive& ar) { ar << CString('a', 0xFFFE); },
         {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0, 'a'}},
        {"Korean as code page 949", [](CArchive& ar) { ar << CString("한글"); }, {4, 0xC7, 0xD1, 0xB1, 0xDB}},
        {"not in code page 949: wide form", [](CArchive& ar) { ar << CString("a🙂"); },
         {0xFF, 0xFE, 0xFF, 3, 'a', 0, 0x3D, 0xD8, 0x42, 0xDE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes b = Store(row.write);
        EXPECT_EQ(Prefix(b, row.expected.size()), row.expected);
    }
}

TEST(CArchiveTest, EveryValueReadsBackWhateverTheBufferSize)
{
    const auto write = [](CArchive& ar) {
        // The 70000 characters exceed both the largest buffer and the 16-bit length, so this
        // string takes the 32-bit length form and spans several refills.
        ar << 7 << 3.25 << CString("치수선") << CString('x', 70000) << CString("Ω🙂") << -5L;
        ar.WriteCount(70000);
        ar << static_cast<BYTE>(9) << static_cast<WORD>(0xBEEF);
    };
    const Bytes reference = Store(write);
    // A read-only view is read in place; a file with bytes of its own goes
    // through the buffer, refilled as often as its size makes it.
    for (const bool bView : {true, false})
    for (const int nBuf : {1, 7, 16, 17, 4096}) {
        // Sizes 1 and 7 are smaller than a double, so a single value has to be put together across
        // refills.
        SCOPED_TRACE(std::string(bView ? "view, buffer " : "own bytes, buffer ") + std::to_string(nBuf));
        EXPECT_EQ(Store(write, nBuf), reference);
        CMemFile file = bView ? CMemFile(reference.data(), reference.size()) : CMemFile(reference);
        CArchive ar(&file, CArchive::load, nBuf);
        int n = 0;
        double d = 0;
        CString s1, s2, s3;
        long l = 0;
        BYTE by = 0;
        WORD w = 0;
        // Nothing in the data tells the types apart, so the reads must mirror the order and the
        // types of the writes.
        ar >> n >> d >> s1 >> s2 >> s3 >> l;
        const DWORD nCount = ar.ReadCount();
        ar >> by >> w;
        EXPECT_EQ(n, 7);
        EXPECT_EQ(d, 3.25);
        EXPECT_EQ(s1, "치수선");
        EXPECT_EQ(s2.GetLength(), 70000);
        EXPECT_EQ(s3, "Ω🙂");
        EXPECT_EQ(l, -5);
        EXPECT_EQ(nCount, 70000u);
        EXPECT_EQ(by, 9);
        EXPECT_EQ(w, 0xBEEF);
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_EQ(ar.GetPosition(), reference.size());
        // At the end of the data the extraction operator throws, while Read just reports that it
        // got 0 bytes.
        EXPECT_THROW(ar >> by, CArchiveException);
        EXPECT_EQ(ar.Read(&by, 1), 0u);
    }
}

TEST(CArchiveTest, ReaderTakesWideStringsAndDamagedCodePageBytes)
{
    struct Row {
        const char* name;
        Bytes bytes;
        const char* expected;
    };
    // The wide lengths count 16-bit units: 5C D5 is U+D55C, one unit. Damage costs one replacement
    // character and the good bytes around it survive, as the b after 0xFF does. The literal before
    // that b is split because b is a hex digit and would extend the escape.
    const std::vector<Row> rows = {
        {"wide string", {0xFF, 0xFE, 0xFF, 2, 0x5C, 0xD5, 'A', 0}, "한A"},
        {"wide string, 16-bit length", {0xFF, 0xFE, 0xFF, 0xFF, 1, 0, 'z', 0}, "z"},
        {"unpaired surrogate", {0xFF, 0xFE, 0xFF, 1, 0x00, 0xD8}, "\xEF\xBF\xBD"},
        {"invalid code page 949 lead byte", {3, 'a', 0xFF, 'b'}, "a\xEF\xBF\xBD" "b"},
        {"incomplete double byte at the end", {2, 'a', 0xC7}, "a\xEF\xBF\xBD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMemFile file(row.bytes.data(), row.bytes.size());
        CArchive ar(&file, CArchive::load);
        CString s;
        ar >> s;
        EXPECT_EQ(s, row.expected);
    }
}

TEST(CArchiveTest, ShortDataAndBadLengthsRaiseTheArchiveError)
{
    const Bytes three = {1, 2, 3};
    CMemFile file(three.data(), three.size());
    file.SetFilePath("three.bin");
    CArchive ar(&file, CArchive::load);
    ar.SetReadField("version");
    int n = 0;
    try {
        ar >> n;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        // An int needs four bytes and only three exist. The reported offset is where the value
        // starts, and the field name comes from SetReadField.
        EXPECT_STREQ(e.what(), "three.bin: unexpected end of file (at byte 0, reading version)");
    }
    // A string that claims more than the data holds fails before it is allocated.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    // FF and then FF FF step up to the 32-bit length, which reads 0x7FFFFFFF, while a single byte
    // follows. The seven header bytes are consumed, hence the offset of 7 below.
    CMemFile hugeFile(huge.data(), huge.size());
    CArchive arHuge(&hugeFile, CArchive::load);
    CString s;
    try {
        arHuge >> s;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        EXPECT_EQ(e.m_nOffset, 7);
    }
    CMemFile out;
    CArchive arStore(&out, CArchive::store);
    // The direction is checked on use: extracting from a storing archive throws.
    EXPECT_THROW(arStore >> n, CArchiveException);
}

TEST(CArchiveTest, DestructorCompletesAStoringArchiveUnlessUnwinding)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 1;
    }
    EXPECT_EQ(file.GetData().size(), 4u);
    CMemFile unwound;
    try {
        CArchive ar(&unwound, CArchive::store);
        ar << 1;
        throw CArchiveException(CArchiveException::genericException);
    } catch (const CArchiveException&) {
    }
    // The int was still in the buffer when the exception passed through, and the destructor did
    // not write it, so a failed save adds nothing more to its file.
    EXPECT_TRUE(unwound.GetData().empty());
}

TEST(CFileTest, ErrorsNameTheCauseAndThePath)
{
    try {
        CFile f("/nonexistent/folder/x.opt", CFile::modeRead);
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName, "/nonexistent/folder/x.opt");
        EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/x.opt: file not found"), std::string::npos);
    }
    CFileException error;
    CFile dir;
    // Given an exception object, Open reports failure by its return value and fills in the cause
    // instead of throwing.
    EXPECT_FALSE(dir.Open("/tmp", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);

    // On Linux this device accepts the open and fails each write with a full-disk error, so the
    // cause can be tested without filling a disk.
    CFile full("/dev/full", CFile::modeWrite);
    const char buf[16] = {};
    try {
        full.Write(buf, sizeof buf);
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
}

TEST(CFileTest, WritesThenReadsAFileThroughAnArchive)
{
    // The process id keeps test runs at the same time from sharing a file.
    const std::string sPath = ::testing::TempDir() + "kivra-cfile-" + std::to_string(::getpid());
    {
        CFile f(sPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store, 16);
        for (int i = 0; i < 100; ++i)
            ar << i << CString("층");
        // The archive closes first, since it still has to write its buffer through the open file.
        ar.Close();
        f.Flush();
        f.Close();
    }
    {
        CFile f(sPath.c_str(), CFile::modeRead);
        // Each record is 4 bytes of int, 1 of length and 2 for the syllable in code page 949.
        // Seven does not divide the buffer of 16, so records straddle refills.
        EXPECT_EQ(f.GetLength(), 100u * 7);
        CArchive ar(&f, CArchive::load, 16);
        for (int i = 0; i < 100; ++i) {
            int n = -1;
            CString s;
            ar >> n >> s;
            ASSERT_EQ(n, i);
            ASSERT_EQ(s, "층");
        }
        int n;
        EXPECT_THROW(ar >> n, CArchiveException);
    }
    // Create truncates.
    CFile f(sPath.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(f.GetLength(), 0u);
    f.Close();
    ::unlink(sPath.c_str());
}

TEST(CodePageTest, ConvertsKoreanBothWaysAndRefusesWhatCp949Lacks)
{
    std::string s;
    ASSERT_TRUE(CodePage::Utf8ToCp949("치수선 A", s));
    EXPECT_EQ(s, "\xC4\xA1\xBC\xF6\xBC\xB1 A");
    EXPECT_EQ(CodePage::Cp949ToUtf8(s), "치수선 A");
    // 똠 lies in the extension of code page 949 beyond KS X 1001.
    ASSERT_TRUE(CodePage::Utf8ToCp949("\xEB\x98\xA0", s));
    // The second byte is the ASCII letter c, so a search for ASCII bytes in code page text can hit
    // half a character.
    EXPECT_EQ(s, "\x8C\x63");
    EXPECT_FALSE(CodePage::Utf8ToCp949("🙂", s));
    EXPECT_EQ(CodePage::Utf16ToUtf8(CodePage::Utf8ToUtf16("a한🙂")), "a한🙂");
    // Each of the two bytes becomes its own replacement; the pair is not accepted as a zero
    // character.
    EXPECT_EQ(CodePage::Utf8ToUtf16("\xC0\x80"), (std::u16string{0xFFFD, 0xFFFD})) << "overlong form";
}
