// Migrating the pair stream: only the layers of objects on older codes, the
// renamed table entry, the added records and their counts change; every
// other byte stays.
#include "drawings/DxfChecker.h"
#include "drawings/DxfMigrator.h"
#include "drawings/DxfStandard.h"
#include "platform/dxf/DxfException.h"
#include "store/KivraOptionStd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> v;
    std::istringstream is(s);
    for (std::string line; std::getline(is, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        v.push_back(line);
    }
    return v;
}

std::string Join(const std::vector<std::string>& lines, const char* eol)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + eol;
    return s;
}

// An R2000 drawing in the smallest form: a layer table with "0" and the
// older code CS-CONC, objects on CS-CONC (one in lower case), CS-DIML
// (no table entry) and an insert on CS-DIML with an attribute.
std::vector<std::string> Drawing()
{
    return {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  9", "$DWGCODEPAGE", "  3",
            "ANSI_949", "  9", "$HANDSEED", "  5", "100", "  0", "ENDSEC",
            "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", "  5", "5", "330", "0", " 70", "1",
            "  0", "LTYPE", "  5", "6", "330", "5", "100", "AcDbSymbolTableRecord", "100", "AcDbLinetypeTableRecord",
            "  2", "CONTINUOUS", " 70", "0", "  3", "Solid", " 72", "65", " 73", "0", " 40", "0.0",
            "  0", "ENDTAB", "  0", "TABLE", "  2", "LAYER", "  5", "2", "330", "0", " 70", "     2",
            "  0", "LAYER", "  5", "10", "102", "{ACAD_XDICTIONARY", "360", "11", "102", "}", "330", "2",
            "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord", "  2", "0", " 70", "0", " 62", "7",
            "  6", "CONTINUOUS", "370", "-3", "390", "F", "1001", "APP", "1000", "data",
            "  0", "LAYER", "  5", "12", "330", "2", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord",
            "  2", "CS-CONC", " 70", "0", " 62", "5", "  6", "CONTINUOUS", "370", "-3", "390", "F",
            "  0", "ENDTAB", "  0", "ENDSEC",
            "  0", "SECTION", "  2", "ENTITIES",
            "  0", "LINE", "  5", "20", "330", "1F", "100", "AcDbEntity", "  8", "CS-CONC", "100", "AcDbLine",
            " 10", "0.0", " 20", "0.0", " 30", "0.0", " 11", "1.0", " 21", "1.0", " 31", "0.0",
            "  0", "CIRCLE", "  5", "21", "330", "1F", "100", "AcDbEntity", "  8", "cs-conc", " 10", "0.0", " 20",
            "0.0", " 30", "0.0", " 40", "1.0",
            "  0", "INSERT", "  5", "22", "330", "1F", "100", "AcDbEntity", "  8", "CS-DIML", " 66", "1", "  2", "B",
            " 10", "0.0", " 20", "0.0", " 30", "0.0",
            "  0", "ATTRIB", "  5", "23", "330", "22", "100", "AcDbEntity", "  8", "CS-DIML", "  1", "가",
            "  0", "SEQEND", "  5", "24", "330", "22", "100", "AcDbEntity", "  8", "CS-DIML",
            "  0", "ENDSEC", "  0", "EOF"};
}

// The record a migration adds for layer l, in the form of the fixture's first
// (no reactors, extension dictionary or extended data).
std::vector<std::string> AddedLayer(const DxfLayerEntry& l, const std::string& sHandle)
{
    return {"  0", "LAYER", "  5", sHandle, "330", "2", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord",
            "  2", l.sName, " 70", "0", " 62", std::to_string(l.nColor), "  6", l.sLType, "370",
            std::to_string(l.nLineWeight), "390", "F"};
}

class DxfMigratorTest : public ::testing::Test {
protected:
    DxfMigratorTest() : m_store(NV_DRW_OSKAVEL), m_standard(m_store) {}
    CKivraOptionStd m_store;
    CDxfStandard m_standard;
};

} // namespace

