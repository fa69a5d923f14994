// kivra-opt apply: a store applied to a drawing (every layer it makes, with a
// legend), saved as DXF.
#include "Command.h"
#include "Legend.h"
#include "ProgramType.h"

#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>

namespace {

const CommandRegistration s_apply(40, [](CLI::App& app) {
    auto* cmd = app.add_subcommand("apply", "Apply a store to a drawing and save its layer legend as DXF");
    auto sProgram = std::make_shared<std::string>();
    auto sOut = std::make_shared<std::string>();
    cmd->add_option("--program,-p", *sProgram, "Program type: 0-5 or kivra, zelpo, japan, tarnova, quillmore, oskavel")
        ->required();
    cmd->add_option("-o,--output", *sOut, "DXF file to write")->required();
    cmd->callback([sProgram, sOut] {
        const auto nType = ParseProgramType(*sProgram);
        if (!nType) {
            std::fprintf(stderr, "kivra-opt: unknown program type \"%s\" (use 0-5 or kivra, zelpo, japan, tarnova, "
                                 "quillmore, oskavel)\n", sProgram->c_str());
            throw CommandExit{kExitUsage};
        }
        CKivraOptionStd store(*nType);
        SaveLegendDxf(store, *sOut);
    });
});

} // namespace
