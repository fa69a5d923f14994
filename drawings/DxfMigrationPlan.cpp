/*
 * Works out, from the scan's result and the standard, what moving a drawing off older layer codes
 * changes; the file itself is not touched. The layer table comes first, giving moved objects and
 * renamed records, then layers that only objects name, and last the target layers still to be
 * added. The set taken carries targets already provided from one step to the next, so none is made
 * twice.
 */
#include "drawings/DxfMigrationPlan.h"

#include "drawings/DxfStandard.h"
#include "platform/dxf/DxfNames.h"

#include <algorithm>
#include <unordered_set>

long DxfMigrationPlan::MovedObjects() const
{
    long n = 0;
    for (const DxfLayerMove& m : moves)
        n += m.nObjects;
    return n;
}

DxfMigrationPlan PlanMigration(const DxfDrawingInfo& info, const CDxfStandard& standard)
{
    DxfMigrationPlan plan;
    std::unordered_set<std::string> existing, ltypes, taken;
    for (const DxfLayerEntry& l : info.layers)
        existing.insert(DxfNames::Fold(l.sName));
    for (const std::string& s : info.ltypes)
        ltypes.insert(DxfNames::Fold(s));

    auto useOf = [&](const std::string& sFolded) -> const DxfLayerUse* {
        const auto it = info.uses.find(sFolded);
        return it == info.uses.end() ? nullptr : &it->second;
    };
    std::unordered_map<std::string, size_t> moveOf; // folded old name -> index in moves
    auto move = [&](const std::string& sName, const std::string& sFolded, const std::string& sTo) -> DxfLayerMove& {
        // A layer whose objects move and whose record is renamed gets one row for both. The
        // reference returned must be used at once, as a later push_back may move the rows.
        const auto [it, bNew] = moveOf.emplace(sFolded, plan.moves.size());
        if (bNew)
            plan.moves.push_back({sName, sTo, 0, false});
        return plan.moves[it->second];
    };

    for (const DxfLayerEntry& l : info.layers) {
        const std::string* pTo = standard.OlderCodeTarget(l.sName);
        if (!pTo)
            continue;
        const std::string sFolded = DxfNames::Fold(l.sName), sToFolded = DxfNames::Fold(*pTo);
        const DxfLayerUse* pUse = useOf(sFolded);
        if (pUse && pUse->nObjects > 0) {
            move(l.sName, sFolded, *pTo).nObjects = pUse->nObjects;
            plan.objectTarget.emplace(sFolded, *pTo);
        }
        // A rename needs a free target name and no kept references to the old one. If two older
        // layers share a target, the first may take the name and the second only has its objects
        // moved.
        if (!existing.count(sToFolded) && !taken.count(sToFolded) && !(pUse && pUse->nKept > 0)) {
            move(l.sName, sFolded, *pTo).bRenameEntry = true;
            plan.entryRename.emplace(sFolded, *pTo);
            taken.insert(sToFolded);
        }
    }
    // Objects on an older code the table does not hold.
    for (const auto& [sFolded, use] : info.uses) {
        // Layers in the table were dealt with above.
        if (use.nObjects == 0 || existing.count(sFolded))
            continue;
        if (const std::string* pTo = standard.OlderCodeTarget(use.sName)) {
            move(use.sName, sFolded, *pTo).nObjects = use.nObjects;
            plan.objectTarget.emplace(sFolded, *pTo);
        }
    }
    // Sorting makes the order independent of the hash map; the indexes in moveOf no longer hold
    // after it.
    std::sort(plan.moves.begin(), plan.moves.end(),
              [](const DxfLayerMove& a, const DxfLayerMove& b) { return a.sFrom < b.sFrom; });

    for (const DxfLayerMove& m : plan.moves) {
        const std::string sToFolded = DxfNames::Fold(m.sTo);
        // Without a layer table to add to, objects name a layer of their own (CAD programs make it).
        if (m.nObjects == 0 || existing.count(sToFolded) || taken.count(sToFolded) || !info.bLayerTable)
            continue;
        const DxfLayerEntry* pLayer = standard.TargetLayer(m.sTo);
        DxfLayerEntry l = pLayer ? *pLayer : DxfLayerEntry{m.sTo};
        taken.insert(sToFolded);
        const std::string sLTypeFolded = DxfNames::Fold(l.sLType);
        // A line type that can be neither found nor added is replaced, so the new layer does not
        // name one the drawing lacks.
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
