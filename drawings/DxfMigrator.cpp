#include "drawings/DxfMigrator.h"

#include "drawings/DxfStandard.h"
#include "platform/afx/AtomicFile.h"
#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfCodePage.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfPairWriter.h"
#include "platform/dxf/DxfSectionWalker.h"
#include "platform/kresta/DxfTextEncoder.h"

#include <charconv>
#include <cstdio>
#include <functional>

namespace {

constexpr size_t kFlushBytes = 1 << 20;

thread_local std::string t_outSpare;

std::string Hex(unsigned long long n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", n);
    return buf;
}

unsigned long long ParseHex(std::string_view s)
{
    s = DxfTrimmed(s);
    unsigned long long n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n, 16);
    return n;
}

bool HasCode(const std::vector<std::pair<int, std::string>>& rec, int nCode)
{
    for (const auto& [c, v] : rec)
        if (c == nCode)
            return true;
    return false;
}

using NameCache = std::unordered_map<std::string, const std::string*, DxfBytesHash, std::equal_to<>>;

class Rewriter {
public:
    using Sink = std::function<void(std::string_view)>;

    Rewriter(const DxfDrawingInfo& info, const DxfMigrationPlan& plan, const CDxfStandard& standard, Sink sink)
        : m_info(info), m_plan(plan), m_standard(standard), m_enc(info.sCharset.c_str()), m_w(m_out, info.style),
          m_sink(std::move(sink))
    {
        m_cp.SetVersion(info.sVersion);
        if (!info.sCodePage.empty())
            m_cp.SetCodePage(info.sCodePage);
        m_nNextHandle = std::max(ParseHex(info.sHandSeed), info.nMaxHandle + 1);
        m_bR12 = info.sVersion <= "AC1009";
        // Whether the file gives table records handles (R12 files may not).
        m_bLayerHandles = info.layerTemplate.empty() ? !m_bR12 : HasCode(info.layerTemplate, 5);
        m_bLTypeHandles = info.ltypeTemplate.empty() ? m_bLayerHandles : HasCode(info.ltypeTemplate, 5);
        m_bSubclasses = info.ltypeTemplate.empty() ? !m_bR12 : HasCode(info.ltypeTemplate, 100);
        const size_t nNew = (m_bLayerHandles ? plan.addLayers.size() : 0) + (m_bLTypeHandles ? plan.addLTypes.size() : 0);
        m_nNewSeed = m_nNextHandle + nNew;
    }

    void Run(CDxfPairReader& reader)
    {
        // This thread's output buffer from the drawing before, kept for the next.
        m_out.swap(t_outSpare);
        m_out.clear();
        m_out.reserve(kFlushBytes + 64 * 1024);
        DxfPair p;
        while (reader.Next(p)) {
            Pair(p, m_walker.Feed(p));
            if (m_out.size() >= kFlushBytes)
                Flush();
        }
        std::string_view tail;
        while (reader.NextTail(tail))
            m_out.append(tail);
        Flush();
        if (m_out.capacity() <= 4 * kFlushBytes)
            m_out.swap(t_outSpare);
    }

private:
    void Flush()
    {
        m_sink(m_out);
        m_out.clear();
    }

    std::string Encoded(const std::string& sUtf8) const { return m_enc.Text(CString(sUtf8)); }

    // The new name of the layer value spells, or null; decoded and folded
    // once per spelling (cache: by the value's bytes).
    const std::string* Lookup(const std::unordered_map<std::string, std::string>& map, std::string_view value,
                              NameCache& cache) const
    {
        if (map.empty())
            return nullptr;
        if (const auto hit = cache.find(value); hit != cache.end())
            return hit->second;
        const auto it = map.find(DxfNames::Fold(m_cp.Decode(value)));
        const std::string* pTo = it == map.end() ? nullptr : &it->second;
        cache.emplace(std::string(value), pTo);
        return pTo;
    }

    void Pair(const DxfPair& p, const DxfWhere& w)
    {
        switch (w.section) {
        case DxfSection::Header:
            if (w.variable == "$HANDSEED" && p.nCode == 5 && m_nNewSeed != m_nNextHandle)
                return m_w.Replaced(p, Hex(m_nNewSeed));
            if (w.variable == "$CLAYER" && p.nCode == 8)
                if (const std::string* pTo = Lookup(m_plan.entryRename, p.value, m_entryCache))
                    return m_w.Replaced(p, Encoded(*pTo));
            break;
        case DxfSection::Tables:
            if (Table(p, w))
                return;
            break;
        case DxfSection::Entities:
        case DxfSection::Blocks:
            if (p.nCode == 8 && w.IsEntity() && !KeepsOwnLayer(w.kind, w.parentKind))
                if (const std::string* pTo = Lookup(m_plan.objectTarget, p.value, m_objectCache))
                    return m_w.Replaced(p, Encoded(*pTo));
            break;
        default:
            break;
        }
        m_w.Raw(p.raw);
    }

