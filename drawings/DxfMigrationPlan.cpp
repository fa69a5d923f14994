#include "drawings/DxfMigrationPlan.h"

#include "drawings/DxfStandard.h"
#include "platform/dxf/DxfNames.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

long DxfMigrationPlan::MovedObjects() const
{
    long n = 0;
    for (const DxfLayerMove& m : moves)
        n += m.Moves() ? m.nObjects : 0;
    return n;
}

long DxfMigrationPlan::KeptObjects() const
{
    long n = 0;
    for (const DxfLayerMove& m : moves)
        n += m.kept.empty() ? 0 : m.nObjects;
    return n;
}

namespace {

bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return !s.empty() && std::find(v.begin(), v.end(), s) != v.end();
}

// The layer objects move to, as it will stand: its record (or none yet),
// whether it already holds objects, and where it is frozen.
struct Target {
    std::optional<DxfLayerEntry> record; // null: a layer the migration adds
    size_t nRecord = 0;                  // record's index in the table
    bool bObjects = false;      // holds objects (any space)
    bool bModelObjects = false; // holds objects a viewport may show
    bool bFrozen = false, bOff = false;
    std::vector<std::string> frozenIn; // viewports that freeze it
    std::vector<DxfLayerOverride> overrides; // its per-viewport overrides, those carried to it included
};

bool HasCode(const std::vector<std::pair<int, std::string>>& rec, int nCode)
{
    return std::any_of(rec.begin(), rec.end(), [nCode](const auto& p) { return p.first == nCode; });
}

// The overrides of one viewport, in a fixed order.
std::vector<DxfLayerOverride> OverridesIn(const std::vector<DxfLayerOverride>& all, const std::string& sViewport)
{
    std::vector<DxfLayerOverride> out;
    for (const DxfLayerOverride& o : all)
        if (o.sViewport == sViewport)
            out.push_back(o);
    std::sort(out.begin(), out.end(), [](const DxfLayerOverride& a, const DxfLayerOverride& b) {
        return std::tie(a.sRecord, a.nCode, a.sValue) < std::tie(b.sRecord, b.nCode, b.sValue);
    });
    return out;
}

// Why overrides cannot be added to an existing layer the rewrite can reach:
// new ones go into its extension dictionary (made if it has none) and into
// the override records it holds; empty: they can.
std::string CannotAddOverrides(const DxfDrawingInfo& info, const Target& target,
                               const std::vector<DxfLayerOverride>& add, const std::string& sTo)
{
    if (target.record->sHandle.empty())
        return sTo + " has no handle to own an override";
    if (target.record->sXDict.empty())
        return std::string();
    const auto dict = info.layerDictionaries.find(target.nRecord);
    if (dict == info.layerDictionaries.end())
        return "the extension dictionary of " + sTo + " is not in the drawing";
    for (const DxfLayerOverride& o : add)
        for (const auto& [sName, sRecord] : dict->second.records)
            if (sName == o.sRecord && std::find(dict->second.closed.begin(), dict->second.closed.end(), sRecord) ==
                                          dict->second.closed.end())
                return "the " + sName + " record of " + sTo + " is not in the drawing whole";
    return std::string();
}

