/*
 * Checks the DXF text that a drawing produces, its encoding of names and texts, and how it is
 * saved to disk. Most tests build a drawing, pass it to Tags, which writes it to memory and splits
 * it into code and value pairs, and then look at those pairs directly or through Layers and
 * Values. The encoder is also tested alone, without a drawing. The save test works in a temporary
 * folder that it removes, while the last test leaves its drawing in the working folder for another
 * program.
 */
#include "platform/afx/Exceptions.h"
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawMText.h"
#include "platform/kresta/DxfTextEncoder.h"
#include "platform/kresta/Kresta.h"
#include "store/KivraOptionStd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct DxfTag {
    int nCode;
    std::string sValue;
};

// Reads the output two lines at a time, code then value, so one value with a line break in it
// would shift all pairs after it. std::stoi then throws on a code that is no number, which fails
// the calling test.
std::vector<DxfTag> Tags(const CKresta& dom)
{
    std::ostringstream os;
    dom.WriteDxf(os);
    std::istringstream is(os.str());
    std::vector<DxfTag> tags;
    std::string sCode, sValue;
    while (std::getline(is, sCode)) {
        EXPECT_TRUE(std::getline(is, sValue)) << "a group code without its value";
        tags.push_back({std::stoi(sCode), sValue});
    }
    return tags;
}

// Each LAYER record as name -> (colour, line type, lineweight).
std::map<std::string, std::tuple<int, std::string, int>> Layers(const std::vector<DxfTag>& tags)
{
    std::map<std::string, std::tuple<int, std::string, int>> out;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].nCode != 0 || tags[i].sValue != "LAYER")
            continue;
        std::string sName, sLType;
        int nColor = 0, nWeight = 0;
        // A record ends at the next code 0. The table's own head is not taken for a layer, because
        // its code 0 value is "TABLE" and "LAYER" stands there under code 2.
        for (size_t k = i + 1; k < tags.size() && tags[k].nCode != 0; ++k) {
            if (tags[k].nCode == 2) sName = tags[k].sValue;
            if (tags[k].nCode == 62) nColor = std::stoi(tags[k].sValue);
            if (tags[k].nCode == 6) sLType = tags[k].sValue;
            if (tags[k].nCode == 370) nWeight = std::stoi(tags[k].sValue);
        }
        // Two records of one name would overwrite each other here, so the tests look up each
        // expected name with at(), which throws when it is missing.
        out[sName] = {nColor, sLType, nWeight};
    }
    return out;
}

std::vector<std::string> Values(const std::vector<DxfTag>& tags, int nCode)
{
    std::vector<std::string> v;
    for (const DxfTag& t : tags)
        if (t.nCode == nCode)
            v.push_back(t.sValue);
    return v;
}

} // namespace

TEST(DxfTest, HandlesAreUniqueAndOwnersExist)
{
    CKivraOptionStd store(NV_DRW_ZELPO);
    CKresta dom;
    store.MakeAllLayer(&dom);
    // Block, insert with attribute and dimension are added because their records refer to others
    // by handle.
    dom.AddBlock("B")->AddCircle({0, 0}, 1);
    dom.AddInsert("B", {0, 0})->AddAttribute("T", "v");
    dom.AddDimension({0, 0}, {100, 0});
    const auto tags = Tags(dom);
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags.back().sValue, "EOF");
    std::set<unsigned long> handles;
    for (size_t i = 0; i < tags.size(); ++i) {
        const DxfTag& t = tags[i];
        // Code 5 is a handle except after $HANDSEED, where it is the next free one; a DIMSTYLE
        // record has its handle under 105. The first pair of the file has code 0, so tags[i - 1]
        // is not reached for i = 0.
        if ((t.nCode == 5 && tags[i - 1].sValue != "$HANDSEED") || t.nCode == 105) {
            EXPECT_TRUE(handles.insert(std::stoul(t.sValue, nullptr, 16)).second) << "handle " << t.sValue;
        }
    }
    // These codes point to other records, possibly to later ones, so they are checked only after
    // all handles are collected. "0" means no owner or target.
    for (int nCode : {330, 340, 350, 390})
        for (const std::string& s : Values(tags, nCode))
            EXPECT_TRUE(s == "0" || handles.count(std::stoul(s, nullptr, 16))) << nCode << " -> " << s;
    for (size_t i = 0; i + 1 < tags.size(); ++i)
        if (tags[i].sValue == "$HANDSEED") {
            // The set is ordered, so rbegin() is the largest handle. A seed not above it would let
            // a CAD program give a new object a handle already in use.
            EXPECT_GT(std::stoul(tags[i + 1].sValue, nullptr, 16), *handles.rbegin());
        }
}