    // True when it wrote the pair (changed, or with records before it).
    bool Table(const DxfPair& p, const DxfWhere& w)
    {
        const bool bLayer = w.table == "LAYER", bLType = w.table == "LTYPE";
        if (!bLayer && !bLType)
            return false;
        const size_t nAdd = bLayer ? m_plan.addLayers.size() : m_plan.addLTypes.size();
        if (w.kind == DxfObject::Table && p.nCode == 70 && nAdd > 0) {
            long n = 0;
            const std::string_view v = DxfTrimmed(p.value);
            std::from_chars(v.data(), v.data() + v.size(), n);
            const size_t nLead = p.value.find_first_not_of(' ');
            m_w.Replaced(p, std::string(nLead == std::string_view::npos ? 0 : nLead, ' ') +
                                std::to_string(n + static_cast<long>(nAdd)));
            return true;
        }
        if (w.kind == DxfObject::EndTab && w.bStart && nAdd > 0) {
            if (bLayer)
                for (const DxfLayerEntry& l : m_plan.addLayers)
                    NewLayer(l);
            else
                for (const std::string& s : m_plan.addLTypes)
                    NewLType(s);
            m_w.Raw(p.raw);
            return true;
        }
        if (bLayer && w.object == "LAYER" && p.nCode == 2)
            if (const std::string* pTo = Lookup(m_plan.entryRename, p.value, m_entryCache)) {
                m_w.Replaced(p, Encoded(*pTo));
                return true;
            }
        return false;
    }

    // A layer record in the form of the file's first one (its handles to
    // other objects kept, its reactors, extension dictionary and extended
    // data left out).
    void NewLayer(const DxfLayerEntry& l)
    {
        std::vector<std::pair<int, std::string>> rec = m_info.layerTemplate;
        if (rec.empty()) {
            rec = {{0, "LAYER"}};
            if (m_bLayerHandles)
                rec.insert(rec.end(), {{5, ""}, {330, m_info.sLayerTableHandle}});
            if (!m_bR12)
                rec.insert(rec.end(), {{100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"}});
            rec.insert(rec.end(), {{2, ""}, {70, "0"}, {62, ""}, {6, ""}});
            if (!m_bR12)
                rec.emplace_back(370, "");
        }
        bool bSkip = false;
        for (const auto& [nCode, sValue] : rec) {
            if (nCode >= 1000)
                break;
            if (nCode == 102) {
                bSkip = sValue.find('{') != std::string::npos;
                continue;
            }
            if (bSkip || nCode == 360)
                continue;
            switch (nCode) {
            case 5: m_w.Pair(5, Hex(m_nNextHandle++)); break;
            case 2: m_w.Pair(2, Encoded(l.sName)); break;
            case 70: m_w.Pair(70, "0"); break;
            case 62: m_w.Int(62, l.nColor); break;
            case 6: m_w.Pair(6, Encoded(l.sLType)); break;
            case 370: m_w.Int(370, l.nLineWeight); break;
            default: m_w.Pair(nCode, sValue); break;
            }
        }
    }

    // A line type of the library's catalogue, in the form of the file's release.
    void NewLType(const std::string& sName)
    {
        const auto* pRec = m_standard.LTypeRecord(sName);
        if (!pRec)
            return;
        for (const auto& [nCode, sValue] : *pRec) {
            switch (nCode) {
            case 5:
                if (m_bLTypeHandles)
                    m_w.Pair(5, Hex(m_nNextHandle++));
                break;
            case 330:
                if (m_bLTypeHandles && !m_info.sLTypeTableHandle.empty())
                    m_w.Pair(330, m_info.sLTypeTableHandle);
                break;
            case 100:
                if (m_bSubclasses)
                    m_w.Pair(100, sValue);
                break;
            case 74:
                if (!m_bR12)
                    m_w.Pair(74, sValue);
                break;
            case 2:
            case 3: m_w.Pair(nCode, Encoded(sValue)); break;
            default: m_w.Pair(nCode, sValue); break;
            }
        }
    }

    const DxfDrawingInfo& m_info;
    const DxfMigrationPlan& m_plan;
    const CDxfStandard& m_standard;
    CDxfCodePage m_cp;
    CDxfTextEncoder m_enc;
    CDxfSectionWalker m_walker;
    NameCache m_objectCache, m_entryCache;
    std::string m_out;
    CDxfPairWriter m_w;
    Sink m_sink;
    unsigned long long m_nNextHandle = 1, m_nNewSeed = 1;
    bool m_bR12 = false, m_bLayerHandles = true, m_bLTypeHandles = true, m_bSubclasses = true;
};

} // namespace

DxfMigrationResult MigrateDrawing(const CDxfStandard& standard, const CString& sPath, bool bDryRun)
{
    DxfMigrationResult res;
    res.sFile = sPath;
    try {
        DxfDrawingInfo info;
        {
            CDxfPairReader reader(sPath);
            info = ScanDrawing(reader, nullptr);
        }
        res.plan = PlanMigration(info, standard);
        if (bDryRun || res.plan.Empty())
            return res;
        CAtomicFile file(sPath);
        CDxfPairReader reader(sPath);
        Rewriter(info, res.plan, standard, [&file](std::string_view s) { file.Write(s.data(), s.size()); })
            .Run(reader);
        file.Commit();
        res.bWritten = true;
    } catch (const CException& e) {
        res.sError = e.what();
    }
    return res;
}

std::string MigrateDrawingBytes(const CDxfStandard& standard, std::string_view bytes, DxfMigrationPlan* pPlan)
{
    DxfDrawingInfo info;
    {
        CDxfPairReader reader(bytes, "drawing");
        info = ScanDrawing(reader, nullptr);
    }
    const DxfMigrationPlan plan = PlanMigration(info, standard);
    if (pPlan)
        *pPlan = plan;
    std::string out;
    CDxfPairReader reader(bytes, "drawing");
    Rewriter(info, plan, standard, [&out](std::string_view s) { out.append(s); }).Run(reader);
    return out;
}
