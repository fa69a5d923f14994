/*
 * Checks what a new store holds for each program type and what the separate reset methods put
 * back. The constructor writes instance fields as well as static switches in CProgramSettingMng,
 * which outlive the store, so the tests plant marker values there before building one. The reset
 * tests work in the same way: they plant odd values, call one InitEnv method and look at which
 * values came back and which stayed.
 */
#include "tests/support/NumberStyleGuard.h"

#include "platform/afx/Exceptions.h"
#include "store/KivraOptionStd.h"
#include "store/OptionPageFactory.h"

#include <memory>

namespace {

using StoreTest = NumberStyleGuard;

// One expected row per program type. The six dims follow the order of the got array in the test:
// extension offset, vertical length, level distance, extension, arrow size and Tvp.
struct TypeCase {
    NV_DRW_OPTION nType;
    int nLayers;        // rows of m_lstLayer
    const char* pszFirst;
    int nStyles;
    double dims[6];     // A to F
    long nDimDot;
    long nJewonType, nJewonFlag;
    int nJewonComma, bUseComma, bKivraType; // -1: left as it was
};

// The shop type stands apart: no rows in m_lstLayer, so no first name to compare, zeros for the
// plain dimension values, and all three static switches left alone.
const TypeCase kTypes[] = {
    {NV_DRW_KIVRA, 36, "LARGETITLE", 1, {10, 10, 10, 0.5, 1.2, 0.5}, 0, 0, 1, 2, 0, -1},
    {NV_DRW_ZELPO, 55, "CZ-TEX0", 1, {10, 10, 10, 0.5, 1.1, 0.5}, 0, 2, 0xFFFF, 2, 0, 1},
    {NV_DRW_JAPAN, 55, "C-TTL-TXT", 1, {5, 10, 7.5, 0.2, 1.5, 0.2}, 0, 2, 0xFFFF, 2, 0, -1},
    {NV_DRW_TARNOVA, 23, "Cen", 2, {1, 9, 9, 1, 1, 1}, 1, 2, 0xFFFF, 0, 0, 0},
    {NV_DRW_QUILLMORE, 0, nullptr, 2, {0, 0, 0, 0, 0, 0}, 0, 2, 0xFFFF, -1, -1, -1},
    {NV_DRW_OSKAVEL, 64, "OV-TTXM", 1, {1, 9, 9, 1, 1, 1}, 1, 2, 0xFFFF, 0, 0, 0},
};

} // namespace

TEST_F(StoreTest, NewStoreOfEveryProgramType)
{
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(testing::Message() << "program type " << c.nType);
        // Marks the switches, to see which ones the type leaves as they were.
        CProgramSettingMng::m_nUseJewonComma = -1;
        CProgramSettingMng::m_bUseComma = -1;
        CProgramSettingMng::m_bKivraTypeComma = -1;
        const CKivraOptionStd s(c.nType);
        EXPECT_EQ(s.m_nDrwOption, c.nType);
        // Stops the test on a wrong count, so GetAt(0) below is never tried on an unexpectedly
        // empty list.
        ASSERT_EQ(s.m_lstLayer.GetSize(), c.nLayers);
        if (c.pszFirst) {
            EXPECT_EQ(s.m_lstLayer.GetAt(0)->m_sName, c.pszFirst);
        }
        EXPECT_EQ(s.m_arrStyleName.GetSize(), c.nStyles);
        EXPECT_EQ(s.m_arrFontShx.GetSize(), c.nStyles);
        EXPECT_EQ(s.m_arrFontBig.GetSize(), c.nStyles);
        const double got[6] = {s.m_dDimExo, s.m_dDimVLen, s.m_dDimLevelDis, s.m_dDimExe, s.m_dArrowHeadSize, s.m_dDimTvp};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[i], c.dims[i]) << "value " << char('A' + i);
        EXPECT_EQ(s.m_nDimDotValue, c.nDimDot);
        EXPECT_EQ(s.m_nJewonType, c.nJewonType);
        EXPECT_EQ(s.m_nJewonFlag, c.nJewonFlag);
        EXPECT_EQ(CProgramSettingMng::m_nUseJewonComma, c.nJewonComma);
        EXPECT_EQ(CProgramSettingMng::m_bUseComma, c.bUseComma);
        EXPECT_EQ(CProgramSettingMng::m_bKivraTypeComma, c.bKivraType);
        // Common to every type.
        EXPECT_EQ(s.m_nShopType, 0);
        EXPECT_FALSE(s.m_bLoaded);
        EXPECT_FALSE(s.m_bUseStrcCode);
        EXPECT_EQ(s.m_dLTScale, 5.5);
        EXPECT_EQ(s.m_dScaleText, 1.0);
        EXPECT_TRUE(s.m_sLayerPrefix.IsEmpty());
        EXPECT_EQ(s.m_dRebarMarkLength, 100.0);
        const bool bShop = c.nType == NV_DRW_QUILLMORE;
        // The shop type leaves mark size and radius at zero, while the mark length above is 100
        // for all six types.
        EXPECT_EQ(s.m_dRebarMarkSize, bShop ? 0.0 : 2.5);
        EXPECT_EQ(s.m_dRebarMarkRadius, bShop ? 0.0 : 4.0);
        EXPECT_EQ(s.m_lstLayerGen.GetSize(), bShop ? 22 : 0);
        EXPECT_EQ(s.m_lstLayerAss.GetSize(), bShop ? 22 : 0);
        EXPECT_EQ(s.m_lstLayerSin.GetSize(), bShop ? 22 : 0);
        EXPECT_EQ(s.m_DimSetGen.dVLenTB, bShop ? 9.0 : 0.0);
        EXPECT_EQ(s.m_DimSetAss.dVLenTB, bShop ? 30.0 : 0.0);
        EXPECT_EQ(s.m_DimSetSin.dVLenLR, bShop ? 20.0 : 0.0);
    }
}