TEST(DxfTest, LayerValuesADxfLayerCannotHold)
{
    CKresta dom;
    dom.AddNewLayer("", "CONTINUOUS", -1, 0);    // the invisible-line row
    dom.AddNewLayer("ByBlk", "DASHED", 0, 8);
    dom.AddNewLayer("Text", "HIDDEN", 300, 99);
    dom.AddNewLayer("TEXT", "NOSUCH", 2, 23);    // differs only in case
    dom.AddNewLayer("a/b:c", "", 5, 1);
    dom.AddNewLayer("NONAME", "dashed", 6, 0);
    const auto layers = Layers(Tags(dom));
    using L = std::tuple<int, std::string, int>;
    EXPECT_EQ(layers.at("NONAME~1"), (L{-7, "CONTINUOUS", -3})); // the empty name; off: no colour
    EXPECT_EQ(layers.at("NONAME"), (L{6, "DASHED", -3}));       // a layer of that name keeps it
    // A layer needs a colour from 1 to 255, so both 0 and 300 become 7. The weight is an index
    // into a table of hundredths of a millimetre: 8 gives 30, 23 gives 211 and 1 gives 0, while 0
    // and the unknown 99 give -3, the default.
    EXPECT_EQ(layers.at("ByBlk"), (L{7, "DASHED", 30}));
    EXPECT_EQ(layers.at("Text"), (L{7, "HIDDEN", -3}));
    // An unknown line type keeps its name, whereas an empty one becomes CONTINUOUS.
    EXPECT_EQ(layers.at("TEXT~1"), (L{2, "NOSUCH", 211}));
    EXPECT_EQ(layers.at("a_b_c"), (L{5, "CONTINUOUS", 0}));
    // The drawing itself keeps what it was given.
    EXPECT_EQ(dom.FindLayer("")->nColor, -1);
    EXPECT_EQ(dom.FindLayer("ByBlk")->nColor, 0);
}

