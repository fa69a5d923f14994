// kivra-opt diff: the differences of two stores (option files or JSON),
// member by member and row by row; exit status 1 when they differ.
#include "Command.h"
#include "StoreFiles.h"
#include "StoreJson.h"

#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

// Both sides compared through the JSON form, so each difference is named by
// the member path a person can look up ("m_lstLayer[5].m_nLineColor").
void Compare(const ordered_json& a, const ordered_json& b, const std::string& sPath, std::vector<std::string>& out)
{
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string sKey = sPath.empty() ? it.key() : sPath + "." + it.key();
            const auto jt = b.find(it.key());
            if (jt == b.end())
                out.push_back(sKey + ": only in A");
            else
                Compare(it.value(), *jt, sKey, out);
        }
        for (auto jt = b.begin(); jt != b.end(); ++jt)
            if (!a.contains(jt.key()))
                out.push_back((sPath.empty() ? jt.key() : sPath + "." + jt.key()) + ": only in B");
        return;
    }
    if (a.is_array() && b.is_array()) {
        const size_t nCommon = std::min(a.size(), b.size());
        for (size_t i = 0; i < nCommon; ++i)
            Compare(a[i], b[i], sPath + "[" + std::to_string(i) + "]", out);
        if (a.size() != b.size())
            out.push_back(sPath + ": " + std::to_string(a.size()) + " entries in A, " + std::to_string(b.size()) +
                          " in B");
        for (size_t i = nCommon; i < a.size(); ++i)
            out.push_back(sPath + "[" + std::to_string(i) + "]: only in A: " + a[i].dump());
        for (size_t i = nCommon; i < b.size(); ++i)
            out.push_back(sPath + "[" + std::to_string(i) + "]: only in B: " + b[i].dump());
        return;
    }
    if (a != b)
        out.push_back(sPath + ": " + a.dump() + " -> " + b.dump());
}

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
        // One after the other: a store's JSON holds the number style as it
        // stands right after that store was read.
        const ordered_json a = StoreToJson(*LoadStoreFile(*sA, nType));
        const ordered_json b = StoreToJson(*LoadStoreFile(*sB, nType));
        std::vector<std::string> lines;
        Compare(a, b, "", lines);
        for (const std::string& s : lines)
            std::printf("%s\n", s.c_str());
        if (!lines.empty())
            throw CommandExit{kExitFailure};
    });
});

} // namespace
