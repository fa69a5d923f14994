/*
 * Checks the layer lists that the store's preset functions build, and who owns their records.
 * Stores of several program types are built, Lines turns their layer lists into tab-separated
 * rows, and the first test compares those rows with the golden table. The following tests call the
 * preset functions directly, to pin list sizes, row indices, m_dLTScale and which shop lists get
 * refilled. The last ones share records between lists to prove single deletion, and check that a
 * reused record comes back with default values.
 */
#include "tests/support/NumberStyleGuard.h"

#include "platform/afx/Exceptions.h"
#include "store/KivraOptionStd.h"
#include "store/StoreFields.h"
#include "store/LayerTables.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using LayerPresetTest = NumberStyleGuard;

// Formats with %g, so trailing zeros go: 3.50 becomes "3.5" and 1.0 becomes "1". The golden file
// must spell its numbers the same way, because rows are compared as text.
std::string Num(double d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// One golden line per row: preset, row, name, role, style, colours, line type, height, width.
std::vector<std::string> Lines(const char* pszPreset, const CLayerListArray& lst)
{
    std::vector<std::string> out;
    for (int i = 0; i < lst.GetSize(); ++i) {
        const CLayerList& r = *lst.GetAt(i);
        // The second column is the position in the list, not m_nIndex. That field, the lineweight
        // and the visibility are not in the row; EveryPresetRowHasTheCommonFields checks them
        // instead.
        out.push_back(std::string(pszPreset) + '\t' + std::to_string(i) + '\t' + r.m_sName.str() + '\t' + r.m_sType.str() +
                      '\t' + r.m_sFontStyle.str() + '\t' + std::to_string(r.m_nTextColor) + '\t' +
                      std::to_string(r.m_nLineColor) + '\t' + std::to_string(r.m_nLineType) + '\t' +
                      Num(r.m_dTextHeight) + '\t' + Num(r.m_dWidthFactor));
    }
    return out;
}

// Every preset as a store builds it, in the order of the golden file.
std::vector<std::string> AllPresetLines()
{
    // The comparison goes by position, so a preset added here needs its rows at the same place in
    // the golden file.
    std::vector<std::string> all;
    auto add = [&all](const std::vector<std::string>& v) { all.insert(all.end(), v.begin(), v.end()); };
    CKivraOptionStd zelpo(NV_DRW_ZELPO);
    zelpo.LayerSetInit(0);
    add(Lines("H30", zelpo.m_lstLayer));
    zelpo.LayerSetInit(1);
    add(Lines("H40", zelpo.m_lstLayer));
    // The temporary store lives until the end of this statement, and Lines returns copied text, so
    // nothing points into its records afterwards.
    add(Lines("Japan", CKivraOptionStd(NV_DRW_JAPAN).m_lstLayer));
    CKivraOptionStd kivra(NV_DRW_KIVRA);
    kivra.LayerSetInit_Rail();
    add(Lines("Rail", kivra.m_lstLayer));
    // The list still holds the H40 rows. Emptying it first leaves only what LayerSetInitZelpo
    // adds, since some preset functions append.
    zelpo.ReleaseLayerList(zelpo.m_lstLayer);
    zelpo.LayerSetInitZelpo();
    add(Lines("Zelpo", zelpo.m_lstLayer));
    add(Lines("Kivra", CKivraOptionStd(NV_DRW_KIVRA).m_lstLayer));
    add(Lines("General", CKivraOptionStd(NV_DRW_TARNOVA).m_lstLayer));
    add(Lines("Oskavel", CKivraOptionStd(NV_DRW_OSKAVEL).m_lstLayer));
    // A Quillmore store keeps its presets in the shop lists rather than in m_lstLayer, so the
    // general shop list is the one written out.
    add(Lines("Shop", CKivraOptionStd(NV_DRW_QUILLMORE).m_lstLayerGen));
    return all;
}

} // namespace