// Carries what a viewport or the layer state shows of source's objects to
// target, or says why it cannot; the changes go into plan only when all of
// them can be made.
std::vector<std::string> Carry(const DxfDrawingInfo& info, const DxfLayerEntry& source, const DxfLayerUse* pUse,
                               const std::string& sTo, const std::string& sToFolded, Target& target,
                               DxfMigrationPlan& plan)
{
    std::vector<std::string> why;
    auto place = [&info](const DxfViewport& vp) {
        return "viewport " + vp.sHandle + " in " + DxfPlaceName(info, vp.sBlock, true);
    };
    const bool bNew = !target.record;
    const bool bSourceModel = pUse && pUse->nObjects - pUse->nPaperObjects > 0;
    // Whether target already holds objects viewport V shows.
    auto shownIn = [&](const DxfViewport* pVp, const std::string& sViewport) {
        const bool bFrozenIn = Contains(target.frozenIn, sViewport) ||
                               (!bNew && pVp && Contains(pVp->frozen, target.record->sHandle));
        return target.bModelObjects && !bFrozenIn;
    };
    // Each viewport's overrides go along with source's objects where target
    // has none of its own there and shows nothing else there.
    std::vector<DxfLayerOverride> overAdd;
    if (bSourceModel && (!source.overrides.empty() || !target.overrides.empty())) {
        std::vector<std::string> viewports = source.overrides;
        for (const DxfLayerOverride& o : target.overrides)
            if (!Contains(viewports, o.sViewport))
                viewports.push_back(o.sViewport);
        const char* kWhat = "the colour, line type, lineweight or transparency of ";
        for (const std::string& sViewport : viewports) {
            const std::vector<DxfLayerOverride> from = OverridesIn(source.vpOverrides, sViewport),
                                                to = OverridesIn(target.overrides, sViewport);
            if (from == to)
                continue;
            const DxfViewport* pVp = nullptr;
            for (const DxfViewport& vp : info.viewports)
                if (vp.sHandle == sViewport)
                    pVp = &vp;
            const std::string sWhere = pVp ? place(*pVp) : "viewport " + sViewport;
            if (!to.empty())
                why.push_back(sWhere + " overrides " + kWhat + sTo + " otherwise than of " + source.sName);
            else if (shownIn(pVp, sViewport))
                why.push_back(sWhere + " overrides " + kWhat + source.sName + ", not of " + sTo +
                              ", whose objects show there");
            else if (!info.bObjectsSection || (bNew && !HasCode(info.layerTemplate, 5)))
                why.push_back(sWhere + " overrides " + kWhat + source.sName +
                              ", and the drawing has no objects section or layer handles to carry it by");
            else if (std::string sNot = bNew ? std::string() : CannotAddOverrides(info, target, from, sTo);
                     !sNot.empty())
                why.push_back(sWhere + " overrides " + kWhat + source.sName + ", and " + sNot);
            else
                overAdd.insert(overAdd.end(), from.begin(), from.end());
        }
    }
    if (target.bObjects && (source.Frozen() != target.bFrozen || source.Off() != target.bOff)) {
        why.push_back(source.sName + " is " + (source.Frozen() ? "frozen" : "thawed") + " and " +
                      (source.Off() ? "off" : "on") + ", " + sTo + " is " + (target.bFrozen ? "frozen" : "thawed") +
                      " and " + (target.bOff ? "off" : "on"));
        return why;
    }
    // An existing empty layer takes the state of what moves onto it.
    const bool bSetState = !bNew && !target.bObjects && (source.Frozen() != target.bFrozen || source.Off() != target.bOff);
    std::vector<std::pair<std::string, bool>> changes; // viewport, freeze (true) or thaw
    for (const DxfViewport& vp : info.viewports) {
        if (vp.sHandle.empty())
            continue;
        const bool bSource = Contains(vp.frozen, source.sHandle);
        const bool bTarget = bNew ? Contains(target.frozenIn, vp.sHandle)
                                  : Contains(vp.frozen, target.record->sHandle) || Contains(target.frozenIn, vp.sHandle);
        if (bSource == bTarget)
            continue;
        if (target.bModelObjects || !bSourceModel) {
            if (!bSourceModel)
                continue; // nothing of source's shows in a viewport
            why.push_back(place(vp) + (bSource ? " freezes " + source.sName + ", not " + sTo
                                               : " freezes " + sTo + ", not " + source.sName));
            continue;
        }
        if (!bNew && target.record->sHandle.empty()) {
            why.push_back(place(vp) + ": " + sTo + " has no handle to freeze it by");
            continue;
        }
        changes.emplace_back(vp.sHandle, bSource);
    }
    if (!why.empty())
        return why;
    for (const auto& [sViewport, bFreeze] : changes) {
        if (bFreeze) {
            plan.freezeAdd[DxfFreezeKey(sViewport, source.sHandle)].push_back(sToFolded);
            target.frozenIn.push_back(sViewport);
        } else {
            plan.freezeDrop.insert(DxfFreezeKey(sViewport, target.record->sHandle));
        }
    }
    if (bSetState)
        plan.stateSet[target.nRecord] = {source.Frozen(), source.Off()};
    if (!overAdd.empty() && !bNew) {
        std::vector<DxfLayerOverride>& add = plan.overrideAdd[target.nRecord];
        add.insert(add.end(), overAdd.begin(), overAdd.end());
    }
    target.overrides.insert(target.overrides.end(), overAdd.begin(), overAdd.end());
    if (!target.bObjects) {
        target.bFrozen = source.Frozen();
        target.bOff = source.Off();
    }
    target.bObjects = true;
    target.bModelObjects = target.bModelObjects || bSourceModel;
    return why;
}

} // namespace

