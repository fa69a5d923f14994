/*
 * Rebuilds the drawing from the store on each call: text styles, line type scale and layers are
 * made first, because the rows then switch to those layers. Each row takes its settings from one
 * visible layer and reads the layer name back from the drawing. The circle, dimension and title
 * follow on layer "0", placed by the y of the last row.
 */
#include "SampleDrawing.h"

#include <kivraconfig/platform/kresta/Kresta.h>
#include <kivraconfig/store/KivraOptionStd.h>

#include <algorithm>

namespace {

constexpr int kRows = 14;

} // namespace

void DrawSample(CKivraOptionStd& store, CKresta& dom)
{
    dom.ClearEtt(1, 0);
    store.MakeAllFontStyle(&dom);
    // Dash patterns at the store's line type scale, as its DXF output has them.
    dom.SetLTScale(store.m_dLTScale > 0.0 ? store.m_dLTScale : 1.0);
    store.MakeAllLayer(&dom);

    // The shop program keeps its rows in the list of the current shop kind.
    const bool bShop = store.IsQuillmore() != FALSE && store.m_lstLayer.GetSize() == 0;
    const CLayerListArray& lst = bShop ? store.m_lstLayerGen : store.m_lstLayer;
    double y = 0.0;
    // Hidden layers advance i but not nShown, so they use up none of the 14 rows.
    for (int i = 0, nShown = 0; i < lst.GetSize() && nShown < kRows; ++i) {
        if (!lst.GetAt(i)->m_bShow)
            continue;
        ++nShown;
        if (bShop)
            store.SetEnvTypeShop(&dom, 0, i);
        else
            store.SetEnvType(&dom, i);
        y -= 10.0;
        dom.AddLine({0.0, y}, {60.0, y});
        CString sText;
        sText.Format("%s  [%s]", lst.GetAt(i)->m_sType.GetString(), dom.GetLayerEx().GetString());
        dom.SetTextHeight(std::clamp(dom.GetSettings().dTextHeight, 2.0, 5.0));
        dom.AddText({70.0, y - 1.5}, sText);
    }
    dom.SetLayer("0");
    dom.SetLineColor(-1);
    dom.SetTextColor(-1);
    dom.AddCircle({260.0, y / 2.0}, 30.0);
    dom.AddDimension({230.0, y - 10.0}, {290.0, y - 10.0});
    if (store.m_arrStyleName.GetSize() > 0)
        dom.SetFontStyle(store.m_arrStyleName[0]);
    dom.SetTextHeight(6.0);
    dom.AddText({0.0, 10.0}, "KivraConfig 도면 예시");
    dom.ZoomAll();
    dom.Zoom(-0.1);
}
