// Where each pair stands: section, table, record or entity, and the entity
// an attribute, vertex or sequence end follows.
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfSectionWalker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DxfSectionWalkerTest, EachLayerValueIsPlacedInItsTableBlockOrEntity)
{
    const std::string s = "0\nSECTION\n2\nHEADER\n9\n$CLAYER\n8\nH\n0\nENDSEC\n"
                          "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nT\n8\nT8\n0\nENDTAB\n0\nENDSEC\n"
                          "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\nB\n0\nCIRCLE\n8\nBC\n0\nENDBLK\n8\nE\n0\nENDSEC\n"
                          "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nI\n0\nATTRIB\n8\nA\n0\nSEQEND\n8\nS\n"
                          "0\nPOLYLINE\n8\nP\n0\nVERTEX\n8\nV\n0\nSEQEND\n8\nPS\n0\nATTRIB\n8\nLONE\n0\nENDSEC\n0\nEOF\n";
    CDxfPairReader reader(s, "t.dxf");
    CDxfSectionWalker walker;
    std::vector<std::string> seen;
    DxfPair p;
    while (reader.Next(p)) {
        const DxfWhere& w = walker.Feed(p);
        if (p.nCode != 8)
            continue;
        std::string where = std::string(p.value) + ":" + std::to_string(static_cast<int>(w.section)) + ":" + w.table +
                            ":" + w.object + ":" + w.parent + ":" + w.variable + ":" + (w.bInBlock ? "b" : "") +
                            (w.IsEntity() ? "e" : "");
        seen.push_back(where);
    }
    const std::vector<std::string> expected = {
        "H:1::SECTION::$CLAYER:",          // the header's current layer
        "T8:3:LAYER:LAYER:::",             // inside a layer record
        "B:4::BLOCK:::b",                  // a block's own marker is no entity
        "BC:4::CIRCLE:::be",
        "E:4::ENDBLK:::b",
        "I:5::INSERT:::e",
        "A:5::ATTRIB:INSERT::e",
        "S:5::SEQEND:INSERT::e",
        "P:5::POLYLINE:::e",
        "V:5::VERTEX:POLYLINE::e",
        "PS:5::SEQEND:POLYLINE::e",
        "LONE:5::ATTRIB:::e", // follows nothing: an entity of its own
    };
    EXPECT_EQ(seen, expected);
}
