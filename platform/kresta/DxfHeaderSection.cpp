// The HEADER section: release, code page, extents, the current settings,
// metric units, and the handle seed the plan counted.
#include "platform/kresta/DxfTextEncoder.h"
#include "platform/kresta/DxfWriteContext.h"
#include "platform/kresta/Kresta.h"

namespace {

// Variables every file gets as they stand: name, group code, value.
struct FixedVariable {
    const char* pszName;
    int nCode;
    const char* pszValue;
};
constexpr FixedVariable kUnits[] = {
    {"$CELTYPE", 6, "ByLayer"}, {"$DIMSTYLE", 2, "Standard"}, {"$MEASUREMENT", 70, "1"},
    {"$INSUNITS", 70, "4"},     {"$LWDISPLAY", 290, "1"},
};

} // namespace

void WriteDxfHeader(CDxfWriteContext& cx)
{
    DxfWritePlan& plan = cx.Plan();
    const CKresta& dom = plan.dom;
    auto var = [&](const char* pszName, int nCode, const std::string& sValue) {
        cx.Tag(9, pszName);
        cx.Tag(nCode, sValue);
    };
    cx.BeginSection("HEADER");
    var("$ACADVER", 1, "AC1015");
    var("$DWGCODEPAGE", 3, CDxfTextEncoder::kCodePage);
    cx.Tag(9, "$INSBASE");
    cx.Point(10, {0, 0});
    // A copy, so the A3 sheet used for an empty drawing doesn't get into the plan.
    DxfExtents ext = plan.extents;
    if (ext.Empty())
        ext = {0, 0, 420, 297};
    cx.Tag(9, "$EXTMIN");
    cx.Point(10, {ext.x0, ext.y0});
    cx.Tag(9, "$EXTMAX");
    cx.Point(10, {ext.x1, ext.y1});
    // The limits are two-dimensional points in DXF, so they get groups 10 and 20 only.
    cx.Tag(9, "$LIMMIN");
    cx.Dbl(10, 0.0);
    cx.Dbl(20, 0.0);
    cx.Tag(9, "$LIMMAX");
    cx.Dbl(10, 420.0);
    cx.Dbl(20, 297.0);
    cx.Tag(9, "$LTSCALE");
    cx.Dbl(40, dom.GetLTScale() > 0.0 ? dom.GetLTScale() : 1.0);
    cx.Tag(9, "$TEXTSIZE");
    cx.Dbl(40, dom.GetSettings().dTextHeight > 0.0 ? dom.GetSettings().dTextHeight : 2.5);
    // The current style and layer go through the same maps as the table rows, so the names written
    // here match the rows.
    var("$TEXTSTYLE", 7, plan.styles.Map(dom.GetSettings().sFontStyle).first);
    var("$CLAYER", 8, plan.layers.Map(dom.GetSettings().sLayer).first);
    for (const FixedVariable& v : kUnits)
        var(v.pszName, v.nCode, v.pszValue);
    // Readers take this as the next free handle, so it must lie above every handle in the file.
    // HEADER comes first in a DXF file, before the other sections have drawn their handles, hence
    // the number has to come from the plan.
    var("$HANDSEED", 5, DxfHex(plan.nHandSeed));
    cx.Tag(0, "ENDSEC");
}
