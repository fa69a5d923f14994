// kivra-opt migrate: moves drawings off the older layer codes; kivra-opt fix: and to their standard.
#include "CheckCommon.h"
#include "Command.h"
#include "DrawingFiles.h"
#include "TerminalText.h"

#include "drawings/DxfMigrator.h"
#include "drawings/DxfStandard.h"
#include "platform/afx/AtomicFile.h"
#include "store/KivraOptionStd.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace {

using nlohmann::ordered_json;

// Turns one drawing's result into its entry of the --report file. It reads the plan, so a dry run
// and a real run describe the changes in the same form.
ordered_json ReportJson(const DxfMigrationResult& r)
{
    ordered_json j;
    PutFileName(j, "file", r.sFile.str());
    // A failed drawing has only its name, the error and perhaps read_only. Its plan is left out,
    // so a reader of the report must not expect "changed" here.
    if (!r.sError.empty()) {
        j["error"] = r.sError;
        if (r.bReadOnly)
            j["read_only"] = true;
        return j;
    }
    j["changed"] = !r.plan.Empty();
    ordered_json moved = ordered_json::array(), renamed = ordered_json::array(), added = ordered_json::array(),
                 kept = ordered_json::array();
    // A move that takes objects along goes to renamed_objects; one that does not, but has reasons
    // for staying, goes to kept_objects; one with neither is left out. The table entry's rename is
    // tested apart from this, so one move can appear in two lists.
    for (const DxfLayerMove& m : r.plan.moves) {
        if (m.Moves())
            moved.push_back({{"from", m.sFrom}, {"to", m.sTo}, {"objects", m.nObjects}});
        else if (!m.kept.empty())
            kept.push_back({{"layer", m.sFrom}, {"objects", m.nObjects}, {"becomes", m.sTo}, {"why", m.kept}});
        if (m.bRenameEntry)
            renamed.push_back({{"from", m.sFrom}, {"to", m.sTo}});
    }
    for (const DxfLayerEntry& l : r.plan.addLayers)
        added.push_back({{"layer", l.sName}, {"color", l.nColor}, {"linetype", l.sLType}, {"lineweight", l.nLineWeight}});
    j["renamed_objects"] = moved;
    j["renamed_layers"] = renamed;
    j["added_layers"] = added;
    j["added_linetypes"] = r.plan.addLTypes;
    j["kept_objects"] = kept;
    // "fixed" exists only when there is something in it, while the lists above are written even
    // when empty.
    if (!r.plan.fix.changes.empty()) {
        ordered_json changes = ordered_json::array();
        for (const auto& [sWhat, sChange] : r.plan.fix.changes)
            changes.push_back({{"what", sWhat}, {"change", sChange}});
        j["fixed"] = changes;
    }
    return j;
}