TEST_F(LayerPresetTest, EveryPresetMatchesTheReviewedTable)
{
    std::ifstream in(KIVRA_TEST_DATA "/layer-presets.tsv");
    ASSERT_TRUE(in) << "missing tests/data/layer-presets.tsv";
    std::vector<std::string> want;
    // Blank lines and lines starting with # are skipped. The empty test has to come first, as
    // line[0] is then a real character.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            want.push_back(line);
    const std::vector<std::string> got = AllPresetLines();
    // Must stop the test on a mismatch: the loop below indexes got by the size of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "golden line " << i + 2;
}

TEST_F(LayerPresetTest, EveryPresetRowHasTheCommonFields)
{
    const NV_DRW_OPTION types[] = {NV_DRW_KIVRA, NV_DRW_ZELPO, NV_DRW_JAPAN, NV_DRW_TARNOVA, NV_DRW_OSKAVEL};
    for (NV_DRW_OPTION t : types) {
        const CKivraOptionStd fresh(t);
        // This store gets three more presets on top of the one its constructor built, so its list
        // may hold several runs of rows, while fresh holds a single preset.
        CKivraOptionStd s(t);
        s.LayerSetInit_Rail();
        s.LayerSetInitZelpo();
        s.LayerSetInitHCad();
        // The cast gives both entries the same pointer type. Without it the braced list would mix
        // const and non-const pointers and its element type could not be deduced.
        for (const CLayerListArray* pList : {&fresh.m_lstLayer, static_cast<const CLayerListArray*>(&s.m_lstLayer)}) {
            int nRow = 0, nBase = 0;
            for (int i = 0; i < pList->GetSize(); ++i) {
                const CLayerList& r = *pList->GetAt(i);
                // An index of 0 marks the start of a new preset within the list. If one preset
                // fills rows 0 to 54, row 55 sets nBase to 55 and row 57 must then have index 2.
                if (r.m_nIndex == 0)
                    nBase = i;
                nRow = i - nBase;
                EXPECT_EQ(r.m_nIndex, nRow);
                EXPECT_EQ(r.m_nReserved, 0);
                EXPECT_EQ(r.m_nLineWeight, 0);
                EXPECT_TRUE(r.m_bShow);
            }
        }
    }
}

TEST_F(LayerPresetTest, ZelpoChoosesH30OrH40)
{
    CKivraOptionStd s(NV_DRW_ZELPO);
    // Set away from 5.5 first, so that the check below proves LayerSetInit wrote the scale.
    s.m_dLTScale = 1.0;
    s.LayerSetInit(0);
    ASSERT_EQ(s.m_lstLayer.GetSize(), 55);
    EXPECT_EQ(s.m_lstLayer[0]->m_sName, "CX-TTXM");
    EXPECT_EQ(s.m_dLTScale, 5.5);
    s.LayerSetInit(1);
    // Still 55 and not 110: the second call replaces the H30 rows instead of adding to them.
    ASSERT_EQ(s.m_lstLayer.GetSize(), 55);
    EXPECT_EQ(s.m_lstLayer[0]->m_sName, "CZ-TEX0");
}

TEST_F(LayerPresetTest, KivraTarnovaAndUnknownTypesIgnoreTheArgument)
{
    for (int bH40 : {0, 1}) {
        CKivraOptionStd kivra(NV_DRW_KIVRA);
        kivra.LayerSetInit(bH40);
        ASSERT_EQ(kivra.m_lstLayer.GetSize(), 36);
        EXPECT_EQ(kivra.m_lstLayer[11]->m_sName, "SUBMEMBER");
        EXPECT_EQ(kivra.m_lstLayer[11]->m_nIndex, 11);
        // 6 and -1 lie outside the program types 0 to 5 and must fall back to the same 23 rows.
        for (int nType : {3, 6, -1}) {
            CKivraOptionStd s(NV_DRW_TARNOVA);
            // Changed only after construction, so the constructor still builds a regular list and
            // LayerSetInit alone meets the odd type.
            s.m_nDrwOption = static_cast<NV_DRW_OPTION>(nType);
            s.LayerSetInit(bH40);
            ASSERT_EQ(s.m_lstLayer.GetSize(), 23);
            EXPECT_EQ(s.m_lstLayer[5]->m_sFontStyle, "ROMANS");
        }
    }
}

