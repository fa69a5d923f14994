#pragma once
// What moving a drawing off the older layer codes changes, decided from one
// scan of it: objects on an older code move to the name ChangeLayerOnSet
// gives them (an insert, and the SEQEND after its attributes, keep their
// layer; the attributes move); an older code's layer entry is renamed when
// its new name is not in the drawing yet and no insert keeps the old one;
// the new layers objects then use and the drawing lacks are added as the
// store makes them, with the line types the drawing lacks. `check` reports
// the same plan as its older codes, so a migrated drawing reports none.
#include <kivraconfig/Export.h>
#include <kivraconfig/drawings/DxfDrawingScan.h>

#include <string>
#include <unordered_map>
#include <vector>

class CDxfStandard;

struct KIVRA_EXPORT DxfLayerMove {
    std::string sFrom, sTo;
    long nObjects = 0;        // objects that move
    bool bRenameEntry = false; // the layer's table entry takes the new name
};

struct KIVRA_EXPORT DxfMigrationPlan {
    std::vector<DxfLayerMove> moves; // by sFrom
    std::vector<DxfLayerEntry> addLayers;
    std::vector<std::string> addLTypes;
    // Folded old name -> new name, for objects and for table entries.
    std::unordered_map<std::string, std::string> objectTarget, entryRename;

    bool Empty() const { return moves.empty() && addLayers.empty(); }
    long MovedObjects() const;
};

KIVRA_EXPORT DxfMigrationPlan PlanMigration(const DxfDrawingInfo& info, const CDxfStandard& standard);
