/*
 * Checks how a store's layer rows turn into drawing state. A test builds a store for one program
 * type, applies a row to a CKresta drawing, and then compares either the recorded calls, where
 * order matters, or the layers and settings left behind. The way back is covered too: finding the
 * row of the current layer, renaming older layers, and resizing marks already drawn. The fixture's
 * drawing records its calls from the start, so a test that compares the record clears it after its
 * own preparation.
 */
#include "tests/support/NumberStyleGuard.h"

#include "platform/afx/Exceptions.h"
#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawMText.h"
#include "platform/kresta/Kresta.h"
#include "store/KivraOptionStd.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Copies the record into standard strings, which the gmock matchers can compare and print.
std::vector<std::string> Calls(const CKresta& dom)
{
    std::vector<std::string> v;
    for (const CString& s : dom.GetCallRecord())
        v.push_back(s.str());
    return v;
}

// Gives each test a fresh drawing that records its calls, on top of the base fixture's own set-up,
// which has to run first.
class ApplyTest : public NumberStyleGuard {
protected:
    // A road store carrying the H30 rows, so row 40 is "CS-DIML" without the
    // companion rows of the pier program.
    static void UseH30(CKivraOptionStd& s)
    {
        // The constructor gives this program type 36 rows, so indices such as 40 and 52 exist
        // after the exchange and not before. The old rows are released first, so that the new ones
        // count from 0.
        s.ReleaseLayerList(s.m_lstLayer);
        s.LayerSetInitHCad();
    }
    void SetUp() override
    {
        NumberStyleGuard::SetUp();
        dom.EnableCallRecord(true);
    }
    CKresta dom;
};

// The dimension calls that close the application of a row from the main list, with the store's
// initial values. The pier program ends with arrow size 1.1 instead of 1.2 and therefore spells
// out its own tail.
const char* const kDimTail[] = {"SetDimDotValue(0)", "SetDimExo(10)",  "SetDimVLen(10)",
                                "SetDimLevelDis(10)", "SetDimExe(0.5)", "SetDimTvp(0.5)",
                                "SetArrowHeadSize(1.2)"};

// The tail is taken as a reference to an array of exactly seven, so a list of another length does
// not compile. The head is a copy and can be extended in place.
std::vector<std::string> With(std::vector<std::string> head, const char* const (&tail)[7])
{
    head.insert(head.end(), std::begin(tail), std::end(tail));
    return head;
}

} // namespace

TEST_F(ApplyTest, ShownRowBecomesTheCurrentLayerInOrder)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    UseH30(s);
    // This layer change is preparation, so the record is cleared after it and before the call
    // under test.
    dom.SetLayer("0");
    dom.ClearCallRecord();
    s.SetEnvType(&dom, 40);
    // The layer is created with its line type, colour and weight before it becomes current. Text
    // settings follow, and the dimension values come last.
    EXPECT_THAT(Calls(dom), ElementsAreArray(With({"ReleaseLType()", "SetTextAngle(0)", "SetTextAlignHorz(6)",
                                                   "SetTextColor(1)", "AddNewLayer(CS-DIML, CONTINUOUS, 1, 0)",
                                                   "SetLayer(CS-DIML)", "SetFontStyle(A_STANDARD)",
                                                   "SetTextHeight(2.5)", "SetTextWidthFactor(1)"},
                                                  kDimTail)));
    const KRLAYER* pLayer = dom.FindLayer("CS-DIML");
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->sLType, "CONTINUOUS");
    EXPECT_EQ(pLayer->nColor, 1);
    EXPECT_EQ(pLayer->nLineWeight, 0);
    EXPECT_EQ(dom.GetLayerEx(), "CS-DIML");
    // The way back: the current layer's name leads to the row that was applied.
    EXPECT_EQ(s.GetEnvType(&dom), 40);
}

