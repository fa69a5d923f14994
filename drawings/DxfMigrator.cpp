#include "drawings/DxfMigrator.h"

#include "drawings/DxfStandard.h"
#include "platform/afx/AtomicFile.h"
#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfCodePage.h"
#include "platform/dxf/DxfException.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfPairWriter.h"
#include "platform/dxf/DxfSectionWalker.h"
#include "platform/kresta/DxfTextEncoder.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Serves both as the smallest read of the file window and as the output size that triggers a
// flush.
constexpr size_t kFlushBytes = 1 << 20;

// Holds capacity only, no content: Run flushes and clears the buffer before giving it back. It is
// per thread, so drawings migrated in parallel do not share it.
thread_local std::string t_outSpare;

// A number in the place of value, with the blanks value had before it (some writers right-align).
std::string NumberLike(std::string_view value, long n)
{
    const size_t nLead = value.find_first_not_of(' ');
    return std::string(nLead == std::string_view::npos ? 0 : nLead, ' ') + std::to_string(n);
}

// Upper case without leading zeros, the way DXF handles are written: 255 gives "FF".
std::string Hex(unsigned long long n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", n);
    return buf;
}

bool HasCode(const std::vector<std::pair<int, std::string>>& rec, int nCode)
{
    for (const auto& [c, v] : rec)
        if (c == nCode)
            return true;
    return false;
}

// A template record's own pairs: its reactors, extension dictionary and
// extended data left out (they belong to the record copied), and a second
// handle (a damaged template's): a new record takes one handle, as the new
// $HANDSEED counts them.
std::vector<std::pair<int, std::string>> OwnPairs(const std::vector<std::pair<int, std::string>>& rec)
{
    std::vector<std::pair<int, std::string>> out;
    bool bSkip = false, bHandle = false;
    for (const auto& [nCode, sValue] : rec) {
        if (nCode >= 1000)
            break;
        if (nCode == 102) {
            bSkip = sValue.find('{') != std::string::npos;
            continue;
        }
        if (bSkip || nCode == 360 || (nCode == 5 && std::exchange(bHandle, true)))
            continue;
        out.emplace_back(nCode, sValue);
    }
    return out;
}

using NameCache = std::unordered_map<std::string, const std::string*, DxfBytesHash, std::equal_to<>>;

// Where the rewrite takes the drawing's bytes from, front to back.
class Source {
public:
    explicit Source(const CString& sName) : m_sName(sName) {}
    virtual ~Source() = default;
    [[noreturn]] void Changed() const { throw CDxfException(m_sName, 0, "the drawing changed while it was read; it is left as it was"); }
    [[noreturn]] void Refuse(const std::string& sWhy) const
    {
        throw CDxfException(m_sName, 0, CString(sWhy + "; it is left as it was"));
    }
    // The bytes [nOffset, nOffset + nLen), fewer at the end of the drawing;
    // valid until the next call.
    virtual std::string_view Read(long long nOffset, size_t nLen) = 0;

private:
    CString m_sName;
};

// Hands out views of the caller's bytes without copying, so those bytes must outlive the source.
class MemorySource : public Source {
public:
    explicit MemorySource(std::string_view bytes) : Source("drawing"), m_bytes(bytes) {}
    std::string_view Read(long long nOffset, size_t nLen) override
    {
        // An offset past the end is clamped because substr throws on one. The view is then empty,
        // which an open-ended Copy takes as the end of the drawing.
        const size_t nAt = std::min(static_cast<size_t>(nOffset), m_bytes.size());
        return m_bytes.substr(nAt, nLen);
    }

private:
    std::string_view m_bytes;
};

// The file read again through the descriptor the scan read, a window at a time.
class FileSource : public Source {
public:
    FileSource(int fd, const CString& sPath) : Source(sPath), m_fd(fd), m_sPath(sPath) {}
    std::string_view Read(long long nOffset, size_t nLen) override
    {
        // The window moves only when the request is not wholly inside it, and then starts at the
        // request. With 1048576 bytes held from offset 0, a request for 20 bytes at 1048570
        // reaches past the window, so it is filled again from 1048570.
        if (nOffset < m_nAt || nOffset + static_cast<long long>(nLen) > m_nAt + static_cast<long long>(m_buf.size()))
            Fill(nOffset, std::max(nLen, kFlushBytes));
        const size_t nAt = static_cast<size_t>(nOffset - m_nAt);
        return std::string_view(m_buf).substr(std::min(nAt, m_buf.size()), nLen);
    }

private:
    void Fill(long long nOffset, size_t nLen)
    {
        m_buf.resize(nLen);
        size_t nGot = 0;
        while (nGot < nLen) {
            // pread takes its own offset, so it does not matter where the scan left the
            // descriptor's position. It may return less than asked, hence the loop; 0 means the
            // end of the file.
            const ssize_t n = pread(m_fd, m_buf.data() + nGot, nLen - nGot, nOffset + static_cast<long long>(nGot));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw CFileException(CFileException::ErrnoToCause(errno), errno, m_sPath);
            if (n == 0)
                break;
            nGot += static_cast<size_t>(n);
        }
        // Cut to what was really read, so a file that ends early shows as a short view in Read and
        // not as trailing zero bytes.
        m_buf.resize(nGot);
        m_nAt = nOffset;
    }

