#include "StoreText.h"

#include "ProgramType.h"
#include "TextTable.h"

#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Num(double d)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

std::string LineTypeText(int n)
{
    return n >= 0 && n < kLineTypeCount ? std::to_string(n) + " " + g_arrLineTypeName[n] : std::to_string(n);
}

std::string LineWeightText(int n)
{
    return n >= 0 && n < kLineWeightCount ? g_arrLineWeightName[n] : std::to_string(n);
}

std::string LayerTable(const char* pszTitle, const CLayerListArray& lst)
{
    std::string out = std::string(pszTitle) + " (" + std::to_string(lst.GetSize()) + " rows)\n";
    if (lst.GetSize() == 0)
        return out;
    TextTable t;
    t.AddColumn("row", TextTable::Right);
    t.AddColumn("index", TextTable::Right);
    t.AddColumn("type");
    t.AddColumn("name");
    t.AddColumn("style");
    t.AddColumn("text", TextTable::Right);
    t.AddColumn("line", TextTable::Right);
    t.AddColumn("linetype");
    t.AddColumn("lineweight");
    t.AddColumn("height", TextTable::Right);
    t.AddColumn("width", TextTable::Right);
    t.AddColumn("show");
    t.AddColumn("reserved", TextTable::Right);
    for (int i = 0; i < lst.GetSize(); ++i) {
        const CLayerList& r = *lst.GetAt(i);
        t.AddRow({std::to_string(i), std::to_string(r.m_nIndex), r.m_sType.str(),
                  r.m_sName.IsEmpty() ? std::string("(none)") : r.m_sName.str(),
                  r.m_sFontStyle.str(), std::to_string(r.m_nTextColor), std::to_string(r.m_nLineColor),
                  LineTypeText(r.m_nLineType), LineWeightText(r.m_nLineWeight), Num(r.m_dTextHeight),
                  Num(r.m_dWidthFactor), r.m_bShow ? "yes" : "no", std::to_string(r.m_nReserved)});
    }
    return out + t.Render();
}

const char* ArrowText(long n)
{
    static const char* const kNames[] = {"Dot", "Arrow", "Circle", "Slash"};
    return n >= 0 && n < 4 ? kNames[n] : "?";
}

const char* UnitText(long n)
{
    static const char* const kNames[] = {"Comma", "Dot", "None"};
    return n >= 0 && n < 3 ? kNames[n] : "?";
}

std::string DimSetTable(const CKivraOptionStd& s)
{
    TextTable t;
    t.AddColumn("set");
    for (const DimSetShopField& f : kDimSetShopDistances)
        t.AddColumn(f.pszName + 1, TextTable::Right);
    t.AddColumn("arrow");
    t.AddColumn("unit");
    const std::pair<const char*, const DIMSETSHOP*> sets[] = {
        {"General", &s.m_DimSetGen}, {"Assembly", &s.m_DimSetAss}, {"Single", &s.m_DimSetSin}};
    for (const auto& [pszName, pSet] : sets) {
        std::vector<std::string> row{pszName};
        for (const DimSetShopField& f : kDimSetShopDistances)
            row.push_back(Num(pSet->*f.pMember));
        row.push_back(std::to_string(pSet->nDimDotValue) + " " + ArrowText(pSet->nDimDotValue));
        row.push_back(std::to_string(pSet->nUnit) + " " + UnitText(pSet->nUnit));
        t.AddRow(std::move(row));
    }
    return "Shop dimension sets\n" + t.Render();
}

std::string JewonOrderText(long n)
{
    static const char* const kNames[] = {"T x W x L", "L x W x T", "W x T x L"};
    return std::to_string(n) + (n >= 0 && n < 3 ? std::string(" \"") + kNames[n] + "\"" : std::string());
}

std::string JewonFlagText(long n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%lX", static_cast<unsigned long>(n));
    std::string s = buf;
    const std::pair<long, const char*> bits[] = {{16, "count"}, {8, "dash"}, {4, "name"}, {2, "dash"}, {1, "size"}};
    std::string parts;
    for (const auto& [bit, pszName] : bits)
        if (n & bit)
            parts += (parts.empty() ? "" : " ") + std::string(pszName);
    return s + " (" + (parts.empty() ? "nothing" : parts) + ")";
}

} // namespace

