// kivra-opt convert: option file to JSON and back, chosen by the extensions,
// so a standard can be kept as reviewed text and built into an option file.
#include "Command.h"
#include "Lint.h"
#include "StoreFiles.h"
#include "TerminalText.h"

#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>

namespace {

const CommandRegistration s_convert("convert",
                                    "Convert an option file to JSON or JSON to an option file",
                                    [](CLI::App* cmd) {
    auto sIn = std::make_shared<std::string>();
    auto sOut = std::make_shared<std::string>();
    auto sProgram = std::make_shared<std::string>("0");
    auto bForce = std::make_shared<bool>(false);
    cmd->add_option("input", *sIn, "Input file (.opt or .json)")->required();
    cmd->add_option("output", *sOut, "Output file (.opt or .json)")->required();
    cmd->add_option("--program,-p", *sProgram, "Program type of the store an option file is read into (default 0)");
    cmd->add_flag("--force", *bForce, "Write an option file even when indexes are outside their tables");
    cmd->callback([sIn, sOut, sProgram, bForce] {
        const NV_DRW_OPTION nType = ProgramTypeOrExit(*sProgram);
        for (const std::string* p : {sIn.get(), sOut.get()})
            if (KindOfPath(*p) == StoreFileKind::Unknown) {
                std::fprintf(stderr, "kivra-opt: \"%s\": the extension must be .opt or .json\n", p->c_str());
                throw CommandExit{kExitUsage};
            }
        const auto pStore = LoadStoreFileOrExit(*sIn, nType);
        if (KindOfPath(*sOut) == StoreFileKind::Option) {
            RefuseOutOfTableIndexes(*pStore, *bForce);
            // apply of the JSON and of the option file would differ in these.
            if (KindOfPath(*sIn) == StoreFileKind::Json)
                for (const std::string& sLine : MembersOptionFilesDrop(*pStore))
                    std::fprintf(stderr, "%s\n", EscapeControls(sLine).c_str());
        }
        SaveStoreFile(*pStore, *sOut);
    });
});

} // namespace