TEST_F(DxfMigratorTest, OnlyTheOlderCodesAndTheRecordsTheyNeedChange)
{
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CRLF" : "LF");
        const std::vector<std::string> in = Drawing();
        DxfMigrationPlan plan;
        const std::string out = MigrateDrawingBytes(m_standard, Join(in, eol), &plan);
        std::vector<std::string> expected = in;
        auto at = [&](size_t nFrom, const std::string& sOld) {
            const auto it = std::find(expected.begin() + static_cast<long>(nFrom), expected.end(), sOld);
            EXPECT_NE(it, expected.end()) << sOld;
            return it;
        };
        *at(0, "100") = "101"; // $HANDSEED: one handle more
        *at(0, "     2") = "     3"; // the layer table holds one more
        *at(0, "CS-CONC") = "OV-CONC"; // the table entry, its new name not in the drawing yet
        // Objects move; the insert and its SEQEND keep CS-DIML, the attribute moves.
        auto entities = at(0, "ENTITIES") - expected.begin();
        *at(static_cast<size_t>(entities), "CS-CONC") = "OV-CONC";
        *at(static_cast<size_t>(entities), "cs-conc") = "OV-CONC";
        auto attrib = at(0, "ATTRIB") - expected.begin();
        *at(static_cast<size_t>(attrib), "CS-DIML") = "OV-DIML";
        // The layer objects now use, in the form of the first record (no reactors or extended data).
        const std::optional<DxfLayerEntry> pDiml = m_standard.TargetLayer("OV-DIML");
        ASSERT_TRUE(pDiml);
        const std::vector<std::string> added = AddedLayer(*pDiml, "100");
        const auto endtab = std::find(at(0, "LAYER"), expected.end(), "ENDTAB") - 1;
        expected.insert(endtab, added.begin(), added.end());
        ASSERT_EQ(pDiml->sLType, "CONTINUOUS"); // no line type to add
        EXPECT_EQ(Lines(out), expected);
        // One kind of line ending, the file's.
        const size_t nLines = static_cast<size_t>(std::count(out.begin(), out.end(), '\n'));
        EXPECT_EQ(nLines, expected.size());
        EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\r')), eol[0] == '\r' ? nLines : 0u);
        ASSERT_EQ(plan.moves.size(), 2u);
        EXPECT_EQ(plan.moves[0].sFrom, "CS-CONC");
        EXPECT_EQ(plan.moves[0].nObjects, 2);
        EXPECT_TRUE(plan.moves[0].bRenameEntry);
        EXPECT_EQ(plan.moves[1].sFrom, "CS-DIML");
        EXPECT_EQ(plan.moves[1].nObjects, 1);
        EXPECT_FALSE(plan.moves[1].bRenameEntry); // an insert keeps it
    }
}

TEST_F(DxfMigratorTest, ADrawingWithoutOlderCodesIsWrittenBackByteForByte)
{
    std::vector<std::string> in = Drawing();
    for (std::string& s : in)
        if (s == "CS-CONC" || s == "cs-conc" || s == "CS-DIML")
            s = "OV-NOTE";
    const std::string bytes = Join(in, "\r\n") + "trailing bytes after the end marker";
    DxfMigrationPlan plan;
    EXPECT_EQ(MigrateDrawingBytes(m_standard, bytes, &plan), bytes);
    EXPECT_TRUE(plan.Empty());
}

