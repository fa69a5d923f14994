// kivra-opt show: a new store of a program type, for a person or as JSON.
#include "Command.h"
#include "StandardOptions.h"
#include "StoreJson.h"
#include "StoreText.h"

#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>

namespace {

const CommandRegistration s_show("show", "Print an option store: a new one, a preset's or a file's", [](CLI::App* cmd) {
    auto standard = std::make_shared<StandardOptions>();
    auto bJson = std::make_shared<bool>(false);
    standard->Add(*cmd, "to show");
    cmd->add_flag("--json", *bJson, "Print the store as JSON");
    cmd->callback([standard, bJson] {
        const std::unique_ptr<CKivraOptionStd> pStore = standard->Load();
        if (*bJson) {
            WriteStoreJson(*pStore, NumberStyle::Current(), WriteToStdout);
            return;
        }
        // A file's texts reach a terminal: the text form escapes their control characters.
        WriteStoreText(*pStore, WriteToStdout);
    });
});

} // namespace