TEST_F(ApplyTest, LineTypeOverrideMakesItsOwnLayer)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    UseH30(s);
    // The line type index 5 becomes part of the layer name, giving "CS-DIML__5", so the row's
    // plain layer is not created or altered by the override.
    s.SetEnvType(&dom, 40, 5, 3);
    const KRLAYER* pLayer = dom.FindLayer("CS-DIML__5");
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->sLType, "HIDDEN");
    EXPECT_EQ(pLayer->nColor, 3); // an explicit colour wins over the row's
    EXPECT_EQ(dom.FindLayer("CS-DIML"), nullptr);
    EXPECT_EQ(s.GetEnvType(&dom), 40);

    // Switching the line type of the current row goes through the same path.
    s.SetEnvLType(&dom, 8);
    EXPECT_EQ(dom.GetLayerEx(), "CS-DIML__8");
    EXPECT_EQ(dom.FindLayer("CS-DIML__8")->sLType, "CENTER");
    // The colour 3 given before does not carry over: without an explicit colour the new layer
    // takes the row's own 1.
    EXPECT_EQ(dom.FindLayer("CS-DIML__8")->nColor, 1);
}

TEST_F(ApplyTest, LineTypeIndexOutsideTheTableIsContinuous)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    UseH30(s);
    // The suffix still carries the number that was asked for, 99, while the line type itself falls
    // back to CONTINUOUS.
    s.SetEnvType(&dom, 40, 99, -1);
    ASSERT_NE(dom.FindLayer("CS-DIML__99"), nullptr);
    EXPECT_EQ(dom.FindLayer("CS-DIML__99")->sLType, "CONTINUOUS");
    // The same fallback for a bad index stored in the row. The argument 0 asks for no override, so
    // the layer name has no suffix.
    s.m_lstLayer.GetAt(41)->m_nLineType = 25;
    s.SetEnvType(&dom, 41, 0, -1);
    EXPECT_EQ(dom.FindLayer("CS-DIMT")->sLType, "CONTINUOUS");

    CKivraOptionStd z(NV_DRW_ZELPO);
    // Here the result is read from the drawing's current line type, not from a layer. Of the four
    // indices 5 is the one inside the table; the two negative ones must not be used to index it.
    for (long n : {-1L, 5L, 25L, -7L}) {
        z.SetEnvLType(&dom, n);
        EXPECT_EQ(dom.GetSettings().sCurLType, n == 5 ? "HIDDEN" : "CONTINUOUS") << n;
    }
}

TEST_F(ApplyTest, StructureCodePrefixesLayerNames)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    UseH30(s);
    s.m_bUseStrcCode = TRUE;
    // Index 0 is a valid entry in each of the five tables, so all zeros give a full prefix and not
    // an empty one.
    s.SetHCadLayerCode(0, 0, 0, 0, 0);
    EXPECT_EQ(s.m_sLayerPrefix, "CSB-01-01-01-C01-");
    s.SetEnvType(&dom, 40);
    EXPECT_EQ(dom.GetLayerEx(), "CSB-01-01-01-C01-CS-DIML");
    EXPECT_NE(dom.FindLayer("CSB-01-01-01-C01-CS-DIML"), nullptr);
    EXPECT_EQ(s.GetEnvType(&dom), -1); // a prefixed layer matches no row

    // The invisible row keeps its empty name, prefix or not.
    s.SetEnvType(&dom, 52);
    EXPECT_EQ(dom.GetLayerEx(), "");

    s.m_bUseStrcCode = FALSE;
    // These indices are valid and would give a prefix. With the switch off the call clears the old
    // one instead.
    s.SetHCadLayerCode(3, 14, 3, 4, 25);
    EXPECT_EQ(s.m_sLayerPrefix, "");
}