// migrate and fix: the same options, the same run; fix does more to each drawing.
void AddRewriteCommand(CLI::App* cmd, bool bFix)
{
    // Shared pointers keep the option values alive until the callback runs, since CLI11 stores
    // references to them and this function returns before parsing.
    auto opts = std::make_shared<StandardOptions>();
    auto files = std::make_shared<std::vector<std::string>>();
    auto bDryRun = std::make_shared<bool>(false);
    auto nJobs = std::make_shared<unsigned>(0);
    auto sReport = std::make_shared<std::string>();
    auto bReadOnly = std::make_shared<bool>(false);
    const char* pszVerb = bFix ? "fix" : "migrate";
    AddDrawingsArgument(*cmd, *files);
    opts->Add(*cmd, "of the standard");
    cmd->add_flag("--dry-run,-n", *bDryRun, "Report the changes and write nothing");
    cmd->add_option("--jobs,-j", *nJobs, std::string("Drawings ") + (bFix ? "fixed" : "migrated") +
                                             " at once (default: one per core)");
    cmd->add_option("--report", *sReport, "Write what was done to each drawing as JSON to this file");
    cmd->add_flag("--include-read-only", *bReadOnly, "Also replace drawings without write permission");
    cmd->callback([opts, files, bDryRun, nJobs, sReport, bReadOnly, bFix, pszVerb] {
        std::unique_ptr<CKivraOptionStd> pStore = opts->Load();
        // Built once and used by reference in the jobs below. Both the store and the standard live
        // until the callback ends, which is after the last job.
        const CDxfStandard standard(*pStore);
        const DrawingList list = FindDrawings(*files);
        const std::vector<std::string>& paths = list.files;
        // When entries were skipped the run goes on even without a drawing, so that the skipped
        // ones are printed, put in the report and turned into the exit status.
        if (paths.empty() && list.skipped.empty()) {
            std::fprintf(stderr, "kivra-opt: no DXF drawing found in %s\n", EscapeControls(files->front()).c_str());
            throw CommandExit{kExitUsage};
        }
        // One slot per drawing, sized before the jobs start: job i writes only results[i], so no
        // lock is needed, and the output below follows the order of the paths whichever job ends
        // first.
        std::vector<DxfMigrationResult> results(paths.size());
        RunDrawingJobsShown(
            paths.size(), *nJobs,
            [&](size_t i) {
                results[i] = bFix ? FixDrawing(standard, CString(paths[i]), *bDryRun, *bReadOnly)
                                  : MigrateDrawing(standard, CString(paths[i]), *bDryRun, *bReadOnly);
            },
            pszVerb,
            [&](size_t i, const std::string& sWhy) {
                // The slot is reset first, so that nothing of a half-made result is reported
                // beside the error.
                results[i] = DxfMigrationResult();
                results[i].sFile = CString(paths[i]);
                results[i].sError = paths[i] + ": " + sWhy + "; it is left as it was";
            });

        size_t nChanged = 0, nFailed = 0;
        long nObjects = 0, nAdded = 0, nRenamed = 0, nKept = 0, nPurged = 0, nSet = 0;
        ordered_json report = ordered_json::array();
        // Skipped entries come first in the report and carry "skipped" in place of a plan or an
        // error.
        for (const DrawingList::Skipped& k : list.skipped) {
            std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(k.sPath + ": skipped: " + k.sWhy).c_str());
            ordered_json j;
            PutFileName(j, "file", k.sPath);
            j["skipped"] = k.sWhy;
            report.push_back(j);
        }
        for (const DxfMigrationResult& r : results) {
            report.push_back(ReportJson(r));
            // A failed drawing adds to nFailed alone; the continue keeps it out of the changed
            // count and the object totals.
            if (!r.sError.empty()) {
                ++nFailed;
                std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(r.sError).c_str());
                continue;
            }
            // Prints one line per reason, so a layer kept for two reasons appears twice with the
            // same object count.
            auto printKept = [&r] {
                for (const DxfLayerMove& m : r.plan.moves)
                    for (const std::string& sWhy : m.kept)
                        std::printf("  kept on %s (%ld object%s): %s\n", EscapeControls(m.sFrom).c_str(), m.nObjects,
                                    m.nObjects == 1 ? "" : "s", EscapeControls(sWhy).c_str());
            };
            // Added before the test for an empty plan, because a drawing that stays unchanged can
            // still have objects on older codes, and the total must include them.
            nKept += r.plan.KeptObjects();
            if (r.plan.Empty()) {
                if (r.plan.KeptObjects() > 0) {
                    std::printf("%s: unchanged, %ld object%s kept on older codes\n", EscapeControls(r.sFile.str()).c_str(),
                                r.plan.KeptObjects(), r.plan.KeptObjects() == 1 ? "" : "s");
                    printKept();
                } else if (!r.plan.fix.changes.empty()) {
                    // What a fix could not do (a table the drawing lacks).
                    std::printf("%s: unchanged\n", EscapeControls(r.sFile.str()).c_str());
                }
                for (const auto& [sWhat, sChange] : r.plan.fix.changes)
                    std::printf("  %s: %s\n", EscapeControls(sWhat).c_str(), EscapeControls(sChange).c_str());
                continue;
            }
            ++nChanged;
            // bRenameEntry is added as 0 or 1, which gives the number of layer table entries
            // renamed in this drawing.
            long nRenamedHere = 0;
            for (const DxfLayerMove& m : r.plan.moves)
                nRenamedHere += m.bRenameEntry;
            nObjects += r.plan.MovedObjects();
            nAdded += static_cast<long>(r.plan.addLayers.size());
            nRenamed += nRenamedHere;
            nPurged += static_cast<long>(r.plan.fix.purge.size());
            nSet += static_cast<long>(r.plan.fix.layerSet.size());
            std::printf("%s: %ld object%s moved, %zu layer%s added, %ld renamed", EscapeControls(r.sFile.str()).c_str(),
                        r.plan.MovedObjects(), r.plan.MovedObjects() == 1 ? "" : "s", r.plan.addLayers.size(),
                        r.plan.addLayers.size() == 1 ? "" : "s", nRenamedHere);
            // migrate leaves these two counts out, as setting layers to the standard and purging
            // belong to fix.
            if (bFix)
                std::printf(", %zu set to the standard, %zu purged", r.plan.fix.layerSet.size(), r.plan.fix.purge.size());
            std::printf("\n");
            for (const auto& [sWhat, sChange] : r.plan.fix.changes)
                std::printf("  %s: %s\n", EscapeControls(sWhat).c_str(), EscapeControls(sChange).c_str());
            printKept();
        }
        const std::string sCommand = std::string(pszVerb) + (*bDryRun ? " --dry-run" : "");
        // Unchanged is what remains after the other two: of 10 drawings with 3 changed and 1
        // failed, 6 are unchanged. This holds because the loop above counts a drawing as changed
        // or failed, never as both.
        std::printf("%s: %zu drawing%s, %zu %s, %zu unchanged, %zu failed; %ld objects moved, %ld layers added, "
                    "%ld renamed, ",
                    sCommand.c_str(), paths.size(), paths.size() == 1 ? "" : "s", nChanged,
                    *bDryRun ? "would change" : "changed", paths.size() - nChanged - nFailed, nFailed, nObjects,
                    nAdded, nRenamed);
        if (bFix)
            std::printf("%ld set, %ld purged, ", nSet, nPurged);
        std::printf("%ld kept\n", nKept);
        if (!list.skipped.empty())
            std::printf("%s: %zu entr%s skipped (see above)\n", pszVerb, list.skipped.size(),
                        list.skipped.size() == 1 ? "y" : "ies");
        // Saved on a dry run as well, and before the exit status is thrown. Invalid UTF-8 in a
        // name or message is replaced, so it cannot make dump throw and lose the report.
        if (!sReport->empty())
            SaveFileAtomically(CString(*sReport),
                               report.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n");
        // An unreadable argument wins over the rest and gives the usage status; otherwise one
        // failed drawing or one skipped entry is enough for kExitFailure. Success leaves by the
        // same throw, with status 0.
        throw CommandExit{list.bArgumentUnreadable ? kExitUsage : nFailed || !list.skipped.empty() ? kExitFailure : 0};
    });
}

// Both commands share AddRewriteCommand; the flag picks the verb, the function called for a
// drawing and the extra counts.
const CommandRegistration s_migrate("migrate", "Move DXF drawings off the older layer codes",
                                    [](CLI::App* cmd) { AddRewriteCommand(cmd, false); });
const CommandRegistration s_fix("fix",
                                "Migrate DXF drawings and bring their layers, text styles and line types to the standard",
                                [](CLI::App* cmd) { AddRewriteCommand(cmd, true); });

} // namespace
