// The pair reader: every pair with its raw bytes (so a rewrite of the
// unchanged stream is the file), either line ending, padded codes, reads in
// pieces, and one error line naming the line for a damaged file.
#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfException.h"
#include "platform/dxf/DxfPairReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the DXF pair reader over streams held in memory and in temporary files, and checks the
// pairs, the bytes or the error text that come out. ReadAll drains a reader into a Read, first the
// pairs and then the tail, so that a test can compare the decoded pairs and also the rebuilt
// stream with its input. ErrorOf turns a damaged stream into its message. Tests that compare both
// sources write the bytes with TempFile, give the memory reader the same path as its name so that
// messages match, and remove the file themselves.
struct Read {
    std::vector<std::pair<int, std::string>> pairs;
    std::string rewritten; // every raw pair and the tail
};

// The order matters: NextTail is asked once Next has returned false, so bytes behind the end
// marker land after the last raw pair. Values are copied into strings because the one DxfPair is
// filled again on each turn.
Read ReadAll(CDxfPairReader& reader)
{
    Read r;
    DxfPair p;
    while (reader.Next(p)) {
        r.pairs.emplace_back(p.nCode, std::string(p.value));
        r.rewritten.append(p.raw);
    }
    std::string_view tail;
    while (reader.NextTail(tail))
        r.rewritten.append(tail);
    return r;
}

Read ReadBytes(const std::string& bytes)
{
    CDxfPairReader reader(bytes, "t.dxf");
    return ReadAll(reader);
}

// Catches CDxfException alone, so an exception of another kind escapes and fails the test. A
// stream that reads without complaint gives "no error", which matches none of the expected
// messages.
std::string ErrorOf(const std::string& bytes)
{
    try {
        ReadBytes(bytes);
    } catch (const CDxfException& e) {
        return e.what();
    }
    return "no error";
}

fs::path TempFile(const std::string& bytes)
{
    // mkstemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/dxfreadXXXXXX";
    const int fd = mkstemp(tmpl);
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not compile
    // in a function that returns a path.
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return tmpl;
}

} // namespace

TEST(DxfPairReaderTest, LineEndingsPaddingAndByteOrderMarkReadAsThePairsTheyHold)
{
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "SECTION"}, {2, "ENTITIES"}, {8, " 층 "}, {0, "ENDSEC"}, {0, "EOF"}};
    // The four streams differ in line ends, padding, a byte order mark and text behind the end
    // marker, yet must give the same five pairs. The blanks around the layer name belong to the
    // value and stay; those around a code do not.
    for (const std::string& s : {
             std::string("0\nSECTION\n2\nENTITIES\n8\n 층 \n0\nENDSEC\n0\nEOF\n"),
             std::string("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  8\r\n 층 \r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"),
             std::string("\xEF\xBB\xBF 0 \nSECTION\n\t2\nENTITIES\n8 \n 층 \n0\nENDSEC\n0\nEOF"), // no final line break
             std::string("0\nSECTION\n2\nENTITIES\n8\n 층 \n0\nENDSEC\n0\nEOF\n999\nafter the end marker\n"),
         }) {
        SCOPED_TRACE(s);
        const Read r = ReadBytes(s);
        EXPECT_EQ(r.pairs, expected);
        EXPECT_EQ(r.rewritten, s);
    }
}

