/*
 * Hands page records to a separate painter program and returns the file it makes. PageRecords puts
 * the page size line before a page's records, and PaintRecords runs the program on them, then
 * checks the result before passing it on. Its return value is the error text, so an empty string
 * means success.
 */
#include "PlotPaint.h"

#include "HelperProgram.h"

#include <cstdio>

namespace {

// A page of records is painted in well under a second; a painter that takes
// a minute is hung, not slow.
constexpr int kPaintTimeLimit = 60;

} // namespace

std::string FindPlotPainter()
{
    return FindHelperProgram("kivra-opt-sheet");
}

std::string PageRecords(const PlotPage& page)
{
    char head[64];
    std::snprintf(head, sizeof head, "P %.3f %.3f\n", page.dWidth, page.dHeight);
    return head + page.records;
}

std::string PaintRecords(const std::string& sPainter, const std::string& sFormat, double dDpi,
                         const std::string& sRecords, std::string& sBytes)
{
    const HelperResult r = RunHelperProgram(
        sPainter, {"--plot", "--format", sFormat, "--dpi", std::to_string(static_cast<int>(dDpi))}, sRecords,
        kPaintTimeLimit);
    if (r.bTimedOut)
        return "the painter did not finish within " + std::to_string(kPaintTimeLimit) + " seconds; it was stopped";
    if (r.nStatus != 0 || r.output.empty())
        return std::string("the painter failed (") +
               (r.nStatus < 0 ? "it was killed" : "exit status " + std::to_string(r.nStatus)) + ")";
    if (!HasSignature(r.output, sFormat))
        return "the painter's output is no " + sFormat + " file";
    // Reached once all three checks have passed, so a failed run leaves the caller's sBytes as it
    // was.
    sBytes = r.output;
    return {};
}