    int m_fd;
    CString m_sPath;
    std::string m_buf;
    long long m_nAt = 0;
};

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
        m_bHandlesAtTop = info.nMaxHandle == kTopHandle;
        m_nNextHandle = m_bHandlesAtTop ? kTopHandle : std::max(DxfHandleOf(info.sHandSeed), info.nMaxHandle + 1);
        m_bR12 = info.sVersion <= "AC1009";
        // Whether the file gives table records handles (R12 files may not).
        m_bLayerHandles = info.layerTemplate.empty() ? !m_bR12 : HasCode(info.layerTemplate, 5);
        m_bLTypeHandles = info.ltypeTemplate.empty() ? m_bLayerHandles : HasCode(info.ltypeTemplate, 5);
        m_bSubclasses = info.ltypeTemplate.empty() ? !m_bR12 : HasCode(info.ltypeTemplate, 100);
        m_bStyleHandles = info.styleTemplate.empty() ? m_bLayerHandles : HasCode(info.styleTemplate, 5);
        m_nOverrideHandles = PlanOverrideObjects();
        m_nNew = (m_bLayerHandles ? plan.addLayers.size() : 0) + (m_bLTypeHandles ? plan.addLTypes.size() : 0) +
                 (m_bStyleHandles ? plan.fix.addStyles.size() : 0) + m_nOverrideHandles;
        m_nNewSeed = m_nNew > kTopHandle - m_nNextHandle ? m_nNextHandle : m_nNextHandle + m_nNew;
        // Layers by the names they will have (a renamed entry keeps its handle).
        if (!plan.freezeAdd.empty())
            for (const DxfLayerEntry& l : info.layers)
                if (!l.sHandle.empty()) {
                    const std::string sFolded = DxfNames::Fold(l.sName);
                    const auto renamed = plan.entryRename.find(sFolded);
                    m_handleOf.emplace(renamed == plan.entryRename.end() ? sFolded : DxfNames::Fold(renamed->second),
                                       l.sHandle);
                }
    }

    // Copies the drawing from src, changing the pairs at points as the plan says.
    void Run(Source& src, const std::vector<DxfEditPoint>& points)
    {
        RefuseUnsound(src, points);
        // The override objects take the first new handles, the records the next.
        m_nOverrideBase = m_nNextHandle;
        m_nNextHandle += m_nOverrideHandles;
        // This thread's output buffer from the drawing before, kept for the next.
        m_out.swap(t_outSpare);
        m_out.clear();
        m_out.reserve(kFlushBytes + 64 * 1024);
        long long nAt = 0;
        for (const DxfEditPoint& e : points) {
            // A record left out (purged or written anew) ends where the next record or the table's end starts.
            if (m_skipUntil != kNoSkip) {
                const bool bEnd = m_skipUntil == DxfEditPoint::LayerRecord
                                      ? e.kind == DxfEditPoint::LayerRecord || e.kind == DxfEditPoint::LayerTableEnd
                                      : e.kind == DxfEditPoint::LTypeRecord || e.kind == DxfEditPoint::LTypeTableEnd;
                if (!bEnd) {
                    if (!IsInsideRecord(e.kind))
                        RefuseUnclosedRecord(src);
                    nAt = e.nOffset + static_cast<long long>(e.nBytes);
                    continue;
                }
                m_skipUntil = kNoSkip;
                nAt = e.nOffset;
            }
            Copy(src, nAt, e.nOffset);
            const std::string_view raw = src.Read(e.nOffset, e.nBytes);
            if (raw.size() != e.nBytes)
                src.Changed();
            DxfPair p;
            p.raw = raw;
            p.value = raw.substr(e.nValueAt, e.nValueLen);
            Edit(e.kind, p);
            nAt = e.nOffset + static_cast<long long>(e.nBytes);
        }
        if (m_skipUntil != kNoSkip)
            RefuseUnclosedRecord(src);
        Copy(src, nAt, -1);
        Flush();
        if (m_out.capacity() <= 4 * kFlushBytes)
            m_out.swap(t_outSpare);
    }

