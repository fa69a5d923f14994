/*
 * Keeps the table of built-in layer presets, finds one by name and runs its operation on a store.
 * ApplyLayerPresetOrExit chains the steps: FindLayerPreset looks the name up, ApplyLayerPreset
 * fills the store's lists, and either failure becomes a message and a thrown CommandExit.
 */
#include "Presets.h"

#include "Command.h"

#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"

#include <cstdio>
#include <strings.h>

namespace {

// ApplyLayerPreset picks the operation by pszName; pszOperation is not used for the call. A new
// row here therefore needs its own branch there. LayerPresetNames keeps this order.
const LayerPreset kPresets[] = {
    {"h30", "LayerSetInitHCad", "H30 standard"},
    {"h40", "LayerSetInitHCad40", "H40 standard"},
    {"japan", "LayerSetInitJapan", "Japan standard"},
    {"rail", "LayerSetInit_Rail", "Rail standard"},
    {"zelpo", "LayerSetInitZelpo", "Zelpo list"},
    {"oskavel", "LayerSetInitOskavel", "Oskavel list"},
    {"shop", "LayerSetInitShop", "Shop lists (quillmore: General, Assembly and Single Drawing)"},
};

} // namespace

std::span<const LayerPreset> LayerPresets() { return kPresets; }

const LayerPreset* FindLayerPreset(const std::string& sName)
{
    // The whole name must match, in any case: "H30" finds h30, "h3" finds nothing and gives null.
    for (const LayerPreset& p : kPresets)
        if (strcasecmp(sName.c_str(), p.pszName) == 0)
            return &p;
    return nullptr;
}

bool ApplyLayerPreset(CKivraOptionStd& store, const LayerPreset& preset)
{
    const std::string sName = preset.pszName;
    // Handled before the list is released below, so a refused shop preset leaves the store as it
    // was.
    if (sName == "shop") {
        if (!store.IsQuillmore())
            return false;
        // A negative shop type makes the preset refill all three lists, as
        // the store's constructor runs it.
        const long nShopType = store.m_nShopType;
        store.m_nShopType = -1;
        store.LayerSetInitShop();
        store.m_nShopType = nShopType;
        return true;
    }
    // The appending presets add to what the list holds: only the preset's
    // rows are wanted, so the list is emptied first, as LayerSetInit does.
    store.ReleaseLayerList(store.m_lstLayer);
    if (sName == "h30")
        store.LayerSetInitHCad();
    else if (sName == "h40")
        store.LayerSetInitHCad40();
    else if (sName == "japan")
        store.LayerSetInitJapan();
    else if (sName == "rail")
        store.LayerSetInit_Rail();
    else if (sName == "zelpo")
        store.LayerSetInitZelpo();
    else if (sName == "oskavel")
        store.LayerSetInitOskavel();
    return true;
}

std::string LayerPresetNames()
{
    std::string s;
    // The separator goes before each name but the first: "h30", then "h30, h40".
    for (const LayerPreset& p : kPresets)
        s += (s.empty() ? "" : ", ") + std::string(p.pszName);
    return s;
}

void ApplyLayerPresetOrExit(CKivraOptionStd& store, const std::string& sName)
{
    const LayerPreset* pPreset = FindLayerPreset(sName);
    if (!pPreset) {
        std::fprintf(stderr, "kivra-opt: unknown preset \"%s\" (use %s)\n", sName.c_str(), LayerPresetNames().c_str());
        throw CommandExit{kExitUsage};
    }
    // Only shop can be refused, which is why the message can name quillmore outright.
    if (!ApplyLayerPreset(store, *pPreset)) {
        std::fprintf(stderr, "kivra-opt: preset \"%s\" is for program type quillmore, not %s\n", pPreset->pszName,
                     ProgramTypeName(store.m_nDrwOption));
        throw CommandExit{kExitUsage};
    }
}
