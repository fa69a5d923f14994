// kivra-opt sheet: the layer standard as a CAD manager pins it on the wall,
// as PDF, SVG or PNG. The painting needs Qt, which kivra-opt does not link:
// a helper program of ours paints what this command prepares.
#include "Command.h"
#include "HelperProgram.h"
#include "SheetDocument.h"
#include "StandardOptions.h"
#include "TerminalText.h"

#include "platform/afx/AtomicFile.h"
#include "store/KivraOptionStd.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <strings.h>

namespace {

constexpr const char* kPainter = "kivra-opt-sheet";

// Returns one of its own lower-case literals, so "Wall.PDF" gives "pdf". The caller can pass the
// result on to the painter and to HasSignature, and the pointer does not depend on sPath. Null
// means no extension or another one.
const char* FormatOf(const std::string& sPath)
{
    const size_t nDot = sPath.rfind('.');
    if (nDot == std::string::npos)
        return nullptr;
    // Everything after the last dot counts, slashes included: "a.pdf/sheet" gives "pdf/sheet",
    // which matches no format.
    const std::string sExt = sPath.substr(nDot + 1);
    for (const char* psz : {"pdf", "svg", "png"})
        if (strcasecmp(sExt.c_str(), psz) == 0)
            return psz;
    return nullptr;
}

const CommandRegistration s_sheet("sheet",
                                  "Print the layer standard as a sheet to pin on the wall (PDF, SVG or PNG)",
                                  [](CLI::App* cmd) {
    // These outlive the registering lambda through the callback's captures; the options write into
    // them when the command line is parsed.
    auto standard = std::make_shared<StandardOptions>();
    auto sOut = std::make_shared<std::string>();
    auto sPaper = std::make_shared<std::string>("A4");
    auto nTimeLimit = std::make_shared<int>(60);
    standard->Add(*cmd, "to print");
    cmd->add_option("-o,--output", *sOut, "Sheet to write: .pdf, .svg or .png")->required();
    cmd->add_option("--paper", *sPaper, "A4 or A3, landscape (default A4)")->check(CLI::IsMember({"A4", "A3"}, CLI::ignore_case));
    cmd->add_option("--time-limit", *nTimeLimit, "Seconds the painter may take before it is stopped (default 60)")
        ->check(CLI::Range(1, 3600));
    cmd->callback([standard, sOut, sPaper, nTimeLimit] {
        // Checked first, so a wrong extension is reported before the standard is loaded or the
        // painter started.
        const char* pszFormat = FormatOf(*sOut);
        if (!pszFormat) {
            std::fprintf(stderr, "kivra-opt: \"%s\": the extension must be .pdf, .svg or .png\n", sOut->c_str());
            throw CommandExit{kExitUsage};
        }
        const std::unique_ptr<CKivraOptionStd> pStore = standard->Load();
        const std::string sSource = standard->Source();
        const std::string sPainter = FindHelperProgram(kPainter);
        if (sPainter.empty()) {
            std::fprintf(stderr, "kivra-opt: the sheet painter %s is not installed beside kivra-opt\n", kPainter);
            throw CommandExit{kExitFailure};
        }
        // The option check ignores case, so "a3" can arrive here; the painter is given exactly
        // "A3" or "A4".
        const std::string sPaperName = strcasecmp(sPaper->c_str(), "A3") == 0 ? "A3" : "A4";
        // With the replace handler, bytes that are not UTF-8 become U+FFFD; by default dump would
        // throw on them and one bad layer name would stop the whole sheet. The -1 asks for compact
        // text without line breaks.
        const std::string sDocument =
            SheetDocument(*pStore, sSource).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const HelperResult r =
            RunHelperProgram(sPainter, {"--format", pszFormat, "--paper", sPaperName}, sDocument, *nTimeLimit);
        // What it says may quote the store's texts: escaped, its lines kept.
        if (!r.errors.empty())
            std::fprintf(stderr, "%s%s", EscapeControls(r.errors, true).c_str(), r.errors.back() == '\n' ? "" : "\n");
        // Tested before the status, so that a stop for time is told as such and not as a painter
        // that failed.
        if (r.bTimedOut) {
            std::fprintf(stderr, "kivra-opt: the sheet painter did not finish within %d second%s; it was stopped and "
                                 "nothing written\n", *nTimeLimit, *nTimeLimit == 1 ? "" : "s");
            throw CommandExit{kExitFailure};
        }
        // An exit status of 0 without output is a failure too, as there would be nothing to save.
        if (r.nStatus != 0 || r.output.empty()) {
            std::fprintf(stderr, "kivra-opt: the sheet painter failed (%s); nothing written\n",
                         r.nStatus < 0 ? "it was killed" : ("exit status " + std::to_string(r.nStatus)).c_str());
            throw CommandExit{kExitFailure};
        }
        if (!HasSignature(r.output, pszFormat)) {
            std::fprintf(stderr, "kivra-opt: the sheet painter's output is no %s file; nothing written\n", pszFormat);
            throw CommandExit{kExitFailure};
        }
        // Reached only when all checks have passed. Every earlier exit leaves a sheet already
        // standing at the output path untouched by this command.
        SaveFileAtomically(CString(*sOut), r.output);
    });
});

} // namespace