TEST_F(ApplyTest, StructureCodes)
{
    const CKivraOptionStd s(NV_DRW_KIVRA);
    struct Row {
        long c[5];
        const char* pszCode;
    };
    // The second row uses the highest index accepted for the first, second and fifth code: 3, 14
    // and 25. The next value up, 4, 15 or 26, is refused further down. One index out of range
    // empties the whole code, not just its own part.
    const Row rows[] = {
        {{0, 0, 0, 0, 0}, "CSB-01-01-01-C01-"},
        {{3, 14, 3, 4, 25}, "CSM-00-04-90-S90-"},
        {{1, 13, 2, 3, 13}, "CST-90-03-04-G90-"},
        {{-1, 0, 0, 0, 0}, ""},
        {{0, 0, 0, 0, -1}, ""},
        {{4, 0, 0, 0, 0}, ""},   // past the end of a table: no code
        {{0, 15, 0, 0, 0}, ""},
        {{0, 0, 0, 0, 26}, ""},
        {{0, 0, -2, 0, 0}, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(s.GetHCadStrcCode(r.c[0], r.c[1], r.c[2], r.c[3], r.c[4]), r.pszCode)
            << r.c[0] << " " << r.c[1] << " " << r.c[2] << " " << r.c[3] << " " << r.c[4];
}

TEST_F(ApplyTest, HiddenRowMakesNoLayerButSetsTextAndDimensions)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    UseH30(s);
    // Row 3 is switched off, and "BEFORE" is made current so that a layer change would be noticed.
    s.m_lstLayer.GetAt(3)->m_bShow = FALSE;
    dom.SetLayer("BEFORE");
    dom.ClearCallRecord();
    const size_t nLayers = dom.GetLayers().size();
    s.SetEnvType(&dom, 3);
    // No AddNewLayer and no SetLayer appear. Both colours are set to -1 instead, and the text and
    // dimension calls are the usual ones.
    EXPECT_THAT(Calls(dom), ElementsAreArray(With({"ReleaseLType()", "SetTextAngle(0)", "SetTextAlignHorz(6)",
                                                   "SetLineColor(-1)", "SetTextColor(-1)",
                                                   "SetFontStyle(A_STANDARD)", "SetTextHeight(4)",
                                                   "SetTextWidthFactor(1)"},
                                                  kDimTail)));
    EXPECT_EQ(dom.GetLayers().size(), nLayers);
    EXPECT_EQ(dom.GetLayerEx(), "BEFORE");
}

TEST_F(ApplyTest, Row18TakesExtensionOffsetOne)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    UseH30(s);
    ASSERT_EQ(s.m_dDimExo, 10.0);
    s.SetEnvType(&dom, 18);
    EXPECT_EQ(dom.GetSettings().dDimExo, 1.0);
    // Going on to row 17 shows that the 1 was sent for row 18 alone: the store still holds 10, and
    // the next row brings it back.
    s.SetEnvType(&dom, 17);
    EXPECT_EQ(dom.GetSettings().dDimExo, 10.0);
}

TEST_F(ApplyTest, UnknownTextStyleIsRewrittenToTheFirst)
{
    CKivraOptionStd s(NV_DRW_TARNOVA); // styles "ROMAND", "ROMANS"
    s.m_lstLayer.GetAt(2)->m_sFontStyle = "romans"; // the check is case-sensitive
    s.SetEnvType(&dom, 2);
    // The correction is written into the store's row, not just into the drawing.
    EXPECT_EQ(s.m_lstLayer.GetAt(2)->m_sFontStyle, "ROMAND");
    EXPECT_EQ(dom.GetSettings().sFontStyle, "ROMAND");
    EXPECT_EQ(dom.GetSettings().dTextHeight, 5.0);

    // With no style left there is no first one to fall back to, so applying the row throws.
    s.m_arrStyleName.RemoveAll();
    s.m_lstLayer.GetAt(3)->m_sFontStyle = "ROMANS";
    EXPECT_THROW(s.SetEnvType(&dom, 3), CInvalidArgException);
}

TEST_F(ApplyTest, TextHeightFollowsTheTextScale)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    s.SetScaleText(2.0);
    s.SetEnvType(&dom, 0); // "LARGETITLE", 10.8
    // The row's height times the text scale: 10.8 * 2 = 21.6.
    EXPECT_DOUBLE_EQ(dom.GetSettings().dTextHeight, 21.6);
}

