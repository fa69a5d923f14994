// kivra-opt apply: a store applied to a drawing (every layer it makes, with a
// legend), saved as DXF.
#include "Command.h"
#include "Legend.h"
#include "Lint.h"
#include "StoreFiles.h"

#include "store/KivraOptionStd.h"

#include <memory>

namespace {

const CommandRegistration s_apply(40, "apply",
                                  "Apply a store to a drawing and save its layer legend as DXF",
                                  [](CLI::App* cmd) {
    auto sProgram = std::make_shared<std::string>();
    auto sFile = std::make_shared<std::string>();
    auto sOut = std::make_shared<std::string>();
    auto bForce = std::make_shared<bool>(false);
    cmd->add_option("--program,-p", *sProgram, std::string("Program type: ") + ProgramTypeChoices())
        ->required();
    cmd->add_option("--file,-f", *sFile, "Option file (.opt) or JSON form (.json) to load instead of the defaults");
    cmd->add_option("-o,--output", *sOut, "DXF file to write")->required();
    cmd->add_flag("--force", *bForce, "Apply even when indexes are outside their tables");
    cmd->callback([sProgram, sFile, sOut, bForce] {
        const NV_DRW_OPTION nType = ProgramTypeOrExit(*sProgram);
        std::unique_ptr<CKivraOptionStd> pStore =
            sFile->empty() ? std::make_unique<CKivraOptionStd>(nType) : LoadStoreFile(*sFile, nType);
        RefuseOutOfTableIndexes(*pStore, *bForce);
        SaveLegendDxf(*pStore, *sOut);
    });
});

} // namespace
