// kivra-opt plot: drawings to PDF, PNG or SVG with the firm's pens. The
// drawing is read and turned into page records here (PlotDrawing,
// PlotRender: no Qt); the sheet painter program paints them.
#include "CheckCommon.h"
#include "Command.h"
#include "CtbFile.h"
#include "DrawingFiles.h"
#include "PlotDrawing.h"
#include "PlotPaint.h"
#include "PlotRender.h"
#include "StandardOptions.h"
#include "TerminalText.h"

#include "platform/afx/AtomicFile.h"
#include "platform/afx/File.h"
#include "store/KivraOptionStd.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <strings.h>

namespace {

// Filled by the command line parser and then only read: Run and its jobs get it as const, so the
// jobs can share it.
struct PlotOptions {
    std::vector<std::string> files;
    std::string sOut, sFormat, sLayout, sPaper = "fit", sPens;
    bool bModel = false, bAll = false, bMonochrome = false, bNoText = false;
    double dDpi = 150;
    unsigned nJobs = 0;
    StandardOptions standard;
};

// Compares without regard to case, and the name must be longer than the extension: "plan.PDF" ends
// with ".pdf", while a file called just ".pdf" does not and is taken as a folder.
bool EndsWith(const std::string& s, const char* pszExt)
{
    const size_t n = std::strlen(pszExt);
    return s.size() > n && strcasecmp(s.c_str() + s.size() - n, pszExt) == 0;
}

// What one drawing gave: its pages, or the line saying why it has none.
struct DrawingPlot {
    std::string sError;
    std::vector<PlotPage> pages;
    PlotCounts counts;
};

// Chooses the spaces to plot and makes their pages, model space first and then the layouts in the
// drawing's order. It lets no std::exception out: a drawing that cannot be read gives its message
// in sError, and the other drawings go on.
DrawingPlot PlotOne(const std::string& sPath, const PlotOptions& o, const PlotSettings& s)
{
    DrawingPlot out;
    try {
        const std::unique_ptr<PlotDrawing> d = ReadPlotDrawing(sPath);
        std::vector<const PlotLayout*> layouts;
        bool bModel = o.bModel || o.bAll;
        // "Model" in any case stands for model space and needs no matching layout. Another name
        // must match at least one layout, or the drawing is reported as failed.
        if (!o.sLayout.empty()) {
            if (strcasecmp(o.sLayout.c_str(), "Model") == 0)
                bModel = true;
            for (const PlotLayout& l : d->layouts)
                if (strcasecmp(l.sName.c_str(), o.sLayout.c_str()) == 0)
                    layouts.push_back(&l);
            if (!bModel && layouts.empty()) {
                out.sError = sPath + ": no layout \"" + o.sLayout + "\"";
                return out;
            }
        } else if (o.bAll) {
            for (const PlotLayout& l : d->layouts)
                layouts.push_back(&l);
        } else if (!o.bModel) {
            // The layouts that hold something to plot; model space when none does.
            for (const PlotLayout& l : d->layouts) {
                // Viewport number 1 is the sheet itself and is no content, so a layout with
                // nothing else counts as empty. A viewport without code 69 is read as number 2 and
                // does count.
                for (const PlotEntity* e : d->LayoutEntities(l))
                    if (e->sType != "VIEWPORT" || e->Num(69, 2) != 1) {
                        layouts.push_back(&l);
                        break;
                    }
            }
            bModel = layouts.empty();
        }
        if (bModel)
            out.pages.push_back(PlotModelSpace(*d, s, out.counts));
        for (const PlotLayout* l : layouts)
            out.pages.push_back(PlotLayoutPage(*d, *l, s, out.counts));
    } catch (const std::exception& e) {
        // Pages made before the failure are dropped too, so a drawing gives all of its chosen
        // pages or none.
        out.sError = e.what();
        out.pages.clear();
    }
    return out;
}

// Says what was left out of a drawing, or gives an empty string when nothing was, and the caller
// then prints no line. Three objects of kind X and one tilted viewport give "3 objects of kinds
// not plotted (3 X); 1 viewports not seen from the top".
std::string CountsLine(const PlotCounts& c)
{
    std::string s;
    long nSkipped = 0;
    std::string kinds;
    for (const auto& [k, n] : c.skipped) {
        nSkipped += n;
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(n) + " " + k;
    }
    auto add = [&s](long n, const char* psz) {
        if (n > 0)
            s += (s.empty() ? "" : "; ") + std::to_string(n) + " " + psz;
    };
    if (nSkipped > 0)
        s = std::to_string(nSkipped) + " objects of kinds not plotted (" + kinds + ")";
    add(c.nAbsurd, "with values out of range");
    add(c.nSelfInsert, "blocks inserted into themselves");
    add(c.nViews, "viewports not seen from the top");
    add(c.nTooMuch, "beyond what a page paints");
    return s;
}

// Makes a drawing or layout name usable as one file name: "A/B" becomes "A_B" and cannot point
// into another folder. The cast to unsigned matters, since bytes of UTF-8 letters could be
// negative as char and would be replaced as control characters.
std::string SafeName(std::string s)
{
    for (char& c : s)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == '\\')
            c = '_';
    return s;
}