TEST_F(LayerPresetTest, AppendingPresetsDoNotEmptyTheList)
{
    CKivraOptionStd s(NV_DRW_ZELPO);
    // Drops the constructor's rows, so the count below is exactly two presets of 55.
    s.ReleaseLayerList(s.m_lstLayer);
    s.LayerSetInitHCad();
    s.LayerSetInitHCad();
    ASSERT_EQ(s.m_lstLayer.GetSize(), 110);
    for (int i = 0; i < 55; ++i) {
        // Each appended preset numbers its rows from 0 again: row 55 has index 0 and row 109 has
        // index 54.
        EXPECT_EQ(s.m_lstLayer[55 + i]->m_nIndex, i);
        EXPECT_EQ(s.m_lstLayer[55 + i]->m_sName, s.m_lstLayer[i]->m_sName);
    }
}

// The Rail preset does nothing to the list size or scale of an Oskavel store, whereas on a Japan
// store it replaces the rows and sets the scale to 5.5.
TEST_F(LayerPresetTest, RailOnOskavelLeavesTheOskavelListAndTheScale)
{
    CKivraOptionStd osk(NV_DRW_OSKAVEL);
    osk.m_dLTScale = 2.0;
    osk.LayerSetInit_Rail();
    EXPECT_EQ(osk.m_lstLayer.GetSize(), 64);
    EXPECT_EQ(osk.m_dLTScale, 2.0);
    osk.LayerSetInitOskavel();
    EXPECT_EQ(osk.m_dLTScale, 2.0);

    CKivraOptionStd japan(NV_DRW_JAPAN);
    japan.m_dLTScale = 2.0;
    japan.LayerSetInit_Rail();
    ASSERT_EQ(japan.m_lstLayer.GetSize(), 55);
    EXPECT_EQ(japan.m_lstLayer[53]->m_nIndex, 53);
    EXPECT_EQ(japan.m_lstLayer[54]->m_nIndex, 54);
    EXPECT_EQ(japan.m_lstLayer[0]->m_sName, "A-TEXT01");
    EXPECT_EQ(japan.m_dLTScale, 5.5);
}

TEST_F(LayerPresetTest, ShopPresetRefillsTheListsOfTheShopKind)
{
    // The flags say which shop lists a kind refills: 0 the general one, 1 m_lstLayerAss, 2
    // m_lstLayerSin, -1 all three, and 3, being out of range, none.
    struct Case {
        long nShopType;
        bool bGen, bAss, bSin;
    };
    for (const Case& c : {Case{1, false, true, false}, Case{-1, true, true, true}, Case{3, false, false, false},
                          Case{0, true, false, false}, Case{2, false, false, true}}) {
        SCOPED_TRACE(c.nShopType);
        CKivraOptionStd s(NV_DRW_QUILLMORE);
        const CLayerList* pGen = s.m_lstLayerGen[0];
        const CLayerList* pAss = s.m_lstLayerAss[0];
        const CLayerList* pSin = s.m_lstLayerSin[0];
        // The edited name is the marker: it survives in a list left alone and disappears from one
        // that is refilled.
        s.m_lstLayerGen[3]->m_sName = "edited";
        s.m_lstLayerAss[3]->m_sName = "edited";
        s.m_lstLayerSin[3]->m_sName = "edited";
        s.m_nShopType = c.nShopType;
        s.m_dLTScale = 3.0;
        s.LayerSetInit(1);
        EXPECT_EQ(s.m_lstLayer.GetSize(), 0);
        EXPECT_EQ(s.m_dLTScale, 3.0);
        EXPECT_EQ(s.m_lstLayerGen.GetSize(), 22);
        EXPECT_EQ(s.m_lstLayerAss.GetSize(), 22);
        EXPECT_EQ(s.m_lstLayerSin.GetSize(), 22);
        EXPECT_EQ(s.m_lstLayerGen[3]->m_sName == "edited", !c.bGen);
        EXPECT_EQ(s.m_lstLayerAss[3]->m_sName == "edited", !c.bAss);
        EXPECT_EQ(s.m_lstLayerSin[3]->m_sName == "edited", !c.bSin);
        // Addresses are compared only for lists left alone, which must keep their very records.
        // For a refilled list the address would prove nothing, as the store may hand old records
        // out again.
        if (!c.bGen) {
            EXPECT_EQ(s.m_lstLayerGen[0], pGen);
        }
        if (!c.bAss) {
            EXPECT_EQ(s.m_lstLayerAss[0], pAss);
        }
        if (!c.bSin) {
            EXPECT_EQ(s.m_lstLayerSin[0], pSin);
        }
    }
}

