// What a fix changes beyond a migration (DxfMigrationPlan.h).
#include "drawings/DxfMigrationPlan.h"

#include "drawings/DxfChecker.h"
#include "drawings/DxfStandard.h"
#include "platform/dxf/DxfNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

std::string Num(double d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}

// The tolerance is 1e-9 for values up to 1 in size and grows with the larger value beyond that, so
// rounding noise in a width factor is not taken for a change.
bool SameReal(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Two spellings of one shape font give one key: "txt" and "txt.shx" match, whatever their case.
// Any other extension stays in the key, and so does a name that is nothing but ".shx".
std::string FontKey(const std::string& s)
{
    std::string k = DxfNames::Fold(s);
    if (k.size() > 4 && k.compare(k.size() - 4, 4, ".SHX") == 0)
        k.resize(k.size() - 4);
    return k;
}

// Adds the standard's values to a plan that already holds a migration's moves and renames. It
// writes straight into the plan it is given and only reads the drawing and the standard, so all
// three must outlive it. Indexes it stores are positions in the drawing's own tables, and each
// name it looks up or remembers is folded first.
class FixPlanner {
public:
    FixPlanner(const DxfDrawingInfo& info, const CDxfStandard& standard, DxfMigrationPlan& plan)
        : m_info(info), m_standard(standard), m_plan(plan), m_fix(plan.fix)
    {
        // Seeded from the drawing and from what the migration already adds, so EnsureLType never
        // adds a line type a second time.
        for (const std::string& s : info.ltypes)
            m_ltypes.insert(DxfNames::Fold(s));
        for (const std::string& s : plan.addLTypes)
            m_ltypes.insert(DxfNames::Fold(s));
    }

    void Run()
    {
        // The order matters. Layers skips what Purge marked and fills m_present, which Missing
        // needs to know what the drawing will have. Missing also appends to addLayers, so it must
        // run after Layers has gone through that list.
        Purge();
        Layers();
        Missing();
        Styles();
        LineTypes();
    }

private:
    // A line type the drawing will define, added when the standard knows it.
    bool EnsureLType(const std::string& sName)
    {
        const std::string sFolded = DxfNames::Fold(sName);
        if (m_ltypes.count(sFolded))
            return true;
        // On false nothing has been added and the caller must do without: Layers keeps the line
        // type it has, Missing falls back to CONTINUOUS.
        if (!m_info.bLTypeTable || !m_standard.LTypeRecord(sName))
            return false;
        m_plan.addLTypes.push_back(sName);
        m_ltypes.insert(sFolded);
        m_fix.changes.emplace_back("linetype " + sName, "added");
        return true;
    }

    // Layers migration empties (or older codes left empty before it) that
    // nothing names: no insert or block on them, no pointer to them
    // (viewports, layer indexes), no extension dictionary, not named by a
    // layer state, filter or extended data.
    void Purge()
    {
        for (size_t i = 0; i < m_info.layers.size(); ++i) {
            const DxfLayerEntry& l = m_info.layers[i];
            const std::string sFolded = DxfNames::Fold(l.sName);
            // Only older codes with a target in the standard can go. A record being renamed lives
            // on under its new name, so it is not a leftover.
            if (sFolded == "0" || sFolded == "DEFPOINTS" || m_plan.entryRename.count(sFolded) ||
                !m_standard.OlderCodeTarget(l.sName))
                continue;
            // Every object on it moves (or there are none).
            const auto use = m_info.uses.find(sFolded);
            // With 12 objects, a target for them and nothing kept, the layer empties and may go; a
            // single kept insert holds it. Without a target the objects stay, and so must the
            // layer.
            if (use != m_info.uses.end() &&
                (use->second.nKept > 0 || (use->second.nObjects > 0 && !m_plan.objectTarget.count(sFolded))))
                continue;
            if (std::find(m_info.layerNameRefs.begin(), m_info.layerNameRefs.end(), sFolded) !=
                m_info.layerNameRefs.end())
                continue;
            // A handle absent from the map counts as referred to; only an explicit count of 0 lets
            // the layer go. A record without a handle passes, as there is nothing to look up.
            const auto refs = m_info.layerHandleRefs.find(l.sHandle);
            if (!l.sHandle.empty() && (refs == m_info.layerHandleRefs.end() || refs->second > 0))
                continue;
            // Two records of one name (a broken table) are left to a person.
            bool bTwice = false;
            for (size_t j = 0; j < m_info.layers.size(); ++j)
                bTwice = bTwice || (j != i && DxfNames::Fold(m_info.layers[j].sName) == sFolded);
            if (bTwice)
                continue;
            m_fix.purge.insert(i);
            m_fix.changes.emplace_back("layer " + l.sName, use != m_info.uses.end() && use->second.nObjects > 0
                                                               ? "purged (emptied by the migration)"
                                                               : "purged (an empty older code)");
        }
    }

    // The standard's colour, line type and lineweight on its layers (under their names after migrating).
    void Layers()
    {
        for (size_t i = 0; i < m_info.layers.size(); ++i) {
            if (m_fix.purge.count(i))
                continue;
            const DxfLayerEntry& l = m_info.layers[i];
            const std::string sFolded = DxfNames::Fold(l.sName);
            // A name with "|" comes from an external reference, whose own drawing defines the
            // layer.
            if (sFolded == "0" || sFolded == "DEFPOINTS" || l.sName.find('|') != std::string::npos)
                continue;
            const auto renamed = m_plan.entryRename.find(sFolded);
            // The standard is asked for the name the layer will have, and that name counts as
            // present, so Missing does not add a second layer beside a renamed one.
            const std::string sName = renamed == m_plan.entryRename.end() ? l.sName : renamed->second;
            m_present.insert(DxfNames::Fold(sName));
            const std::optional<DxfLayerEntry> s = m_standard.Match(sName);
            if (!s)
                continue;
            // Starts from the drawing's record, so whatever is not set below, such as the frozen
            // and locked bits, stays as it was.
            DxfLayerEntry set = l;
            std::string sWhat;
            // The sign only says whether the layer is off, so it is left out of the comparison and
            // put back: -3 against the standard's 5 becomes -5, and the layer stays off.
            if (std::abs(l.nColor) != std::abs(s->nColor)) {
                set.nColor = (l.Off() ? -1 : 1) * std::abs(s->nColor);
                sWhat += "color " + DxfColorWords(std::abs(l.nColor)) + " -> " + DxfColorWords(std::abs(s->nColor));
            }
            if (!DxfNames::SameName(l.sLType, s->sLType) && EnsureLType(s->sLType)) {
                set.sLType = s->sLType;
                sWhat += (sWhat.empty() ? "" : ", ") + ("linetype " + l.sLType + " -> " + s->sLType);
            }
            // AC1009 is release 12, whose layers have no lineweight. Plain string order serves
            // here: "AC1015" sorts after it at the fifth character, and an empty version sorts
            // before it, so that drawing is left alone too.
            if (l.nLineWeight != s->nLineWeight && !(m_info.sVersion <= "AC1009")) {
                set.nLineWeight = s->nLineWeight;
                sWhat += (sWhat.empty() ? "" : ", ") +
                         ("lineweight " + DxfLineWeightWords(l.nLineWeight) + " -> " + DxfLineWeightWords(s->nLineWeight));
            }
            if (sWhat.empty())
                continue;
            m_fix.layerSet.emplace(i, set);
            m_fix.changes.emplace_back("layer " + sName, sWhat);
        }
        // The layers migration adds take the standard's values too.
        for (DxfLayerEntry& a : m_plan.addLayers) {
            m_present.insert(DxfNames::Fold(a.sName));
            if (const std::optional<DxfLayerEntry> s = m_standard.Match(a.sName)) {
                a.nColor = (a.Off() ? -1 : 1) * std::abs(s->nColor);
                a.nLineWeight = s->nLineWeight;
                if (EnsureLType(s->sLType))
                    a.sLType = s->sLType;
            }
        }
    }

    void Missing()
    {
        if (!m_info.bLayerTable) {
            m_fix.changes.emplace_back("layers", "the standard's not added: the drawing has no layer table");
            return;
        }
        for (const auto& [sFolded, use] : m_info.uses)
            m_present.insert(sFolded);
        for (const DxfLayerEntry& s : m_standard.Layers()) {
            const std::string sFolded = DxfNames::Fold(s.sName);
            if (m_present.count(sFolded) || m_standard.IsOptional(s.sName))
                continue;
            DxfLayerEntry l = s;
            if (!EnsureLType(l.sLType))
                l.sLType = "CONTINUOUS";
            m_plan.addLayers.push_back(l);
            // Keeps a name the standard lists twice from being added twice.
            m_present.insert(sFolded);
            m_fix.changes.emplace_back("layer " + s.sName, "added");
        }
    }

    void Styles()
    {
        for (const DxfStyleRecord& s : m_standard.Styles()) {
            // The table's size stands for "not found". The search does not stop at a match, so of
            // several records with one name the last is compared.
            size_t nAt = m_info.styleRecords.size();
            for (size_t i = 0; i < m_info.styleRecords.size(); ++i)
                if (DxfNames::SameName(m_info.styleRecords[i].sName, s.sName))
                    nAt = i;
            if (nAt == m_info.styleRecords.size()) {
                // A drawing may have no STYLE table at all (R12 files written by
                // small programs): say so rather than pass over the style.
                if (m_info.bStyleTable) {
                    m_fix.addStyles.push_back(s);
                    m_fix.changes.emplace_back("style " + s.sName, "added");
                } else {
                    m_fix.changes.emplace_back("style " + s.sName, "not added: the drawing has no style table");
                }
                continue;
            }
            const DxfStyleRecord& d = m_info.styleRecords[nAt];
            std::string sWhat;
            if (FontKey(d.sFont) != FontKey(s.sFont))
                sWhat += "font " + d.sFont + " -> " + s.sFont;
            if (FontKey(d.sBigFont) != FontKey(s.sBigFont))
                sWhat += (sWhat.empty() ? "" : ", ") + ("big font " + d.sBigFont + " -> " + s.sBigFont);
            if (!SameReal(d.dWidth, s.dWidth))
                sWhat += (sWhat.empty() ? "" : ", ") + ("width " + Num(d.dWidth) + " -> " + Num(s.dWidth));
            if (sWhat.empty())
                continue;
            m_fix.styleSet.emplace(nAt, s);
            m_fix.changes.emplace_back("style " + d.sName, sWhat);
        }
    }

    void LineTypes()
    {
        for (const auto& [sName, pattern] : m_standard.LineTypes()) {
            const auto it = m_info.ltypePatterns.find(DxfNames::Fold(sName));
            // No pattern was read under this name; EnsureLType adds the line type only if the
            // table lacks the name as well.
            if (it == m_info.ltypePatterns.end()) {
                EnsureLType(sName);
                continue;
            }
            // Lengths are compared first, which keeps the index below within both patterns. The
            // tolerance follows the standard's value: 1e-6 for a dash of 0.25, 1.27e-5 for one of
            // 12.7.
            bool bSame = it->second.size() == pattern.size();
            for (size_t i = 0; bSame && i < pattern.size(); ++i)
                bSame = std::fabs(it->second[i] - pattern[i]) <= 1e-6 * std::max(1.0, std::fabs(pattern[i]));
            if (bSame || !m_standard.LTypeRecord(sName))
                continue;
            // Patterns are kept by name but replacements by table position, so the name is looked
            // up again and each record bearing it is marked.
            for (size_t i = 0; i < m_info.ltypes.size(); ++i)
                if (DxfNames::SameName(m_info.ltypes[i], sName)) {
                    m_fix.ltypeReplace.insert(i);
                    m_fix.changes.emplace_back("linetype " + m_info.ltypes[i], "the standard's pattern");
                }
        }
    }

    const DxfDrawingInfo& m_info;
    const CDxfStandard& m_standard;
    DxfMigrationPlan& m_plan;
    DxfFixPlan& m_fix;
    std::unordered_set<std::string> m_ltypes, m_present;
};

} // namespace

// The migration is planned first because the fix builds on its renames, object targets and added
// layers, then extends the same plan in place.
DxfMigrationPlan PlanFix(const DxfDrawingInfo& info, const CDxfStandard& standard)
{
    DxfMigrationPlan plan = PlanMigration(info, standard);
    FixPlanner(info, standard, plan).Run();
    return plan;
}
