// kivra-opt apply: a store applied to a drawing (every layer it makes, with a
// legend), saved as DXF.
#include "Command.h"
#include "Legend.h"
#include "Lint.h"
#include "StandardOptions.h"

#include "store/KivraOptionStd.h"

#include <memory>

namespace {

const CommandRegistration s_apply("apply", "Apply a store to a drawing and save its layer legend as DXF",
                                  [](CLI::App* cmd) {
    auto standard = std::make_shared<StandardOptions>();
    auto sOut = std::make_shared<std::string>();
    auto bForce = std::make_shared<bool>(false);
    standard->Add(*cmd, "of the store");
    cmd->add_option("-o,--output", *sOut, "DXF file to write")->required();
    cmd->add_flag("--force", *bForce, "Apply even when indexes are outside their tables");
    cmd->callback([standard, sOut, bForce] {
        const std::unique_ptr<CKivraOptionStd> pStore = standard->Load();
        RefuseOutOfTableIndexes(*pStore, *bForce);
        SaveLegendDxf(*pStore, *sOut);
    });
});

} // namespace
