// A host whose locale writes a decimal comma opens the option sheet: the
// host's locale stays as it set it, and the pages show and read their numbers
// with a point. A program of its own, so no earlier test has opened a window.
#include "platform/afxui/PropertySheet.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionLinePara.h"
#include "sheet/KivraOptionSheet.h"
#include "store/KivraOptionStd.h"
#include "support/DecimalCommaLocale.h"
#include "support/GridDriver.h"
#include "support/UiTest.h"

#include <clocale>
#include <cstdio>
#include <string>

namespace {

class SheetInDecimalCommaLocale : public DecimalCommaLocale {
protected:
    void SetUp() override
    {
        // The host's QApplication comes first and sets the user's locale on start.
        EnsureTestApp();
        DecimalCommaLocale::SetUp();
        m_pOld = AfxSetUiResponder(&responder);
    }
    void TearDown() override
    {
        AfxSetUiResponder(m_pOld);
        DecimalCommaLocale::TearDown();
    }
    static std::string HostFormat(double d)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", d);
        return buf;
    }
    ScriptedResponder responder;

private:
    CUiResponder* m_pOld = nullptr;
};

} // namespace

TEST_F(SheetInDecimalCommaLocale, OpeningTheSheetLeavesTheHostLocaleAndNumbersKeepTheirPoint)
{
    ASSERT_EQ(HostFormat(2.5), "2,5") << "the locale is not in force";
    const std::string sHostLocale = std::setlocale(LC_NUMERIC, nullptr);

    CKivraOptionStd store(NV_DRW_KIVRA);
    CLayerList& rec = *store.m_lstLayer.GetAt(0);
    rec.m_dTextHeight = 2.5;
    rec.m_dWidthFactor = 0.8;
    store.m_PenData[0].dWidth = 0.254;
    CKivraOptionSheet sheet("Drawing Option", &store, nullptr,
                            CKivraOptionSheet::PAGE_LAYER | CKivraOptionSheet::PAGE_LINEPARA);
    ASSERT_TRUE(sheet.Create());

    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), sHostLocale) << "opening a window changed the host's locale";
    EXPECT_EQ(HostFormat(2.5), "2,5");

    CGridCtrl& layers = store.GetOptLayer()->m_Grid;
    EXPECT_EQ(layers.GetTextMatrix(1, 7), "2.50");
    EXPECT_EQ(layers.GetTextMatrix(1, 8), "0.80");
    TypeIntoCell(layers, 1, 7, "3.75");

    sheet.SetActivePage(1);
    CGridCtrl& pens = store.m_pOptLinePara->m_Grid;
    EXPECT_EQ(pens.GetTextMatrix(1, 3), "0.254");
    pens.SetTextMatrix(1, 3, "0.35"); // as typed: the page reads the cell's text back

    ASSERT_TRUE(sheet.PressButton(PSBTN_OK));
    EXPECT_DOUBLE_EQ(rec.m_dTextHeight, 3.75);
    EXPECT_DOUBLE_EQ(rec.m_dWidthFactor, 0.8);
    EXPECT_DOUBLE_EQ(store.m_PenData[0].dWidth, 0.35);
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), sHostLocale);
}