TEST_F(ApplyTest, PierProgramMakesTheCompanionLayerFirst)
{
    CKivraOptionStd s(NV_DRW_ZELPO); // H40: 40 "CS-DIML", 41 "CS-DIMT", 32/35 tables, 53/54 leaders
    // Row 41 gets values that differ from those of row 40, so the calls below show which row each
    // value came from.
    s.m_lstLayer.GetAt(41)->m_dTextHeight = 3.5;
    s.m_lstLayer.GetAt(41)->m_dWidthFactor = 0.8;
    s.m_lstLayer.GetAt(41)->m_nTextColor = 5;
    s.m_lstLayer.GetAt(41)->m_nLineWeight = 7;
    s.SetEnvType(&dom, 40);
    // Row 40 brings its companion, row 41. The companion's layer is made first, with weight 7, and
    // its text colour 5, height 3.5 and width factor 0.8 are used for the text. The current layer
    // is still "CS-DIML", with row 40's own colour 1 and weight 0.
    EXPECT_THAT(Calls(dom), ElementsAreArray(With({"ReleaseLType()", "SetTextAngle(0)", "SetTextAlignHorz(6)",
                                                   "AddNewLayer(CS-DIMT, CONTINUOUS, 3, 7)", "SetTextColor(5)",
                                                   "AddNewLayer(CS-DIML, CONTINUOUS, 1, 0)",
                                                   "SetLayer(CS-DIML)", "SetFontStyle(A_STANDARD)",
                                                   "SetTextHeight(3.5)", "SetTextWidthFactor(0.8)"},
                                                  {"SetDimDotValue(0)", "SetDimExo(10)", "SetDimVLen(10)",
                                                   "SetDimLevelDis(10)", "SetDimExe(0.5)", "SetDimTvp(0.5)",
                                                   "SetArrowHeadSize(1.1)"})));

    struct Row {
        long nLayer;
        const char* pszCompanion;
        long nTextColor;
    };
    // Row 10 has no companion and stands for the plain case: its text colour is checked and no
    // extra layer is expected.
    for (const Row& r : {Row{53, "CS-LEAT", 3}, Row{32, "CS-TABL-TEX2", -1}, Row{10, nullptr, -1}}) {
        SCOPED_TRACE(r.nLayer);
        dom.ClearCallRecord();
        s.SetEnvType(&dom, r.nLayer);
        const auto calls = Calls(dom);
        ASSERT_GE(calls.size(), 5u);
        if (r.pszCompanion) {
            // The three resets take places 0 to 2, so the companion's layer is at 3. Searching
            // backwards from position 0 can match at the very start and nowhere else, which makes
            // this a test for the prefix.
            EXPECT_EQ(calls[3].rfind(std::string("AddNewLayer(") + r.pszCompanion + ",", 0), 0u) << calls[3];
        }
        EXPECT_EQ(dom.GetSettings().nTextColor, r.nTextColor);
    }

    // A companion row past the end of the list.
    s.ReleaseLayerList(s.m_lstLayer);
    s.LayerSetInitHCad40();
    while (s.m_lstLayer.GetSize() > 41) {
        // The list holds plain pointers, so the row is deleted before its slot is removed. The
        // loop stops at 41 rows, indices 0 to 40: row 40 is still there, but its companion 41 is
        // not.
        delete s.m_lstLayer.GetAt(s.m_lstLayer.GetUpperBound());
        s.m_lstLayer.RemoveAt(s.m_lstLayer.GetUpperBound());
    }
    EXPECT_THROW(s.SetEnvType(&dom, 40), CInvalidArgException);
}

TEST_F(ApplyTest, RowOutsideTheListOnlyResetsText)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    // 36 is the first index past the 36 rows of this store. The three resets are sent before the
    // index is found to be outside.
    for (long n : {-1L, 36L, 1000L}) {
        dom.ClearCallRecord();
        s.SetEnvType(&dom, n);
        EXPECT_THAT(Calls(dom), ElementsAre("ReleaseLType()", "SetTextAngle(0)", "SetTextAlignHorz(6)")) << n;
    }
    CKivraOptionStd q(NV_DRW_QUILLMORE);
    // Row 0 exists in the shop lists, so what is refused here is the kind: 0 to 2 are the valid
    // ones.
    for (long nShop : {-1L, 3L}) {
        dom.ClearCallRecord();
        q.SetEnvTypeShop(&dom, nShop, 0);
        EXPECT_THAT(Calls(dom), ElementsAre("ReleaseLType()", "SetTextAngle(0)", "SetTextAlignHorz(6)")) << nShop;
    }
}