DxfMigrationPlan PlanMigration(const DxfDrawingInfo& info, const CDxfStandard& standard)
{
    DxfMigrationPlan plan;
    std::unordered_map<std::string, size_t> existing; // folded name -> index in info.layers
    std::unordered_set<std::string> ltypes, taken;
    for (size_t i = 0; i < info.layers.size(); ++i)
        existing.emplace(DxfNames::Fold(info.layers[i].sName), i);
    for (const std::string& s : info.ltypes)
        ltypes.insert(DxfNames::Fold(s));

    auto useOf = [&](const std::string& sFolded) -> const DxfLayerUse* {
        const auto it = info.uses.find(sFolded);
        return it == info.uses.end() ? nullptr : &it->second;
    };
    std::unordered_map<std::string, size_t> moveOf; // folded old name -> index in moves
    auto move = [&](const std::string& sName, const std::string& sFolded, const std::string& sTo) -> DxfLayerMove& {
        const auto [it, bNew] = moveOf.emplace(sFolded, plan.moves.size());
        if (bNew)
            plan.moves.push_back({sName, sTo, 0, false, {}});
        return plan.moves[it->second];
    };

    for (const DxfLayerEntry& l : info.layers) {
        const std::optional<std::string> to = standard.OlderCodeTarget(l.sName);
        if (!to)
            continue;
        const std::string sFolded = DxfNames::Fold(l.sName), sToFolded = DxfNames::Fold(*to);
        const DxfLayerUse* pUse = useOf(sFolded);
        if (pUse && pUse->nObjects > 0)
            move(l.sName, sFolded, *to).nObjects = pUse->nObjects;
        if (!existing.count(sToFolded) && !taken.count(sToFolded) && !(pUse && pUse->nKept > 0)) {
            move(l.sName, sFolded, *to).bRenameEntry = true;
            plan.entryRename.emplace(sFolded, *to);
            taken.insert(sToFolded);
        }
    }
    // Objects on an older code the table does not hold.
    for (const auto& [sFolded, use] : info.uses) {
        if (use.nObjects == 0 || existing.count(sFolded))
            continue;
        if (const std::optional<std::string> to = standard.OlderCodeTarget(use.sName))
            move(use.sName, sFolded, *to).nObjects = use.nObjects;
    }
    std::sort(plan.moves.begin(), plan.moves.end(),
              [](const DxfLayerMove& a, const DxfLayerMove& b) { return a.sFrom < b.sFrom; });

    // What each new name will be: an existing layer, a renamed entry, or a layer added.
    std::map<std::string, Target> targets; // folded new name
    for (const DxfLayerMove& m : plan.moves) {
        const std::string sToFolded = DxfNames::Fold(m.sTo);
        if (targets.count(sToFolded))
            continue;
        Target& t = targets[sToFolded];
        const DxfLayerUse* pUse = useOf(sToFolded);
        if (const auto it = existing.find(sToFolded); it != existing.end()) {
            t.record = info.layers[it->second];
            t.nRecord = it->second;
        }
        for (const DxfLayerMove& r : plan.moves)
            if (r.bRenameEntry && DxfNames::SameName(r.sTo, m.sTo)) {
                t.nRecord = existing.at(DxfNames::Fold(r.sFrom));
                t.record = info.layers[t.nRecord];
                pUse = useOf(DxfNames::Fold(r.sFrom));
            }
        if (t.record) {
            t.bFrozen = t.record->Frozen();
            t.bOff = t.record->Off();
            t.overrides = t.record->vpOverrides;
        }
        t.bObjects = pUse && pUse->nObjects + pUse->nKept > 0;
        t.bModelObjects = pUse && pUse->nObjects + pUse->nKept - pUse->nPaperObjects - pUse->nPaperKept > 0;
    }
    const DxfLayerEntry noEntry; // objects on a layer the table lacks: thawed, on, in no viewport frozen
    for (DxfLayerMove& m : plan.moves) {
        if (m.nObjects == 0)
            continue;
        const std::string sFolded = DxfNames::Fold(m.sFrom), sToFolded = DxfNames::Fold(m.sTo);
        // A layer state or filter keeps the old layer's state by its name: only
        // a renamed entry (whose name there is renamed too) takes it along.
        if (!m.bRenameEntry &&
            std::find(info.namedLayers.begin(), info.namedLayers.end(), sFolded) != info.namedLayers.end()) {
            m.kept.push_back("a layer state or layer filter names " + m.sFrom);
            continue;
        }
        if (!m.bRenameEntry) {
            const auto it = existing.find(sFolded);
            DxfLayerEntry source = it == existing.end() ? noEntry : info.layers[it->second];
            if (source.sName.empty())
                source.sName = m.sFrom;
            m.kept = Carry(info, source, useOf(sFolded), m.sTo, sToFolded, targets[sToFolded], plan);
        }
        if (m.kept.empty())
            plan.objectTarget.emplace(sFolded, m.sTo);
    }

    for (const DxfLayerMove& m : plan.moves) {
        const std::string sToFolded = DxfNames::Fold(m.sTo);
        // Without a layer table to add to, objects name a layer of their own (CAD programs make it).
        if (!m.Moves() || existing.count(sToFolded) || taken.count(sToFolded) || !info.bLayerTable)
            continue;
        const std::optional<DxfLayerEntry> target = standard.TargetLayer(m.sTo);
        DxfLayerEntry l;
        if (target)
            l = *target;
        else
            l.sName = m.sTo;
        const Target& t = targets[sToFolded];
        // The new layer shows what the old one showed.
        l.nColor = (t.bOff ? -1 : 1) * std::abs(l.nColor == 0 ? 7 : l.nColor);
        l.nFlags = t.bFrozen ? 1 : 0;
        // and looks in each viewport as the old one looked there.
        l.vpOverrides = t.overrides;
        for (const DxfLayerOverride& o : t.overrides)
            if (!Contains(l.overrides, o.sViewport))
                l.overrides.push_back(o.sViewport);
        taken.insert(sToFolded);
        const std::string sLTypeFolded = DxfNames::Fold(l.sLType);
        if (!ltypes.count(sLTypeFolded)) {
            if (info.bLTypeTable && standard.LTypeRecord(l.sLType)) {
                plan.addLTypes.push_back(l.sLType);
                ltypes.insert(sLTypeFolded);
            } else {
                l.sLType = "CONTINUOUS";
            }
        }
        plan.addLayers.push_back(std::move(l));
    }
    return plan;
}
