#include "drawings/DxfChecker.h"

#include "drawings/DxfDrawingScan.h"
#include "drawings/DxfMigrationPlan.h"
#include "drawings/DxfStandard.h"
#include "platform/afx/Exceptions.h"
#include "platform/kresta/CadColorIndex.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace {

// Heights and width factors as written (12 significant digits) compare equal.
bool SameReal(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// What the standard says of each layer name met so far (a drawing has many
// texts on few layers, and texts drawn together share one).
struct RulesOf {
    std::unordered_map<std::string, const std::vector<DxfTextRule>*> byLayer;
    std::string sLast;
    const std::vector<DxfTextRule>* pLast = nullptr;
    bool bLast = false;

    const std::vector<DxfTextRule>* Of(const CDxfStandard& standard, const std::string& sLayer)
    {
        if (bLast && sLayer == sLast)
            return pLast;
        auto it = byLayer.find(sLayer);
        if (it == byLayer.end())
            it = byLayer.emplace(sLayer, standard.TextRules(sLayer)).first;
        sLast = sLayer;
        pLast = it->second;
        bLast = true;
        return pLast;
    }
};

// The findings of a text that matches none of its layer's rows: its
// differences from the row it is closest to. The text stands at dFactor
// times its height (the inserts that place it), the rows' heights are
// taken at dRuleFactor (1 in model space, 1 / the text scale in paper space).
void JudgeText(const CDxfStandard& standard, const DxfTextEntity& t, double dFactor, double dRuleFactor,
               std::vector<DxfObjectFinding>& out, RulesOf& rulesOf)
{
    const std::vector<DxfTextRule>* rules = rulesOf.Of(standard, t.sLayer);
    if (!rules || rules->empty())
        return;
    const double dHeight = t.dHeight * dFactor;
    std::vector<DxfObjectFinding> best;
    for (const DxfTextRule& r : *rules) {
        std::vector<DxfObjectFinding> found;
        auto add = [&](const char* pszProperty, DxfFindingValue drawing, DxfFindingValue std) {
            found.push_back({t.sHandle, t.sLayer, {}, pszProperty, std::move(drawing), std::move(std), t.nLine});
        };
        if (!DxfNames::SameName(t.sStyle, r.sStyle))
            add("style", DxfFindingValue::Text(t.sStyle), DxfFindingValue::Text(r.sStyle));
        if (!SameReal(dHeight, r.dHeight * dRuleFactor))
            add("height", DxfFindingValue::Number(dHeight), DxfFindingValue::Number(r.dHeight * dRuleFactor));
        if (t.sKind == "TEXT" && !SameReal(t.dWidth, r.dWidth))
            add("width", DxfFindingValue::Number(t.dWidth), DxfFindingValue::Number(r.dWidth));
        if (found.empty())
            return; // conforms to this row
        if (best.empty() || found.size() < best.size())
            best = std::move(found);
    }
    out.insert(out.end(), best.begin(), best.end());
}

bool IsXrefLayer(std::string_view sName) { return sName.find('|') != std::string_view::npos; }

// Texts by where they stand: model and paper space judged as they are read,
// texts of block definitions kept until the inserts that place them are known.
class TextJudge {
public:
    TextJudge(const CDxfStandard& standard, DxfCheckResult& res) : m_standard(standard), m_res(res) {}

    void Read(const DxfTextEntity& t)
    {
        const DxfBlockKind kind = t.sBlock.empty() ? DxfBlockKind::Model : DxfBlockKindOf(t.sBlock);
        if (kind == DxfBlockKind::Dimension)
            return; // a dimension's own text: its dimension's settings, not a text's
        if (kind == DxfBlockKind::Other) {
            m_blockTexts[DxfNames::Fold(t.sBlock)].push_back(t);
            return;
        }
        const bool bPaper = t.bPaper || kind == DxfBlockKind::Paper;
        const size_t nAt = m_res.objects.size();
        JudgeText(m_standard, t, 1.0, bPaper ? 1.0 / m_standard.TextScale() : 1.0, m_res.objects, m_rulesOf);
        for (size_t i = nAt; i < m_res.objects.size(); ++i)
            m_places.push_back({i, t.sBlock, bPaper});
    }

    // After the scan: the places' names, and the texts of blocks once per placement.
    void Finish(const DxfDrawingInfo& info)
    {
        for (const Place& p : m_places)
            m_res.objects[p.nFinding].sPlace = DxfPlaceName(info, p.sBlock, p.bPaper);
        if (m_blockTexts.empty())
            return;
        // Block -> the inserts in it.
        std::unordered_map<std::string, std::vector<const DxfInsertRef*>> inside;
        for (const DxfInsertRef& ins : info.inserts) {
            const DxfBlockKind kind = ins.sIn.empty() ? DxfBlockKind::Model : DxfBlockKindOf(ins.sIn);
            if (kind == DxfBlockKind::Other)
                inside[DxfNames::Fold(ins.sIn)].push_back(&ins);
        }
        for (const DxfInsertRef& ins : info.inserts) {
            const DxfBlockKind kind = ins.sIn.empty() ? DxfBlockKind::Model : DxfBlockKindOf(ins.sIn);
            if (kind != DxfBlockKind::Model && kind != DxfBlockKind::Paper)
                continue;
            const bool bPaper = ins.bPaper || kind == DxfBlockKind::Paper;
            Walk(inside, ins, ins.dScale, bPaper ? 1.0 / m_standard.TextScale() : 1.0, 0);
        }
    }

private:
    struct Place {
        size_t nFinding;
        std::string sBlock;
        bool bPaper;
    };

    // Nested inserts multiply their scales; a block that inserts itself (a
    // broken file) or one nested too deep ends the walk there.
    void Walk(const std::unordered_map<std::string, std::vector<const DxfInsertRef*>>& inside,
               const DxfInsertRef& ins, double dFactor, double dRuleFactor, int nDepth)
    {
        // A drawing's nesting may multiply its placements without end: the
        // walk stops after so many (blocks entered and texts judged).
        constexpr int kMaxDepth = 32;
        constexpr long kMaxWork = 2000000;
        if (nDepth >= kMaxDepth || ++m_nWork > kMaxWork) {
            m_res.bPlacementsCut = true;
            return;
        }
        const std::string sFolded = DxfNames::Fold(ins.sBlock);
        if (const auto it = m_blockTexts.find(sFolded); it != m_blockTexts.end())
            for (const DxfTextEntity& t : it->second) {
                if (++m_nWork > kMaxWork) {
                    m_res.bPlacementsCut = true;
                    return;
                }
                const size_t nAt = m_res.objects.size();
                JudgeText(m_standard, t, std::fabs(dFactor), dRuleFactor, m_res.objects, m_rulesOf);
                for (size_t i = nAt; i < m_res.objects.size(); ++i)
                    m_res.objects[i].sPlace = t.sBlock;
            }
        if (const auto it = inside.find(sFolded); it != inside.end())
            for (const DxfInsertRef* pChild : it->second)
                Walk(inside, *pChild, dFactor * pChild->dScale, dRuleFactor, nDepth + 1);
    }

    const CDxfStandard& m_standard;
    DxfCheckResult& m_res;
    RulesOf m_rulesOf;
    std::unordered_map<std::string, std::vector<DxfTextEntity>> m_blockTexts; // folded block name
    std::vector<Place> m_places;
    long m_nWork = 0;
};

void CompareLayer(const DxfLayerEntry& l, const DxfLayerEntry& s, std::vector<DxfLayerDifference>& out)
{
    // A layer that is off keeps its colour: the sign is not part of the standard.
    if (std::abs(l.nColor) != std::abs(s.nColor))
        out.push_back({l.sName, "color", DxfFindingValue::Number(std::abs(l.nColor)),
                       DxfFindingValue::Number(std::abs(s.nColor))});
    if (!DxfNames::SameName(l.sLType, s.sLType))
        out.push_back({l.sName, "linetype", DxfFindingValue::Text(l.sLType), DxfFindingValue::Text(s.sLType)});
    if (l.nLineWeight != s.nLineWeight)
        out.push_back({l.sName, "lineweight", DxfFindingValue::Number(l.nLineWeight),
                       DxfFindingValue::Number(s.nLineWeight)});
}

// A font file's name as CAD programs find it: without regard to case or the ".shx" ending.
std::string FontKey(const std::string& s)
{
    std::string k = DxfNames::Fold(s);
    if (k.size() > 4 && k.compare(k.size() - 4, 4, ".SHX") == 0)
        k.resize(k.size() - 4);
    return k;
}

std::string PatternText(const std::vector<double>& v)
{
    std::string s;
    for (const double d : v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", d);
        s += (s.empty() ? "" : ", ") + std::string(buf);
    }
    return s.empty() ? "solid" : s;
}

// The store's text styles and the standard's line types, against the drawing's tables.
void JudgeTables(const CDxfStandard& standard, const DxfDrawingInfo& info, std::vector<DxfTableFinding>& out)
{
    for (const DxfStyleRecord& s : standard.Styles()) {
        const DxfStyleRecord* pFound = nullptr;
        for (const DxfStyleRecord& d : info.styleRecords)
            if (DxfNames::SameName(d.sName, s.sName))
                pFound = &d;
        if (!pFound) {
            out.push_back({"style", s.sName, "defined", "", s.sFont + (s.sBigFont.empty() ? "" : ", " + s.sBigFont)});
            continue;
        }
        if (FontKey(pFound->sFont) != FontKey(s.sFont))
            out.push_back({"style", s.sName, "font", pFound->sFont, s.sFont});
        if (FontKey(pFound->sBigFont) != FontKey(s.sBigFont))
            out.push_back({"style", s.sName, "bigfont", pFound->sBigFont, s.sBigFont});
        if (!SameReal(pFound->dWidth, s.dWidth))
            out.push_back({"style", s.sName, "width", PatternText({pFound->dWidth}), PatternText({s.dWidth})});
    }
    for (const auto& [sName, pattern] : standard.LineTypes()) {
        const auto it = info.ltypePatterns.find(DxfNames::Fold(sName));
        if (it == info.ltypePatterns.end()) {
            out.push_back({"linetype", sName, "defined", "", PatternText(pattern)});
            continue;
        }
        bool bSame = it->second.size() == pattern.size();
        for (size_t i = 0; bSame && i < pattern.size(); ++i)
            bSame = std::fabs(it->second[i] - pattern[i]) <= 1e-6 * std::max(1.0, std::fabs(pattern[i]));
        if (!bSame)
            out.push_back({"linetype", sName, "pattern", PatternText(it->second), PatternText(pattern)});
    }
}

} // namespace

