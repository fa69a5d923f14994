// kivra-opt check: which drawings break the layer standard, and where.
#include "CheckCommon.h"
#include "CheckHtml.h"
#include "CheckReport.h"
#include "Command.h"
#include "DrawingFiles.h"
#include "TerminalText.h"

#include "drawings/DxfChecker.h"
#include "drawings/DxfStandard.h"
#include "store/KivraOptionStd.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// The values of the command line, with the defaults that hold when an option is left out. nJobs 0
// stands for one job per core, as the help of --jobs says.
struct CheckOptions {
    StandardOptions standard;
    std::vector<std::string> files, ignore;
    std::string sFormat = "text", sHtml;
    bool bJson = false;
    unsigned nJobs = 0;
};

const CommandRegistration s_check("check",
                                  "Report where DXF drawings differ from a layer standard",
                                  [](CLI::App* cmd) {
    // CLI11 fills these members while it parses, after this lambda has returned. The callback's
    // copy of the pointer keeps them alive until then.
    auto o = std::make_shared<CheckOptions>();
    AddDrawingsArgument(*cmd, o->files);
    o->standard.Add(*cmd, "of the standard");
    cmd->add_option("--format", o->sFormat,
                    "text (default), json (an object per drawing), csv (a row per finding) or junit (XML, a test "
                    "case per drawing)")
        ->check(CLI::IsMember({"text", "json", "csv", "junit"}));
    cmd->add_flag("--json", o->bJson, "The same as --format json");
    std::string sKinds;
    for (const std::string& k : CheckFindingKinds())
        sKinds += (sKinds.empty() ? "" : "|") + k;
    cmd->add_option("--ignore", o->ignore, "Leave a kind of finding out of the verdict and the report (repeatable): " + sKinds)
        ->check(CLI::IsMember(CheckFindingKinds()));
    cmd->add_option("--jobs,-j", o->nJobs, "Drawings read at once (default: one per core)");
    cmd->add_option("--html", o->sHtml, "Also write the results as a page with a picture of each drawing (REPORT.html)");
    cmd->callback([o] {
        std::unique_ptr<CKivraOptionStd> pStore = o->standard.Load();
        const CDxfStandard standard(*pStore);
        const DrawingList list = FindDrawings(o->files);
        const std::vector<std::string>& paths = list.files;
        // With skipped entries but no paths the run goes on, so that each one is reported as an
        // error below. files is not empty here, as the argument is required.
        if (paths.empty() && list.skipped.empty()) {
            std::fprintf(stderr, "kivra-opt: no DXF drawing found in %s\n", EscapeControls(o->files.front()).c_str());
            throw CommandExit{kExitUsage};
        }
        // Sized before the jobs start: each job writes its own slot only, so the results keep the
        // order of paths however the jobs finish. Nothing may be appended until all jobs are done.
        std::vector<DxfCheckResult> results(paths.size());
        RunDrawingJobsShown(
            paths.size(), o->nJobs,
            [&](size_t i) {
                results[i] = CheckDrawing(standard, CString(paths[i]));
                // Done before anything asks Conforms(), so an ignored kind counts neither in the
                // exit status nor in the reports.
                IgnoreFindings(results[i], o->ignore);
            },
            "check",
            [&](size_t i, const std::string& sWhy) {
                // Starts from a fresh result, so that no findings of a half-finished check stay
                // beside the error.
                results[i] = DxfCheckResult();
                results[i].sFile = CString(paths[i]);
                results[i].sError = paths[i] + ": " + sWhy;
            });
        // What was skipped may hold drawings that do not conform: never "all conform".
        for (const DrawingList::Skipped& k : list.skipped) {
            DxfCheckResult& r = results.emplace_back();
            r.sFile = CString(k.sPath);
            r.sError = k.sPath + ": skipped: " + k.sWhy;
        }
        // An error outranks a finding. If the first drawing differs, the second cannot be read and
        // the third differs, the status goes from kExitFailure to kExitUsage and stays there,
        // because a finding sets it only while it is still 0.
        int nStatus = list.bArgumentUnreadable ? kExitUsage : 0;
        for (const DxfCheckResult& r : results) {
            if (!r.sError.empty()) {
                std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(r.sError).c_str());
                nStatus = kExitUsage;
            } else if (!r.Conforms() && nStatus == 0) {
                nStatus = kExitFailure;
            }
        }
        // --json wins over whatever --format says.
        const std::string& sFormat = o->bJson ? std::string("json") : o->sFormat;
        std::cout << (sFormat == "json"    ? CheckJson(results)
                      : sFormat == "csv"   ? CheckCsv(results)
                      : sFormat == "junit" ? CheckJUnit(results)
                                           : CheckText(results));
        // Comes after the report is printed, so standard output is complete even when the page
        // cannot be written; that case leaves from here with its own exit status.
        if (!o->sHtml.empty())
            WriteCheckHtmlOrExit(o->sHtml, o->standard, results, o->nJobs);
        throw CommandExit{nStatus};
    });
});

} // namespace