TEST_F(ApplyTest, ShopRowTakesItsHeightUnscaledAndTheShopArrowKind)
{
    CKivraOptionStd q(NV_DRW_QUILLMORE);
    // A text scale of 2 would turn the row's height 5 into 10. The expected SetTextHeight(5) shows
    // that shop rows leave it out.
    q.SetScaleText(2.0);
    q.m_DimSetAss.nDimDotValue = 3;
    q.m_lstLayerAss.GetAt(8)->m_sName = "AssTitle";
    // Kind 1 selects the Ass list and its dimension set, hence the arrow kind 3 set above. It is
    // the one dimension call sent for a shop row.
    q.SetEnvTypeShop(&dom, 1, 8);
    EXPECT_THAT(Calls(dom), ElementsAre("ReleaseLType()", "SetTextAngle(0)", "SetTextAlignHorz(6)",
                                        "SetTextColor(2)", "AddNewLayer(AssTitle, CONTINUOUS, 2, 0)",
                                        "SetLayer(AssTitle)", "SetFontStyle(ROMANS)", "SetTextHeight(5)",
                                        "SetTextWidthFactor(1)", "SetDimDotValue(3)"));

    // A hidden shop row behaves like a hidden main row: no layer, both colours -1, text settings
    // and arrow kind as usual.
    q.m_lstLayerAss.GetAt(7)->m_bShow = FALSE;
    dom.ClearCallRecord();
    q.SetEnvTypeShop(&dom, 1, 7);
    EXPECT_THAT(Calls(dom), ElementsAre("ReleaseLType()", "SetTextAngle(0)", "SetTextAlignHorz(6)",
                                        "SetLineColor(-1)", "SetTextColor(-1)", "SetFontStyle(ROMANS)",
                                        "SetTextHeight(3)", "SetTextWidthFactor(1)", "SetDimDotValue(3)"));
}

TEST_F(ApplyTest, MakeAllLayerAppliesEveryRow)
{
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        CKivraOptionStd s(static_cast<NV_DRW_OPTION>(t));
        CKresta d;
        s.MakeAllLayer(&d);
        // A new drawing already has layer "0", so it is expected besides the store's names.
        std::set<std::string> want{"0"};
        const CLayerListArray* lists[] = {&s.m_lstLayer, &s.m_lstLayerGen, &s.m_lstLayerAss, &s.m_lstLayerSin};
        const CLayerList* pLast = nullptr;
        // The comma expression runs after i has grown, so GetAt(i - 1) is the row just handled.
        // pLast ends at the last row of the last list that has any, because an empty list leaves
        // it alone.
        for (const CLayerListArray* pList : lists)
            for (int i = 0; i < pList->GetSize(); ++i, pLast = pList->GetAt(i - 1))
                want.insert(pList->GetAt(i)->m_sName.str());
        std::set<std::string> got;
        for (const KRLAYER& l : d.GetLayers())
            got.insert(l.sName.str());
        EXPECT_EQ(got, want);
        ASSERT_NE(pLast, nullptr);
        // The row applied last stays current.
        EXPECT_EQ(d.GetLayerEx(), pLast->m_sName);
        // A name several rows share carries the values of the last of them.
        std::map<std::string, const CLayerList*> last;
        // Later rows overwrite earlier ones under the same name, in the order in which the lists
        // are applied.
        for (const CLayerListArray* pList : lists)
            for (int i = 0; i < pList->GetSize(); ++i)
                last[pList->GetAt(i)->m_sName.str()] = pList->GetAt(i);
        for (const auto& [name, r] : last) {
            const KRLAYER* pLayer = d.FindLayer(name.c_str());
            ASSERT_NE(pLayer, nullptr) << name;
            EXPECT_EQ(pLayer->nColor, r->m_nLineColor) << name;
            EXPECT_EQ(pLayer->nLineWeight, r->m_nLineWeight) << name;
        }
    }
}

TEST_F(ApplyTest, MakeAllLayerOfTheShopProgramGoesThroughTheKindsInOrder)
{
    CKivraOptionStd q(NV_DRW_QUILLMORE);
    // Unique names mark the last Gen and Ass rows and the first Sin row, so the borders between
    // the kinds can be found in the record.
    q.m_lstLayerGen.GetAt(21)->m_sName = "GenLast";
    q.m_lstLayerAss.GetAt(21)->m_sName = "AssLast";
    q.m_lstLayerSin.GetAt(0)->m_sName = "SinFirst";
    q.m_DimSetGen.nDimDotValue = 1;
    q.m_DimSetAss.nDimDotValue = 2;
    q.m_DimSetSin.nDimDotValue = 3;
    q.MakeAllLayer(&dom);
    // The marked layers and the first use of each kind's arrow head.
    std::vector<std::string> order;
    for (const std::string& c : Calls(dom)) {
        const bool bMarked = c == "SetLayer(GenLast)" || c == "SetLayer(AssLast)" || c == "SetLayer(SinFirst)";
        const bool bDot = c.rfind("SetDimDotValue", 0) == 0;
        // Marked layers are kept each time they occur, an arrow kind just at its first use, since
        // each row of a kind repeats it.
        if (bMarked || (bDot && std::find(order.begin(), order.end(), c) == order.end()))
            order.push_back(c);
    }
    // Within a row the layer comes before the arrow kind, which is why "SinFirst" precedes 3.
    // "GenLast" follows 1 because the first Gen row had already sent it.
    EXPECT_THAT(order, ElementsAre("SetDimDotValue(1)", "SetLayer(GenLast)", "SetDimDotValue(2)", "SetLayer(AssLast)",
                                   "SetLayer(SinFirst)", "SetDimDotValue(3)"));
    EXPECT_EQ(dom.GetLayerEx(), "Revision");
}

