// kivra-opt dump: an option file as the option sheet's Load command reads it.
#include "Command.h"
#include "StoreFiles.h"
#include "StoreJson.h"
#include "StoreText.h"

#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>

namespace {

const CommandRegistration s_dump("dump", "Print an option file as show prints a store", [](CLI::App* cmd) {
    auto sFile = std::make_shared<std::string>();
    auto sProgram = std::make_shared<std::string>("0");
    auto bJson = std::make_shared<bool>(false);
    cmd->add_option("file", *sFile, "Option file (.opt)")->required();
    cmd->add_option("--program,-p", *sProgram, "Program type of the store the file is read into (default 0)");
    cmd->add_flag("--json", *bJson, "Print the store as JSON");
    cmd->callback([sFile, sProgram, bJson] {
        const NV_DRW_OPTION nType = ProgramTypeOrExit(*sProgram);
        if (KindOfPath(*sFile) == StoreFileKind::Json) {
            std::fprintf(stderr, "kivra-opt: dump reads option files; use convert for JSON\n");
            throw CommandExit{kExitUsage};
        }
        const auto pStore = LoadStoreFileOrExit(*sFile, nType);
        if (*bJson) {
            WriteStoreJson(*pStore, NumberStyle::Current(), WriteToStdout);
            return;
        }
        // The file's texts reach a terminal: the text form escapes their
        // control characters.
        WriteStoreText(*pStore, WriteToStdout);
    });
});

} // namespace
