/*
 * Checks the drawing as a model in memory, without writing it out. A drawing holds current
 * settings that are copied into each object when it is added, so the tests call the setters first
 * and then look at the object returned. Objects can be reached by kind or through one map in order
 * of creation, while blocks are kept by name in the top drawing. The last two tests need no
 * drawing and compare the line type and lineweight lookups with the store's tables.
 */
#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/Kresta.h"
#include "platform/kresta/LineTypeCatalog.h"
#include "store/LayerTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

TEST(KrestaTest, LayersAndCurrentLayer)
{
    CKresta dom;
    EXPECT_EQ(dom.GetLayerEx(), "0");
    dom.AddNewLayer("A", "HIDDEN", 3, 5);
    dom.AddNewLayer("A", "DASHED", 4, 6); // again: harmless, and the layer takes the new values
    // Two, because a new drawing already has layer "0".
    ASSERT_EQ(dom.GetLayers().size(), 2u);
    EXPECT_EQ(dom.FindLayer("A")->sLType, "DASHED");
    EXPECT_EQ(dom.FindLayer("A")->nColor, 4);
    EXPECT_EQ(dom.FindLayer("a"), nullptr); // names are exact
    EXPECT_EQ(dom.SetLayer("A"), "0");
    // SetLayer returns the layer that was current before, and it accepts "B" although no such
    // layer was added.
    EXPECT_EQ(dom.SetLayer("B"), "A");
    EXPECT_EQ(dom.GetLayerEx(), "B");
}

TEST(KrestaTest, ObjectsTakeTheCurrentSettings)
{
    CKresta dom;
    dom.SetLayer("L");
    dom.SetLineColor(3);
    dom.SetTextColor(5);
    dom.SetCurLType("DASHED");
    dom.SetFontStyle("S");
    dom.SetTextHeight(4.0);
    dom.SetTextAlignHorz(4);
    CDrawLine* pLine = dom.AddLine({0, 0}, {1, 0});
    CDrawText* pText = dom.AddText({2, 3}, "t");
    // Affects only objects added later: the circle has no line type of its own, while the line
    // made before keeps DASHED.
    dom.ReleaseLType();
    CDrawArc* pArc = dom.AddCircle({0, 0}, 2);
    EXPECT_EQ(pLine->GetsLayer(), "L");
    EXPECT_EQ(pLine->m_nColor, 3);
    EXPECT_EQ(pLine->m_sLType, "DASHED");
    EXPECT_EQ(pArc->m_sLType, "");
    EXPECT_TRUE(pArc->m_bFullCircle);
    EXPECT_EQ(pText->m_nColor, 5);
    EXPECT_EQ(pText->m_sStyle, "S");
    EXPECT_EQ(pText->m_dHeight, 4.0);
    EXPECT_EQ(pText->m_nAlign, 4);
}

TEST(KrestaTest, ObjectListsByKindAndTheObjectMapOrder)
{
    CKresta dom;
    EXPECT_NE(dom.GetObjectList(ETT_ARC), nullptr);
    EXPECT_TRUE(dom.GetObjectList(ETT_ARC)->empty());
    // A kind without objects, even an unknown number, gives an empty list and not null, so callers
    // can loop over it without a check.
    EXPECT_TRUE(dom.GetObjectList(12345)->empty());
    CDrawArc* p1 = dom.AddCircle({0, 0}, 1);
    dom.AddLine({0, 0}, {1, 1});
    CDrawArc* p2 = dom.AddArc({0, 0}, 1, 0, 90);
    ASSERT_EQ(dom.GetObjectList(ETT_ARC)->size(), 2u);
    EXPECT_EQ(dom.GetObjectList(ETT_ARC)->at(1), p2);
    std::vector<int> kinds;
    // 0 stands for "none taken yet"; the loop keeps the first id of the map, which belongs to p1.
    long nFirst = 0;
    for (const auto& [id, pObj] : dom.GetObjectMap()) {
        kinds.push_back(pObj->GetEttKind());
        if (!nFirst)
            nFirst = id;
    }
    EXPECT_EQ(kinds, (std::vector<int>{ETT_ARC, ETT_LINE, ETT_ARC}));
    EXPECT_TRUE(dom.RemoveObject(nFirst));
    EXPECT_FALSE(dom.RemoveObject(nFirst));
    ASSERT_EQ(dom.GetObjectList(ETT_ARC)->size(), 1u);
    // p1 is compared only as an address, since its object has been removed and must not be used.
    EXPECT_NE(dom.GetObjectList(ETT_ARC)->at(0), p1);
}