TEST_F(StoreTest, TextStylesByProgramType)
{
    const CKivraOptionStd kivra(NV_DRW_KIVRA);
    // Style name, shape font and big font are parallel arrays: one index describes one style, so
    // their lengths must stay equal.
    EXPECT_EQ(kivra.m_arrStyleName[0], "A_STANDARD");
    EXPECT_EQ(kivra.m_arrFontShx[0], "romans.shx");
    EXPECT_EQ(kivra.m_arrFontBig[0], "whgtxt.shx");
    CKivraOptionStd shop(NV_DRW_QUILLMORE);
    const char* const names[] = {"ROMAND", "ROMANS"};
    const char* const shx[] = {"romand.shx", "romans.shx"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(shop.m_arrStyleName[i], names[i]);
        EXPECT_EQ(shop.m_arrFontShx[i], shx[i]);
        EXPECT_EQ(shop.m_arrFontBig[i], "");
    }
    // Resetting twice leaves the defaults once.
    shop.InitEnvFont();
    shop.InitEnvFont();
    EXPECT_EQ(shop.m_arrStyleName.GetSize(), 2);
    CKivraOptionStd japan(NV_DRW_JAPAN);
    japan.InitEnvFont();
    japan.InitEnvFont();
    EXPECT_EQ(japan.m_arrStyleName.GetSize(), 1);
}

TEST_F(StoreTest, ShopDimensionSetsInFieldOrder)
{
    const CKivraOptionStd s(NV_DRW_QUILLMORE);
    // Braced values are assigned in declaration order, so moving a field of DIMSETSHOP breaks this
    // comparison. The sets differ only in the third and fourth value, 9 and 9 against 30 and 20;
    // the last two checks tie the fourth and thirteenth position to a field name.
    const DIMSETSHOP gen = {0, 0, 9, 9, 9, 9, 1, 1, 1, 1, 1, 1, 3, 2};
    const DIMSETSHOP part = {0, 0, 30, 20, 9, 9, 1, 1, 1, 1, 1, 1, 3, 2};
    EXPECT_EQ(s.m_DimSetGen, gen);
    EXPECT_EQ(s.m_DimSetAss, part);
    EXPECT_EQ(s.m_DimSetSin, part);
    EXPECT_EQ(s.m_DimSetAss.dVLenLR, 20.0);
    EXPECT_EQ(s.m_DimSetGen.nDimDotValue, 3);
}

TEST_F(StoreTest, InitEnvDimGivesJapanItsOwnSizeText)
{
    CKivraOptionStd s(NV_DRW_JAPAN);
    EXPECT_EQ(s.m_nJewonType, 2);
    EXPECT_EQ(s.m_nJewonFlag, 0xFFFF);
    // The reset does not give back what the constructor gave: order 2 with all parts becomes order
    // 1 with the size alone, which writes sizes 200, 10 and 300 as "300x200x10".
    s.InitEnvDim();
    EXPECT_EQ(s.m_nJewonType, 1);
    EXPECT_EQ(s.m_nJewonFlag, 1);
}