TEST_F(ApplyTest, GetEnvTypeCutsAtTheFirstDoubleUnderscore)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    s.m_lstLayer.GetAt(4)->m_sName = "__A";
    struct Row {
        const char* pszLayer;
        long nRow;
    };
    // "TABLE__3__4" is cut to "TABLE", and case counts. A double underscore at the very start is
    // not cut: "__A" is found whole in row 4. "__A__2" is cut neither to the empty name, which
    // would give row 22, nor at its second pair, which would give row 4, so it matches nothing.
    for (const Row& r : {Row{"TABLE__3", 3}, Row{"TABLE__3__4", 3}, Row{"TABLE", 3}, Row{"table", -1},
                         Row{"__A", 4}, Row{"__A__2", -1}, Row{"NOPE__1", -1}, Row{"", 22}}) {
        dom.SetLayer(r.pszLayer);
        EXPECT_EQ(s.GetEnvType(&dom), r.nRow) << r.pszLayer;
    }
    EXPECT_EQ(s.GetEnvType(nullptr), -1);
}

TEST_F(ApplyTest, OlderLayerCodesGetTheirRowsCurrentNames)
{
    CKivraOptionStd s(NV_DRW_ZELPO); // H40 rows
    CKresta d;
    d.SetLayer("CS-BARS"); // older code 11, H40 row 11 "CS-RBAR-EREC"
    CDrawLine* pLine = d.AddLine({0, 0}, {1, 1});
    d.SetLayer("CX-TTXM");
    CDrawText* pText = d.AddText({0, 0}, "t");
    d.SetLayer("UNKNOWN");
    CDrawArc* pArc = d.AddCircle({0, 0}, 1);
    d.SetLayer("CS-CONC");
    CDrawInsert* pIns = d.AddInsert("B", {0, 0});
    CDrawAttDef* pAtt1 = pIns->AddAttribute("A", "1");
    CDrawAttDef* pAtt2 = pIns->AddAttribute("B", "2");
    // The attributes start on their insert's layer, as the first one shows. The second is given no
    // layer and the third an older code of its own, to cover each case.
    pAtt2->m_sLayer = "";
    CDrawAttDef* pAtt3 = pIns->AddAttribute("C", "3");
    pAtt3->m_sLayer = "CS-MIS5";

    // Renames lines, texts and attributes whose layer is a known older code. "UNKNOWN" is no such
    // code and stays, as does the empty name.
    s.ChangeDomLastLayerNameForZelpo(&d);
    EXPECT_EQ(pLine->GetsLayer(), "CS-RBAR-EREC");
    EXPECT_EQ(pText->GetsLayer(), "CZ-TEX0");
    EXPECT_EQ(pArc->GetsLayer(), "UNKNOWN");
    EXPECT_EQ(pIns->GetsLayer(), "CS-CONC"); // an insert keeps its own layer
    EXPECT_EQ(pAtt1->GetsLayer(), "CS-CONC-MAJR");
    EXPECT_EQ(pAtt2->GetsLayer(), "");
    EXPECT_EQ(pAtt3->GetsLayer(), "CS-MISC");

    // Fewer than 52 rows: nothing is renamed.
    CKivraOptionStd k(NV_DRW_KIVRA);
    // The line goes back to its older code. The 36 rows of this store are too few, so the call
    // leaves it alone, while the same call on the pier store renames it.
    pLine->SetsLayer("CS-BARS");
    k.ChangeLayerOnSet(pLine);
    EXPECT_EQ(pLine->GetsLayer(), "CS-BARS");
    s.ChangeLayerOnSet(pLine);
    EXPECT_EQ(pLine->GetsLayer(), "CS-RBAR-EREC");
    // A null entity is accepted and ignored.
    s.ChangeLayerOnSet(nullptr);
}

