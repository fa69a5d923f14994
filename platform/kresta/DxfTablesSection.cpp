// The TABLES section: VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID,
// DIMSTYLE and BLOCK_RECORD, with the rows the plan made.
#include "platform/kresta/DxfTextEncoder.h"
#include "platform/kresta/DxfWriteContext.h"
#include "platform/kresta/Kresta.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// The colour of a layer: DXF layers hold 1 to 255, negative meaning "off".
// Colour -1 (none) is a layer that is off; 0 (ByBlock) and values outside
// the index range are white.
int LayerColor(long nColor)
{
    if (nColor == -1)
        return -7;
    return nColor >= 1 && nColor <= 255 ? static_cast<int>(nColor) : 7;
}

// The active viewport: fixed values, and the three (null) that show the extents.
struct FixedPair {
    // A null value marks a group that VPorts computes. It knows 12 and 22 by their codes and
    // writes any other null row as group 40, so a further computed group needs a branch there.
    int nCode;
    const char* pszValue;
};
constexpr FixedPair kActiveViewport[] = {
    {10, "0.0"},  {20, "0.0"},  {11, "1.0"},  {21, "1.0"},  {12, nullptr}, {22, nullptr}, {13, "0.0"},
    {23, "0.0"},  {14, "10.0"}, {24, "10.0"}, {15, "10.0"}, {25, "10.0"},  {16, "0.0"},   {26, "0.0"},
    {36, "1.0"},  {17, "0.0"},  {27, "0.0"},  {37, "0.0"},  {40, nullptr}, {41, "1.6"},   {42, "50.0"},
    {43, "0.0"},  {44, "0.0"},  {50, "0.0"},  {51, "0.0"},  {71, "0"},     {72, "1000"},  {73, "1"},
    {74, "3"},    {75, "0"},    {76, "0"},    {77, "0"},    {78, "0"},
};

class TablesWriter {
public:
    explicit TablesWriter(CDxfWriteContext& cx) : m_cx(cx), m_plan(cx.Plan()) {}

    // The order carries data: Styles finds the handle that DIMSTYLE refers to, and BlockRecords
    // fills in the record handles the later sections use as owners.
    void Run()
    {
        m_cx.BeginSection("TABLES");
        VPorts();
        LTypes();
        Layers();
        Styles();
        std::string t = BeginTable("VIEW", 0);
        m_cx.Tag(0, "ENDTAB");
        t = BeginTable("UCS", 0);
        m_cx.Tag(0, "ENDTAB");
        t = BeginTable("APPID", 1);
        BeginRecord("APPID", t, "AcDbRegAppTableRecord");
        m_cx.Tag(2, "ACAD");
        m_cx.Int(70, 0);
        m_cx.Tag(0, "ENDTAB");
        t = BeginTable("DIMSTYLE", 1);
        m_cx.Tag(100, "AcDbDimStyleTable");
        // A DIMSTYLE record carries its handle in group 105, unlike the records of the other
        // tables, which use 5.
        BeginRecord("DIMSTYLE", t, "AcDbDimStyleTableRecord", 105);
        m_cx.Tag(2, "Standard");
        m_cx.Int(70, 0);
        m_cx.Tag(340, m_hStandardStyle);
        m_cx.Tag(0, "ENDTAB");
        BlockRecords();
        m_cx.Tag(0, "ENDSEC");
    }

private:
    // Returns the handle of the table, which its records name as their owner. The count is written
    // ahead of the rows, so the caller has to know it beforehand.
    std::string BeginTable(const char* pszName, long nCount)
    {
        const std::string h = m_cx.NewHandle();
        m_cx.Tag(0, "TABLE");
        m_cx.Tag(2, pszName);
        m_cx.Handle(h, "0");
        m_cx.Tag(100, "AcDbSymbolTable");
        m_cx.Int(70, nCount);
        return h;
    }
    // Takes a new handle for the record without returning it; Styles works it out from NextHandle.
    void BeginRecord(const char* pszType, const std::string& table, const char* pszSubclass, int nHandleCode = 5)
    {
        m_cx.Tag(0, pszType);
        m_cx.Handle(m_cx.NewHandle(), table, nHandleCode);
        m_cx.Tag(100, "AcDbSymbolTableRecord");
        m_cx.Tag(100, pszSubclass);
    }

    void VPorts()
    {
        const std::string t = BeginTable("VPORT", 1);
        BeginRecord("VPORT", t, "AcDbViewportTableRecord");
        m_cx.Tag(2, "*ACTIVE");
        m_cx.Int(70, 0);
        DxfExtents ext = m_plan.viewExtents;
        if (ext.Empty())
            ext = {0, 0, 420, 297};
        // At least 1 each way, so a single point or a level line still gives a view with some
        // height.
        const double w = std::max(ext.x1 - ext.x0, 1.0), h = std::max(ext.y1 - ext.y0, 1.0);
        for (const FixedPair& f : kActiveViewport) {
            // Group 40 is the height of the view, and 1.6 must stay equal to the aspect ratio in
            // group 41. For the A3 sheet the height decides: 420 / 1.6 = 262.5 is less than 297,
            // giving 297 x 1.1 = 326.7. For 800 by 100 the width decides: 500 x 1.1 = 550.
            if (f.pszValue)
                m_cx.Tag(f.nCode, f.pszValue);
            else if (f.nCode == 12)
                m_cx.Dbl(12, (ext.x0 + ext.x1) / 2.0);
            else if (f.nCode == 22)
                m_cx.Dbl(22, (ext.y0 + ext.y1) / 2.0);
            else
                m_cx.Dbl(40, std::max(h, w / 1.6) * 1.1);
        }
        m_cx.Tag(0, "ENDTAB");
    }

