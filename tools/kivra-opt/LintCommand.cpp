// kivra-opt lint: every problem of a drawing standard, one line each, so a
// reviewed standard is checked before it is built into an option file.
#include "Command.h"
#include "Lint.h"
#include "StoreFiles.h"
#include "TerminalText.h"

#include "platform/afx/Exceptions.h"
#include "store/KivraOptionStd.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The option values sit in shared pointers because CLI11 keeps references to them and parsing
// happens after this lambda has returned. The callback captures copies of the pointers, so the
// values are still there when it runs.
const CommandRegistration s_lint("lint",
                                 "Check a standard (option file or JSON): exit 0 clean, 1 problems, 2 trouble",
                                 [](CLI::App* cmd) {
    auto sFile = std::make_shared<std::string>();
    auto sProgram = std::make_shared<std::string>("0");
    auto bJson = std::make_shared<bool>(false);
    auto bStrict = std::make_shared<bool>(false);
    cmd->add_option("file", *sFile, "Option file (.opt) or JSON form (.json)")->required();
    cmd->add_option("--program,-p", *sProgram, "Program type of the store an option file is read into (default 0)");
    cmd->add_flag("--json", *bJson, "Print the problems as a JSON array");
    cmd->add_flag("--strict", *bStrict, "Warnings fail too (exit 1)");
    cmd->callback([sFile, sProgram, bJson, bStrict] {
        const NV_DRW_OPTION nType = ProgramTypeOrExit(*sProgram);
        // The extension is checked before anything is loaded, so a wrong file name ends with the
        // usage status and not with a loading error.
        if (KindOfPath(*sFile) == StoreFileKind::Unknown) {
            std::fprintf(stderr, "kivra-opt: \"%s\": the extension must be .opt or .json\n", sFile->c_str());
            throw CommandExit{kExitUsage};
        }
        const std::unique_ptr<CKivraOptionStd> pStore = LoadStoreFileOrExit(*sFile, nType);
        const std::vector<LintProblem> problems = LintStore(*pStore);
        int nErrors = 0, nWarnings = 0;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const LintProblem& p : problems) {
            (p.severity == LintProblem::Error ? nErrors : nWarnings)++;
            // Text lines go out at once, JSON objects are gathered and printed as one array.
            // "layer" is null for a member outside the rows, known by an empty layer and a label
            // equal to its path; a row whose layer name is empty keeps "".
            if (*bJson)
                list.push_back({{"severity", p.severity == LintProblem::Error ? "error" : "warning"},
                                {"path", p.sPath},
                                {"layer", p.sLayer.empty() && p.sLabel == p.sPath ? nlohmann::ordered_json()
                                                                                   : nlohmann::ordered_json(p.sLayer)},
                                {"problem", p.sWhat}});
            else
                std::printf("%s\n", LintLine(p).c_str());
        }
        // With --json there is no summary line. The replace handler puts a substitute character
        // for invalid UTF-8, where dump would otherwise throw.
        if (*bJson)
            std::printf("%s\n", list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        else
            std::fprintf(stderr, "%s: %d error%s, %d warning%s\n", sFile->c_str(), nErrors, nErrors == 1 ? "" : "s",
                         nWarnings, nWarnings == 1 ? "" : "s");
        // Three warnings and no error end normally without --strict and with kExitFailure under
        // it.
        if (nErrors > 0 || (*bStrict && nWarnings > 0))
            throw CommandExit{kExitFailure};
    });
});

} // namespace