private:
    // Whether a point of this kind may lie inside the record being left out.
    bool IsInsideRecord(DxfEditPoint::Kind kind) const
    {
        if (m_skipUntil != DxfEditPoint::LayerRecord)
            return false; // a line type record holds no noted pair
        return kind == DxfEditPoint::LayerName || kind == DxfEditPoint::LayerFlags ||
               kind == DxfEditPoint::LayerColor || kind == DxfEditPoint::LayerLType ||
               kind == DxfEditPoint::LayerWeight || kind == DxfEditPoint::LayerHandle;
    }

    // A record left out that runs on into other pairs (a damaged table
    // without its next record or ENDTAB): leaving it out would drop them,
    // copying it would keep its handle twice. Nothing is committed yet.
    [[noreturn]] void RefuseUnclosedRecord(const Source& src) const
    {
        src.Refuse(std::string("its ") + (m_skipUntil == DxfEditPoint::LayerRecord ? "LAYER" : "LTYPE") +
                   " table does not end after the record to be replaced or purged (no ENDTAB)");
    }

    // Drawings whose rewrite could not keep handles unique or add each
    // record once: refused before a byte is written.
    void RefuseUnsound(const Source& src, const std::vector<DxfEditPoint>& points) const
    {
        // Every handle must stay below the new $HANDSEED, itself 64 bits at most.
        if (m_nNew > 0 && (m_bHandlesAtTop || m_nNew > kTopHandle - m_nNextHandle))
            src.Refuse("its handles reach the top ($HANDSEED " + m_info.sHandSeed + "), so no new record has a free one");
        size_t nLayerEnds = 0, nLTypeEnds = 0, nStyleEnds = 0;
        for (const DxfEditPoint& e : points) {
            nLayerEnds += e.kind == DxfEditPoint::LayerTableEnd;
            nLTypeEnds += e.kind == DxfEditPoint::LTypeTableEnd;
            nStyleEnds += e.kind == DxfEditPoint::StyleTableEnd;
        }
        if (!m_plan.addLayers.empty() && nLayerEnds > 1)
            src.Refuse("it has " + std::to_string(nLayerEnds) + " LAYER tables, where a drawing has one");
        if (!m_plan.addLTypes.empty() && nLTypeEnds > 1)
            src.Refuse("it has " + std::to_string(nLTypeEnds) + " LTYPE tables, where a drawing has one");
        if (!m_plan.fix.addStyles.empty() && nStyleEnds > 1)
            src.Refuse("it has " + std::to_string(nStyleEnds) + " STYLE tables, where a drawing has one");
    }

    // An XRECORD of per-viewport overrides, or an extension dictionary, to
    // write at the end of the OBJECTS section; handles are offsets from
    // m_nOverrideBase, an owner without one is a layer added (by its name).
    struct NewObject {
        size_t nHandle = 0;
        std::string sOwner;          // an existing object's handle
        std::string sOwnerLayer;     // else: the folded name of the layer added that owns it
        size_t nOwner = 0;           // else: the offset of the dictionary it is in
        std::vector<std::pair<std::string, size_t>> entries; // a dictionary's: name, record offset
        std::vector<DxfLayerOverride> overrides;              // a record's
    };

    // Lays out the extension dictionaries and override records the carried
    // per-viewport overrides need; returns how many handles they take.
    size_t PlanOverrideObjects()
    {
        size_t nNext = 0;
        // One record per override kind, in its name's order.
        auto byRecord = [](const std::vector<DxfLayerOverride>& all) {
            std::map<std::string, std::vector<DxfLayerOverride>> out;
            for (const DxfLayerOverride& o : all)
                out[o.sRecord].push_back(o);
            return out;
        };
        // A new dictionary holding new records for all.
        auto newDictionary = [&](NewObject dict, const std::vector<DxfLayerOverride>& all) {
            dict.nHandle = nNext++;
            const size_t nDict = m_newDicts.size();
            for (auto& [sName, list] : byRecord(all)) {
                NewObject rec;
                rec.nHandle = nNext++;
                rec.nOwner = dict.nHandle;
                rec.overrides = std::move(list);
                dict.entries.emplace_back(sName, rec.nHandle);
                m_newRecords.push_back(std::move(rec));
            }
            m_newDicts.push_back(std::move(dict));
            return nDict;
        };
        if (m_bLayerHandles)
            for (const DxfLayerEntry& l : m_plan.addLayers)
                if (!l.vpOverrides.empty()) {
                    NewObject dict;
                    dict.sOwnerLayer = DxfNames::Fold(l.sName);
                    std::string sFolded = dict.sOwnerLayer;
                    m_dictOfNewLayer.emplace(std::move(sFolded), newDictionary(std::move(dict), l.vpOverrides));
                }
        for (const auto& [nRecord, add] : m_plan.overrideAdd) {
            if (nRecord >= m_info.layers.size())
                continue;
            const DxfLayerEntry& l = m_info.layers[nRecord];
            if (l.sXDict.empty()) {
                NewObject dict;
                dict.sOwner = l.sHandle;
                m_dictOfLayer.emplace(nRecord, newDictionary(std::move(dict), add));
                continue;
            }
            const auto dict = m_info.layerDictionaries.find(nRecord);
            for (auto& [sName, list] : byRecord(add)) {
                const std::string* pRecord = nullptr;
                if (dict != m_info.layerDictionaries.end())
                    for (const auto& [sEntry, sHandle] : dict->second.records)
                        if (sEntry == sName)
                            pRecord = &sHandle;
                if (pRecord) { // the layer's own record of that kind takes them
                    std::vector<DxfLayerOverride>& to = m_appendTo[*pRecord];
                    to.insert(to.end(), list.begin(), list.end());
                    continue;
                }
                NewObject rec;
                rec.nHandle = nNext++;
                rec.sOwner = l.sXDict;
                rec.overrides = std::move(list);
                m_dictAdd[nRecord].emplace_back(sName, rec.nHandle);
                m_newRecords.push_back(std::move(rec));
            }
        }
        return nNext;
    }

    std::string OverrideHandle(size_t nOffset) const { return Hex(m_nOverrideBase + nOffset); }

    void XDictPointer(size_t nDict)
    {
        m_w.Pair(102, "{ACAD_XDICTIONARY");
        m_w.Pair(360, OverrideHandle(m_newDicts[nDict].nHandle));
        m_w.Pair(102, "}");
    }

    void OwnerPairs(const std::string& sOwner, bool bReactors)
    {
        if (bReactors) {
            m_w.Pair(102, "{ACAD_REACTORS");
            m_w.Pair(330, sOwner);
            m_w.Pair(102, "}");
        }
        m_w.Pair(330, sOwner);
    }

    // A group per viewport, as CAD programs write them.
    void OverrideGroups(const std::vector<DxfLayerOverride>& list)
    {
        for (const DxfLayerOverride& o : list) {
            m_w.Pair(102, "{" + o.sTag);
            m_w.Pair(335, o.sViewport);
            m_w.Pair(o.nCode, o.sValue);
            m_w.Pair(102, "}");
        }
    }

    // The dictionaries and records laid out, in the form of the file's own.
    void NewOverrideObjects()
    {
        const DxfDrawingInfo::OverrideForm& form = m_info.overrideForm;
        for (const NewObject& d : m_newDicts) {
            std::string sOwner = d.sOwner;
            if (sOwner.empty())
                if (const auto it = m_handleOf.find(d.sOwnerLayer); it != m_handleOf.end())
                    sOwner = it->second;
            m_w.Pair(0, "DICTIONARY");
            m_w.Pair(5, OverrideHandle(d.nHandle));
            OwnerPairs(sOwner, form.bDictReactors);
            m_w.Pair(100, "AcDbDictionary");
            m_w.Pair(280, form.sDictHard);
            m_w.Pair(281, form.sDictCloning);
            for (const auto& [sName, nRecord] : d.entries) {
                m_w.Pair(3, sName);
                m_w.Pair(form.nEntryCode, OverrideHandle(nRecord));
            }
        }
        for (const NewObject& r : m_newRecords) {
            m_w.Pair(0, "XRECORD");
            m_w.Pair(5, OverrideHandle(r.nHandle));
            OwnerPairs(r.sOwner.empty() ? OverrideHandle(r.nOwner) : r.sOwner, form.bRecordReactors);
            m_w.Pair(100, "AcDbXrecord");
            m_w.Pair(280, form.sRecordCloning);
            OverrideGroups(r.overrides);
        }
    }

    // The bytes [nFrom, nTo) as they stand; nTo -1: to the end.
    void Copy(Source& src, long long nFrom, long long nTo)
    {
        while (nTo < 0 || nFrom < nTo) {
            const size_t nWant = nTo < 0 ? kFlushBytes : static_cast<size_t>(std::min<long long>(nTo - nFrom, kFlushBytes));
            const std::string_view bytes = src.Read(nFrom, nWant);
            // Only the open-ended copy may meet the end of the drawing. A bounded one needs each
            // byte the scan counted, so there a short read means the file shrank.
            if (bytes.empty() && nTo < 0)
                return;
            if (bytes.size() != nWant && nTo >= 0)
                src.Changed();
            m_out.append(bytes);
            nFrom += static_cast<long long>(bytes.size());
            if (m_out.size() >= kFlushBytes)
                Flush();
        }
    }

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
        // Misses are kept too, as null, so a name that stays is also decoded only once. The
        // pointers lead into the plan's map, which does not change during the run.
        cache.emplace(std::string(value), pTo);
        return pTo;
    }

    void Edit(DxfEditPoint::Kind kind, const DxfPair& p)
    {
        switch (kind) {
        case DxfEditPoint::HandSeed:
            if (m_nNewSeed != m_nNextHandle)
                return m_w.Replaced(p, Hex(m_nNewSeed));
            break;
        case DxfEditPoint::CurrentLayer:
            // The current layer follows its objects, renamed or not.
            if (const std::string* pTo = Lookup(m_plan.entryRename, p.value, m_entryCache))
                return m_w.Replaced(p, Encoded(*pTo));
            if (const std::string* pTo = Lookup(m_plan.objectTarget, p.value, m_objectCache))
                return m_w.Replaced(p, Encoded(*pTo));
            break;
        case DxfEditPoint::LayerName:
        case DxfEditPoint::NamedLayer:
            if (const std::string* pTo = Lookup(m_plan.entryRename, p.value, m_entryCache))
                return m_w.Replaced(p, Encoded(*pTo));
            break;
        case DxfEditPoint::ViewportHandle:
            m_sViewport = DxfHandleText(p.value);
            break;
        case DxfEditPoint::ViewportFrozen: {
            if (m_plan.freezeAdd.empty() && m_plan.freezeDrop.empty())
                break;
            const std::string sKey = DxfFreezeKey(m_sViewport, DxfHandleText(p.value));
            if (m_plan.freezeDrop.count(sKey))
                return;
            m_w.Raw(p.raw);
            if (const auto it = m_plan.freezeAdd.find(sKey); it != m_plan.freezeAdd.end())
                for (const std::string& sLayer : it->second)
                    if (const auto h = m_handleOf.find(sLayer); h != m_handleOf.end())
                        m_w.Replaced(p, h->second);
            return;
        }
        case DxfEditPoint::LayerCount:
        case DxfEditPoint::LTypeCount:
        case DxfEditPoint::StyleCount: {
            const long nAdd = kind == DxfEditPoint::LayerCount
                                  ? static_cast<long>(m_plan.addLayers.size()) - static_cast<long>(m_plan.fix.purge.size())
                              : kind == DxfEditPoint::LTypeCount ? static_cast<long>(m_plan.addLTypes.size())
                                                                 : static_cast<long>(m_plan.fix.addStyles.size());
            if (nAdd == 0)
                break;
            long n = 0;
            const std::string_view v = DxfTrimmed(p.value);
            std::from_chars(v.data(), v.data() + v.size(), n);
            return m_w.Replaced(p, NumberLike(p.value, std::max(0L, n + nAdd)));
        }
        case DxfEditPoint::LayerRecord:
            ++m_nLayerRecord;
            if (m_plan.fix.purge.count(m_nLayerRecord)) {
                m_skipUntil = DxfEditPoint::LayerRecord;
                return;
            }
            break;
        case DxfEditPoint::LayerFlags: {
            const auto st = m_plan.stateSet.find(m_nLayerRecord);
            if (st == m_plan.stateSet.end())
                break;
            long n = 0;
            const std::string_view v = DxfTrimmed(p.value);
            std::from_chars(v.data(), v.data() + v.size(), n);
            const long nNew = st->second.bFrozen ? (n | 1) : (n & ~1L);
            if (nNew == n)
                break;
            return m_w.Replaced(p, NumberLike(p.value, nNew));
        }
        case DxfEditPoint::LayerColor: {
            const auto set = m_plan.fix.layerSet.find(m_nLayerRecord);
            const auto st = m_plan.stateSet.find(m_nLayerRecord);
            if (set == m_plan.fix.layerSet.end() && st == m_plan.stateSet.end())
                break;
            long n = 7;
            const std::string_view v = DxfTrimmed(p.value);
            std::from_chars(v.data(), v.data() + v.size(), n);
            long nNew = set == m_plan.fix.layerSet.end() ? n : set->second.nColor;
            if (st != m_plan.stateSet.end())
                nNew = (st->second.bOff ? -1 : 1) * std::labs(nNew == 0 ? 7 : nNew);
            if (nNew == n)
                break;
            return m_w.Replaced(p, NumberLike(p.value, nNew));
        }
        case DxfEditPoint::LayerLType:
        case DxfEditPoint::LayerWeight: {
            const auto it = m_plan.fix.layerSet.find(m_nLayerRecord);
            if (it == m_plan.fix.layerSet.end())
                break;
            const DxfLayerEntry& l = it->second;
            if (kind == DxfEditPoint::LayerWeight)
                return m_w.Replaced(p, NumberLike(p.value, l.nLineWeight));
            m_w.Replaced(p, Encoded(l.sLType));
            // A record without a lineweight gets one after its line type.
            if (!m_bR12 && m_nLayerRecord < m_info.layerHasWeight.size() && !m_info.layerHasWeight[m_nLayerRecord])
                m_w.Int(370, l.nLineWeight);
            return;
        }
        case DxfEditPoint::LTypeRecord:
            ++m_nLTypeRecord;
            if (m_plan.fix.ltypeReplace.count(m_nLTypeRecord) && m_nLTypeRecord < m_info.ltypes.size()) {
                const std::string& sHandle =
                    m_nLTypeRecord < m_info.ltypeHandles.size() ? m_info.ltypeHandles[m_nLTypeRecord] : std::string();
                if (m_standard.LTypeRecord(m_info.ltypes[m_nLTypeRecord])) {
                    NewLType(m_info.ltypes[m_nLTypeRecord], &sHandle);
                    m_skipUntil = DxfEditPoint::LTypeRecord;
                    return;
                }
            }
            break;
        case DxfEditPoint::StyleRecord:
            ++m_nStyleRecord;
            break;
        case DxfEditPoint::StyleFont:
        case DxfEditPoint::StyleBigFont:
        case DxfEditPoint::StyleWidth: {
            const auto it = m_plan.fix.styleSet.find(m_nStyleRecord);
            if (it == m_plan.fix.styleSet.end())
                break;
            const DxfStyleRecord& st = it->second;
            if (kind == DxfEditPoint::StyleBigFont)
                return m_w.Replaced(p, Encoded(st.sBigFont));
            if (kind == DxfEditPoint::StyleWidth)
                return m_w.Replaced(p, DxfReal(st.dWidth));
            m_w.Replaced(p, Encoded(st.sFont));
            // What the record lacks follows its font.
            if (m_nStyleRecord < m_info.styleHasBigFont.size() && !m_info.styleHasBigFont[m_nStyleRecord])
                m_w.Pair(4, Encoded(st.sBigFont));
            if (m_nStyleRecord < m_info.styleHasWidth.size() && !m_info.styleHasWidth[m_nStyleRecord])
                m_w.Real(41, st.dWidth);
            return;
        }
        case DxfEditPoint::StyleTableEnd:
            for (const DxfStyleRecord& st : m_plan.fix.addStyles)
                NewStyle(st);
            break;
        case DxfEditPoint::LayerTableEnd:
            for (const DxfLayerEntry& l : m_plan.addLayers)
                NewLayer(l);
            break;
        case DxfEditPoint::LTypeTableEnd:
            for (const std::string& sName : m_plan.addLTypes)
                NewLType(sName);
            break;
        case DxfEditPoint::ObjectLayer:
            if (const std::string* pTo = Lookup(m_plan.objectTarget, p.value, m_objectCache))
                return m_w.Replaced(p, Encoded(*pTo));
            break;
        case DxfEditPoint::LayerHandle:
            m_w.Raw(p.raw);
            // The first handle of the record: its new extension dictionary follows it.
            if (m_nLayerRecord != m_nXDictRecord) {
                m_nXDictRecord = m_nLayerRecord;
                if (const auto it = m_dictOfLayer.find(m_nLayerRecord); it != m_dictOfLayer.end())
                    XDictPointer(it->second);
            }
            return;
        case DxfEditPoint::LayerDictionaryEnd: {
            const size_t nLayer = m_nDictEnd < m_info.dictionaryEnds.size() ? m_info.dictionaryEnds[m_nDictEnd] : SIZE_MAX;
            ++m_nDictEnd;
            if (const auto it = m_dictAdd.find(nLayer); it != m_dictAdd.end()) {
                for (const auto& [sName, nRecord] : it->second) {
                    m_w.Pair(3, sName);
                    m_w.Pair(m_info.overrideForm.nEntryCode, OverrideHandle(nRecord));
                }
                m_dictAdd.erase(it); // one dictionary owns them, were there two of that handle
            }
            // The dictionary may be the section's last object.
            if (DxfTrimmed(p.value) == "ENDSEC")
                return Edit(DxfEditPoint::ObjectsEnd, p);
            break;
        }
        case DxfEditPoint::OverrideGroupEnd: {
            const std::string* pRecord =
                m_nGroupEnd < m_info.overrideGroupEnds.size() ? &m_info.overrideGroupEnds[m_nGroupEnd] : nullptr;
            ++m_nGroupEnd;
            m_w.Raw(p.raw);
            // After the record's first group, its new ones.
            if (const auto it = pRecord ? m_appendTo.find(*pRecord) : m_appendTo.end(); it != m_appendTo.end()) {
                OverrideGroups(it->second);
                m_appendTo.erase(it);
            }
            return;
        }
        case DxfEditPoint::ObjectsEnd:
            if (!m_bObjectsWritten) {
                m_bObjectsWritten = true;
                NewOverrideObjects();
            }
            break;
        }
        m_w.Raw(p.raw);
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
        for (const auto& [nCode, sValue] : OwnPairs(rec)) {
            switch (nCode) {
            case 5: {
                const std::string sFolded = DxfNames::Fold(l.sName);
                m_handleOf[sFolded] = Hex(m_nNextHandle);
                m_w.Pair(5, Hex(m_nNextHandle++));
                if (const auto it = m_dictOfNewLayer.find(sFolded); it != m_dictOfNewLayer.end())
                    XDictPointer(it->second);
                break;
            }
            case 2: m_w.Pair(2, Encoded(l.sName)); break;
            case 70: m_w.Int(70, l.nFlags); break;
            case 62: m_w.Int(62, l.nColor); break;
            case 6: m_w.Pair(6, Encoded(l.sLType)); break;
            case 370: m_w.Int(370, l.nLineWeight); break;
            default: m_w.Pair(nCode, sValue); break;
            }
        }
    }

    // A text style record in the form of the file's first one.
    void NewStyle(const DxfStyleRecord& st)
    {
        std::vector<std::pair<int, std::string>> rec = m_info.styleTemplate;
        if (rec.empty()) {
            rec = {{0, "STYLE"}};
            if (m_bStyleHandles)
                rec.emplace_back(5, "");
            if (!m_bR12)
                rec.insert(rec.end(), {{100, "AcDbSymbolTableRecord"}, {100, "AcDbTextStyleTableRecord"}});
            rec.insert(rec.end(), {{2, ""}, {70, "0"}, {40, "0.0"}, {41, ""}, {50, "0.0"}, {71, "0"}, {42, "2.5"},
                                   {3, ""}, {4, ""}});
        }
        bool bBig = false;
        for (const auto& [nCode, sValue] : OwnPairs(rec)) {
            switch (nCode) {
            case 5: m_w.Pair(5, Hex(m_nNextHandle++)); break;
            case 2: m_w.Pair(2, Encoded(st.sName)); break;
            case 70: m_w.Pair(70, "0"); break;
            case 41: m_w.Real(41, st.dWidth); break;
            case 3: m_w.Pair(3, Encoded(st.sFont)); break;
            case 4:
                m_w.Pair(4, Encoded(st.sBigFont));
                bBig = true;
                break;
            default: m_w.Pair(nCode, sValue); break;
            }
        }
        if (!bBig && !st.sBigFont.empty())
            m_w.Pair(4, Encoded(st.sBigFont));
    }

    // A line type of the library's catalogue, in the form of the file's
    // release; pHandle: the handle of the record it replaces.
    void NewLType(const std::string& sName, const std::string* pHandle = nullptr)
    {
        const auto* pRec = m_standard.LTypeRecord(sName);
        if (!pRec)
            return;
        for (const auto& [nCode, sValue] : *pRec) {
            switch (nCode) {
            case 5:
                if (pHandle && !pHandle->empty())
                    m_w.Pair(5, *pHandle);
                else if (m_bLTypeHandles && !pHandle)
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
    NameCache m_objectCache, m_entryCache;
    std::unordered_map<std::string, std::string> m_handleOf; // folded layer name -> handle, for viewport freezes
    std::string m_sViewport; // the handle of the VIEWPORT being copied
    static constexpr DxfEditPoint::Kind kNoSkip = DxfEditPoint::HandSeed;
    DxfEditPoint::Kind m_skipUntil = kNoSkip; // a record left out: the kind of point it ends at
    size_t m_nLayerRecord = static_cast<size_t>(-1), m_nLTypeRecord = static_cast<size_t>(-1),
           m_nStyleRecord = static_cast<size_t>(-1);
    std::string m_out;
    CDxfPairWriter m_w;
    Sink m_sink;
    static constexpr unsigned long long kTopHandle = ~0ULL;
    unsigned long long m_nNextHandle = 1, m_nNewSeed = 1, m_nOverrideBase = 1;
    size_t m_nNew = 0; // records and override objects given new handles
    size_t m_nOverrideHandles = 0; // of those, the override objects
    bool m_bHandlesAtTop = false;
    // Carried per-viewport overrides: the objects to write, the layers (added
    // by folded name, existing by record) whose new dictionary they are, the
    // entries existing dictionaries get, the records existing XRECORDs get.
    std::vector<NewObject> m_newDicts, m_newRecords;
    std::unordered_map<std::string, size_t> m_dictOfNewLayer;
    std::unordered_map<size_t, size_t> m_dictOfLayer;
    std::unordered_map<size_t, std::vector<std::pair<std::string, size_t>>> m_dictAdd;
    std::unordered_map<std::string, std::vector<DxfLayerOverride>> m_appendTo;
    size_t m_nXDictRecord = static_cast<size_t>(-1), m_nDictEnd = 0, m_nGroupEnd = 0;
    bool m_bObjectsWritten = false;
    bool m_bR12 = false, m_bLayerHandles = true, m_bLTypeHandles = true, m_bSubclasses = true, m_bStyleHandles = true;
};


// Whether objects on a layer may move: it is an older code.
DxfEditPoints EditPointsFor(const CDxfStandard& standard, bool bFix)
{
    DxfEditPoints edits;
    edits.bTables = bFix;
    edits.mayMove = [&standard](const std::string& sLayer) { return standard.OlderCodeTarget(sLayer).has_value(); };
    return edits;
}

// Declared first in MigrateDrawing, so the descriptor closes after the source that reads through
// it is gone.
struct FileCloser {
    int fd;
    ~FileCloser() { close(fd); }
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

namespace {

DxfMigrationResult Rewrite(const CDxfStandard& standard, const CString& sPath, bool bDryRun, bool bIncludeReadOnly,
                           bool bFix)
{
    DxfMigrationResult res;
    res.sFile = sPath;
    if (std::string sDwg = DxfDwgMessage(sPath.str()); !sDwg.empty()) {
        res.sError = std::move(sDwg);
        return res;
    }
    if (!bDryRun) // what a killed migrate of this drawing left, even when nothing is rewritten now
        RemoveStaleSaveTemporaries(sPath);
    try {
        // One descriptor for the scan and the copy: the bytes copied are the
        // bytes scanned, unless the file is written meanwhile (then refused).
        const FileCloser file{CDxfPairReader::OpenFile(sPath)};
        struct stat before {};
        fstat(file.fd, &before);
        DxfEditPoints edits = EditPointsFor(standard, bFix);
        DxfDrawingInfo info;
        {
            CDxfPairReader reader(file.fd, sPath);
            // A fix plans by what refers to layers, which only the noting scan counts.
            info = ScanDrawing(reader, nullptr, bDryRun && !bFix ? nullptr : &edits);
        }
        res.plan = bFix ? PlanFix(info, standard) : PlanMigration(info, standard);
        if (bDryRun || res.plan.Empty())
            return res;
        // Replacing goes by the folder's rights, so the file's own are asked here.
        if (!bIncludeReadOnly && ((before.st_mode & 0222) == 0 || access(sPath.GetString(), W_OK) != 0)) {
            res.bReadOnly = true;
            res.sError = sPath.str() + ": read-only, left as it was (--include-read-only replaces it)";
            return res;
        }
        // The rewrite is a new file under one name: the drawing's other
        // names would keep the old one.
        if (before.st_nlink > 1)
            throw CDxfException(sPath, 0, CString("it has " + std::to_string(before.st_nlink) +
                                                  " names (hard links), which a rewrite would part; it is left as it was"));
        CAtomicFile out(sPath);
        // A drawing another program replaced meanwhile (its own save, a cp
        // and mv) is theirs: kept, and this one reported.
        out.ExpectUnchanged(CFileStamp::Of(before));
        FileSource src(file.fd, sPath);
        Rewriter(info, res.plan, standard, [&out](std::string_view s) { out.Write(s.data(), s.size()); })
            .Run(src, edits.points);
        struct stat after {};
        if (fstat(file.fd, &after) != 0 || !SameFile(before, after))
            src.Changed();
        out.Commit();
        res.bWritten = true;
    } catch (const CException& e) {
        res.sError = e.what();
    }
    return res;
}

} // namespace

DxfMigrationResult MigrateDrawing(const CDxfStandard& standard, const CString& sPath, bool bDryRun,
                                  bool bIncludeReadOnly)
{
    return Rewrite(standard, sPath, bDryRun, bIncludeReadOnly, false);
}

DxfMigrationResult FixDrawing(const CDxfStandard& standard, const CString& sPath, bool bDryRun, bool bIncludeReadOnly)
{
    return Rewrite(standard, sPath, bDryRun, bIncludeReadOnly, true);
}

std::string MigrateDrawingBytes(const CDxfStandard& standard, std::string_view bytes, DxfMigrationPlan* pPlan,
                                bool bFix)
{
    DxfEditPoints edits = EditPointsFor(standard, bFix);
    DxfDrawingInfo info;
    {
        CDxfPairReader reader(bytes, "drawing");
        info = ScanDrawing(reader, nullptr, &edits);
    }
    const DxfMigrationPlan plan = bFix ? PlanFix(info, standard) : PlanMigration(info, standard);
    if (pPlan)
        *pPlan = plan;
    std::string out;
    MemorySource src(bytes);
    Rewriter(info, plan, standard, [&out](std::string_view s) { out.append(s); }).Run(src, edits.points);
    return out;
}
