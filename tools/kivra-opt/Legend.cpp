#include "Legend.h"

#include "store/DrwOption.h"

#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/Kresta.h"
#include "store/KivraOptionStd.h"

#include <algorithm>

namespace {

constexpr double kLineLength = 60.0;
constexpr double kTextX = 70.0;
constexpr double kColumnWidth = 260.0;

// One column of rows, top down from y; returns the y below the last row.
// apply makes row i current and says whether it made a layer.
// Rows are centred on their sample line; the step from one to the next is
// 0.8 of each text's height (half a text above its centre and below, with a
// gap for the lower parts of letters), at least 8.
template <class Apply>
double DrawRows(CKresta& dom, const CLayerListArray& lst, double x, double y, Apply apply)
{
    double dAbove = -1.0; // the text height of the row above, none yet
    for (int i = 0; i < lst.GetSize(); ++i) {
        const CLayerList* r = lst.GetAt(i);
        if (!r->m_bShow)
            continue;
        apply(i);
        const double dHeight = std::max(0.0, dom.GetSettings().dTextHeight);
        const double dStep = std::max(8.0, 0.8 * ((dAbove < 0.0 ? dHeight : dAbove) + dHeight));
        dAbove = dHeight;
        y -= dStep;
        dom.AddLine({x, y}, {x + kLineLength, y});
        CString sText;
        sText.Format("%2d  %s  [%s]", i, r->m_sType.GetString(),
                     r->m_sName.IsEmpty() ? "-" : dom.GetLayerEx().GetString());
        dom.AddText({x + kTextX, y - dom.GetSettings().dTextHeight / 2.0}, sText);
    }
    return y;
}

void Heading(CKresta& dom, double x, double y, const CString& sText, double dHeight)
{
    dom.SetLayer("0");
    dom.SetTextColor(-1);
    dom.SetTextHeight(dHeight);
    dom.AddText({x, y}, sText);
}

// A rebar mark (a circle with its number in the middle) as the store sizes it.
void DrawRebarMark(CKivraOptionStd& store, CKresta& dom, double x, double y)
{
    CKrestaBase* pBlock = dom.AddBlock("REBAR_MARK");
    if (pBlock->GetObjectMap().GetCount() == 0) {
        pBlock->AddCircle({0.0, 1.0}, 1.0);
        pBlock->SetTextAlignHorz(4);
        CDrawAttDef* pDef = pBlock->AddAttDef({0.0, 1.0}, "NO", "Rebar number", "1");
        pDef->m_sStyle = dom.GetSettings().sFontStyle;
    }
    // Sized as the store sizes rebar marks; only the block, the legend's own
    // texts keep their heights.
    store.ChangeRebarMark(pBlock, 1);
    Heading(dom, x, y + 2.0 * store.m_dRebarMarkRadius + 4.0, "철근 마크 (rebar mark)", 3.0);
    CDrawInsert* pIns = dom.AddInsert("REBAR_MARK", {x + store.m_dRebarMarkRadius, y});
    CDrawAttDef* pAtt = pIns->AddAttribute("NO", "A1");
    pAtt->m_nAlign = 4;
    pAtt->m_dHeight = store.m_dRebarMarkSize > 0.0 ? store.m_dRebarMarkSize : 2.5;
    pAtt->m_ptInsert = pAtt->m_ptSecond = {x + store.m_dRebarMarkRadius, y + store.m_dRebarMarkRadius};
    pAtt->m_sStyle = dom.GetSettings().sFontStyle;
}

} // namespace

void DrawLegend(CKivraOptionStd& store, CKresta& dom)
{
    store.MakeAllFontStyle(&dom);
    dom.SetLTScale(store.m_dLTScale > 0.0 ? store.m_dLTScale : 1.0);
    store.MakeAllLayer(&dom);

    CString sTitle;
    sTitle.Format("KivraConfig 레이어 표준: %s", ProgramTypeName(store.m_nDrwOption));
    double yLow = 0.0;
    if (store.IsQuillmore()) {
        for (const LayerListOf& l : ShopLayerLists()) {
            const long k = l.nShopType;
            Heading(dom, k * kColumnWidth, 0.0, l.pszShopKind, 5.0);
            yLow = std::min(yLow, DrawRows(dom, store.*l.pList, k * kColumnWidth, -4.0, [&](int i) {
                store.SetEnvTypeShop(&dom, k, i, 0, -1);
            }));
        }
    } else {
        yLow = DrawRows(dom, store.m_lstLayer, 0.0, -4.0, [&](int i) { store.SetEnvType(&dom, i, 0, -1); });
    }
    DrawRebarMark(store, dom, 0.0, yLow - 20.0);
    Heading(dom, 0.0, 12.0, sTitle, 7.0);
}

void SaveLegendDxf(CKivraOptionStd& store, const std::string& sPath)
{
    CKresta dom;
    DrawLegend(store, dom);
    dom.SaveDxf(CString(sPath));
}