// Checks the options, the pens and the painter before it reads any drawing, plots the drawings in
// parallel jobs, and then prints and sums up in the order of the paths. It leaves by throwing
// CommandExit, on success too.
void Run(const PlotOptions& o)
{
    // What to write: one PDF, one PNG/SVG file, or a folder of files.
    std::string sFormat = o.sFormat;
    bool bOneFile = false;
    // A known extension on -o means a single file and fixes the format; a --format that disagrees
    // is refused, such as png with out.svg. Any other -o is a folder, and its files are png unless
    // --format says otherwise.
    for (const char* psz : {"pdf", "png", "svg"}) {
        if (EndsWith(o.sOut, (std::string(".") + psz).c_str())) {
            if (!sFormat.empty() && sFormat != psz) {
                std::fprintf(stderr, "kivra-opt: -o %s is no %s file\n", o.sOut.c_str(), sFormat.c_str());
                throw CommandExit{kExitUsage};
            }
            sFormat = psz;
            bOneFile = true;
        }
    }
    if (sFormat.empty())
        sFormat = "png";
    // Both would set the same pen widths, so giving the two together is refused rather than
    // letting one win silently.
    if (!o.sPens.empty() && (!o.standard.sProgram.empty() || !o.standard.sPreset.empty() || !o.standard.sFile.empty())) {
        std::fprintf(stderr, "kivra-opt: give --pens or a store (--program, --preset, --file), not both\n");
        throw CommandExit{kExitUsage};
    }
    int nFlags = (o.bModel ? 1 : 0) + (o.bAll ? 1 : 0) + (o.sLayout.empty() ? 0 : 1);
    if (nFlags > 1) {
        std::fprintf(stderr, "kivra-opt: give one of --layout, --model and --all-layouts\n");
        throw CommandExit{kExitUsage};
    }

    PlotSettings s;
    s.bMonochrome = o.bMonochrome;
    s.bTexts = !o.bNoText;
    // Sizes in millimetres, long side first. "fit" matches no entry, so the paper sizes keep the
    // defaults of PlotSettings.
    static const std::map<std::string, std::pair<double, double>> kPapers = {
        {"A4", {297, 210}}, {"A3", {420, 297}}, {"A2", {594, 420}}, {"A1", {841, 594}}, {"A0", {1189, 841}}};
    for (const auto& [name, size] : kPapers)
        if (strcasecmp(name.c_str(), o.sPaper.c_str()) == 0)
            s.dPaperLong = size.first, s.dPaperShort = size.second;
    // Pen widths come from the plot style table or from the store, by the same index in both
    // cases. An unreadable table ends the command here, before any drawing is opened.
    if (!o.sPens.empty()) {
        try {
            const auto pens = ReadCtb(ReadRegularFile(CString(o.sPens), 64u << 20), o.sPens);
            for (size_t i = 0; i < pens.size(); ++i)
                s.pens.widths[i] = pens[i];
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(e.what()).c_str());
            throw CommandExit{kExitFailure};
        }
    } else {
        const std::unique_ptr<CKivraOptionStd> pStore = o.standard.Load();
        for (size_t i = 0; i < s.pens.widths.size(); ++i)
            s.pens.widths[i] = pStore->m_PenData[static_cast<int>(i)].dWidth;
    }
    // Looked up now so that a missing painter is reported at once and not after all drawings have
    // been read.
    const std::string sPainter = FindPlotPainter();
    if (sPainter.empty()) {
        std::fprintf(stderr, "kivra-opt: the painter kivra-opt-sheet is not installed beside kivra-opt\n");
        throw CommandExit{kExitFailure};
    }

    const DrawingList list = FindDrawings(o.files);
    const std::vector<std::string>& paths = list.files;
    for (const DrawingList::Skipped& k : list.skipped)
        std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(k.sPath + ": skipped: " + k.sWhy).c_str());
    if (paths.empty()) {
        if (list.skipped.empty())
            std::fprintf(stderr, "kivra-opt: no DXF drawing found in %s\n", EscapeControls(o.files.front()).c_str());
        throw CommandExit{kExitUsage};
    }
    // Only in this case do the jobs stop at making pages; the painting waits until all drawings
    // are done, because the pages of all of them go into one file.
    const bool bOnePdf = bOneFile && sFormat == "pdf";
    if (!bOneFile) {
        std::error_code ec;
        // The error code is not looked at: what counts is whether a folder is there afterwards,
        // which also accepts one that existed before.
        std::filesystem::create_directories(o.sOut, ec);
        if (!std::filesystem::is_directory(o.sOut)) {
            std::fprintf(stderr, "kivra-opt: cannot make the folder %s\n", EscapeControls(o.sOut).c_str());
            throw CommandExit{kExitFailure};
        }
    }
    // A folder's file names: the drawing's name and the layout's, each name once.
    std::vector<std::string> stems(paths.size());
    {
        // a/plan.dxf and b/plan.dxf give "plan" and "plan~2": insert reports a name already taken
        // and the loop tries the next number. The names are settled before the jobs start, so they
        // depend on the order of the paths and not on which job is faster.
        std::set<std::string> taken;
        for (size_t i = 0; i < paths.size(); ++i) {
            std::string stem = SafeName(std::filesystem::path(paths[i]).stem().string());
            std::string sName = stem;
            for (int n = 2; !taken.insert(sName).second; ++n)
                sName = stem + "~" + std::to_string(n);
            stems[i] = sName;
        }
    }

    // Each job touches only the slot of its own index, so the jobs need no lock.
    std::vector<DrawingPlot> results(paths.size());
    std::vector<std::vector<std::string>> written(paths.size());
    RunDrawingJobsShown(paths.size(), o.nJobs, [&](size_t i) {
        DrawingPlot& r = results[i];
        r = PlotOne(paths[i], o, s);
        if (!r.sError.empty() || bOnePdf)
            return;
        // The single PDF has returned above, so this is a PNG or SVG file, which holds one page. A
        // drawing with three pages is refused before anything of it is painted.
        if (bOneFile && r.pages.size() != 1) {
            r.sError = paths[i] + ": " + std::to_string(r.pages.size()) +
                       " pages do not go in one " + sFormat + " file: give a folder with -o";
            return;
        }
        try {
            // In a folder, a drawing's pages share one PDF: their records are joined and the
            // painter runs once. PNG and SVG below need one painter run and one file per page.
            if (sFormat == "pdf") {
                std::string sAll, sBytes;
                for (const PlotPage& p : r.pages)
                    sAll += PageRecords(p);
                const std::string sOut = (std::filesystem::path(o.sOut) / (stems[i] + ".pdf")).string();
                // PaintRecords returns an empty string on success. The file is saved only after
                // that, so a failed painting leaves no PDF for this drawing.
                if (std::string sErr = PaintRecords(sPainter, sFormat, o.dDpi, sAll, sBytes); !sErr.empty()) {
                    r.sError = paths[i] + ": " + sErr;
                    return;
                }
                SaveFileAtomically(CString(sOut), sBytes);
                written[i].push_back(sOut);
                return;
            }
            // The layout's name is part of the file name, as in "plan-Layout1.png"; with a single
            // output file the name given with -o is used as it is.
            for (const PlotPage& p : r.pages) {
                std::string sBytes;
                const std::string sOut =
                    bOneFile ? o.sOut
                             : (std::filesystem::path(o.sOut) / (stems[i] + "-" + SafeName(p.sName) + "." + sFormat)).string();
                if (std::string sErr = PaintRecords(sPainter, sFormat, o.dDpi, PageRecords(p), sBytes); !sErr.empty()) {
                    r.sError = paths[i] + ": " + p.sName + ": " + sErr;
                    return;
                }
                SaveFileAtomically(CString(sOut), sBytes);
                written[i].push_back(sOut);
            }
        } catch (const std::exception& e) {
            // A failure in painting or saving is kept as this drawing's error, and the other
            // drawings still get plotted.
            r.sError = paths[i] + ": " + e.what();
        }
    }, "plot", [&](size_t i, const std::string& sWhy) { results[i].sError = paths[i] + ": " + sWhy; });

    // Skipped entries already make the run a failure, and a failed drawing below does the same,
    // even when other drawings were plotted well.
    int nStatus = list.skipped.empty() ? 0 : kExitFailure;
    size_t nPages = 0, nFailed = 0;
    std::string sAll;
    for (size_t i = 0; i < paths.size(); ++i) {
        const DrawingPlot& r = results[i];
        if (!r.sError.empty()) {
            std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(r.sError).c_str());
            nStatus = kExitFailure;
            ++nFailed;
            continue;
        }
        // Records for the single PDF are joined here and not in the jobs, so its pages follow the
        // order of the paths. Failed drawings have been passed over and add no pages.
        std::string sNames;
        for (const PlotPage& p : r.pages) {
            sNames += (sNames.empty() ? "" : ", ") + p.sName;
            if (bOnePdf)
                sAll += PageRecords(p);
        }
        nPages += r.pages.size();
        std::printf("%s: %s\n", EscapeControls(paths[i]).c_str(), EscapeControls(sNames).c_str());
        if (const std::string sCounts = CountsLine(r.counts); !sCounts.empty())
            std::printf("%s: left out %s\n", EscapeControls(paths[i]).c_str(), sCounts.c_str());
    }
    if (bOnePdf) {
        // With no page at all the output file is not touched, so a PDF from an earlier run stays
        // as it was.
        if (sAll.empty()) {
            std::fprintf(stderr, "kivra-opt: no drawing could be plotted; %s not written\n", EscapeControls(o.sOut).c_str());
            throw CommandExit{kExitFailure};
        }
        std::string sBytes;
        if (std::string sErr = PaintRecords(sPainter, "pdf", o.dDpi, sAll, sBytes); !sErr.empty()) {
            std::fprintf(stderr, "kivra-opt: %s; nothing written\n", sErr.c_str());
            throw CommandExit{kExitFailure};
        }
        SaveFileAtomically(CString(o.sOut), sBytes);
    }
    std::printf("plot: %zu drawing%s, %zu page%s, %zu failed\n", paths.size(), paths.size() == 1 ? "" : "s", nPages,
                nPages == 1 ? "" : "s", nFailed);
    // Thrown for status 0 too; it is how the result of the run reaches the program's exit status.
    throw CommandExit{nStatus};
}