// Records shared by m_lstLayer and a shop list, as the layer page leaves them.
// Under the sanitizers a double delete or a leak in any of these fails the run.
TEST_F(LayerPresetTest, SharedShopRecordsAreDeletedExactlyOnce)
{
    // Copies pointers, not records, so afterwards each record of the source list sits in two lists
    // of the same store.
    auto share = [](CKivraOptionStd& s, const CLayerListArray& from) {
        s.m_lstLayer.RemoveAll();
        for (int i = 0; i < from.GetSize(); ++i)
            s.m_lstLayer.Add(from.GetAt(i));
    };
    {
        CKivraOptionStd s(NV_DRW_QUILLMORE);
        share(s, s.m_lstLayerGen);
        // ClearAll empties the layer, style and font lists but must leave these two numbers as
        // they were set.
        s.m_dDimExo = 4.0;
        s.m_dScaleText = 3.0;
        s.ClearAll();
        for (const CLayerListArray* p : {&s.m_lstLayer, &s.m_lstLayerGen, &s.m_lstLayerAss, &s.m_lstLayerSin})
            EXPECT_EQ(p->GetSize(), 0);
        EXPECT_EQ(s.m_arrStyleName.GetSize(), 0);
        EXPECT_EQ(s.m_arrFontShx.GetSize(), 0);
        EXPECT_EQ(s.m_arrFontBig.GetSize(), 0);
        EXPECT_EQ(s.m_dDimExo, 4.0);
        EXPECT_EQ(s.m_dScaleText, 3.0);
        EXPECT_EQ(s.m_dLTScale, 5.5);
        EXPECT_EQ(s.m_PenData[0].dWidth, 0.09);
    }
    {
        // All kinds refilled while m_lstLayer shares a list of another kind.
        CKivraOptionStd s(NV_DRW_QUILLMORE);
        share(s, s.m_lstLayerSin);
        s.m_nShopType = -1;
        s.LayerSetInit(0);
        EXPECT_EQ(s.m_lstLayerSin.GetSize(), 22);
    }
    {
        // The current kind differs from the kind m_lstLayer shares, and is out of range.
        CKivraOptionStd s(NV_DRW_QUILLMORE);
        share(s, s.m_lstLayerAss);
        // Kind 3 refills no shop list, so the records of m_lstLayerAss must outlive the reset of
        // m_lstLayer. Reading the name of the last row would touch freed memory if they did not.
        s.m_nShopType = 3;
        s.LayerSetInit(0);
        ASSERT_EQ(s.m_lstLayerAss.GetSize(), 22);
        EXPECT_EQ(s.m_lstLayerAss[21]->m_sName, "Revision");
    }
    {
        // One record twice in the same list.
        CKivraOptionStd s(NV_DRW_KIVRA);
        // Now 37 entries but 36 distinct records; the refill must delete the doubled one once.
        s.m_lstLayer.Add(s.m_lstLayer[0]);
        s.LayerSetInit(0);
        EXPECT_EQ(s.m_lstLayer.GetSize(), 36);
    }
    {
        // Destroyed while shared.
        CKivraOptionStd s(NV_DRW_QUILLMORE);
        share(s, s.m_lstLayerGen);
        // Adds a record from a second shop list. There is nothing to expect here: the destructor
        // at the end of the block is what is being tested.
        s.m_lstLayer.Add(s.m_lstLayerAss[0]);
    }
}

