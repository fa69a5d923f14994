#include "StoreJson.h"

#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"

#include <cmath>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {

// Whole numbers print as integers ("100", not "100.0"); every other double
// prints in its shortest round-trip form.
ordered_json Num(double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0.0 && std::signbit(d)))
        return static_cast<int64_t>(d);
    return d;
}

ordered_json LayerToJson(const CLayerList& r)
{
    return ordered_json{{"m_nIndex", r.m_nIndex},         {"m_sType", r.m_sType.str()},
                        {"m_sName", r.m_sName.str()},     {"m_sFontStyle", r.m_sFontStyle.str()},
                        {"m_nTextColor", r.m_nTextColor}, {"m_nLineColor", r.m_nLineColor},
                        {"m_dTextHeight", Num(r.m_dTextHeight)}, {"m_nLineType", r.m_nLineType},
                        {"m_dWidthFactor", Num(r.m_dWidthFactor)}, {"m_nReserved", r.m_nReserved},
                        {"m_bShow", r.m_bShow != 0},       {"m_nLineWeight", r.m_nLineWeight}};
}

ordered_json ListToJson(const CLayerListArray& lst)
{
    ordered_json a = ordered_json::array();
    for (int i = 0; i < lst.GetSize(); ++i)
        a.push_back(LayerToJson(*lst.GetAt(i)));
    return a;
}

ordered_json ArrayToJson(const CStringArray& arr)
{
    ordered_json a = ordered_json::array();
    for (int i = 0; i < arr.GetSize(); ++i)
        a.push_back(arr.GetAt(i).str());
    return a;
}

ordered_json DimSetToJson(const DIMSETSHOP& d)
{
    ordered_json o;
    for (const DimSetShopField& f : kDimSetShopDistances)
        o[f.pszName] = Num(d.*f.pMember);
    o["nDimDotValue"] = d.nDimDotValue;
    o["nUnit"] = d.nUnit;
    return o;
}

// --- reading ----------------------------------------------------------------

[[noreturn]] void Fail(const std::string& sKey, const char* pszWhat)
{
    throw std::runtime_error("JSON key \"" + sKey + "\": " + pszWhat);
}

const ordered_json& At(const ordered_json& o, const std::string& sKey)
{
    if (!o.is_object())
        Fail(sKey, "its parent is not an object");
    const auto it = o.find(sKey);
    if (it == o.end())
        Fail(sKey, "missing");
    return *it;
}

double GetDouble(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    if (!v.is_number())
        Fail(sKey, "not a number");
    return v.get<double>();
}

int32_t GetInt(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    if (!v.is_number_integer())
        Fail(sKey, "not an integer");
    const int64_t n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX)
        Fail(sKey, "outside the 32-bit range");
    return static_cast<int32_t>(n);
}

BOOL GetBool(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    if (v.is_boolean())
        return v.get<bool>() ? TRUE : FALSE;
    if (v.is_number_integer())
        return GetInt(o, sKey);
    Fail(sKey, "not a boolean");
}

CString GetString(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    if (!v.is_string())
        Fail(sKey, "not a string");
    return CString(v.get<std::string>());
}

void ListFromJson(const ordered_json& o, const std::string& sKey, CLayerListArray& lst)
{
    const ordered_json& a = At(o, sKey);
    if (!a.is_array())
        Fail(sKey, "not an array");
    for (size_t i = 0; i < a.size(); ++i) {
        const ordered_json& e = a[i];
        const std::string sRow = sKey + "[" + std::to_string(i) + "]";
        if (!e.is_object())
            Fail(sRow, "not an object");
        auto* p = new CLayerList;
        lst.Add(p); // the list owns it from here, so a failure below leaks nothing
        try {
            p->m_nIndex = GetInt(e, "m_nIndex");
            p->m_sType = GetString(e, "m_sType");
            p->m_sName = GetString(e, "m_sName");
            p->m_sFontStyle = GetString(e, "m_sFontStyle");
            p->m_nTextColor = GetInt(e, "m_nTextColor");
            p->m_nLineColor = GetInt(e, "m_nLineColor");
            p->m_dTextHeight = GetDouble(e, "m_dTextHeight");
            p->m_nLineType = GetInt(e, "m_nLineType");
            p->m_dWidthFactor = GetDouble(e, "m_dWidthFactor");
            p->m_nReserved = GetInt(e, "m_nReserved");
            p->m_bShow = GetBool(e, "m_bShow");
            p->m_nLineWeight = GetInt(e, "m_nLineWeight");
        } catch (const std::runtime_error& err) {
            throw std::runtime_error(sRow + ": " + err.what());
        }
    }
}