const CommandRegistration s_plot("plot", "Plot DXF drawings to PDF, PNG or SVG with the pens of a standard",
                                 [](CLI::App* cmd) {
    // The callback holds this pointer, which keeps the options alive until parsing is over; CLI11
    // has only references to the members.
    auto o = std::make_shared<PlotOptions>();
    cmd->add_option("drawings", o->files, "DXF drawings, or folders to search for them")->required();
    cmd->add_option("-o,--output", o->sOut, "OUT.pdf (every page in one file), OUT.png or OUT.svg (one page), or a folder")
        ->required();
    // Only the lower case names are accepted here, as Run compares the format exactly with its own
    // lower case list. Paper names below may be in any case, and Run matches them that way.
    cmd->add_option("--format", o->sFormat, "pdf, png or svg (default: by the -o extension, png for a folder)")
        ->check(CLI::IsMember({"pdf", "png", "svg"}));
    cmd->add_option("--layout", o->sLayout, "The paper space layout to plot (\"Model\": model space)");
    cmd->add_flag("--model", o->bModel, "Plot model space");
    cmd->add_flag("--all-layouts", o->bAll, "Plot model space and every paper space layout");
    cmd->add_option("--paper", o->sPaper, "A4, A3, A2, A1, A0 or fit (default: the layout's paper; model space fitted)")
        ->check(CLI::IsMember({"A4", "A3", "A2", "A1", "A0", "fit"}, CLI::ignore_case));
    cmd->add_option("--dpi", o->dDpi, "Resolution of PNG files (default 150)")->check(CLI::Range(10.0, 1200.0));
    cmd->add_option("--pens", o->sPens, "Plot style table (.ctb) whose lineweights are the pens");
    o->standard.Add(*cmd, "whose pen table plots");
    cmd->add_flag("--monochrome", o->bMonochrome, "Every colour plots black");
    cmd->add_flag("--no-text", o->bNoText, "Leave texts out");
    cmd->add_option("--jobs,-j", o->nJobs, "Drawings plotted at once (default: one per core)");
    cmd->callback([o] { Run(*o); });
});

} // namespace