TEST(DxfPairReaderTest, ADamagedFileGivesOneErrorNamingItsLine)
{
    const struct {
        // A std::string with an explicit length where needed: the binary signature holds zero
        // bytes, and a plain literal would end at the first of them.
        std::string bytes;
        std::string message;
    } cases[] = {
        {"", "t.dxf: empty file, not a DXF drawing"},
        {std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x00", 24), "t.dxf: binary DXF is not read; save the drawing as ASCII DXF"},
        {"0\nSECTION\nxy\nHEADER\n", "t.dxf: line 3: a group code was expected, found \"xy\""},
        {"0\nSECTION\n2\nENTITIES\n8", "t.dxf: line 5: the file ends inside a group (the value of group code 8 is missing)"},
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n", "t.dxf: line 7: the file ends before its end marker (0 EOF); it may be cut short"},
        {"0\nSECTION\n\n\n", "t.dxf: line 3: a group code was expected, found \"\""},
        // Cut inside a group code line: said so, not "found """.
        {"0\nSECTION\n2\nENTITIES\n  ", "t.dxf: the file is cut short at line 5, inside a group code"},
        {"0\r\nSECTION\r\n2\r\nENTITIES\r\n \r\n", "t.dxf: the file is cut short at line 5, inside a group code"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.bytes), c.message);
}

TEST(DxfPairReaderTest, GroupCodeLinesAreReadAsIntegersWithBlanksAroundThem)
{
    const struct {
        std::string code;
        std::string read; // the code, or the error
    } cases[] = {
        {"0", "0"}, {"  8", "8"}, {" 10\r", "10"}, {"1071", "1071"}, {"330 ", "330"}, {"\t62", "62"},
        {"-3", "-3"}, {"12345", "12345"}, {"007", "7"}, {"1 0", "line 5"}, {"+5", "line 5"}, {"8x", "line 5"},
        {"   ", "line 5"}, {"\xEA\xB0\x80", "line 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string s = "0\nSECTION\n2\nENTITIES\n" + c.code + "\nv\n0\nENDSEC\n0\nEOF\n";
        const fs::path path = TempFile(s);
        for (const bool bFile : {false, true}) {
            std::string read;
            try {
                CDxfPairReader fileReader(CString(path.string()));
                CDxfPairReader memoryReader(s, CString(path.string()));
                read = std::to_string(ReadAll(bFile ? fileReader : memoryReader).pairs.at(2).first);
            } catch (const CDxfException& e) {
                read = std::string(e.what()).substr(path.string().size() + 2, 6);
            }
            EXPECT_EQ(read, c.read) << (bFile ? "file" : "memory");
        }
        fs::remove(path);
    }
}

TEST(DxfPairReaderTest, ADamagedLineFarIntoAFileIsNamed)
{
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 100000; ++i)
        s += "10\n" + std::to_string(i) + ".5\n";
    s += "1O\n0.0\n0\nEOF\n";
    const fs::path path = TempFile(s);
    for (const bool bFile : {false, true}) {
        try {
            CDxfPairReader fileReader(CString(path.string()));
            CDxfPairReader memoryReader(s, CString(path.string()));
            ReadAll(bFile ? fileReader : memoryReader);
            ADD_FAILURE() << "no error";
        } catch (const CDxfException& e) {
            EXPECT_EQ(std::string(e.what()), path.string() + ": line 200005: a group code was expected, found \"1O\"");
        }
    }
    fs::remove(path);
}

TEST(DxfPairReaderTest, AFileReadInPiecesGivesTheSameBytesAsInMemory)
{
    // Long values cross every piece boundary; one is longer than a piece.
    std::string s = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    // Lengths run from 0 to 96, so empty values are among them, and the changing letter makes a
    // misplaced or repeated stretch show up in the comparison.
    for (int i = 0; i < 40000; ++i)
        s += "  1\r\n" + std::string(static_cast<size_t>(i % 97), 'a' + static_cast<char>(i % 26)) + "\r\n";
    s += "  1\r\n" + std::string(700 * 1024, 'z') + "\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    const fs::path path = TempFile(s);
    CDxfPairReader reader(CString(path.string()));
    const Read fromFile = ReadAll(reader);
    EXPECT_EQ(reader.Consumed(), static_cast<long long>(s.size()));
    fs::remove(path);
    EXPECT_EQ(fromFile.rewritten, s);
    EXPECT_EQ(fromFile.pairs, ReadBytes(s).pairs);
    // 40000 short values, the long one, and the four pairs SECTION, ENTITIES, ENDSEC and EOF.
    EXPECT_EQ(fromFile.pairs.size(), 40005u);
}

TEST(DxfPairReaderTest, ALineLongerThanTheLimitIsRefusedNamingItsLine)
{
    const size_t nMax = CDxfPairReader::kMaxLineBytes;
    const std::string sHead = "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n";
    const struct {
        std::string bytes;
        std::string error; // after the file's name; empty: read
    } cases[] = {
        {sHead + "1\n" + std::string(nMax, 'v') + "\n0\nENDSEC\n0\nEOF\n", ""},
        {sHead + "1\n" + std::string(nMax + 1, 'v') + "\n0\nENDSEC\n0\nEOF\n",
         ": line 8: the line is longer than 4 MB, which no DXF value is; the drawing is not read"},
        {sHead + std::string(nMax + 1, ' ') + "1\nv\n0\nEOF\n",
         ": line 7: the line is longer than 4 MB, which no DXF value is; the drawing is not read"},
        // No line break at all: refused once the limit is passed, not read to the end.
        {sHead + "1\n" + std::string(3 * nMax, 'v'),
         ": line 8: the line is longer than 4 MB, which no DXF value is; the drawing is not read"},
    };
    for (const auto& c : cases) {
        const fs::path path = TempFile(c.bytes);
        for (const bool bFile : {false, true}) {
            std::string sError;
            try {
                CDxfPairReader fileReader(CString(path.string()));
                CDxfPairReader memoryReader(c.bytes, CString(path.string()));
                ReadAll(bFile ? fileReader : memoryReader);
            } catch (const CDxfException& e) {
                sError = std::string(e.what()).substr(path.string().size());
            }
            EXPECT_EQ(sError, c.error) << (bFile ? "file" : "memory");
        }
        fs::remove(path);
    }
}

TEST(DxfPairReaderTest, OnlyRegularFilesAreRead)
{
    const fs::path dir = fs::temp_directory_path() / "dxfread-fifo";
    // Clears what an interrupted run may have left, since mkfifo fails when the name exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(mkfifo((dir / "pipe.dxf").c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here,
    // so a reader that did not check the kind of file first could hang the test.
    for (const fs::path& p : {dir / "pipe.dxf", dir}) {
        try {
            CDxfPairReader reader(CString(p.string()));
            ADD_FAILURE() << p;
        } catch (const CDxfException& e) {
            EXPECT_EQ(std::string(e.what()), p.string() + ": not a regular file");
        }
    }
    // A missing file is reported as a file error, not as a damaged drawing, so callers have two
    // exception types to handle.
    EXPECT_THROW(CDxfPairReader(CString((dir / "absent.dxf").string())), CFileException);
    fs::remove_all(dir);
}