std::string StoreToText(const CKivraOptionStd& s)
{
    std::string out;
    out += "Program type " + std::to_string(s.m_nDrwOption) + " (" + ProgramTypeName(s.m_nDrwOption) + ")";
    out += ", shop type " + std::to_string(s.m_nShopType);
    out += std::string(", loaded ") + (s.m_bLoaded ? "yes" : "no");
    out += std::string(", structure code ") + (s.m_bUseStrcCode ? "on" : "off");
    out += ", layer prefix \"" + s.m_sLayerPrefix.str() + "\"\n";
    out += "Line type scale " + Num(s.m_dLTScale) + ", text scale " + Num(s.m_dScaleText) + "\n\n";

    out += LayerTable("Layer list", s.m_lstLayer);
    if (s.IsQuillmore() || s.m_lstLayerGen.GetSize() + s.m_lstLayerAss.GetSize() + s.m_lstLayerSin.GetSize() > 0) {
        out += "\n" + LayerTable("Shop layer list: General Drawing", s.m_lstLayerGen);
        out += "\n" + LayerTable("Shop layer list: Assembly Drawing", s.m_lstLayerAss);
        out += "\n" + LayerTable("Shop layer list: Single Drawing", s.m_lstLayerSin);
    }

    TextTable styles;
    styles.AddColumn("#", TextTable::Right);
    styles.AddColumn("style");
    styles.AddColumn("shx");
    styles.AddColumn("big font");
    const int nStyles = std::max({s.m_arrStyleName.GetSize(), s.m_arrFontShx.GetSize(), s.m_arrFontBig.GetSize()});
    auto cell = [](const CStringArray& a, int i) { return i < a.GetSize() ? a.GetAt(i).str() : std::string("-"); };
    for (int i = 0; i < nStyles; ++i)
        styles.AddRow({std::to_string(i), cell(s.m_arrStyleName, i), cell(s.m_arrFontShx, i),
                       i < s.m_arrFontBig.GetSize() && s.m_arrFontBig.GetAt(i).IsEmpty() ? "(none)"
                                                                                         : cell(s.m_arrFontBig, i)});
    out += "\nText styles (" + std::to_string(nStyles) + ")\n" + styles.Render();

    TextTable dim;
    dim.AddColumn("value");
    dim.AddColumn("", TextTable::Right);
    const std::pair<const char*, double> values[] = {
        {"A offset from origin", s.m_dDimExo},   {"B base to dimension", s.m_dDimVLen},
        {"C dimension to dimension", s.m_dDimLevelDis}, {"D extension", s.m_dDimExe},
        {"E arrow size", s.m_dArrowHeadSize},    {"F text offset", s.m_dDimTvp},
        {"rebar mark size", s.m_dRebarMarkSize}, {"rebar mark radius", s.m_dRebarMarkRadius},
        {"rebar mark length", s.m_dRebarMarkLength}};
    for (const auto& [pszName, d] : values)
        dim.AddRow({pszName, Num(d)});
    dim.AddRow({"arrow head", std::to_string(s.m_nDimDotValue) + " " + ArrowText(s.m_nDimDotValue)});
    out += "\nDimension\n" + dim.Render();
    out += "\n" + DimSetTable(s);

    out += "\nSize text: order " + JewonOrderText(s.m_nJewonType) + ", parts " + JewonFlagText(s.m_nJewonFlag) + "\n";

    std::string pens;
    for (int i = 0; i < kPenCount; ++i) {
        const PENDATA& p = s.m_PenData[i];
        if (p.dWidth != 0.254 || p.nReserved1 || p.nReserved2 || p.nReserved3) {
            pens += "  pen " + std::to_string(i + 1) + ": " + Num(p.dWidth) + " mm";
            if (p.nReserved1 || p.nReserved2 || p.nReserved3)
                pens += " (reserved " + std::to_string(p.nReserved1) + ", " + std::to_string(p.nReserved2) + ", " +
                        std::to_string(p.nReserved3) + ")";
            pens += "\n";
        }
    }
    out += "\nPens other than 0.254 mm\n" + (pens.empty() ? std::string("  none\n") : pens);

    out += "\nNumber style: repetition \"" + CProgramSettingMng::Repeat().str() + "\"";
    out += ", grouped integers " + std::string(CProgramSettingMng::m_bKivraTypeComma ? "on" : "off");
    out += ", separator of lengths \"" + std::string(CProgramSettingMng::m_bUseComma ? "," : ".") + "\"";
    const int nJ = CProgramSettingMng::m_nUseJewonComma;
    out += ", separator of sizes \"" + std::string(nJ == 0 ? "," : (nJ == 1 ? "." : "")) + "\"";
    out += "; 12345.6 is written \"" + CProgramSettingMng::Comma(12345.6).str() + "\" as a length and \"" +
           CProgramSettingMng::CommaForJewon(12345.6).str() + "\" as a size\n";
    return out;
}