void ArrayFromJson(const ordered_json& o, const std::string& sKey, CStringArray& arr)
{
    const ordered_json& a = At(o, sKey);
    if (!a.is_array())
        Fail(sKey, "not an array");
    arr.RemoveAll();
    for (const ordered_json& e : a) {
        if (!e.is_string())
            Fail(sKey, "holds a value that is not a string");
        arr.Add(CString(e.get<std::string>()));
    }
}

DIMSETSHOP DimSetFromJson(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& d = At(o, sKey);
    DIMSETSHOP set;
    try {
        for (const DimSetShopField& f : kDimSetShopDistances)
            set.*f.pMember = GetDouble(d, f.pszName);
        set.nDimDotValue = GetInt(d, "nDimDotValue");
        set.nUnit = GetInt(d, "nUnit");
    } catch (const std::runtime_error& err) {
        throw std::runtime_error(sKey + ": " + err.what());
    }
    return set;
}

} // namespace

ordered_json StoreToJson(const CKivraOptionStd& s)
{
    ordered_json j;
    j["m_nDrwOption"] = static_cast<int>(s.m_nDrwOption);
    j["m_nShopType"] = s.m_nShopType;
    j["m_bLoaded"] = s.m_bLoaded != 0;
    j["m_bUseStrcCode"] = s.m_bUseStrcCode != 0;
    j["m_lstLayer"] = ListToJson(s.m_lstLayer);
    j["m_lstLayerGen"] = ListToJson(s.m_lstLayerGen);
    j["m_lstLayerAss"] = ListToJson(s.m_lstLayerAss);
    j["m_lstLayerSin"] = ListToJson(s.m_lstLayerSin);
    j["m_arrFontShx"] = ArrayToJson(s.m_arrFontShx);
    j["m_arrFontBig"] = ArrayToJson(s.m_arrFontBig);
    j["m_arrStyleName"] = ArrayToJson(s.m_arrStyleName);
    j["m_dDimExo"] = Num(s.m_dDimExo);
    j["m_dDimVLen"] = Num(s.m_dDimVLen);
    j["m_dDimLevelDis"] = Num(s.m_dDimLevelDis);
    j["m_dDimExe"] = Num(s.m_dDimExe);
    j["m_dArrowHeadSize"] = Num(s.m_dArrowHeadSize);
    j["m_dDimTvp"] = Num(s.m_dDimTvp);
    j["m_dRebarMarkSize"] = Num(s.m_dRebarMarkSize);
    j["m_dRebarMarkRadius"] = Num(s.m_dRebarMarkRadius);
    j["m_dRebarMarkLength"] = Num(s.m_dRebarMarkLength);
    j["m_nDimDotValue"] = s.m_nDimDotValue;
    j["m_DimSetGen"] = DimSetToJson(s.m_DimSetGen);
    j["m_DimSetAss"] = DimSetToJson(s.m_DimSetAss);
    j["m_DimSetSin"] = DimSetToJson(s.m_DimSetSin);
    j["m_nJewonType"] = s.m_nJewonType;
    j["m_nJewonFlag"] = s.m_nJewonFlag;
    j["m_dLTScale"] = Num(s.m_dLTScale);
    ordered_json pens = ordered_json::array();
    for (const PENDATA& p : s.m_PenData)
        pens.push_back(ordered_json{{"nReserved1", p.nReserved1},
                                    {"nReserved2", p.nReserved2},
                                    {"nReserved3", p.nReserved3},
                                    {"dWidth", Num(p.dWidth)}});
    j["m_PenData"] = std::move(pens);
    j["m_sLayerPrefix"] = s.m_sLayerPrefix.str();
    j["m_dScaleText"] = Num(s.m_dScaleText);
    j["CProgramSettingMng"] = ordered_json{{"m_bUseAtSymbol", CProgramSettingMng::m_bUseAtSymbol},
                                           {"m_nUseJewonComma", CProgramSettingMng::m_nUseJewonComma},
                                           {"m_bUseComma", CProgramSettingMng::m_bUseComma},
                                           {"m_bKivraTypeComma", CProgramSettingMng::m_bKivraTypeComma}};
    return j;
}

