// kivra-opt new: a new store of a program type, saved as an option file.
#include "Command.h"
#include "StandardOptions.h"

#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <memory>

namespace {

const CommandRegistration s_new("new", "Save an option store as an option file: a new one, a preset's or a file's",
                                [](CLI::App* cmd) {
    auto standard = std::make_shared<StandardOptions>();
    auto sOut = std::make_shared<std::string>();
    standard->Add(*cmd, "of the store");
    cmd->add_option("-o,--output", *sOut, "Option file to write")->required();
    cmd->callback([standard, sOut] {
        const std::unique_ptr<CKivraOptionStd> pStore = standard->Load();
        SaveOptionFile(*pStore, CString(*sOut));
    });
});

} // namespace