TEST_F(StoreTest, InitEnvDimOnOneShopKindTouchesOnlyThatSet)
{
    CKivraOptionStd s(NV_DRW_QUILLMORE);
    // The default here is 0, so 77 marks a set that the reset has not reached.
    s.m_DimSetGen.dExoTB = s.m_DimSetAss.dExoTB = s.m_DimSetSin.dExoTB = 77.0;
    s.m_dRebarMarkLength = 5.0;
    s.m_dRebarMarkSize = 6.0;
    s.m_dDimExo = 7.0;
    s.m_nJewonType = 1;
    // Kind 1 selects m_DimSetAss. Besides that set only the rebar mark length goes back to its
    // default; mark size, plain dimension values, description order and the static switch belong
    // to the other program types' reset.
    s.m_nShopType = 1;
    CProgramSettingMng::m_bUseComma = 42;
    s.InitEnvDim();
    EXPECT_EQ(s.m_DimSetAss.dExoTB, 0.0);
    EXPECT_EQ(s.m_DimSetAss.dVLenTB, 30.0);
    EXPECT_EQ(s.m_DimSetGen.dExoTB, 77.0);
    EXPECT_EQ(s.m_DimSetSin.dExoTB, 77.0);
    EXPECT_EQ(s.m_dRebarMarkLength, 100.0);
    EXPECT_EQ(s.m_dRebarMarkSize, 6.0);
    EXPECT_EQ(s.m_dDimExo, 7.0);
    EXPECT_EQ(s.m_nJewonType, 1);
    EXPECT_EQ(CProgramSettingMng::m_bUseComma, 42);
    // A shop kind above 2 resets no set.
    s.m_DimSetAss.dExoTB = 77.0;
    s.m_nShopType = 3;
    s.InitEnvDim();
    EXPECT_EQ(s.m_DimSetAss.dExoTB, 77.0);
}

TEST_F(StoreTest, PenWidthDefaults)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    const std::pair<int, double> special[] = {{1, 0.09}, {2, 0.13}, {3, 0.13}, {4, 0.14}, {5, 0.14},
                                              {6, 0.2},  {7, 0.12}, {8, 0.09}, {40, 0.3}, {44, 0.18}};
    int nSpecial = 0;
    // Pens are numbered from 1 and stored from 0, so pen n is m_PenData[n - 1]. Those not listed
    // above have the common width 0.254.
    for (int nPen = 1; nPen <= kPenCount; ++nPen) {
        double dWant = 0.254;
        for (const auto& [n, d] : special)
            if (n == nPen) {
                dWant = d;
                ++nSpecial;
            }
        EXPECT_EQ(s.m_PenData[nPen - 1].dWidth, dWant) << "pen " << nPen;
        EXPECT_EQ(s.m_PenData[nPen - 1].nReserved1, 0);
    }
    // Proves that all ten listed pens were met in the loop, so a pen number beyond kPenCount
    // cannot go unnoticed.
    EXPECT_EQ(nSpecial, 10);
    // The reserved integers survive a reset of the widths.
    s.m_PenData[9].nReserved2 = 9;
    s.m_PenData[9].dWidth = 1.0;
    // Only dWidth is rewritten. Index 9 is pen 10, which has no special width and so returns to
    // 0.254.
    s.InitEnvLineThick();
    EXPECT_EQ(s.m_PenData[9].nReserved2, 9);
    EXPECT_EQ(s.m_PenData[9].dWidth, 0.254);
}

TEST_F(StoreTest, WithoutTheWindowLibraryAStoreHasNoPagesAndKeepsEverythingElse)
{
    // This program links only the core library, so no page factory is registered.
    ASSERT_EQ(KivraGetOptionPageFactory(), nullptr);
    CKivraOptionStd s(NV_DRW_TARNOVA);
    // With no factory to build a page the getters return null, so callers must expect that.
    EXPECT_EQ(s.GetOptDim(), nullptr);
    EXPECT_EQ(s.GetOptFont(), nullptr);
    EXPECT_EQ(s.GetOptLayer(), nullptr);
    EXPECT_EQ(s.GetOptLinePara(), nullptr);
    EXPECT_EQ(s.m_pOptDimShop, nullptr);
    EXPECT_EQ(s.m_arrStyleName.GetSize(), 2);
    EXPECT_GT(s.m_lstLayer.GetSize(), 0);
    s.SetScaleText(2.0);
    EXPECT_EQ(s.GetScaleText(), 2.0);
}
