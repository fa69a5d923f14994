/*
 * Resolves a store into a JSON document whose values are ready to lay out: numbers as texts,
 * colours as RGB, line types as dash patterns, style names as fonts. SheetDocument builds the
 * head, the layer sections, the styles, the dimension values and the pens in turn. Section picks
 * the rows to show, Row resolves one of them, and Fonts looks up its text style. The store is only
 * read, and an index or name that does not resolve gets a substitute instead of an error, so a
 * damaged standard can still be printed.
 */
#include "SheetDocument.h"

#include "LayerNames.h"

#include "platform/kresta/CadColorIndex.h"
#include "platform/kresta/LineTypeCatalog.h"
#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"

#include <cstdio>

using nlohmann::json;

namespace {

// The three arrays run in parallel by index, but the font arrays may be shorter than the names; a
// lacking entry counts as empty. Fonts "a" and "b" give "a, b", and without a big font just "a".
// Of two styles with the same name the first is taken.
std::string Fonts(const CKivraOptionStd& s, const CString& sStyle)
{
    for (int i = 0; i < s.m_arrStyleName.GetSize(); ++i)
        if (s.m_arrStyleName.GetAt(i) == sStyle) {
            const std::string sShx = i < s.m_arrFontShx.GetSize() ? s.m_arrFontShx.GetAt(i).str() : "";
            const std::string sBig = i < s.m_arrFontBig.GetSize() ? s.m_arrFontBig.GetAt(i).str() : "";
            return sShx + (sBig.empty() ? "" : ", " + sBig);
        }
    return "not a text style of the store";
}

json Row(const CKivraOptionStd& s, int i, const CLayerList& r)
{
    // Stays empty when the line type is outside the table or not in the catalog. The range test
    // must come before the array access.
    json pattern = json::array();
    if (r.m_nLineType >= 0 && r.m_nLineType < kLineTypeCount)
        if (const KRLINETYPE* pType = FindLineType(g_arrLineTypeName[r.m_nLineType]))
            for (double d : pType->pattern)
                pattern.push_back(d);
    const int nHundredths = LineWeightToHundredths(r.m_nLineWeight);
    // The colour number is written in any case; only "rgb" becomes null when the number has no
    // place in the colour table.
    const bool bColor = r.m_nLineColor >= 0 && r.m_nLineColor < kCadColorCount;
    return json{{"row", i},
                {"role", r.m_sType.str()},
                {"name", r.m_sName.str()},
                {"color", r.m_nLineColor},
                {"rgb", bColor ? json(ColorHex(r.m_nLineColor)) : json()},
                {"line_type", LineTypeText(r.m_nLineType)},
                {"pattern", std::move(pattern)},
                {"lineweight", LineWeightText(r.m_nLineWeight)},
                // "Default" plots at the CAD programs' default of 0.25 mm.
                {"lineweight_mm", nHundredths < 0 ? 0.25 : nHundredths / 100.0},
                {"style", r.m_sFontStyle.str() + ": " + Fonts(s, r.m_sFontStyle)},
                {"height", r.m_dTextHeight},
                {"width", r.m_dWidthFactor}};
}

json Section(const CKivraOptionStd& s, const std::string& sTitle, const CLayerListArray& lst)
{
    json rows = json::array();
    // i is the place in the full list, so hidden rows leave gaps: with row 1 hidden the sheet
    // shows rows 0 and 2. The count in the title is of shown rows only.
    for (int i = 0; i < lst.GetSize(); ++i)
        if (lst.GetAt(i)->m_bShow)
            rows.push_back(Row(s, i, *lst.GetAt(i)));
    // Braced initializers are evaluated from left to right, so the title reads rows.size() before
    // rows is moved from. Swapping the two members would break the count.
    return json{{"title", sTitle + " (" + std::to_string(rows.size()) + " rows)"}, {"rows", std::move(rows)}};
}

} // namespace

json SheetDocument(const CKivraOptionStd& s, const std::string& sSource)
{
    json doc;
    const std::string sProgram = ProgramTypeName(s.m_nDrwOption);
    doc["title"] = "KivraConfig 레이어 표준 (layer standard): " + sProgram;
    doc["subtitle"] = "program type " + std::to_string(s.m_nDrwOption) + " " + sProgram + "  ·  " + sSource +
                      "  ·  line type scale " + NumberText(s.m_dLTScale) + "  ·  text scale " + NumberText(s.m_dScaleText) +
                      (s.m_sLayerPrefix.IsEmpty() ? "" : "  ·  layer prefix \"" + s.m_sLayerPrefix.str() + "\"");
    doc["footer"] = "kivra-opt sheet  ·  " + sProgram + "  ·  " + sSource;
    json sections = json::array();
    // An empty layer list is left out only for a Quillmore store, which has the shop lists below;
    // other types keep the section even with 0 rows.
    if (s.m_lstLayer.GetSize() > 0 || !s.IsQuillmore())
        sections.push_back(Section(s, "레이어 목록 (layer list)", s.m_lstLayer));
    if (s.IsQuillmore()) {
        for (const LayerListOf& l : ShopLayerLists())
            sections.push_back(Section(s, std::string("Shop: ") + l.pszShopKind, s.*l.pList));
    }
    doc["sections"] = std::move(sections);

    json styles = json::array();
    for (int i = 0; i < s.m_arrStyleName.GetSize(); ++i)
        styles.push_back(s.m_arrStyleName.GetAt(i).str() + ": " + Fonts(s, s.m_arrStyleName.GetAt(i)));
    doc["styles"] = std::move(styles);

    static const char* const kArrows[] = {"Dot", "Arrow", "Circle", "Slash"};
    // Values 0 to 3 have names; any other is printed as its number and is not used as an index.
    const long nArrow = s.m_nDimDotValue;
    doc["values"] = json::array({json::array({"A offset from origin", NumberText(s.m_dDimExo)}),
                                 json::array({"B base to dimension", NumberText(s.m_dDimVLen)}),
                                 json::array({"C dimension to dimension", NumberText(s.m_dDimLevelDis)}),
                                 json::array({"D extension", NumberText(s.m_dDimExe)}),
                                 json::array({"E arrow size", NumberText(s.m_dArrowHeadSize)}),
                                 json::array({"F text offset", NumberText(s.m_dDimTvp)}),
                                 json::array({"arrow head", nArrow >= 0 && nArrow < 4 ? kArrows[nArrow]
                                                                                      : std::to_string(nArrow)}),
                                 json::array({"rebar mark size", NumberText(s.m_dRebarMarkSize)}),
                                 json::array({"rebar mark radius", NumberText(s.m_dRebarMarkRadius)}),
                                 json::array({"rebar mark length", NumberText(s.m_dRebarMarkLength)})});

    json pens = json::array();
    // Pens are numbered from 1 on the sheet, so index 0 is "pen 1". Only widths differing from
    // 0.254 are listed, to keep the table short.
    for (int i = 0; i < kPenCount; ++i)
        if (s.m_PenData[i].dWidth != 0.254)
            pens.push_back(json::array({"pen " + std::to_string(i + 1), NumberText(s.m_PenData[i].dWidth) + " mm"}));
    // This entry is a plain string while the others are pairs of name and width, so a reader of
    // "pens" has to accept both.
    if (pens.empty())
        pens.push_back("every pen 0.254 mm");
    doc["pens"] = std::move(pens);
    return doc;
}
