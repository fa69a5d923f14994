// The OBJECTS section: the root dictionary with ACAD_GROUP, ACAD_LAYOUT
// (the Model and Layout1 layouts, linked to their block records) and
// ACAD_PLOTSTYLENAME with "Normal", which every layer points at.
#include "platform/kresta/DxfWriteContext.h"

#include <span>
#include <utility>
#include <vector>

namespace {

struct FixedPair {
    int nCode;
    const char* pszValue;
};

// A layout's plot settings: no device, ISO A3 in millimetres.
constexpr FixedPair kPlotSettings[] = {
    {100, "AcDbPlotSettings"}, {1, ""}, {2, "none_device"}, {4, "ISO_A3_(420.00_x_297.00_MM)"}, {6, ""},
    {40, "7.5"}, {41, "7.5"}, {42, "7.5"}, {43, "7.5"}, {44, "420.0"}, {45, "297.0"}, {46, "0.0"}, {47, "0.0"},
    {48, "0.0"}, {49, "0.0"}, {140, "0.0"}, {141, "0.0"}, {142, "1.0"}, {143, "1.0"}, {70, "688"}, {72, "1"},
    {73, "0"}, {74, "5"}, {7, ""}, {75, "16"}, {147, "1.0"}, {148, "0.0"}, {149, "0.0"}, {100, "AcDbLayout"},
};
// A layout's limits, extents, insertion base and UCS: the A3 sheet at the origin.
constexpr FixedPair kLayoutGeometry[] = {
    {10, "0.0"}, {20, "0.0"}, {11, "420.0"}, {21, "297.0"}, {12, "0.0"}, {22, "0.0"}, {32, "0.0"},
    {14, "0.0"}, {24, "0.0"}, {34, "0.0"}, {15, "420.0"}, {25, "297.0"}, {35, "0.0"}, {146, "0.0"},
    {13, "0.0"}, {23, "0.0"}, {33, "0.0"}, {16, "1.0"}, {26, "0.0"}, {36, "0.0"}, {17, "0.0"},
    {27, "1.0"}, {37, "0.0"}, {76, "0"},
};

// Writes the pairs in table order. The order matters: a group code can occur twice, and the last
// 100 marker before it decides its meaning.
void Fixed(CDxfWriteContext& cx, std::span<const FixedPair> pairs)
{
    for (const FixedPair& f : pairs)
        cx.Tag(f.nCode, f.pszValue);
}

// Only lists the entries. Each object named here is written separately, and must give this
// dictionary's handle as its owner.
void Dictionary(CDxfWriteContext& cx, const std::string& h, const std::string& owner,
                const std::vector<std::pair<const char*, std::string>>& entries)
{
    cx.Tag(0, "DICTIONARY");
    cx.Handle(h, owner);
    cx.Tag(100, "AcDbDictionary");
    cx.Int(281, 1);
    for (const auto& [key, value] : entries) {
        cx.Tag(3, key);
        cx.Tag(350, value);
    }
}

void Layout(CDxfWriteContext& cx, const std::string& h, const char* pszName, int nTab, const std::string& record)
{
    cx.Tag(0, "LAYOUT");
    cx.Handle(h, cx.Plan().hLayouts);
    // These settings end with the AcDbLayout marker, so the name and the two numbers that follow
    // belong to the layout. Groups 1 and 70 occur in both parts, and would be read as plot
    // settings if written earlier.
    Fixed(cx, kPlotSettings);
    cx.Tag(1, pszName);
    cx.Int(70, 1);
    cx.Int(71, nTab);
    Fixed(cx, kLayoutGeometry);
    // The link back to the block record, whose own group 340 points at this layout; the two must
    // name each other.
    cx.Tag(330, record);
}

} // namespace

void WriteDxfObjects(CDxfWriteContext& cx)
{
    // The fixed objects take their handles from the plan, not from NewHandle, because the tables
    // refer to them (layers to hNormal, block records to the layouts) before they are written.
    const DxfWritePlan& p = cx.Plan();
    cx.BeginSection("OBJECTS");
    // The root dictionary has to be the first object of the section, and has no owner, hence "0".
    Dictionary(cx, p.hRoot, "0",
               {{"ACAD_GROUP", p.hGroups}, {"ACAD_LAYOUT", p.hLayouts}, {"ACAD_PLOTSTYLENAME", p.hPlotStyles}});
    Dictionary(cx, p.hGroups, p.hRoot, {});
    Dictionary(cx, p.hLayouts, p.hRoot, {{"Layout1", p.hPaperLayout}, {"Model", p.hModelLayout}});
    cx.Tag(0, "ACDBDICTIONARYWDFLT");
    cx.Handle(p.hPlotStyles, p.hRoot);
    cx.Tag(100, "AcDbDictionary");
    cx.Int(281, 1);
    cx.Tag(3, "Normal");
    cx.Tag(350, p.hNormal);
    cx.Tag(100, "AcDbDictionaryWithDefault");
    // The default entry is "Normal" itself, so looking up an unknown plot style name also leads
    // there.
    cx.Tag(340, p.hNormal);
    cx.Tag(0, "ACDBPLACEHOLDER");
    cx.Handle(p.hNormal, p.hPlotStyles);
    // The record handles are filled in by WriteDxfTables, which therefore has to run before this
    // section.
    Layout(cx, p.hModelLayout, "Model", 0, cx.hModelRecord);
    Layout(cx, p.hPaperLayout, "Layout1", 1, cx.hPaperRecord);
    cx.Tag(0, "ENDSEC");
}
