// kivra-opt diff: the differences of two stores (option files or JSON),
// member by member and row by row, layer rows named by layer and role;
// exit status 0 equal, 1 different, 2 trouble.
#include "Command.h"
#include "StoreFiles.h"
#include "StoreDiff.h"
#include "TerminalText.h"

#include "platform/afx/Exceptions.h"
#include "store/KivraOptionStd.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// {"path", "layer", "from", "to"}: values as the JSON form holds them; a
// list of another length gives its two counts; an entry only one side has
// is null on the other.
ordered_json DifferenceJson(const StoreDifference& d)
{
    const CLayerList* pRow = DifferenceRow(d);
    ordered_json o{{"path", DifferencePath(d)}, {"layer", pRow ? ordered_json(pRow->m_sName.str()) : ordered_json()}};
    switch (d.what) {
    case StoreDifference::Changed:
        o["from"] = ordered_json::parse(d.sA);
        o["to"] = ordered_json::parse(d.sB);
        break;
    case StoreDifference::Count:
        o["from"] = d.nCountA;
        o["to"] = d.nCountB;
        break;
    case StoreDifference::OnlyInA:
        o["from"] = ordered_json::parse(d.sA);
        o["to"] = nullptr;
        break;
    case StoreDifference::OnlyInB:
        o["from"] = nullptr;
        o["to"] = ordered_json::parse(d.sB);
        break;
    }
    return o;
}

const CommandRegistration s_diff("diff",
                                 "Show the differences of two stores (option files or JSON)",
                                 [](CLI::App* cmd) {
    auto sA = std::make_shared<std::string>();
    auto sB = std::make_shared<std::string>();
    auto sProgram = std::make_shared<std::string>("0");
    auto bJson = std::make_shared<bool>(false);
    cmd->add_option("a", *sA, "First store (.opt or .json)")->required();
    cmd->add_option("b", *sB, "Second store (.opt or .json)")->required();
    cmd->add_option("--program,-p", *sProgram, "Program type of the stores option files are read into (default 0)");
    cmd->add_flag("--json", *bJson, "Print the differences as a JSON array of {path, layer, from, to}");
    cmd->callback([sA, sB, sProgram, bJson] {
        const NV_DRW_OPTION nType = ProgramTypeOrExit(*sProgram);
        // One after the other: each side keeps the number style as it stood
        // right after that store was read.
        const auto pA = LoadStoreFileOrExit(*sA, nType);
        const StoreSide a{*pA, NumberStyle::Current()};
        const auto pB = LoadStoreFileOrExit(*sB, nType);
        const StoreSide b{*pB, NumberStyle::Current()};
        bool bDiffer = false;
        ordered_json list = ordered_json::array();
        DiffStores(a, b, [&](const StoreDifference& d) {
            bDiffer = true;
            if (*bJson) {
                list.push_back(DifferenceJson(d));
                return;
            }
            const std::string sLine = DifferenceLine(d);
            std::printf("%s\n", EscapeControls(sLine).c_str());
        });
        if (*bJson)
            std::printf("%s\n", list.dump(1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        if (bDiffer)
            throw CommandExit{kExitFailure};
    });
});

} // namespace