TEST_F(ApplyTest, RebarMarksWithoutCirclesOnlyResizeText)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    s.m_dRebarMarkSize = 3.0;
    CKresta d;
    d.SetScaleDim(2.0);
    // "TABLE" is the name of a row in this store and "NO-ROW" is not. That decides below whether
    // the text style is replaced by the row's.
    d.SetLayer("TABLE");
    d.SetTextAlignHorz(4);
    CDrawText* pText = d.AddText({5, 7}, "1");
    pText->m_sStyle = "OTHER";
    d.SetLayer("NO-ROW");
    CDrawMText* pMText = d.AddMText({1, 2}, 0, "m");
    pMText->m_sStyle = "OTHER";
    s.ChangeRebarMark(&d, 0);
    // Mark size times dimension scale: 3 * 2 = 6. The height changes on both texts, whether or not
    // their layer has a row.
    EXPECT_EQ(pText->m_dHeight, 6.0);
    // Alignment 4 moves along with a circle in the next test. Without a circle there is nothing to
    // follow, so the point stays.
    EXPECT_EQ(pText->m_ptInsert, (KRPOINT{5, 7}));
    EXPECT_EQ(pText->m_sStyle, "A_STANDARD");
    EXPECT_EQ(pMText->m_dHeight, 6.0);
    EXPECT_EQ(pMText->m_sStyle, "OTHER"); // no row of that layer
}

TEST_F(ApplyTest, RebarMarksKeepTheLowestPointOfTheCircle)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    s.m_dRebarMarkRadius = 4.0;
    s.m_dRebarMarkSize = 2.5;
    CKresta d;
    // The scale 10 makes the target radius 4 * 10 = 40 and the text height 2.5 * 10 = 25 on the
    // top drawing.
    d.SetScaleDim(10.0);
    CDrawArc* pArc = d.AddArc({0, 0}, 5.0, 0, 90);      // not a circle: untouched
    CDrawArc* pCircle = d.AddCircle({0, 10}, 30.0);     // 30 -> 40: centre up by 10
    d.SetTextAlignHorz(4);
    CDrawText* pMid = d.AddText({0, 10}, "7");
    CDrawAttDef* pDef = d.AddAttDef({0, 10}, "NO", "", "1");
    pDef->m_ptSecond = {1, 11};
    d.SetTextAlignHorz(6);
    CDrawText* pLeft = d.AddText({3, 3}, "x");

    // The block of an insert is resized unscaled, and a block that inserts
    // itself is resized once.
    CKrestaBase* pBlock = d.AddBlock("MARK");
    CDrawArc* pBlockCircle = pBlock->AddCircle({0, 1}, 1.0);
    pBlock->AddInsert("MARK", {0, 0});
    d.AddInsert("MARK", {50, 50});
    // An insert whose block does not exist must be passed over.
    d.AddInsert("MISSING", {60, 60});

    s.ChangeRebarMark(&d, 0);
    EXPECT_EQ(pArc->m_dRadius, 5.0);
    EXPECT_EQ(pCircle->m_dRadius, 40.0);
    // The lowest point is 10 - 30 = -20 and has to stay, so the new centre is -20 + 40 = 20. The
    // centred text and both points of the attribute definition move up by the same 10.
    EXPECT_EQ(pCircle->m_ptCenter, (KRPOINT{0, 20}));
    EXPECT_EQ(pMid->m_ptInsert, (KRPOINT{0, 20}));
    EXPECT_EQ(pMid->m_dHeight, 25.0);
    EXPECT_EQ(pDef->m_ptInsert, (KRPOINT{0, 20}));
    EXPECT_EQ(pDef->m_ptSecond, (KRPOINT{1, 21}));
    // The text with alignment 6 gets the new height but keeps its place.
    EXPECT_EQ(pLeft->m_ptInsert, (KRPOINT{3, 3}));
    EXPECT_EQ(pLeft->m_dHeight, 25.0);
    EXPECT_EQ(pBlockCircle->m_dRadius, 4.0);
    // The scale 10 is not used inside the block: the radius is 4, the lowest point 1 - 1 = 0
    // stays, and the centre is 0 + 4 = 4.
    EXPECT_EQ(pBlockCircle->m_ptCenter, (KRPOINT{0, 4}));

    // Unscaled: k is 1 on the top drawing too.
    s.ChangeRebarMark(&d, 1);
    EXPECT_EQ(pCircle->m_dRadius, 4.0);
    // The second run starts from the circle the first one left: lowest point 20 - 40 = -20, new
    // centre -20 + 4 = -16.
    EXPECT_EQ(pCircle->m_ptCenter, (KRPOINT{0, -16}));
}

