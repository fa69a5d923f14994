#include "drawings/DxfChecker.h"

#include "drawings/DxfDrawingScan.h"
#include "drawings/DxfMigrationPlan.h"
#include "drawings/DxfStandard.h"
#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace {

// Heights and width factors as written (12 significant digits) compare equal.
bool SameReal(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// The findings of a text that matches none of its layer's rows: its
// differences from the row it is closest to.
// rulesOf: what the standard says of each layer name met so far (a drawing
// has many texts on few layers).
void JudgeText(const CDxfStandard& standard, const DxfTextEntity& t, std::vector<DxfObjectFinding>& out,
               std::unordered_map<std::string, const std::vector<DxfTextRule>*>& rulesOf)
{
    auto it = rulesOf.find(t.sLayer);
    if (it == rulesOf.end())
        it = rulesOf.emplace(t.sLayer, standard.TextRules(t.sLayer)).first;
    const std::vector<DxfTextRule>* rules = it->second;
    if (!rules || rules->empty())
        return;
    std::vector<DxfObjectFinding> best;
    for (const DxfTextRule& r : *rules) {
        std::vector<DxfObjectFinding> found;
        auto add = [&](const char* pszProperty, DxfFindingValue drawing, DxfFindingValue std) {
            found.push_back({t.sHandle, t.sLayer, pszProperty, std::move(drawing), std::move(std), t.nLine});
        };
        if (!DxfNames::SameName(t.sStyle, r.sStyle))
            add("style", DxfFindingValue::Text(t.sStyle), DxfFindingValue::Text(r.sStyle));
        if (!SameReal(t.dHeight, r.dHeight))
            add("height", DxfFindingValue::Number(t.dHeight), DxfFindingValue::Number(r.dHeight));
        if (t.sKind == "TEXT" && !SameReal(t.dWidth, r.dWidth))
            add("width", DxfFindingValue::Number(t.dWidth), DxfFindingValue::Number(r.dWidth));
        if (found.empty())
            return; // conforms to this row
        if (best.empty() || found.size() < best.size())
            best = std::move(found);
    }
    out.insert(out.end(), best.begin(), best.end());
}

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

} // namespace

DxfCheckResult CheckDrawing(const CDxfStandard& standard, const CString& sPath)
{
    DxfCheckResult res;
    res.sFile = sPath;
    DxfDrawingInfo info;
    try {
        CDxfPairReader reader(sPath);
        std::unordered_map<std::string, const std::vector<DxfTextRule>*> rulesOf;
        info = ScanDrawing(reader, [&](const DxfTextEntity& t) { JudgeText(standard, t, res.objects, rulesOf); });
    } catch (const CException& e) {
        res = DxfCheckResult();
        res.sFile = sPath;
        res.sError = e.what();
        return res;
    }

    // Older codes first: such a layer is reported there, not as unknown.
    std::unordered_set<std::string> legacy;
    for (const DxfLayerMove& m : PlanMigration(info, standard).moves) {
        res.legacy.push_back({m.sFrom, m.nObjects, m.sTo});
        legacy.insert(DxfNames::Fold(m.sFrom));
    }

    std::unordered_set<std::string> present;
    for (const DxfLayerEntry& l : info.layers) {
        const std::string sFolded = DxfNames::Fold(l.sName);
        present.insert(sFolded);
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
            !standard.Match(use.sName))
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
