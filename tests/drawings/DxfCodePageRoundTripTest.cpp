// A drawing in another code page than Korean keeps it through a migration:
// the names the migration writes are in the drawing's code page where it
// holds them, escapes where it does not, and read back as they were meant.
#include "drawings/DxfDrawingScan.h"
#include "drawings/DxfMigrator.h"
#include "drawings/DxfStandard.h"
#include "platform/dxf/DxfPairReader.h"
#include "store/ApplyTables.h"
#include "store/KivraOptionStd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Drawing(const char* pszCodePage)
{
    const std::vector<std::string> lines = {
        "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  9", "$DWGCODEPAGE", "  3",
        pszCodePage, "  9", "$HANDSEED", "  5", "100", "  0", "ENDSEC",
        "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  5", "2", "330", "0", " 70", "2",
        "  0", "LAYER", "  5", "10", "330", "2", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord",
        "  2", "0", " 70", "0", " 62", "7", "  6", "CONTINUOUS",
        "  0", "LAYER", "  5", "12", "330", "2", "100", "AcDbSymbolTableRecord", "100", "AcDbLayerTableRecord",
        "  2", "CS-CONC", " 70", "0", " 62", "5", "  6", "CONTINUOUS",
        "  0", "ENDTAB", "  0", "ENDSEC",
        "  0", "SECTION", "  2", "ENTITIES",
        "  0", "LINE", "  5", "20", "330", "1F", "100", "AcDbEntity", "  8", "CS-CONC", "100", "AcDbLine",
        " 10", "0.0", " 20", "0.0", " 30", "0.0", " 11", "1.0", " 21", "1.0", " 31", "0.0",
        "  0", "TEXT", "  5", "21", "330", "1F", "100", "AcDbEntity", "  8", "0", "100", "AcDbText",
        " 10", "0.0", " 20", "0.0", " 30", "0.0", " 40", "2.5", "  1", "caf\xE9 \x80",
        "  0", "ENDSEC", "  0", "EOF"};
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

TEST(DxfCodePageRoundTripTest, AMigratedDrawingKeepsItsCodePage)
{
    // The older code CS-CONC moves to the name of its row, here one with a letter outside ASCII.
    CKivraOptionStd store(NV_DRW_OSKAVEL);
    const auto* pCode = std::find_if(g_arrOlderLayerCode, g_arrOlderLayerCode + kOlderLayerCodeCount,
                                     [](const char* psz) { return std::string(psz) == "CS-CONC"; });
    ASSERT_NE(pCode, g_arrOlderLayerCode + kOlderLayerCodeCount);
    store.m_lstLayer.GetAt(static_cast<int>(pCode - g_arrOlderLayerCode))->m_sName = "OV-B\xC3\x89TON";
    const CDxfStandard standard(store);

    const struct {
        const char* pszCodePage;
        const char* pszWritten; // the new name as the file holds it
    } cases[] = {
        {"ANSI_1252", "OV-B\xC9TON"},
        {"ANSI_1250", "OV-B\xC9TON"},
        {"ANSI_1253", "OV-B\\U+00C9TON"}, // Greek has no E acute: an escape
        {"ANSI_949", "OV-B\\U+00C9TON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCodePage);
        const std::string in = Drawing(c.pszCodePage);
        DxfMigrationPlan plan;
        const std::string out = MigrateDrawingBytes(standard, in, &plan);
        ASSERT_EQ(plan.moves.size(), 1u);
        // The table entry and the line, in the file's code page; the text's own bytes untouched.
        const std::string sName = std::string("\r\n") + c.pszWritten + "\r\n";
        size_t nNames = 0;
        for (size_t at = out.find(sName); at != std::string::npos; at = out.find(sName, at + 1))
            ++nNames;
        EXPECT_EQ(nNames, 2u) << out;
        EXPECT_NE(out.find("\r\ncaf\xE9 \x80\r\n"), std::string::npos);

        // Read back: the layer is the one the standard names.
        CDxfPairReader reader(out, "migrated");
        const DxfDrawingInfo info = ScanDrawing(reader, nullptr);
        std::vector<std::string> names;
        for (const DxfLayerEntry& l : info.layers)
            names.push_back(l.sName);
        EXPECT_EQ(names, (std::vector<std::string>{"0", "OV-B\xC3\x89TON"}));
    }
}

} // namespace
