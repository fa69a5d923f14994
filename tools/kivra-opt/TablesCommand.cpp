// kivra-opt tables: what the indexes of a layer record mean, so a manager
// can write "CENTER" or look up line type 8 without reading the source.
#include "Command.h"
#include "LayerNames.h"
#include "TextTable.h"

#include "platform/kresta/CadColorIndex.h"
#include "platform/kresta/LineTypeCatalog.h"
#include "store/LayerTables.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

using nlohmann::ordered_json;

namespace {

// Looks the pattern up by the type's name, not by its index, so the two tables need not share an
// order. The index is not checked and must lie in 0 to kLineTypeCount - 1. A name the catalog
// lacks gives an empty span.
std::span<const double> PatternOf(int nIndex)
{
    const KRLINETYPE* pType = FindLineType(g_arrLineTypeName[nIndex]);
    return pType ? pType->pattern : std::span<const double>();
}

std::string PatternText(std::span<const double> pattern)
{
    // An empty span also stands for a name not found, so both cases print as "solid"; the JSON
    // shows [] for them.
    if (pattern.empty())
        return "solid";
    std::string s;
    for (double d : pattern)
        s += (s.empty() ? "" : ", ") + NumberText(d);
    return s;
}

// ordered_json keeps insertion order, so the keys print in the order they are assigned here.
ordered_json TablesJson()
{
    ordered_json j;
    ordered_json types = ordered_json::array();
    for (int i = 0; i < kLineTypeCount; ++i) {
        // Made an array explicitly: a default-constructed value left empty would print as null,
        // not [].
        ordered_json pattern = ordered_json::array();
        for (double d : PatternOf(i))
            pattern.push_back(d);
        types.push_back({{"index", i},
                         {"name", g_arrLineTypeName[i]},
                         {"page_name", g_arrLineTypeDisplayName[i]},
                         {"pattern", std::move(pattern)}});
    }
    j["line_types"] = std::move(types);
    ordered_json weights = ordered_json::array();
    for (int i = 0; i < kLineWeightCount; ++i)
        weights.push_back({{"index", i}, {"text", g_arrLineWeightName[i]}});
    j["lineweights"] = std::move(weights);
    ordered_json colors = ordered_json::array();
    // This row comes first, so a colour's position in the array is its index plus one: index 0
    // sits at position 1.
    colors.push_back({{"index", -1}, {"name", "none"}, {"rgb", nullptr}});
    for (int i = 0; i < kCadColorCount; ++i)
        colors.push_back({{"index", i}, {"name", CadColorName(i).str()}, {"rgb", ColorHex(i)}});
    j["colors"] = std::move(colors);
    return j;
}

std::string TablesText()
{
    TextTable lt;
    lt.AddColumn("index", TextTable::Right);
    lt.AddColumn("name (DXF)");
    lt.AddColumn("layer page");
    lt.AddColumn("dash pattern (dash > 0, gap < 0, dot 0)");
    for (int i = 0; i < kLineTypeCount; ++i)
        lt.AddRow({std::to_string(i), g_arrLineTypeName[i], g_arrLineTypeDisplayName[i], PatternText(PatternOf(i))});
    TextTable lw;
    lw.AddColumn("index", TextTable::Right);
    lw.AddColumn("lineweight");
    for (int i = 0; i < kLineWeightCount; ++i)
        lw.AddRow({std::to_string(i), g_arrLineWeightName[i]});
    TextTable co;
    co.AddColumn("index", TextTable::Right);
    co.AddColumn("name");
    co.AddColumn("rgb");
    co.AddRow({"-1", "none", "no colour (the invisible-line row)"});
    for (int i = 0; i < 10; ++i)
        co.AddRow({std::to_string(i), CadColorName(i).str(), ColorHex(i)});
    // The range is fixed text, not derived from kCadColorCount, and must be kept in step with it
    // and with the loop bound above.
    co.AddRow({"10-255", "Color N", "see tables --json"});
    return "Line types (m_nLineType)\n" + lt.Render() + "\nLineweights (m_nLineWeight)\n" + lw.Render() +
           "\nColours (m_nTextColor, m_nLineColor)\n" + co.Render() +
           "\nA JSON standard may give these members by name: \"CENTER\", \"Dash-Dot Line\", \"0.30 mm\", "
           "\"Green\", \"Color 12\", \"none\".\n";
}

const CommandRegistration s_tables("tables",
                                   "Print the line type, lineweight and colour tables layer records index",
                                   [](CLI::App* cmd) {
    // The parser writes the flag after this lambda has returned, so the bool lives on the heap and
    // the callback's copy of the pointer keeps it alive.
    auto bJson = std::make_shared<bool>(false);
    cmd->add_flag("--json", *bJson, "Print the tables as JSON");
    cmd->callback([bJson] {
        const std::string out = *bJson ? TablesJson().dump(1) + "\n" : TablesText();
        // The result is not tested here: CheckedOutput in main.cpp flushes and closes stdout and
        // turns a failed write into a failure status.
        std::fwrite(out.data(), 1, out.size(), stdout);
    });
});

} // namespace