TEST_F(DxfMigratorTest, StandardLayersAreFoundUnderLineTypeAndStructureCodeForms)
{
    const DxfLayerEntry* pRow = nullptr;
    for (const DxfLayerEntry& l : m_standard.Layers())
        if (l.sName == "OV-DIML")
            pRow = &l;
    ASSERT_TRUE(pRow);
    const auto dashed = m_standard.Match("ov-diml__8");
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->sLType, "CENTER");
    EXPECT_EQ(dashed->nColor, pRow->nColor);
    const auto coded = m_standard.Match("CSB-01-01-01-C01-OV-DIML");
    ASSERT_TRUE(coded);
    EXPECT_EQ(coded->sLType, pRow->sLType);
    ASSERT_TRUE(m_standard.TextRules("CSB-01-01-01-C01-OV-DIML__3"));
    EXPECT_FALSE(m_standard.Match("CSB-99-01-01-C01-OV-DIML")); // 99 is no code of the second table
    EXPECT_FALSE(m_standard.Match("OV-DIML__"));
    EXPECT_FALSE(m_standard.Match("OV-DIML__x"));
    EXPECT_FALSE(m_standard.Match("0"));
    ASSERT_TRUE(m_standard.OlderCodeTarget("cs-diml"));
    EXPECT_EQ(*m_standard.OlderCodeTarget("cs-diml"), "OV-DIML");
    EXPECT_FALSE(m_standard.OlderCodeTarget("OV-DIML"));
}

TEST(DxfStandardTest, TheRowWithoutANameIsNoLayerADrawingMustHave)
{
    CKivraOptionStd store(NV_DRW_KIVRA); // row 22, the invisible line, has no name
    ASSERT_TRUE(store.m_lstLayer.GetAt(22)->m_sName.IsEmpty());
    const CDxfStandard standard(store);
    EXPECT_TRUE(standard.IsOptional("noname"));
    EXPECT_TRUE(standard.Match("NONAME")); // judged when a drawing has it
    EXPECT_FALSE(standard.IsOptional("TEXT"));
}