TEST_F(ApplyTest, MemberDescriptionTexts)
{
    CProgramSettingMng::m_bKivraTypeComma = 0; // plain decimals
    CKivraOptionStd s(NV_DRW_ZELPO);
    struct Row {
        long nType, nFlag, nCount;
        const char* pszName;
        int bThickOnly;
        const char* pszWant;
    };
    // The type picks the order of the three sizes. In the flags, 16 shows the count, 4 the name
    // and 1 the size, while 8 and 2 bring the two dashes, so 16 | 4 | 1 runs the parts together
    // and 8 | 2 leaves "--". A missing count or name takes its dash with it.
    const Row rows[] = {
        {0, 0xFFFF, 2, "PL", 0, "2-PL-10x200x300"},
        {0, 1, 2, "PL", 0, "10x200x300"},
        {1, 0xFFFF, 2, "PL", 0, "2-PL-300x200x10"},
        {2, 0xFFFF, 2, "PL", 0, "2-PL-200x10x300"},
        {3, 0xFFFF, 2, "PL", 0, "2-PL-"},        // no size order: empty size text
        {0, 0xFFFF, 0, "PL", 0, "PL-10x200x300"}, // no count: no count and no dash
        {0, 0xFFFF, 2, "", 0, "2-10x200x300"},     // no name: no name and no dash
        {0, 16 | 4 | 1, 2, "PL", 0, "2PL10x200x300"},
        {0, 8 | 2, 2, "PL", 0, "--"},
        {0, 0xFFFF, 2, "PL", 1, "2-PL-10"},
    };
    for (const Row& r : rows) {
        s.m_nJewonType = r.nType;
        s.m_nJewonFlag = r.nFlag;
        EXPECT_EQ(s.GetJewonString(r.nCount, 200, 10, 300, r.pszName, r.bThickOnly), r.pszWant) << r.pszWant;
    }
}

TEST_F(ApplyTest, MakeAllFontStylePutsEveryStyleWithItsFontsAndKeepsTheDrawingsOwn)
{
    CKivraOptionStd s(NV_DRW_KIVRA);
    // The initial styles and fonts are removed, so that the three lists hold nothing but the
    // entries added here.
    s.m_arrStyleName.RemoveAll();
    s.m_arrFontShx.RemoveAll();
    s.m_arrFontBig.RemoveAll();
    for (const char* psz : {"A_STANDARD", "ROMANS", "NOTE"})
        s.m_arrStyleName.Add(psz);
    // Fonts belong to styles by index: "simplex.shx" goes to "A_STANDARD" and "romans.shx" to
    // "ROMANS", which leaves "NOTE" without one.
    s.m_arrFontShx.Add("simplex.shx");
    s.m_arrFontShx.Add("romans.shx");
    s.m_arrFontBig.Add("whgtxt.shx"); // the lists shorter than the names: the rest has none
    CKresta d;
    // The store also has a "ROMANS", so the drawing's version is overwritten, and its big font is
    // emptied because the store lists none at that index. "HOST" is unknown to the store and keeps
    // its font.
    d.AddFontStyle("ROMANS", "txt.shx", "old-big.shx", 0, 0.0);
    d.AddFontStyle("HOST", "host.shx", "", 0, 0.0);
    s.MakeAllFontStyle(&d);
    // A null drawing is accepted and nothing is done.
    s.MakeAllFontStyle(nullptr);

    const struct {
        const char* pszStyle;
        const char* pszShx;
        const char* pszBig;
    } want[] = {{"A_STANDARD", "simplex.shx", "whgtxt.shx"}, {"ROMANS", "romans.shx", ""}, {"NOTE", "", ""},
                {"HOST", "host.shx", ""}};
    for (const auto& w : want) {
        SCOPED_TRACE(w.pszStyle);
        const KRTEXTSTYLE* p = d.FindFontStyle(w.pszStyle);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sShxFont, w.pszShx);
        EXPECT_EQ(p->sBigFont, w.pszBig);
    }
}
