// kivra-opt show: a new store of a program type, for a person or as JSON.
#include "Command.h"
#include "Presets.h"
#include "store/DrwOption.h"
#include "StoreJson.h"
#include "StoreText.h"

#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>

namespace {

const CommandRegistration s_show(10, "show", "Print a new option store of a program type", [](CLI::App* cmd) {
    auto sProgram = std::make_shared<std::string>();
    auto bJson = std::make_shared<bool>(false);
    auto sPreset = std::make_shared<std::string>();
    cmd->add_option("--program,-p", *sProgram, std::string("Program type: ") + ProgramTypeChoices())
        ->required();
    cmd->add_flag("--json", *bJson, "Print the store as JSON");
    cmd->add_option("--preset", *sPreset, "Layer standard to show: " + LayerPresetNames() + " (see presets)");
    cmd->callback([sProgram, bJson, sPreset] {
        const auto nType = ParseProgramType(*sProgram);
        if (!nType) {
            std::fprintf(stderr, "kivra-opt: unknown program type \"%s\" (use 0-5 or kivra, zelpo, japan, tarnova, "
                                 "quillmore, oskavel)\n", sProgram->c_str());
            throw CommandExit{kExitUsage};
        }
        CKivraOptionStd store(*nType);
        if (!sPreset->empty())
            ApplyLayerPresetOrExit(store, *sPreset);
        if (*bJson) {
            WriteStoreJson(store, NumberStyle::Current(), WriteToStdout);
            return;
        }
        const std::string out = StoreToText(store);
        std::fwrite(out.data(), 1, out.size(), stdout);
    });
});

} // namespace
