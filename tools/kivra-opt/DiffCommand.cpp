// kivra-opt diff: the differences of two stores (option files or JSON),
// member by member and row by row; exit status 1 when they differ.
#include "Command.h"
#include "StoreFiles.h"
#include "StoreDiff.h"

#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const CommandRegistration s_diff(50, [](CLI::App& app) {
    auto* cmd = app.add_subcommand("diff", "Show the differences of two stores (option files or JSON)");
    auto sA = std::make_shared<std::string>();
    auto sB = std::make_shared<std::string>();
    auto sProgram = std::make_shared<std::string>("0");
    cmd->add_option("a", *sA, "First store (.opt or .json)")->required();
    cmd->add_option("b", *sB, "Second store (.opt or .json)")->required();
    cmd->add_option("--program,-p", *sProgram, "Program type of the stores option files are read into (default 0)");
    cmd->callback([sA, sB, sProgram] {
        const NV_DRW_OPTION nType = ProgramTypeOrExit(*sProgram);
        // One after the other: each side keeps the number style as it stood
        // right after that store was read.
        const auto pA = LoadStoreFile(*sA, nType);
        const StoreSide a{*pA, NumberStyle::Current()};
        const auto pB = LoadStoreFile(*sB, nType);
        const StoreSide b{*pB, NumberStyle::Current()};
        bool bDiffer = false;
        DiffStores(a, b, [&bDiffer](const StoreDifference& d) {
            bDiffer = true;
            const std::string sLine = DifferenceLine(d);
            std::printf("%s\n", sLine.c_str());
        });
        if (bDiffer)
            throw CommandExit{kExitFailure};
    });
});

} // namespace
