// The names the store's values are known by, and the one reading of them
// that the pages, the JSON form and kivra-opt share.
#include "platform/kresta/CadColorIndex.h"
#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"
#include "store/StoreFields.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Reading ignores case and outer spaces and accepts a name, a plain number or "Color" with a
// number, from 0 to 255. Signs and trailing characters are refused.
TEST(NamesTest, ColourTextsReadOneWay)
{
    const struct {
        const char* pszText;
        // "none" is a valid reading with the value -1, while nullopt means the text could not be
        // read. CadColorFromName merges the two into -1.
        std::optional<int> expected;
    } cases[] = {
        {"ByBlock", 0}, {"red", 1}, {" RED ", 1}, {"White", 7}, {"8", 8}, {"Color 12", 12}, {"color12", 12},
        {"COLOR  255", 255}, {"12", 12}, {"0", 0}, {"none", -1}, {" None", -1},
        {"Color 256", std::nullopt}, {"256", std::nullopt}, {"-1", std::nullopt}, {"Color -1", std::nullopt},
        {"+5", std::nullopt}, {"12a", std::nullopt}, {"Color", std::nullopt}, {"", std::nullopt},
        {"reddish", std::nullopt}, {"xColor 12", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(CadColorFromText(c.pszText), c.expected);
        // A colour cell takes the same reading; no colour and no name are both -1 there.
        EXPECT_EQ(CadColorFromName(c.pszText), c.expected.value_or(-1));
    }
    // Every name the pages show reads back as its index.
    for (int i = 0; i < kCadColorCount; ++i)
        EXPECT_EQ(CadColorFromText(CadColorName(i).str()), i) << i;
}

TEST(NamesTest, LineTypeAndLineweightTextsReadBack)
{
    for (int i = 0; i < kLineTypeCount; ++i) {
        EXPECT_EQ(LineTypeFromText(LineTypeText(i)), i) << i;
        // The display name must read back as well as the stored name, since pages show the one and
        // files may carry the other.
        EXPECT_EQ(LineTypeFromText(g_arrLineTypeDisplayName[i]), i) << i;
    }
    for (int i = 0; i < kLineWeightCount; ++i)
        EXPECT_EQ(LineWeightFromText(LineWeightText(i)), i) << i;
    EXPECT_EQ(LineTypeFromText(" dash-dot line "), 3);
    EXPECT_EQ(LineTypeFromText("continuous"), 0);
    EXPECT_EQ(LineTypeFromText("DASHDOT"), std::nullopt);
    // Lineweights compare by value and the unit is optional, so "0.3" finds the "0.30 mm" entry at
    // index 8. A width that is not in the table, such as 0.31, is refused rather than rounded.
    EXPECT_EQ(LineWeightFromText("0.3"), 8);
    EXPECT_EQ(LineWeightFromText("0.30MM"), 8);
    EXPECT_EQ(LineWeightFromText("DEFAULT"), 0);
    EXPECT_EQ(LineWeightFromText("0.31"), std::nullopt);
    EXPECT_EQ(LineWeightFromText("nan"), std::nullopt);
    EXPECT_EQ(LineWeightFromText("mm"), std::nullopt);
    // An index outside the table is written as its plain number, so the value stays visible.
    EXPECT_EQ(LineTypeText(25), "25");
    EXPECT_EQ(LineWeightText(-1), "-1");
}

TEST(NamesTest, ProgramTypesByNumberOrName)
{
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ParseProgramType(ProgramTypeName(i)), static_cast<NV_DRW_OPTION>(i));
        EXPECT_EQ(ParseProgramType(std::to_string(i)), static_cast<NV_DRW_OPTION>(i));
    }
    EXPECT_EQ(ParseProgramType("QuillMore"), NV_DRW_QUILLMORE);
    // Stricter than the colour reading: a number must be the bare digit, so "01" fails, and outer
    // spaces are not trimmed, so "kivra " fails.
    for (const char* psz : {"6", "-1", "01", "", "kivra ", "road"})
        EXPECT_EQ(ParseProgramType(psz), std::nullopt) << psz;
    EXPECT_STREQ(ProgramTypeName(6), "unknown");
}

TEST(NamesTest, ShopListsByKindAndTheFourListsAgreeWithTheFieldTable)
{
    CKivraOptionStd store(NV_DRW_QUILLMORE);
    EXPECT_EQ(store.ShopLayerList(0), &store.m_lstLayerGen);
    EXPECT_EQ(store.ShopLayerList(1), &store.m_lstLayerAss);
    EXPECT_EQ(store.ShopLayerList(2), &store.m_lstLayerSin);
    EXPECT_EQ(store.ShopLayerList(-1), nullptr);
    EXPECT_EQ(store.ShopLayerList(3), nullptr);
    // Calls the const overload, which must pick the same list.
    const CKivraOptionStd& constStore = store;
    EXPECT_EQ(constStore.ShopLayerList(1), &store.m_lstLayerAss);

    // The enumeration names each list as the field table does, in the table's order.
    size_t n = 0;
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields) {
        if (f.type != FieldType::LayerList)
            continue;
        // Guards the indexing below if the field table has more layer lists than LayerLists().
        ASSERT_LT(n, LayerLists().size());
        EXPECT_STREQ(LayerLists()[n].pszName, f.pszName);
        // Equal names are not enough: both entries must lead to the same member of this store, so
        // the addresses are compared.
        EXPECT_EQ(&(store.*LayerLists()[n].pList), &FieldRef<CLayerListArray>(f, store));
        ++n;
    }
    // Catches the opposite case, a list in LayerLists() that the field table lacks.
    EXPECT_EQ(n, LayerLists().size());
}

TEST(NamesTest, NamedKindsHaveNamesInsideTheirRangeOnly)
{
    EXPECT_STREQ(KindValueName(FieldKind::ArrowHead, 3), "Slash");
    EXPECT_EQ(KindValueName(FieldKind::ArrowHead, 4), nullptr);
    EXPECT_STREQ(KindValueName(FieldKind::NumberUnit, 0), "Comma");
    EXPECT_EQ(KindValueName(FieldKind::NumberUnit, -1), nullptr);
    EXPECT_STREQ(KindValueName(FieldKind::JewonOrder, 2), "W x T x L");
    // A kind without named values gives null even for a number inside its range; colours have a
    // range but no names here.
    EXPECT_EQ(KindValueName(FieldKind::Colour, 1), nullptr);
    ASSERT_NE(RangeOfKind(FieldKind::Colour), nullptr);
    EXPECT_EQ(RangeOfKind(FieldKind::Colour)->nMax, 255);
    // nMax is inclusive, hence the count less one.
    EXPECT_EQ(RangeOfKind(FieldKind::LineType)->nMax, kLineTypeCount - 1);
    EXPECT_EQ(RangeOfKind(FieldKind::Plain), nullptr);
}

} // namespace