// A fix is a migration plus the standard's values on its layers, its missing
// layers and line types added, and emptied layers nothing names purged:
// every other pair stays as it was.
TEST_F(DxfMigratorTest, AFixChangesOnlyWhatTheStandardSays)
{
    std::vector<std::string> in = Drawing();
    // CS-CONH (older code, its objects go to OV-CONH, which the drawing has) empties: purged.
    const auto endtab = std::find(std::find(in.begin(), in.end(), "LAYER"), in.end(), "ENDTAB") - 1;
    const std::vector<std::string> layers = {
        "  0", "LAYER", "  5", "30", "330", "2", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord",
        "  2", "CS-CONH", " 70", "0", " 62", "3", "  6", "CONTINUOUS", "370", "-3", "390", "F",
        "  0", "LAYER", "  5", "31", "330", "2", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord",
        "  2", "OV-CONH", " 70", "0", " 62", "3", "  6", "CONTINUOUS", "370", "-3", "390", "F"};
    in.insert(endtab, layers.begin(), layers.end());
    *std::find(in.begin(), in.end(), "     2") = "     4";
    const std::vector<std::string> line = {"  0", "LINE", "  5", "32", "330", "1F", "100", "AcDbEntity", "  8",
                                           "CS-CONH", "100", "AcDbLine", " 10", "0.0", " 20", "0.0", " 30", "0.0",
                                           " 11", "1.0", " 21", "1.0", " 31", "0.0"};
    in.insert(std::find(in.begin(), in.end(), "ENTITIES") + 1, line.begin(), line.end());
    const std::string bytes = Join(in, "\n");

    DxfMigrationPlan migration, fix;
    const std::vector<std::string> migrated = Lines(MigrateDrawingBytes(m_standard, bytes, &migration));
    const std::vector<std::string> fixed = Lines(MigrateDrawingBytes(m_standard, bytes, &fix, true));
    ASSERT_EQ(fix.fix.purge.size(), 1u);
    EXPECT_FALSE(std::count(fixed.begin(), fixed.end(), "CS-CONH"));

    // The fixed file with its new records taken out is the migrated one but for
    // the purged record, the renamed layer's colour and the tables' counts.
    std::vector<std::string> expected = migrated;
    const auto purged = std::find(expected.begin(), expected.end(), "CS-CONH") - 11;
    expected.erase(purged, purged + 22);
    for (const char* pszLayer : {"OV-CONC", "OV-CONH"}) {
        const std::optional<DxfLayerEntry> s = m_standard.Match(pszLayer);
        ASSERT_TRUE(s);
        auto record = std::find(expected.begin(), expected.end(), pszLayer);
        *(std::find(record, expected.end(), " 62") + 1) = std::to_string(s->nColor);
        *(std::find(record, expected.end(), "  6") + 1) = s->sLType;
        *(std::find(record, expected.end(), "370") + 1) = std::to_string(s->nLineWeight);
    }
    std::vector<std::string> got = fixed;
    for (const char* pszTable : {"LTYPE", "LAYER"}) {
        // From the table's last record of the migrated file to its ENDTAB: what the fix added.
        auto table = std::find(got.begin(), got.end(), pszTable);
        auto end = std::find(table, got.end(), "ENDTAB") - 1;
        auto expectedEnd = std::find(std::find(expected.begin(), expected.end(), pszTable), expected.end(), "ENDTAB") - 1;
        const size_t nExpectedBefore = static_cast<size_t>(expectedEnd - expected.begin());
        ASSERT_GE(static_cast<size_t>(end - got.begin()), nExpectedBefore);
        got.erase(got.begin() + static_cast<std::ptrdiff_t>(nExpectedBefore), end);
        // The counts differ by the records added.
        auto count = std::find(table, got.end(), " 70") + 1;
        auto expectedCount = std::find(std::find(expected.begin(), expected.end(), pszTable), expected.end(), " 70") + 1;
        EXPECT_NE(*count, *expectedCount);
        *count = *expectedCount;
    }
    // And the handle seed by the handles the new records took.
    auto seed = std::find(got.begin(), got.end(), "$HANDSEED") + 2;
    auto expectedSeed = std::find(expected.begin(), expected.end(), "$HANDSEED") + 2;
    EXPECT_GT(DxfHandleOf(*seed), DxfHandleOf(*expectedSeed));
    *seed = *expectedSeed;
    // The layer the migration adds takes its handle after the fix's line types.
    *(std::find(got.begin(), got.end(), "OV-DIML") - 8) = *(std::find(expected.begin(), expected.end(), "OV-DIML") - 8);
    EXPECT_EQ(Join(got, "\n"), Join(expected, "\n"));
    EXPECT_GT(fix.addLayers.size(), migration.addLayers.size()); // the standard's missing layers
    EXPECT_FALSE(fix.addLTypes.empty());
    // The drawing has no STYLE table: the report says the style is not there, rather than nothing.
    EXPECT_TRUE(fix.fix.addStyles.empty());
    const auto style = std::find_if(fix.fix.changes.begin(), fix.fix.changes.end(),
                                    [](const auto& c) { return c.first.rfind("style ", 0) == 0; });
    ASSERT_NE(style, fix.fix.changes.end());
    EXPECT_EQ(style->second, "not added: the drawing has no style table");
    // Fixed once, nothing is left to fix.
    DxfMigrationPlan again;
    EXPECT_EQ(MigrateDrawingBytes(m_standard, Join(fixed, "\n"), &again, true), Join(fixed, "\n"));
    EXPECT_TRUE(again.Empty());
}

