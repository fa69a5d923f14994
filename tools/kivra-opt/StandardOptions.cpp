/*
 * Turns the three shared options into one store. Add binds them to the members, so Load and Source
 * give their answers only after the command line has been parsed. Load starts from a file or a new
 * store and then lays the preset over it; Source describes the same combination in words.
 */
#include "StandardOptions.h"

#include "Command.h"
#include "Presets.h"
#include "StoreFiles.h"

#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"

#include <cstdio>

void StandardOptions::Add(CLI::App& cmd, const std::string& sUse)
{
    cmd.add_option("--program,-p", sProgram,
                   std::string("Program type ") + sUse + ": " + ProgramTypeChoices() +
                       " (default kivra, or the type a JSON file names)");
    cmd.add_option("--preset", sPreset, "Built-in layer standard for the layer rows: " + LayerPresetNames() +
                                            " (see presets)");
    cmd.add_option("--file,-f", sFile, "Option file (.opt) or JSON form (.json) to start from instead of the defaults");
}

std::unique_ptr<CKivraOptionStd> StandardOptions::Load() const
{
    // Resolved even when a file is given, so a misspelt --program ends the command also where a
    // JSON file would decide the type.
    const NV_DRW_OPTION nType = ProgramTypeOrExit(sProgram.empty() ? std::string("kivra") : sProgram);
    std::unique_ptr<CKivraOptionStd> pStore =
        sFile.empty() ? std::make_unique<CKivraOptionStd>(nType) : LoadStoreFileOrExit(sFile, nType);
    // Before --program was optional it had to be given with a JSON file too:
    // a different one is named, not refused.
    if (!sProgram.empty() && pStore->m_nDrwOption != nType)
        std::fprintf(stderr, "kivra-opt: warning: %s is a standard of program type %s; --program %s is not used\n",
                     sFile.c_str(), ProgramTypeName(pStore->m_nDrwOption), sProgram.c_str());
    // Has to follow the file, since the preset replaces layer rows that loading has put there.
    if (!sPreset.empty())
        ApplyLayerPresetOrExit(*pStore, sPreset);
    return pStore;
}

std::string StandardOptions::Source() const
{
    if (sFile.empty())
        return sPreset.empty() ? "defaults" : "preset " + sPreset;
    return sPreset.empty() ? sFile : sFile + ", preset " + sPreset;
}