TEST_F(LayerPresetTest, IsLayerHeldElsewhereSeesEveryOtherList)
{
    CKivraOptionStd s(NV_DRW_QUILLMORE);
    CLayerList* p = s.m_lstLayerAss[2];
    // The second argument is the list left out of the search. The record is only in m_lstLayerAss,
    // so leaving that out finds nothing, while leaving out m_lstLayer still finds it.
    EXPECT_FALSE(s.IsLayerHeldElsewhere(p, &s.m_lstLayerAss));
    EXPECT_TRUE(s.IsLayerHeldElsewhere(p, &s.m_lstLayer));
    s.m_lstLayer.Add(p);
    EXPECT_TRUE(s.IsLayerHeldElsewhere(p, &s.m_lstLayerAss));
}

// A record the store hands out again (NewLayerRecord, the file reader's) is
// reset in every field the record has, whatever fields it gains: each field
// of the table is changed, then the reset must give the default back.
TEST(LayerRecordTest, AReusedRecordIsResetInEveryField)
{
    const CLayerList def;
    CLayerList r(7, "CS-DIML", "치수선", "ROMANS", 3, 1, 5, 8, 3.5, 0.8, 9, FALSE);
    // Each new value is derived from the default, so it is sure to differ from it and a field the
    // reset misses will show.
    for (const FieldDef<CLayerList>& f : kLayerFields) {
        switch (f.type) {
        case FieldType::Int32: FieldRef<int32_t>(f, r) = FieldRef<int32_t>(f, def) + 7; break;
        case FieldType::Double: FieldRef<double>(f, r) = FieldRef<double>(f, def) + 1.5; break;
        case FieldType::Text: FieldRef<CString>(f, r) = "changed"; break;
        // Fails on purpose when the table gains a field of another type, so that such a field
        // cannot go unchecked.
        default: FAIL() << f.pszName << ": a field type this test does not change";
        }
    }
    r.ResetKeepingStorage();
    for (const FieldDef<CLayerList>& f : kLayerFields) {
        SCOPED_TRACE(f.pszName);
        switch (f.type) {
        case FieldType::Int32: EXPECT_EQ(FieldRef<int32_t>(f, r), FieldRef<int32_t>(f, def)); break;
        case FieldType::Double: EXPECT_EQ(FieldRef<double>(f, r), FieldRef<double>(f, def)); break;
        case FieldType::Text: EXPECT_EQ(FieldRef<CString>(f, r), FieldRef<CString>(f, def)); break;
        default: break;
        }
    }
    // The store's spare records come back the same way.
    CKivraOptionStd s(NV_DRW_KIVRA);
    CLayerList* pOld = s.m_lstLayer.GetAt(0);
    pOld->m_sName = "LEFT";
    pOld->m_dTextHeight = 99.0;
    // pOld must not be used from here on, as the store now decides what becomes of the record.
    s.ReleaseLayerList(s.m_lstLayer);
    CLayerList* pNew = s.NewLayerRecord();
    EXPECT_TRUE(pNew->m_sName.IsEmpty());
    EXPECT_EQ(pNew->m_dTextHeight, def.m_dTextHeight);
    // The new record was never added to a list, so no store will delete it.
    delete pNew;
}

// Records store line types and lineweights as indices into these tables, so an entry inserted in
// the middle would change what existing values mean. Entries at the start, middle and end are
// pinned to catch such a shift.
TEST(LayerTablesTest, LineTypeAndLineweightTables)
{
    EXPECT_STREQ(g_arrLineTypeName[0], "CONTINUOUS");
    EXPECT_STREQ(g_arrLineTypeName[5], "HIDDEN");
    EXPECT_STREQ(g_arrLineTypeName[24], "A-DIVID01X");
    EXPECT_STREQ(g_arrLineTypeDisplayName[4], "Dash-Dot-Dot Line");
    EXPECT_STREQ(g_arrLineTypeDisplayName[5], "HIDDEN");
    EXPECT_STREQ(g_arrLineWeightName[0], "Default");
    EXPECT_STREQ(g_arrLineWeightName[8], "0.30 mm");
    EXPECT_STREQ(g_arrLineWeightName[23], "2.11 mm");
}