    void LType(const std::string& table, const std::string& sName, const char* pszDesc, std::span<const double> pattern)
    {
        BeginRecord("LTYPE", table, "AcDbLinetypeTableRecord");
        m_cx.Tag(2, sName);
        m_cx.Int(70, 0);
        m_cx.Tag(3, m_cx.Enc().Text(pszDesc));
        m_cx.Int(72, 65);
        m_cx.Int(73, static_cast<long>(pattern.size()));
        double dTotal = 0.0;
        // Gaps are negative in a DXF pattern, so the total length adds absolute values: 12, -3, 0,
        // -3 makes 18. An empty pattern gives 0 elements and length 0, a solid line.
        for (double d : pattern)
            dTotal += std::fabs(d);
        m_cx.Dbl(40, dTotal);
        for (double d : pattern) {
            m_cx.Dbl(49, d);
            m_cx.Int(74, 0);
        }
    }

    void LTypes()
    {
        // The two extra rows are ByBlock and ByLayer, which are not in the plan's list.
        const std::string t = BeginTable("LTYPE", static_cast<long>(m_plan.ltypeRows.size() + 2));
        LType(t, "ByBlock", "", {});
        LType(t, "ByLayer", "", {});
        for (const auto& [name, p] : m_plan.ltypeRows)
            LType(t, name, p ? p->pszDescription : "Solid line", p ? p->pattern : std::span<const double>());
        m_cx.Tag(0, "ENDTAB");
    }

    void Layers()
    {
        const std::string t = BeginTable("LAYER", static_cast<long>(m_plan.layerRows.size()));
        // A row without a layer of the drawing behind it has a null p and gets white, CONTINUOUS
        // and line weight -3, the DXF code for the default weight.
        for (const auto& [name, p] : m_plan.layerRows) {
            BeginRecord("LAYER", t, "AcDbLayerTableRecord");
            m_cx.Tag(2, name);
            m_cx.Int(70, 0);
            m_cx.Int(62, p ? LayerColor(p->nColor) : 7);
            m_cx.Tag(6, p && !p->sLType.IsEmpty() ? m_plan.LTypeName(p->sLType) : std::string("CONTINUOUS"));
            m_cx.Int(370, p ? LineWeightToHundredths(p->nLineWeight) : -3);
            // Refers ahead to the placeholder that WriteDxfObjects writes under this handle.
            m_cx.Tag(390, m_plan.hNormal);
        }
        m_cx.Tag(0, "ENDTAB");
    }

    void Styles()
    {
        const std::string t = BeginTable("STYLE", static_cast<long>(m_plan.styleRows.size()));
        for (const auto& [name, p] : m_plan.styleRows) {
            BeginRecord("STYLE", t, "AcDbTextStyleTableRecord");
            // BeginRecord has just taken the record's handle, so it is the one before the next.
            // This must stay ahead of any further NewHandle call.
            if (name == "Standard")
                m_hStandardStyle = DxfHex(m_cx.NextHandle() - 1);
            m_cx.Tag(2, name);
            m_cx.Int(70, 0);
            // Height 0 means the style fixes none and each text brings its own.
            m_cx.Dbl(40, p && p->dFixedHeight > 0.0 ? p->dFixedHeight : 0.0);
            m_cx.Dbl(41, 1.0);
            m_cx.Dbl(50, 0.0);
            m_cx.Int(71, 0);
            m_cx.Dbl(42, 2.5);
            m_cx.Tag(3, p && !p->sShxFont.IsEmpty() ? m_cx.Enc().Name(p->sShxFont) : std::string("txt"));
            m_cx.Tag(4, p ? m_cx.Enc().Name(p->sBigFont) : std::string());
        }
        m_cx.Tag(0, "ENDTAB");
    }

    void BlockRecords()
    {
        // The two extra records are model space and paper space.
        const std::string t = BeginTable("BLOCK_RECORD", static_cast<long>(m_plan.blockNames.size() + 2));
        // Writes one record and returns its handle. Only the two spaces pass a layout; an ordinary
        // block has none and leaves group 340 out.
        auto rec = [&](const std::string& sName, const std::string& layout) {
            const std::string h = m_cx.NewHandle();
            m_cx.Tag(0, "BLOCK_RECORD");
            m_cx.Handle(h, t);
            m_cx.Tag(100, "AcDbSymbolTableRecord");
            m_cx.Tag(100, "AcDbBlockTableRecord");
            m_cx.Tag(2, sName);
            if (!layout.empty())
                m_cx.Tag(340, layout);
            return h;
        };
        m_cx.hModelRecord = rec("*Model_Space", m_plan.hModelLayout);
        m_cx.hPaperRecord = rec("*Paper_Space", m_plan.hPaperLayout);
        // Stored under the drawing's name, not the DXF name, because WriteDxfBlocks looks the
        // handle up by the same entry of blockNames.
        for (const CString& s : m_plan.blockNames)
            m_cx.blockRecord[s] = rec(m_plan.blocks.Map(s).first, "");
        m_cx.Tag(0, "ENDTAB");
    }

    CDxfWriteContext& m_cx;
    DxfWritePlan& m_plan;
    // Stays "0", a null reference, if no style row is named exactly "Standard".
    std::string m_hStandardStyle = "0";
};

} // namespace

void WriteDxfTables(CDxfWriteContext& cx) { TablesWriter(cx).Run(); }
