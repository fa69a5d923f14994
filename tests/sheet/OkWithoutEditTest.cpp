// OK without an edit changes nothing: every page of the option sheet is
// opened over a store holding values the pages show rounded or cannot name
// (heights of 2.125 shown "%.2f", pen widths of 0.0905 shown "%.3f", thirds
// in the edits, indexes outside their tables, flag bits no check box shows),
// read in through the sheet's Load, and OK leaves the option file
// byte-identical, for every program type.
#include "platform/afxui/Button.h"
#include "resources/resource.h"
#include "settings/ProgramSettingMng.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionSheet.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"
#include "support/UiTest.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

using S = CKivraOptionSheet;

void FillWithAwkwardRecords(CLayerListArray& lst)
{
    if (lst.GetSize() < 2)
        return;
    for (int i = 0; i < lst.GetSize(); ++i) {
        CLayerList& rec = *lst.GetAt(i);
        rec.m_dTextHeight = 2.125 + i;
        rec.m_dWidthFactor = 0.0905;
    }
    CLayerList& first = *lst.GetAt(0);
    first.m_sName = "A-NAME ";    // a space the page trims only from a typed name
    first.m_nLineWeight = 24;     // past "2.11 mm"
    first.m_nLineType = 30;       // past the line type names
    first.m_nTextColor = 300;     // past the CAD colours
    first.m_nLineColor = 7;       // Zelpo shows only the text colour
    first.m_sFontStyle = "NO_SUCH_STYLE";
    lst.GetAt(1)->m_nLineWeight = -3;
}

void FillWithAwkwardValues(CKivraOptionStd& store)
{
    const double dThird = 1.0 / 3.0;
    // The shop program type's page shows the list of the current shop kind.
    for (CLayerListArray* pList : {&store.m_lstLayer, &store.m_lstLayerGen, &store.m_lstLayerAss, &store.m_lstLayerSin})
        if (!store.IsQuillmore() || pList != &store.m_lstLayer)
            FillWithAwkwardRecords(*pList);
    store.m_dLTScale = dThird;
    store.m_bUseStrcCode = 2; // more than a check box's 1
    store.m_dDimExo = dThird;
    store.m_dDimVLen = 0.1 + 0.2;
    store.m_dDimTvp = 2.0 / 3.0;
    store.m_dRebarMarkSize = dThird;
    store.m_nDimDotValue = 3;      // no radio of its own in the full layout
    store.m_nJewonFlag = 64 | 5;   // a bit beyond the five check boxes
    store.m_nJewonType = 7;        // past the combo box's entries
    for (DIMSETSHOP* pSet : {&store.m_DimSetGen, &store.m_DimSetAss, &store.m_DimSetSin}) {
        pSet->dExoTB = dThird;
        pSet->dTvpLR = 2.0 / 3.0;
        pSet->nDimDotValue = 9;
        pSet->nUnit = 5;
    }
    for (PENDATA& pen : store.m_PenData)
        pen.dWidth = 0.0905;
    if (store.m_arrFontShx.GetSize() > 0)
        store.m_arrFontShx.SetAt(0, "myown.shx");
    // A separator pair the unit radios cannot show as it is (the file carries it).
    CProgramSettingMng::m_bKivraTypeComma = 0;
    CProgramSettingMng::m_bUseComma = 1;
    CProgramSettingMng::m_nUseJewonComma = 7; // no radio of its own
}

class OkWithoutEditTest : public UiTest, public ::testing::WithParamInterface<NV_DRW_OPTION> {
protected:
    void TearDown() override
    {
        CProgramSettingMng::m_bKivraTypeComma = m_nKivraTypeComma;
        CProgramSettingMng::m_bUseComma = m_nUseComma;
        CProgramSettingMng::m_nUseJewonComma = m_nUseJewonComma;
        UiTest::TearDown();
    }

    int m_nKivraTypeComma = CProgramSettingMng::m_bKivraTypeComma;
    int m_nUseComma = CProgramSettingMng::m_bUseComma;
    int m_nUseJewonComma = CProgramSettingMng::m_nUseJewonComma;
};

TEST_P(OkWithoutEditTest, LeavesTheOptionFileByteIdentical)
{
    const NV_DRW_OPTION nType = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string sPath = folder.filePath("awkward.opt").toStdString();
    std::vector<BYTE> before;
    {
        CKivraOptionStd awkward(nType);
        FillWithAwkwardValues(awkward);
        // The shop program type's current list is what its layer page shows.
        if (awkward.IsQuillmore())
            awkward.GetOptLayer()->GetLayerListByShopType();
        SaveOptionFile(awkward, sPath.c_str());
        before = SaveOptionBytes(awkward);
    }
    CKivraOptionStd store(nType);
    const bool bShop = store.IsQuillmore() != FALSE;
    const long nPages = S::PAGE_LAYER | S::PAGE_FONT | S::PAGE_LINEPARA | (bShop ? S::PAGE_DIMSHOP : S::PAGE_DIM);
    S sheet("Option", &store, nullptr, nPages);
    ASSERT_TRUE(sheet.Create());
    responder.paths = {sPath};
    static_cast<CButton*>(sheet.GetDlgItem(IDC_BUTTON_LOAD))->Click();
    ASSERT_TRUE(responder.messages.empty()) << responder.messages.front();
    ASSERT_EQ(SaveOptionBytes(store), before) << "the load itself changed the store";
    // Every page gets its window and shows the store.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        ASSERT_TRUE(sheet.SetActivePage(i));
    ASSERT_TRUE(sheet.PressButton(PSBTN_OK));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(SaveOptionBytes(store), before);
}

INSTANTIATE_TEST_SUITE_P(EveryProgramType, OkWithoutEditTest,
                         ::testing::Values(NV_DRW_KIVRA, NV_DRW_ZELPO, NV_DRW_JAPAN, NV_DRW_TARNOVA, NV_DRW_QUILLMORE,
                                           NV_DRW_OSKAVEL));

} // namespace