TEST(DxfTest, TextEncoding)
{
    const CDxfTextEncoder enc;
    struct Row {
        const char* pszIn;
        DxfTextKind kind;
        const char* pszOut;
    };
    // Characters outside the code page become \U+XXXX in UTF-16 units. For U+1F600 the rest above
    // 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
    // A typed "\U+" has its backslash escaped, or a reader would turn the user's text into "A".
    // Plain text has blanks for tab and line break, as a value must stay on one line; MText writes
    // \P instead.
    const Row rows[] = {
        {"치수", DxfTextKind::Plain, "\xC4\xA1\xBC\xF6"},       // CP949 bytes
        {"a\xE0\xB8\x81" "b", DxfTextKind::Plain, "a\\U+0E01b"}, // Thai is not in CP949
        {"\xF0\x9F\x98\x80", DxfTextKind::Plain, "\\U+D83D\\U+DE00"},
        {"a\\U+0041", DxfTextKind::Plain, "a\\U+005CU+0041"},
        {"a\\b{c}\nd", DxfTextKind::MText, "a\\\\b\\{c\\}\\Pd"},
        {"a\tb\nc", DxfTextKind::Plain, "a b c"},
        {"\xFF" "x\xC3", DxfTextKind::Plain, "\\U+FFFDx\\U+FFFD"}, // broken UTF-8
        // A sequence cut short is one replacement; an overlong form one a byte.
        {"\xE2\x82" "A\xC0\x80", DxfTextKind::Plain, "\\U+FFFDA\\U+FFFD\\U+FFFD"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(enc.Text(r.pszIn, r.kind), r.pszOut) << r.pszIn;
    // Each forbidden character becomes its own "_": the nine between "b" and "c" give nine. Case
    // is kept.
    EXPECT_EQ(enc.Name("a<b>*|?\"=`,;c"), "a_b_________c");
    EXPECT_EQ(enc.Name("A<B"), "A_B");
}

TEST(DxfTest, LongMultiLineTextIsSplitBetweenEscapes)
{
    CKresta dom;
    std::string s;
    // 120 times 8 is 960 characters, which needs at least four pieces of 250.
    for (int i = 0; i < 120; ++i)
        s += "a\xE0\xB8\x81"; // 1 + 7 characters each once written
    dom.AddMText({0, 0}, 100, s);
    const auto tags = Tags(dom);
    std::string sJoined;
    bool bInMText = false;
    for (const DxfTag& t : tags) {
        // Codes 1 and 3 also occur in other objects, so pieces are collected only between the
        // MTEXT pair and the next code 0.
        if (t.nCode == 0)
            bInMText = t.sValue == "MTEXT";
        if (bInMText && (t.nCode == 3 || t.nCode == 1)) {
            EXPECT_LE(t.sValue.size(), 250u);
            const size_t nLast = t.sValue.rfind("\\U+");
            // An escape is seven characters long, so the last one in a piece must start at least
            // seven before its end.
            EXPECT_TRUE(nLast == std::string::npos || nLast + 7 <= t.sValue.size()) << "a piece ends inside an escape";
            sJoined += t.sValue;
        }
    }
    std::string want;
    for (int i = 0; i < 120; ++i)
        want += "a\\U+0E01";
    // The joined pieces must equal the whole text, so nothing is lost, doubled or put out of order
    // at a split.
    EXPECT_EQ(sJoined, want);
}

TEST(DxfTest, LongKoreanMultiLineTextIsSplitBetweenCharacters)
{
    // One ASCII letter first, so a piece of 250 bytes would end inside "가".
    CKresta dom;
    std::string s = "a";
    // 1 + 200 * 2 = 401 bytes, so one piece cannot hold it. The first 250 bytes would be "a", 124
    // characters and a lone lead byte.
    for (int i = 0; i < 200; ++i)
        s += "\xEA\xB0\x80"; // 가, B0 A1 in code page 949
    dom.AddMText({0, 0}, 100, s);
    std::string sJoined;
    int nPieces = 0;
    bool bInMText = false;
    for (const DxfTag& t : Tags(dom)) {
        if (t.nCode == 0)
            bInMText = t.sValue == "MTEXT";
        if (!bInMText || (t.nCode != 3 && t.nCode != 1))
            continue;
        ++nPieces;
        EXPECT_LE(t.sValue.size(), 250u);
        // Every lead byte has its trail byte in the same piece.
        for (size_t i = 0; i < t.sValue.size(); ++i) {
            if (static_cast<unsigned char>(t.sValue[i]) >= 0x80) {
                // The ++i inside the check steps over the trail byte, which would otherwise be
                // taken for the lead byte of another character.
                EXPECT_LT(++i, t.sValue.size()) << "piece " << nPieces << " ends inside a character";
            }
        }
        sJoined += t.sValue;
    }
    EXPECT_GT(nPieces, 1);
    std::string want = "a";
    for (int i = 0; i < 200; ++i)
        want += "\xB0\xA1";
    EXPECT_EQ(sJoined, want);
}

TEST(DxfTest, SaveReplacesOnlyWhenComplete)
{
    // The process id keeps test runs at the same time out of each other's folder; remove_all
    // clears what an aborted run with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("kresta-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "out.dxf";
    {
        // The unnamed stream is closed at the end of the statement, so "old" is on disk before the
        // save.
        std::ofstream(target) << "old";
    }
    CKresta dom;
    dom.AddLine({0, 0}, {1, 1});
    dom.SaveDxf(target.string());
    std::ifstream in(target);
    std::string sFirst;
    std::getline(in, sFirst);
    EXPECT_EQ(sFirst, "0");

    // A target that cannot be replaced: the save fails, says why, and leaves it.
    const fs::path blocked = dir / "blocked.dxf";
    // A folder with something in it cannot be replaced by a file, which makes the last step of the
    // save fail.
    fs::create_directories(blocked / "inside");
    EXPECT_THROW(dom.SaveDxf(blocked.string()), CFileException);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_THROW(dom.SaveDxf((dir / "no-such-folder" / "x.dxf").string()), CFileException);
    int nFiles = 0;
    // The iterator does not go into subfolders and folders are not counted, so out.dxf is the one
    // file expected after two failed saves.
    for (const auto& e : fs::directory_iterator(dir))
        nFiles += e.is_regular_file();
    EXPECT_EQ(nFiles, 1) << "a temporary file was left behind";
    fs::remove_all(dir);
}

// Writes kresta-objects.dxf into the working folder for the independent
// reader (check_dxf.py objects), which checks the values below.
TEST(DxfTest, WritesTheObjectsDrawingForTheIndependentCheck)
{
    CKivraOptionStd store(NV_DRW_KIVRA);
    CKresta dom;
    dom.AddFontStyle("A_STANDARD", "romans.shx", "whgtxt.shx", 0, 0.0);
    store.MakeAllLayer(&dom);
    // Objects take the current settings when they are added, so each SetEnvType must come before
    // the objects meant for its row.
    store.SetEnvType(&dom, 20); // "TEXT"
    dom.AddText({0, 0}, "일반 TEXT 문자");
    dom.AddMText({0, -10}, 80, "첫 줄\n둘째 줄 \xE2\x82\xAC");
    store.SetEnvType(&dom, 21); // "SYMBOLMARK"
    dom.AddCircle({10, 10}, 4);
    dom.AddArc({20, 10}, 4, 0, 180);
    CKrestaBase* pBlock = dom.AddBlock("철근마크");
    pBlock->AddCircle({0, 4}, 4);
    // The alignment is set on the block, not on the drawing, because the attribute definition is
    // added to the block.
    pBlock->SetTextAlignHorz(4);
    pBlock->AddAttDef({0, 4}, "NO", "번호", "1");
    CDrawInsert* pIns = dom.AddInsert("철근마크", {30, 10});
    pIns->AddAttribute("NO", "A12");
    store.SetEnvType(&dom, 5); // "DIMENSION"
    dom.AddDimension({0, 20}, {50, 20});
    dom.SaveDxf("kresta-objects.dxf");
    ASSERT_TRUE(fs::exists("kresta-objects.dxf"));
}
