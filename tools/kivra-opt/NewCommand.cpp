// kivra-opt new: a new store of a program type, saved as an option file.
#include "Command.h"
#include "Presets.h"
#include "StoreFiles.h"

#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <memory>

namespace {

const CommandRegistration s_new(20, "new",
                                "Save a new option store of a program type as an option file",
                                [](CLI::App* cmd) {
    auto sProgram = std::make_shared<std::string>();
    auto sOut = std::make_shared<std::string>();
    auto sPreset = std::make_shared<std::string>();
    cmd->add_option("--program,-p", *sProgram, std::string("Program type: ") + ProgramTypeChoices())
        ->required();
    cmd->add_option("-o,--output", *sOut, "Option file to write")->required();
    cmd->add_option("--preset", *sPreset, "Layer standard to start from: " + LayerPresetNames() + " (see presets)");
    cmd->callback([sProgram, sOut, sPreset] {
        CKivraOptionStd store(ProgramTypeOrExit(*sProgram));
        if (!sPreset->empty())
            ApplyLayerPresetOrExit(store, *sPreset);
        SaveOptionFile(store, CString(*sOut));
    });
});

} // namespace