TEST_F(DxfMigratorTest, DrawingsWhoseRewriteCouldNotKeepHandlesAndRecordsSoundAreRefused)
{
    auto Refusal = [this](const std::vector<std::string>& lines) {
        try {
            MigrateDrawingBytes(m_standard, Join(lines, "\n"));
        } catch (const CDxfException& e) {
            return std::string(e.what());
        }
        return std::string("migrated");
    };
    auto Replaced = [](std::vector<std::string> lines, const std::string& sOld, const std::string& sNew) {
        *std::find(lines.begin(), lines.end(), sOld) = sNew;
        return lines;
    };
    const std::string sTop = "FFFFFFFFFFFFFFFF";
    // The new layer's handle and the seed after it would wrap to 0 and 1.
    EXPECT_EQ(Refusal(Replaced(Drawing(), "100", "FFFFFFFFFFFFFFFF")),
              "drawing: its handles reach the top ($HANDSEED " + sTop +
                  "), so no new record has a free one; it is left as it was");
    EXPECT_EQ(Refusal(Replaced(Drawing(), "100", "FFFFFFFFFFFFFFFE")), "migrated") << "one handle left: enough";
    EXPECT_NE(Refusal(Replaced(Drawing(), "24", sTop)).find("its handles reach the top"), std::string::npos);

    // A second LAYER table would get each new layer again.
    std::vector<std::string> twice = Drawing();
    const auto table = std::find(twice.begin(), twice.end(), "LAYER") - 3; // "  0", "TABLE", "  2"
    const auto end = std::find(table, twice.end(), "ENDTAB") + 1;
    std::vector<std::string> second(table, end);
    *std::find(second.begin(), second.end(), "CS-CONC") = "CS-OTHER";
    twice.insert(end, second.begin(), second.end());
    EXPECT_EQ(Refusal(twice), "drawing: it has 2 LAYER tables, where a drawing has one; it is left as it was");
}

TEST_F(DxfMigratorTest, ANewRecordTakesOneHandleWhateverItsTemplateHolds)
{
    // The first layer record, the template of new ones, with a second 5
    // group (a damaged file): the new layer must still take one handle, or
    // the handles run past the new $HANDSEED.
    std::vector<std::string> in = Drawing();
    const auto first = std::find(in.begin(), in.end(), "10"); // the handle of layer "0"
    ASSERT_NE(first, in.end());
    in.insert(first + 1, {"  5", "7F"});
    const std::vector<std::string> out = Lines(MigrateDrawingBytes(m_standard, Join(in, "\n")));
    std::vector<std::string> handles;
    std::string sSeed;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        if (out[i] == "  9" && out[i + 1] == "$HANDSEED")
            sSeed = out[i + 3];
        else if (out[i] == "  5" && i > 20)
            handles.push_back(out[i + 1]);
    }
    EXPECT_EQ(sSeed, "101");
    EXPECT_EQ(std::count(handles.begin(), handles.end(), "100"), 1);
    EXPECT_EQ(std::count(handles.begin(), handles.end(), "101"), 0);
    EXPECT_EQ(std::count(handles.begin(), handles.end(), "7F"), 1);
}

TEST_F(DxfMigratorTest, AFixOfARecordWhoseTableDoesNotEndIsRefusedNotCut)
{
    // A line type HIDDEN with a pattern not the standard's, which fix writes anew.
    std::vector<std::string> in = Drawing();
    const std::vector<std::string> hidden = {
        "  0", "LTYPE", "  5", "7", "330", "5", "100", "AcDbSymbolTableRecord", "100", "AcDbLinetypeTableRecord",
        "  2", "HIDDEN", " 70", "0", "  3", "Hidden", " 72", "65", " 73", "2", " 40", "15.0", " 49", "10.0", " 74",
        "0", " 49", "-5.0", " 74", "0"};
    const auto ltypeEnd = std::find(in.begin(), in.end(), "ENDTAB") - 1;
    in.insert(ltypeEnd, hidden.begin(), hidden.end());
    const auto Handles7 = [](const std::string& bytes) {
        const std::vector<std::string> lines = Lines(bytes);
        long n = 0;
        for (size_t i = 0; i + 1 < lines.size(); i += 2)
            n += lines[i] == "  5" && lines[i + 1] == "7";
        return n;
    };
    DxfMigrationPlan plan;
    const std::string fixed = MigrateDrawingBytes(m_standard, Join(in, "\n"), &plan, true);
    ASSERT_TRUE(plan.fix.ltypeReplace.count(1)) << "the drawing's HIDDEN is written anew";
    EXPECT_EQ(Handles7(fixed), 1);

    // The same without the ENDTAB after it: leaving the record out would cut
    // the layer table and the objects after it, copying it would keep its
    // handle twice.
    in.erase(std::find(in.begin(), in.end(), "ENDTAB") - 1, std::find(in.begin(), in.end(), "ENDTAB") + 1);
    std::string sError;
    try {
        MigrateDrawingBytes(m_standard, Join(in, "\n"), nullptr, true);
    } catch (const CDxfException& e) {
        sError = e.what();
    }
    EXPECT_EQ(sError, "drawing: its LTYPE table does not end after the record to be replaced or purged (no ENDTAB); "
                      "it is left as it was");
}

