#pragma once
// The built-in layer standards a manager starts a company standard from:
// each one a preset operation of the store, reached by a short name.
#include <span>
#include <string>

class CKivraOptionStd;

struct LayerPreset {
    const char* pszName;      // what --preset takes
    const char* pszOperation; // the store's operation that fills the rows
    const char* pszTitle;
};

std::span<const LayerPreset> LayerPresets();
const LayerPreset* FindLayerPreset(const std::string& sName);

// Empties m_lstLayer and fills it with the preset's rows, with the preset's
// effect on m_dLTScale; "shop" refills the three shop lists instead. Returns
// false, changing nothing, when the preset does not fit the store's program
// type ("shop" is for quillmore only).
bool ApplyLayerPreset(CKivraOptionStd& store, const LayerPreset& preset);

// The names for a usage message: "h30, h40, japan, rail, zelpo, oskavel, shop".
std::string LayerPresetNames();

// The --preset option of new, show and sheet: the preset applied to the
// store, exit status 2 (with a message) for an unknown or unfitting name.
void ApplyLayerPresetOrExit(CKivraOptionStd& store, const std::string& sName);
