// Reads arbitrary bytes as a drawing to plot, as kivra-opt plot reads a
// .dxf, and turns its model space and every layout into page records. Besides
// crashes, hangs and large allocations it checks that every record is one
// the painter reads: a known kind, finite numbers, pages of a size.
#include "kivra-opt/PlotDrawing.h"
#include "kivra-opt/PlotRender.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

void CheckRecords(const PlotPage& page)
{
    if (!(page.dWidth > 0 && page.dHeight > 0 && page.dWidth <= 1e5 && page.dHeight <= 1e5))
        __builtin_trap();
    std::string_view s = page.records;
    while (!s.empty()) {
        const size_t e = s.find('\n');
        std::string_view line = s.substr(0, e);
        s = e == std::string_view::npos ? std::string_view() : s.substr(e + 1);
        if (line.empty() || (line[0] != 'S' && line[0] != 'F' && line[0] != 'T' && line[0] != 'C'))
            __builtin_trap();
        if (line[0] == 'T')
            line = line.substr(0, line.find('\t'));
        if (line.find("nan") != std::string_view::npos || line.find("inf") != std::string_view::npos)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<PlotDrawing> d;
    try {
        d = ReadPlotDrawingBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dxf");
    } catch (const std::exception&) {
        return 0; // refused with one line: what plot prints
    }
    PlotSettings s;
    PlotCounts counts;
    CheckRecords(PlotModelSpace(*d, s, counts));
    for (const PlotLayout& l : d->layouts)
        CheckRecords(PlotLayoutPage(*d, l, s, counts));
    return 0;
}