TEST(KrestaTest, BlocksLiveInTheTopDrawing)
{
    CKresta dom;
    CKrestaBase* pBlock = dom.AddBlock("B");
    EXPECT_EQ(pBlock->GetTopParent(), &dom);
    // A block added through another block goes to the top drawing, so "C" is found there and the
    // count below is 2. Adding "B" again returns the existing block.
    CKrestaBase* pC = pBlock->AddBlock("C");
    EXPECT_EQ(pC, dom.GetBlockArray().Lookup("C"));
    EXPECT_EQ(dom.AddBlock("B"), pBlock);
    EXPECT_EQ(dom.GetBlockArray().GetCount(), 2);
    EXPECT_EQ(dom.GetBlockArray().Lookup("b"), nullptr);
    CDrawInsert* pIns = dom.AddInsert("B", {1, 2});
    pIns->AddAttribute("T", "v");
    ASSERT_EQ(pIns->GetAttachedList().size(), 1u);
    EXPECT_EQ(pIns->GetAttachedList()[0]->GetEttKind(), ETT_ATTDEF);
}

TEST(KrestaTest, CallRecordIsOffUntilAsked)
{
    CKresta dom;
    // Made before recording is on, so it must not turn up later. Switching recording off also
    // empties the record.
    dom.SetTextHeight(3.0);
    EXPECT_TRUE(dom.GetCallRecord().empty());
    dom.EnableCallRecord(true);
    dom.SetTextHeight(3.5);
    dom.AddNewLayer("X", "DOT", -1, 2);
    ASSERT_EQ(dom.GetCallRecord().size(), 2u);
    EXPECT_EQ(dom.GetCallRecord()[0], "SetTextHeight(3.5)");
    EXPECT_EQ(dom.GetCallRecord()[1], "AddNewLayer(X, DOT, -1, 2)");
    dom.EnableCallRecord(false);
    EXPECT_TRUE(dom.GetCallRecord().empty());
}

TEST(KrestaTest, TheCatalogueKnowsEveryLineTypeOfTheLayerTables)
{
    for (const char* psz : g_arrLineTypeName) {
        const KRLINETYPE* p = FindLineType(psz);
        ASSERT_NE(p, nullptr) << psz;
        EXPECT_STREQ(p->pszName, psz);
        // Holds in both directions: CONTINUOUS must have no pattern, and every other name must
        // have one.
        EXPECT_EQ(std::string(psz) == "CONTINUOUS", p->pattern.empty()) << psz;
    }
    // Line types are found whatever their case, unlike layers and blocks, and both spellings give
    // the same entry.
    EXPECT_EQ(FindLineType("dashed"), FindLineType("DASHED"));
    EXPECT_EQ(FindLineType("NOSUCH"), nullptr);
}

TEST(KrestaTest, LineweightIndexIsTheTablesHundredthsOfAMillimetre)
{
    // The loop below indexes the name table by this count, so a difference has to end the test
    // here.
    ASSERT_EQ(kKrestaLineWeightCount, kLineWeightCount);
    EXPECT_EQ(LineWeightToHundredths(0), -3);
    // Index 0 is the default and has no width to compare. Rounding is needed because products such
    // as 0.29 * 100 fall just below the whole number and a plain cast would lose one.
    for (int i = 1; i < kLineWeightCount; ++i)
        EXPECT_EQ(LineWeightToHundredths(i), static_cast<int>(std::lround(std::atof(g_arrLineWeightName[i]) * 100)))
            << g_arrLineWeightName[i];
    EXPECT_EQ(LineWeightToHundredths(-1), -3);
    // Indexes outside the table, on either side, give the default and are not read from it.
    EXPECT_EQ(LineWeightToHundredths(24), -3);
}