DxfCheckResult CheckDrawing(const CDxfStandard& standard, const CString& sPath)
{
    DxfCheckResult res;
    res.sFile = sPath;
    if (std::string sDwg = DxfDwgMessage(sPath.str()); !sDwg.empty()) {
        res.sError = std::move(sDwg);
        return res;
    }
    DxfDrawingInfo info;
    try {
        CDxfPairReader reader(sPath);
        TextJudge texts(standard, res);
        info = ScanDrawing(reader, [&](const DxfTextEntity& t) { texts.Read(t); });
        texts.Finish(info);
    } catch (const CException& e) {
        res = DxfCheckResult();
        res.sFile = sPath;
        res.sError = e.what();
        return res;
    }

    JudgeTables(standard, info, res.tables);

    // Older codes first: such a layer is reported there, not as unknown.
    std::unordered_set<std::string> legacy;
    for (const DxfLayerMove& m : PlanMigration(info, standard).moves) {
        res.legacy.push_back({m.sFrom, m.nObjects, m.sTo, m.kept});
        legacy.insert(DxfNames::Fold(m.sFrom));
    }

    std::unordered_set<std::string> present;
    for (const DxfLayerEntry& l : info.layers) {
        const std::string sFolded = DxfNames::Fold(l.sName);
        present.insert(sFolded);
        if (IsXrefLayer(l.sName)) {
            ++res.nXrefLayers;
            continue;
        }
        if (sFolded == "0" || sFolded == "DEFPOINTS" || legacy.count(sFolded))
            continue;
        if (const std::optional<DxfLayerEntry> s = standard.Match(l.sName))
            CompareLayer(l, *s, res.different);
        else
            res.extra.push_back(l.sName);
    }
    // Layers objects use without a table entry exist in a CAD program too.
    std::vector<std::string> implicit;
    for (const auto& [sFolded, use] : info.uses)
        if (!present.count(sFolded) && sFolded != "0" && sFolded != "DEFPOINTS" && !legacy.count(sFolded) &&
            !IsXrefLayer(use.sName) && !standard.Match(use.sName))
            implicit.push_back(use.sName);
    std::sort(implicit.begin(), implicit.end());
    res.extra.insert(res.extra.end(), implicit.begin(), implicit.end());
    for (const auto& [sFolded, use] : info.uses)
        present.insert(sFolded);
    for (const DxfLayerEntry& s : standard.Layers())
        if (!present.count(DxfNames::Fold(s.sName)) && !standard.IsOptional(s.sName))
            res.missing.push_back(s.sName);
    return res;
}

std::string DxfColorWords(int nColor)
{
    if (nColor == 256)
        return "ByLayer";
    return nColor >= 0 && nColor <= 255 ? CadColorName(nColor).str() : std::to_string(nColor);
}

std::string DxfLineWeightWords(int nLineWeight)
{
    switch (nLineWeight) {
    case -3: return "Default";
    case -2: return "ByBlock";
    case -1: return "ByLayer";
    default: break;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f mm", nLineWeight / 100.0);
    return buf;
}