void StoreFromJson(const ordered_json& j, CKivraOptionStd& s)
{
    if (!j.is_object())
        throw std::runtime_error("JSON: the top level is not an object");
    s.m_nShopType = GetInt(j, "m_nShopType");
    s.m_bLoaded = GetBool(j, "m_bLoaded");
    s.m_bUseStrcCode = GetBool(j, "m_bUseStrcCode");
    ListFromJson(j, "m_lstLayer", s.m_lstLayer);
    ListFromJson(j, "m_lstLayerGen", s.m_lstLayerGen);
    ListFromJson(j, "m_lstLayerAss", s.m_lstLayerAss);
    ListFromJson(j, "m_lstLayerSin", s.m_lstLayerSin);
    ArrayFromJson(j, "m_arrFontShx", s.m_arrFontShx);
    ArrayFromJson(j, "m_arrFontBig", s.m_arrFontBig);
    ArrayFromJson(j, "m_arrStyleName", s.m_arrStyleName);
    s.m_dDimExo = GetDouble(j, "m_dDimExo");
    s.m_dDimVLen = GetDouble(j, "m_dDimVLen");
    s.m_dDimLevelDis = GetDouble(j, "m_dDimLevelDis");
    s.m_dDimExe = GetDouble(j, "m_dDimExe");
    s.m_dArrowHeadSize = GetDouble(j, "m_dArrowHeadSize");
    s.m_dDimTvp = GetDouble(j, "m_dDimTvp");
    s.m_dRebarMarkSize = GetDouble(j, "m_dRebarMarkSize");
    s.m_dRebarMarkRadius = GetDouble(j, "m_dRebarMarkRadius");
    s.m_dRebarMarkLength = GetDouble(j, "m_dRebarMarkLength");
    s.m_nDimDotValue = GetInt(j, "m_nDimDotValue");
    s.m_DimSetGen = DimSetFromJson(j, "m_DimSetGen");
    s.m_DimSetAss = DimSetFromJson(j, "m_DimSetAss");
    s.m_DimSetSin = DimSetFromJson(j, "m_DimSetSin");
    s.m_nJewonType = GetInt(j, "m_nJewonType");
    s.m_nJewonFlag = GetInt(j, "m_nJewonFlag");
    s.m_dLTScale = GetDouble(j, "m_dLTScale");
    const ordered_json& pens = At(j, "m_PenData");
    if (!pens.is_array() || pens.size() != kPenCount)
        Fail("m_PenData", "not an array of 255 pens");
    for (int i = 0; i < kPenCount; ++i) {
        const ordered_json& p = pens[static_cast<size_t>(i)];
        const std::string sPen = "m_PenData[" + std::to_string(i) + "]";
        try {
            s.m_PenData[i].nReserved1 = GetInt(p, "nReserved1");
            s.m_PenData[i].nReserved2 = GetInt(p, "nReserved2");
            s.m_PenData[i].nReserved3 = GetInt(p, "nReserved3");
            s.m_PenData[i].dWidth = GetDouble(p, "dWidth");
        } catch (const std::runtime_error& err) {
            throw std::runtime_error(sPen + ": " + err.what());
        }
    }
    s.m_sLayerPrefix = GetString(j, "m_sLayerPrefix");
    s.m_dScaleText = GetDouble(j, "m_dScaleText");
    const ordered_json& ps = At(j, "CProgramSettingMng");
    CProgramSettingMng::m_bUseAtSymbol = GetInt(ps, "m_bUseAtSymbol");
    CProgramSettingMng::m_nUseJewonComma = GetInt(ps, "m_nUseJewonComma");
    CProgramSettingMng::m_bUseComma = GetInt(ps, "m_bUseComma");
    CProgramSettingMng::m_bKivraTypeComma = GetInt(ps, "m_bKivraTypeComma");
}

std::string DumpStoreJson(const ordered_json& j)
{
    // Members one a line, and each layer record and pen on a line of its own:
    // readable, and a diff of two standards shows the rows that changed.
    std::string out = "{\n";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out += " " + ordered_json(it.key()).dump() + ": ";
        const ordered_json& v = it.value();
        if (v.is_array() && !v.empty() && v.front().is_object()) {
            out += "[\n";
            for (size_t i = 0; i < v.size(); ++i)
                out += "  " + v[i].dump() + (i + 1 < v.size() ? ",\n" : "\n");
            out += " ]";
        } else {
            out += v.dump();
        }
        out += n + 1 < j.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}
