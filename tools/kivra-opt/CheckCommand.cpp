// kivra-opt check: which drawings break the layer standard, and where.
#include "CheckCommon.h"
#include "Command.h"

#include "drawings/DxfChecker.h"
#include "drawings/DxfStandard.h"
#include "store/KivraOptionStd.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

using nlohmann::ordered_json;

ordered_json ValueJson(const DxfFindingValue& v)
{
    if (!v.bNumber)
        return v.sText;
    // Whole numbers (colours, lineweights) without a fraction.
    if (v.dNumber == static_cast<double>(static_cast<long long>(v.dNumber)))
        return static_cast<long long>(v.dNumber);
    return v.dNumber;
}

std::string ValueText(const DxfFindingValue& v)
{
    return v.bNumber ? ValueJson(v).dump() : "\"" + Printable(v.sText) + "\"";
}

ordered_json ResultJson(const DxfCheckResult& r)
{
    ordered_json j;
    j["file"] = r.sFile.str();
    j["conforms"] = r.Conforms();
    if (!r.sError.empty()) {
        j["error"] = r.sError;
        return j;
    }
    ordered_json different = ordered_json::array(), objects = ordered_json::array(), legacy = ordered_json::array();
    for (const DxfLayerDifference& d : r.different)
        different.push_back({{"layer", d.sLayer}, {"property", d.sProperty}, {"drawing", ValueJson(d.drawing)},
                             {"standard", ValueJson(d.standard)}});
    for (const DxfObjectFinding& o : r.objects)
        objects.push_back({{"handle", o.sHandle}, {"layer", o.sLayer}, {"where", o.sPlace}, {"line", o.nLine},
                           {"property", o.sProperty}, {"drawing", ValueJson(o.drawing)},
                           {"standard", ValueJson(o.standard)}});
    for (const DxfLegacyLayer& l : r.legacy)
    {
        ordered_json one = {{"layer", l.sLayer}, {"objects", l.nObjects}, {"becomes", l.sBecomes}};
        if (!l.kept.empty())
            one["kept"] = l.kept;
        legacy.push_back(std::move(one));
    }
    j["layers"] = {{"missing", r.missing}, {"extra", r.extra}, {"different", different}};
    j["xref_layers"] = r.nXrefLayers;
    j["objects"] = objects;
    j["legacy"] = legacy;
    return j;
}

void PrintResult(const DxfCheckResult& r)
{
    const std::string sFile = Printable(r.sFile.str());
    if (!r.sError.empty())
        return; // reported on stderr
    if (r.Conforms()) {
        std::printf("%s: conforms\n", sFile.c_str());
        return;
    }
    const size_t nFindings =
        r.missing.size() + r.extra.size() + r.different.size() + r.objects.size() + r.legacy.size();
    std::printf("%s: does not conform (%zu finding%s)\n", sFile.c_str(), nFindings, nFindings == 1 ? "" : "s");
    for (const std::string& s : r.missing)
        std::printf("  missing layer    %s\n", Printable(s).c_str());
    for (const std::string& s : r.extra)
        std::printf("  unknown layer    %s\n", Printable(s).c_str());
    for (const DxfLayerDifference& d : r.different)
        std::printf("  layer %s: %s is %s, the standard's %s\n", Printable(d.sLayer).c_str(), d.sProperty.c_str(),
                    ValueText(d.drawing).c_str(), ValueText(d.standard).c_str());
    for (const DxfObjectFinding& o : r.objects)
        std::printf("  text %s on %s in %s (line %ld): %s is %s, the standard's %s\n",
                    o.sHandle.empty() ? "-" : Printable(o.sHandle).c_str(), Printable(o.sLayer).c_str(),
                    Printable(o.sPlace).c_str(), o.nLine,
                    o.sProperty.c_str(), ValueText(o.drawing).c_str(), ValueText(o.standard).c_str());
    for (const DxfLegacyLayer& l : r.legacy)
    {
        std::printf("  older code       %s: %ld object%s, becomes %s%s\n", Printable(l.sLayer).c_str(), l.nObjects,
                    l.nObjects == 1 ? "" : "s", Printable(l.sBecomes).c_str(),
                    l.kept.empty() ? "" : " (migrate keeps them there)");
        for (const std::string& s : l.kept)
            std::printf("                   %s\n", Printable(s).c_str());
    }
}

const CommandRegistration s_check(45, "check",
                                  "Report where DXF drawings differ from a layer standard",
                                  [](CLI::App* cmd) {
    auto opts = std::make_shared<StandardOptions>();
    auto files = std::make_shared<std::vector<std::string>>();
    auto bJson = std::make_shared<bool>(false);
    auto nJobs = std::make_shared<unsigned>(0);
    cmd->add_option("drawings", *files, "DXF drawings, or folders to search for them")->required();
    opts->Add(*cmd);
    cmd->add_flag("--json", *bJson, "Print one JSON array with an object per drawing");
    cmd->add_option("--jobs,-j", *nJobs, "Drawings read at once (default: one per core)");
    cmd->callback([opts, files, bJson, nJobs] {
        std::unique_ptr<CKivraOptionStd> pStore = opts->Load();
        const CDxfStandard standard(*pStore);
        const std::vector<std::string> paths = DrawingFiles(*files);
        std::vector<DxfCheckResult> results(paths.size());
        RunDrawingJobsShown(paths.size(), *nJobs, [&](size_t i) { results[i] = CheckDrawing(standard, CString(paths[i])); },
                       "check");
        int nStatus = 0;
        ordered_json out = ordered_json::array();
        for (const DxfCheckResult& r : results) {
            if (!r.sError.empty()) {
                std::fprintf(stderr, "kivra-opt: %s\n", Printable(r.sError).c_str());
                nStatus = kExitUsage;
            } else if (!r.Conforms() && nStatus == 0) {
                nStatus = kExitFailure;
            }
            if (*bJson)
                out.push_back(ResultJson(r));
            else
                PrintResult(r);
        }
        if (*bJson)
            std::cout << out.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
        throw CommandExit{nStatus};
    });
});

} // namespace
