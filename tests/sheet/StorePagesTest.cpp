// The store's five pages, made by the window library's page factory.
#include "tests/support/NumberStyleGuard.h"

#include "sheet/KivraOptionDim.h"
#include "sheet/KivraOptionDimShop.h"
#include "sheet/KivraOptionFont.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionLinePara.h"
#include "store/KivraOptionStd.h"

namespace {

using StoreTest = NumberStyleGuard;

TEST_F(StoreTest, PagesPointBackAtTheirStore)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    ASSERT_NE(s.GetOptDim(), nullptr);
    EXPECT_EQ(s.GetOptDim()->m_pOptStd, &s);
    EXPECT_EQ(s.GetOptFont()->m_pOptStd, &s);
    EXPECT_EQ(s.GetOptLayer()->m_pOptStd, &s);
    EXPECT_EQ(s.GetOptLinePara()->m_pOptStd, &s);
    EXPECT_EQ(s.m_pOptDimShop->m_pOptStd, &s);
    EXPECT_EQ(s.GetOptFont()->m_pArrStyleName, &s.m_arrStyleName);
    EXPECT_EQ(s.GetOptFont()->m_pArrFontShx, &s.m_arrFontShx);
    EXPECT_EQ(s.GetOptFont()->m_pArrFontBig, &s.m_arrFontBig);
    // The pages hold the initial values of their own members, no window.
    EXPECT_EQ(s.GetOptLayer()->m_dLTScale, 5.5);
    EXPECT_EQ(s.GetOptLayer()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(s.GetOptDim()->m_nJewonComma, 2);
    EXPECT_EQ(s.GetOptDim()->m_dRebarMarkLength, 100.0);
    EXPECT_EQ(s.m_pOptDimShop->m_nUnit, -1);
    EXPECT_EQ(s.m_pOptDimShop->m_nDimDotValue, -1);
    s.SetScaleText(2.0);
    EXPECT_EQ(s.GetScaleText(), 2.0);
}

// Runs last in this file's order of definition, because the switch it sets
// is never cleared for the rest of the process.
TEST_F(StoreTest, TarnovaSwitchesEveryLaterDimensionPageToTheSimpleLayout)
{
    CKivraOptionDim::SetSimpleSet(FALSE);
    {
        const CKivraOptionStd before(NV_DRW_KIVRA);
        EXPECT_EQ(before.m_pOptDim->GetTemplateId(), 15197u);
    }
    const CKivraOptionStd tarnova(NV_DRW_TARNOVA);
    EXPECT_TRUE(CKivraOptionDim::m_bSimpleSet);
    EXPECT_EQ(tarnova.m_pOptDim->GetTemplateId(), 15201u);
    const CKivraOptionStd later(NV_DRW_ZELPO);
    EXPECT_TRUE(CKivraOptionDim::m_bSimpleSet);
    EXPECT_EQ(later.m_pOptDim->GetTemplateId(), 15201u);
}

} // namespace
