#pragma once
/// \file
/// What moving a drawing off the older layer codes changes, decided from one
/// scan of it: objects on an older code move to the name ChangeLayerOnSet
/// gives them (an insert, and the SEQEND after its attributes, keep their
/// layer; the attributes move; a dimension's own block moves whole); an
/// older code's layer entry is renamed when its new name is not in the
/// drawing yet and no insert keeps the old one; the new layers objects then
/// use and the drawing lacks are added as the store makes them, with the
/// line types the drawing lacks. `check` reports the same plan as its older
/// codes, so a migrated drawing reports none.
///
/// Moving never changes what a sheet shows: each viewport's freeze of the
/// old layer, and the layer's own frozen and off state, go to the layer the
/// objects now use where that changes nothing else (the layer is new,
/// renamed, or holds no other object that would show differently). So do
/// each viewport's overrides of the old layer's colour, line type,
/// lineweight and transparency: a renamed entry keeps them, a new layer gets
/// them (its own extension dictionary and override records), an existing one
/// that shows nothing else in that viewport and has no override of its own
/// there gets them added. Where they cannot go, the objects stay on the
/// older code and the move says why.
#include <kivraconfig/Export.h>
#include <kivraconfig/drawings/DxfDrawingScan.h>

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDxfStandard;

/// The objects of one older code's layer and where they go.
struct KIVRA_EXPORT DxfLayerMove {
    std::string sFrom; ///< the older code's layer (UTF-8)
    std::string sTo;   ///< the layer its objects move to
    long nObjects = 0; ///< objects on the older code
    bool bRenameEntry = false; ///< the layer's table entry takes the new name
    /// Why the objects stay where they are, one line per viewport or state; empty: they move.
    std::vector<std::string> kept;

    bool Moves() const { return nObjects > 0 && kept.empty(); } ///< whether objects move
};

/// What `fix` does beyond migrating: the standard's colour, line type and
/// lineweight on its layers, the standard's missing layers, text styles and
/// line types added or set, and the layers migration emptied that nothing
/// refers to purged. Records are named by their index in the drawing's table.
struct KIVRA_EXPORT DxfFixPlan {
    std::unordered_map<size_t, DxfLayerEntry> layerSet; ///< layer record -> the standard's values
    std::unordered_set<size_t> purge; ///< layer records
    std::unordered_map<size_t, DxfStyleRecord> styleSet; ///< style record -> the standard's files and width
    std::vector<DxfStyleRecord> addStyles; ///< text styles of the store the drawing lacks
    std::unordered_set<size_t> ltypeReplace; ///< line type records given the standard's pattern
    /// What changed, by layer, style or line type, for the report: ("layer OV-CONC", "color 5 -> 4").
    std::vector<std::pair<std::string, std::string>> changes;

    /// Whether the fix changes nothing.
    bool Empty() const
    {
        return layerSet.empty() && purge.empty() && styleSet.empty() && addStyles.empty() && ltypeReplace.empty();
    }
};

/// What moving one drawing off the older layer codes changes (see the file's comment).
struct KIVRA_EXPORT DxfMigrationPlan {
    std::vector<DxfLayerMove> moves; ///< by sFrom
    std::vector<DxfLayerEntry> addLayers; ///< layers added, as the store makes them
    std::vector<std::string> addLTypes;   ///< line types added (their catalogue records)
    /// Folded old name -> new name, for objects and for table entries.
    std::unordered_map<std::string, std::string> objectTarget;
    std::unordered_map<std::string, std::string> entryRename; ///< \copydoc objectTarget
    /// Viewport freezes that follow the objects, keyed "viewport/layer" by
    /// handles: after that 331 group the folded layer names whose handles
    /// are added; the 331 groups dropped.
    std::unordered_map<std::string, std::vector<std::string>> freezeAdd;
    std::unordered_set<std::string> freezeDrop; ///< \copydoc freezeAdd
    /// Layer records (index in the table) an empty layer's frozen and off
    /// state is set on, as the objects moved onto it had it.
    struct State {
        bool bFrozen; ///< frozen
        bool bOff;    ///< off
    };
    std::unordered_map<size_t, State> stateSet; ///< \copydoc State
    /// Per-viewport overrides carried to an existing layer (record index) the
    /// objects move to; a layer added carries its own (DxfLayerEntry::vpOverrides).
    std::map<size_t, std::vector<DxfLayerOverride>> overrideAdd;
    DxfFixPlan fix; ///< empty for a migration

    /// Whether the drawing stays as it is.
    bool Empty() const
    {
        return objectTarget.empty() && entryRename.empty() && addLayers.empty() && addLTypes.empty() &&
               stateSet.empty() && overrideAdd.empty() && fix.Empty();
    }
    long MovedObjects() const; ///< the objects that move, over all moves
    long KeptObjects() const;  ///< the objects on older codes that stay (their moves say why)
};

/// The migration of a drawing scanned with its edit points.
KIVRA_EXPORT DxfMigrationPlan PlanMigration(const DxfDrawingInfo& info, const CDxfStandard& standard);
/// Migration and fix, from a scan that noted the tables (DxfEditPoints::bTables).
KIVRA_EXPORT DxfMigrationPlan PlanFix(const DxfDrawingInfo& info, const CDxfStandard& standard);

/// The key of freezeAdd and freezeDrop.
inline std::string DxfFreezeKey(std::string_view sViewport, std::string_view sLayerHandle)
{
    std::string s(sViewport);
    s += '/';
    s += sLayerHandle;
    return s;
}