// Objects leave a layer two viewports override for the existing empty
// OV-CONC, whose extension dictionary (the section's last object) has one
// of those overrides already: the other goes into its colour record, and a
// lineweight record is added to its dictionary, below the raised $HANDSEED,
// with reactors and hard pointers as the file writes its own.
TEST_F(DxfMigratorTest, AViewportsOverridesGoWithTheObjectsIntoTheLayersOwnRecords)
{
    std::vector<std::string> in = Drawing();
    auto after = [&in](const std::string& sAt, int nSkip = 0) { return std::find(in.begin(), in.end(), sAt) + 1 + nSkip; };
    // CS-CONC keeps its entry (an insert), so the objects go to OV-CONC.
    const std::vector<std::string> insert = {"  0", "INSERT", "  5", "25", "330", "1F", "100", "AcDbEntity", "  8",
                                             "CS-CONC", "  2", "B", " 10", "0.0", " 20", "0.0", " 30", "0.0"};
    in.insert(after("ENTITIES"), insert.begin(), insert.end());
    const std::vector<std::string> xdict = {"102", "{ACAD_XDICTIONARY", "360", "30", "102", "}"};
    in.insert(std::find(after("CS-CONC", -12), in.end(), "12") + 1, xdict.begin(), xdict.end());
    const std::vector<std::string> ovConc = {
        "  0", "LAYER", "  5", "13", "102", "{ACAD_XDICTIONARY", "360", "33", "102", "}", "330", "2", "100",
        "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord", "  2", "OV-CONC", " 70", "0", " 62", "4", "  6",
        "CONTINUOUS", "370", "-3", "390", "F"};
    in.insert(std::find(after("CS-CONC"), in.end(), "ENDTAB") - 1, ovConc.begin(), ovConc.end());
    *std::find(in.begin(), in.end(), "     2") = "     3";
    auto record = [](const std::string& sHandle, const std::string& sOwner, const std::string& sTag,
                     const std::vector<std::pair<std::string, std::string>>& groups) {
        std::vector<std::string> r = {"  0", "XRECORD", "  5", sHandle, "102", "{ACAD_REACTORS", "330", sOwner, "102",
                                      "}", "330", sOwner, "100", "AcDbXrecord", "280", "1"};
        for (const auto& [sViewport, sValue] : groups)
            r.insert(r.end(), {"102", "{" + sTag, "335", sViewport, sTag == "ADSK_LYR_COLOR_OVERRIDE" ? "420" : " 91",
                               sValue, "102", "}"});
        return r;
    };
    std::vector<std::string> objects = {"  0", "SECTION", "  2", "OBJECTS", "  0", "DICTIONARY", "  5", "30", "102",
                                        "{ACAD_REACTORS", "330", "12", "102", "}", "330", "12", "100",
                                        "AcDbDictionary", "280", "1", "281", "1", "  3", "ADSK_XREC_LAYER_COLOR_OVR",
                                        "360", "31", "  3", "ADSK_XREC_LAYER_LINEWT_OVR", "360", "32"};
    for (const auto& r : {record("31", "30", "ADSK_LYR_COLOR_OVERRIDE", {{"40", "-1023410170"}, {"41", "-1023410174"}}),
                          record("32", "30", "ADSK_LYR_LINEWT_OVERRIDE", {{"40", "50"}}),
                          record("34", "33", "ADSK_LYR_COLOR_OVERRIDE", {{"41", "-1023410174"}}),
                          std::vector<std::string>{"  0", "DICTIONARY", "  5", "33", "102", "{ACAD_REACTORS", "330",
                                                   "13", "102", "}", "330", "13", "100", "AcDbDictionary", "280", "1",
                                                   "281", "1", "  3", "ADSK_XREC_LAYER_COLOR_OVR", "360", "34", "  0",
                                                   "ENDSEC"}})
        objects.insert(objects.end(), r.begin(), r.end());
    in.insert(in.end() - 2, objects.begin(), objects.end());

    DxfMigrationPlan plan;
    const std::vector<std::string> out = Lines(MigrateDrawingBytes(m_standard, Join(in, "\n"), &plan));
    ASSERT_EQ(plan.moves.size(), 2u);
    EXPECT_TRUE(plan.moves[0].Moves()) << (plan.moves[0].kept.empty() ? "" : plan.moves[0].kept[0]);
    std::vector<std::string> expected = in;
    auto at = [&expected](const std::string& s, size_t nFrom = 0) {
        return std::find(expected.begin() + static_cast<long>(nFrom), expected.end(), s);
    };
    *(at("$HANDSEED") + 2) = "102"; // the new record 100, the layer OV-DIML 101
    *at("     3") = "     4";
    const size_t nEntities = static_cast<size_t>(at("ENTITIES") - expected.begin());
    *at("CS-CONC", static_cast<size_t>(at("INSERT") - expected.begin()) + 10) = "OV-CONC"; // the line; the insert keeps it
    *at("cs-conc", nEntities) = "OV-CONC";
    *at("CS-DIML", static_cast<size_t>(at("ATTRIB") - expected.begin())) = "OV-DIML";
    const std::optional<DxfLayerEntry> diml = m_standard.TargetLayer("OV-DIML");
    ASSERT_TRUE(diml);
    const std::vector<std::string> added = AddedLayer(*diml, "101");
    expected.insert(at("ENDTAB", static_cast<size_t>(at("OV-CONC") - expected.begin())) - 1, added.begin(), added.end());
    const std::vector<std::string> group = {"102", "{ADSK_LYR_COLOR_OVERRIDE", "335", "40", "420", "-1023410170", "102", "}"};
    const auto group34 = at("{ADSK_LYR_COLOR_OVERRIDE", static_cast<size_t>(at("34") - expected.begin()));
    expected.insert(at("}", static_cast<size_t>(group34 - expected.begin())) + 1, group.begin(), group.end());
    std::vector<std::string> tail = {"  3", "ADSK_XREC_LAYER_LINEWT_OVR", "360", "100"};
    const std::vector<std::string> lineweight = record("100", "33", "ADSK_LYR_LINEWT_OVERRIDE", {{"40", "50"}});
    tail.insert(tail.end(), lineweight.begin(), lineweight.end());
    expected.insert(expected.end() - 4, tail.begin(), tail.end());
    EXPECT_EQ(out, expected);
    // Migrated once, nothing is left to carry.
    DxfMigrationPlan again;
    EXPECT_EQ(Lines(MigrateDrawingBytes(m_standard, Join(out, "\n"), &again)), out);

    // OV-CONC overrides viewport 41 otherwise: the objects stay, and the drawing is as it was but for OV-DIML.
    *std::find(std::find(in.begin(), in.end(), "34"), in.end(), "-1023410174") = "-1023410171";
    DxfMigrationPlan kept;
    const std::vector<std::string> same = Lines(MigrateDrawingBytes(m_standard, Join(in, "\n"), &kept));
    ASSERT_EQ(kept.moves[0].kept.size(), 1u);
    EXPECT_EQ(kept.moves[0].kept[0], "viewport 41 overrides the colour, line type, lineweight or transparency of "
                                     "OV-CONC otherwise than of CS-CONC");
    EXPECT_EQ(std::count(same.begin(), same.end(), "OV-CONC"), 1);
    EXPECT_EQ(std::count(same.begin(), same.end(), "ADSK_XREC_LAYER_LINEWT_OVR"), 1);
}
