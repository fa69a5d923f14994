// kivra-opt presets: the built-in layer standards new, show and sheet take
// with --preset, with the rows each one makes.
#include "Command.h"
#include "LayerNames.h"
#include "Presets.h"
#include "StoreFiles.h"
#include "TextTable.h"

#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace {

// The lambda declares the options; the callback then measures each preset by applying it to a
// store and counting, so the numbers follow the store's operations and are not kept here.
const CommandRegistration s_presets("presets",
                                    "List the built-in layer standards that --preset takes",
                                    [](CLI::App* cmd) {
    // CLI11 writes the option values while parsing, after this lambda has returned. Shared
    // pointers copied into the callback keep them alive until then.
    auto sProgram = std::make_shared<std::string>("kivra");
    auto bJson = std::make_shared<bool>(false);
    cmd->add_option("--program,-p", *sProgram,
                    "Program type whose store the rows are counted in (default kivra; shop always in quillmore)");
    cmd->add_flag("--json", *bJson, "Print the list as JSON");
    cmd->callback([sProgram, bJson] {
        const NV_DRW_OPTION nType = ProgramTypeOrExit(*sProgram);
        // The ordered variant prints keys in the order they are added, not sorted by name.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        TextTable t;
        t.AddColumn("preset");
        t.AddColumn("operation");
        t.AddColumn("rows", TextTable::Right);
        t.AddColumn("line type scale");
        t.AddColumn("standard");
        for (const LayerPreset& p : LayerPresets()) {
            const bool bShop = std::string(p.pszName) == "shop";
            // A new store for each preset keeps rows and scale of the previous one out of the
            // count. Shop gets a quillmore store whatever --program says, so ApplyLayerPreset
            // cannot refuse it and its result is not needed.
            CKivraOptionStd store(bShop ? NV_DRW_QUILLMORE : nType);
            // A value no preset sets shows whether the preset set one.
            store.m_dLTScale = -1.0;
            ApplyLayerPreset(store, p);
            // For shop the table takes its number from m_lstLayerGen, so 12 rows there show as "3
            // x 12"; the JSON counts each list by itself.
            const int nRows = bShop ? store.m_lstLayerGen.GetSize() : store.m_lstLayer.GetSize();
            const bool bScale = store.m_dLTScale != -1.0;
            t.AddRow({p.pszName, p.pszOperation, bShop ? "3 x " + std::to_string(nRows) : std::to_string(nRows),
                      bScale ? "sets " + NumberText(store.m_dLTScale) : "unchanged", p.pszTitle});
            nlohmann::ordered_json o{{"name", p.pszName}, {"operation", p.pszOperation}, {"title", p.pszTitle}};
            if (bShop) {
                o["lists"] = nlohmann::ordered_json::object();
                for (const LayerListOf& l : ShopLayerLists())
                    o["lists"][l.pszName] = (store.*l.pList).GetSize();
            } else
                o["rows"] = nRows;
            // The key is present for each preset; a default-made JSON value prints as null and
            // means the scale was left alone.
            o["m_dLTScale"] = bScale ? nlohmann::ordered_json(store.m_dLTScale) : nlohmann::ordered_json();
            list.push_back(std::move(o));
        }
        std::string out;
        if (*bJson) {
            out = list.dump(1) + "\n";
        } else {
            out = std::string("Layer presets, rows counted in a store of program type ") + ProgramTypeName(nType) +
                  " (shop in quillmore)\n" +
                  t.Render() + "\nUse: kivra-opt new --program P --preset NAME -o standard.opt\n";
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    });
});

} // namespace
