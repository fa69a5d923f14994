/*
 * Reads a DXF drawing into a PlotDrawing: layers, line types, blocks, layouts and entities, ready
 * to be turned into pages. Read passes pairs from the pair reader through the section walker to a
 * Reader, which collects one object at a time and stores it when the next one starts. Links by
 * handle are resolved only in End, once the whole file has been seen, so End must follow the last
 * pair. ReadPlotDrawing then goes through the file a second time for the layers frozen in
 * viewports. Names are looked up in the folded form that PlotFold gives.
 */
#include "PlotDrawing.h"

#include "drawings/DxfDrawingScan.h"
#include "platform/dxf/DxfCodePage.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfSectionWalker.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

// An entity may hold this many numbers (a polyline of about 300,000
// vertices); beyond it, it is kept as too big and skipped when plotted, so
// memory stays bounded by this, not by what a file claims.
constexpr size_t kMaxEntityPairs = 1000000;

// Reads a number without regard to the locale. from_chars refuses a leading plus, so it is taken
// off first; text that is no number gives 0, and anything after the number is ignored, so "2.5x"
// is 2.5.
double Real(std::string_view s)
{
    s = DxfTrimmed(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double d = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), d);
    return res.ec == std::errc() ? d : 0.0;
}

// Goes through Real, so "2.9" gives 2. A value beyond the range of int gives 0, because casting it
// would be undefined.
int Int(std::string_view s)
{
    const double d = Real(s);
    return d > 2147483647.0 || d < -2147483648.0 ? 0 : static_cast<int>(d);
}

// The group codes whose values an entity keeps as numbers. Codes outside these ranges, such as the
// handles at 330, are dropped by Entity unless it has a case for them.
bool IsNumberCode(int n)
{
    return (n >= 10 && n <= 99) || (n >= 140 && n <= 147) || (n >= 170 && n <= 179) ||
           (n >= 210 && n <= 239) || (n >= 270 && n <= 299) || (n >= 370 && n <= 389) ||
           (n >= 420 && n <= 429) || (n >= 440 && n <= 459);
}

// Holds the one object being read (m_kind and the members for its kind), a polyline waiting for
// its vertices, and the tables of handles that End needs. The order of calls is Feed for each
// pair, then End once.
class Reader {
public:
    explicit Reader(PlotDrawing& d) : m_d(d) {}

    // The pair that starts an object closes the one before and opens the new one; it is not passed
    // on as content. Other pairs go to the handler of their section, which decides by m_kind what
    // they mean.
    void Feed(const DxfPair& p, const DxfWhere& w)
    {
        if (w.bStart) {
            Finish();
            Start(w);
            return;
        }
        if (p.nCode == 1001)
            m_bXData = true; // extended data: nothing of it is plotted
        // Stays in force until Finish clears the flag at the next object, since extended data
        // comes last in an object.
        if (m_bXData)
            return;
        switch (w.section) {
        case DxfSection::Header: Header(p, w); break;
        case DxfSection::Tables: Table(p, w); break;
        case DxfSection::Blocks:
        case DxfSection::Entities:
            if (w.bMarker)
                BlockMarker(p);
            else if (w.IsEntity())
                Entity(p);
            break;
        case DxfSection::Objects: Object(p); break;
        default: break;
        }
    }

    // Moves the open object into the drawing or into the handle tables, then resets the reading
    // state. It runs at each start and once more from End, without which the last object of the
    // file would be lost.
    void Finish()
    {
        switch (m_kind) {
        case Kind::Layer:
            // The index is taken before push_back and so is that of the layer about to be added.
            // When two layers fold to the same name, both stay in the list and the later one is
            // found by name.
            m_d.layerIndex[PlotFold(m_layer.sName)] = m_d.layers.size();
            if (!m_layer.sHandle.empty())
                m_d.layerByHandle[PlotFold(m_layer.sHandle)] = m_d.layers.size();
            m_d.layers.push_back(std::move(m_layer));
            break;
        case Kind::LType: m_d.lineTypes[PlotFold(m_sName)] = std::move(m_ltype); break;
        // Kept by handle because a LAYOUT names its block by the block record's handle; End turns
        // that into the block's name.
        case Kind::BlockRecord:
            if (!m_sHandle.empty())
                m_blockRecords[m_sHandle] = m_sName;
            break;
        case Kind::Layout: m_layouts.push_back(std::move(m_layout)); break;
        // Only dictionaries with viewport override entries get here with anything in the list, so
        // others cost no memory. The clear is needed since a vector that was moved from has no
        // promised content.
        case Kind::Dictionary:
            if (!m_overrideEntries.empty())
                m_dicts[m_sHandle] = std::move(m_overrideEntries);
            m_overrideEntries.clear();
            break;
        case Kind::XRecord:
            if (!m_xrecord.empty())
                m_xrecords[m_sHandle] = std::move(m_xrecord);
            m_xrecord.clear();
            m_override = {};
            break;
        case Kind::Entity: FinishEntity(); break;
        default: break;
        }
        m_kind = Kind::None;
        m_layer = PlotLayer();
        m_ltype = PlotLineType();
        m_layout = PlotLayout();
        m_sName.clear();
        m_sHandle.clear();
        m_bXData = false;
        m_bLayoutPart = false;
    }

    // Finish must come first: it may turn a last POLYLINE into the waiting chain, which
    // FinishEntityChain then stores. After that all handles are known and can be resolved.
    void End()
    {
        Finish();
        FinishEntityChain();
        // Layouts in tab order, each with the block holding its entities.
        std::stable_sort(m_layouts.begin(), m_layouts.end(),
                         [](const PlotLayout& a, const PlotLayout& b) { return a.nTabOrder < b.nTabOrder; });
        for (PlotLayout& l : m_layouts) {
            // Until here sBlock is a handle, from here on a block name. Layouts whose block record
            // is unknown are dropped, and so is model space, which is plotted in its own way.
            const auto it = m_blockRecords.find(l.sBlock);
            l.sBlock = it != m_blockRecords.end() ? it->second : std::string();
            if (PlotFold(l.sBlock) == "*MODEL_SPACE" || PlotFold(l.sName) == "MODEL")
                continue;
            if (l.sBlock.empty())
                continue;
            m_d.layouts.push_back(std::move(l));
        }
        // A drawing of release 12 has one paper space and no layout objects.
        if (m_d.layouts.empty() && m_d.blocks.count("*PAPER_SPACE")) {
            // The limits come from the header variables. The block was gathered by Store from
            // entities marked as paper space or read in the BLOCKS section, and this name folds to
            // its key.
            PlotLayout l;
            l.sName = "Layout1";
            l.sBlock = "*Paper_Space";
            l.bLimits = m_d.bPaperLimits;
            l.dMinX = m_d.dPLimMinX, l.dMinY = m_d.dPLimMinY, l.dMaxX = m_d.dPLimMaxX, l.dMaxY = m_d.dPLimMaxY;
            m_d.layouts.push_back(l);
        }
        // Each layer's viewport overrides: its dictionary's records of them.
        for (PlotLayer& layer : m_d.layers) {
            // The path is layer, its dictionary, the handles of the records in it, and the
            // records' values. A missing link at any step means no override and is no error.
            const auto dict = m_dicts.find(layer.sXDict);
            if (dict == m_dicts.end())
                continue;
            for (const std::string& sRecord : dict->second) {
                const auto rec = m_xrecords.find(sRecord);
                if (rec == m_xrecords.end())
                    continue;
                for (const auto& [sKind, v] : rec->second) {
                    // At 4096 viewports a layer takes no new ones, which bounds memory on odd
                    // files; a viewport already there still gets its other overrides.
                    if (layer.viewports.size() >= 4096 && !layer.viewports.count(v.first))
                        continue;
                    PlotLayerOverride& o = layer.viewports[v.first];
                    const long long n = static_cast<long long>(v.second);
                    if (sKind == "ADSK_LYR_COLOR_OVERRIDE") {
                        // A raw colour: 0xC3 in the top byte and an index, or 0xC2 and RGB.
                        const unsigned u = static_cast<unsigned>(n);
                        if ((u >> 24) == 0xC3)
                            o.nColor = static_cast<int>(u & 0xFF);
                        else if ((u >> 24) == 0xC2)
                            o.nTrueColor = static_cast<int>(u & 0xFFFFFF), o.nColor = 7;
                    } else if (sKind == "ADSK_LYR_LINEWT_OVERRIDE") {
                        o.nLineWeight = static_cast<int>(n);
                    } else if (sKind == "ADSK_LYR_LINETYPE_OVERRIDE") {
                        // The record gives the line type by handle, the override needs its name.
                        // An unknown handle leaves the override's line type as it was.
                        const auto lt = m_ltypeByHandle.find(v.text);
                        if (lt != m_ltypeByHandle.end())
                            o.sLineType = lt->second;
                    }
                }
            }
        }
        // The model space block's entities, where a writer put them there.
        if (auto it = m_d.blocks.find("*MODEL_SPACE"); it != m_d.blocks.end())
            for (PlotEntity& e : it->second->entities)
                m_d.model.push_back(std::move(e));
    }

private:
    // What the open object is. None stands for objects nothing is kept of, and the handlers for
    // tables, objects and block markers then ignore their pairs.
    enum class Kind { None, Layer, LType, BlockRecord, Layout, Dictionary, XRecord, Block, Entity };

    // Sets m_kind for the object that begins; Finish has just reset it to None, so an object not
    // recognised here is skipped.
    void Start(const DxfWhere& w)
    {
        // The TABLE object itself is left out, as its name and handle would otherwise be taken for
        // those of a layer or line type.
        if (w.section == DxfSection::Tables && w.object != "TABLE") {
            if (w.table == "LAYER" && w.object == "LAYER")
                m_kind = Kind::Layer;
            else if (w.table == "LTYPE" && w.object == "LTYPE")
                m_kind = Kind::LType;
            else if (w.table == "BLOCK_RECORD" && w.object == "BLOCK_RECORD")
                m_kind = Kind::BlockRecord;
            return;
        }
        if (w.section == DxfSection::Objects && w.object == "LAYOUT") {
            m_kind = Kind::Layout;
            return;
        }
        if (w.section == DxfSection::Objects && w.object == "DICTIONARY") {
            m_kind = Kind::Dictionary;
            return;
        }
        if (w.section == DxfSection::Objects && w.object == "XRECORD") {
            m_kind = Kind::XRecord;
            return;
        }
        if (w.section == DxfSection::Blocks && w.bMarker) {
            if (w.object == "BLOCK") {
                // A polyline still waiting belongs to what came before, so it is stored before
                // m_pBlock is replaced.
                FinishEntityChain();
                m_kind = Kind::Block;
                m_pBlock = std::make_unique<PlotBlock>();
            } else {
                // The chain goes first so that a polyline at the end of the block still lands in
                // it; once m_pBlock has been moved away, Store would drop the polyline.
                FinishEntityChain();
                if (m_pBlock) {
                    std::string sKey = PlotFold(m_pBlock->sName);
                    auto& slot = m_d.blocks[sKey];
                    if (slot) // a paper space block after the ENTITIES section's part of it
                        for (PlotEntity& e : m_pBlock->entities)
                            slot->entities.push_back(std::move(e));
                    else
                        slot = std::move(m_pBlock);
                }
                m_pBlock.reset();
            }
            return;
        }
        if ((w.section == DxfSection::Blocks || w.section == DxfSection::Entities) && w.IsEntity()) {
            m_kind = Kind::Entity;
            m_bBlock = w.section == DxfSection::Blocks;
            // A VERTEX is not kept as an entity: its numbers are added to the waiting polyline,
            // and the pair with code -1 marks where each vertex begins. Finish has already moved
            // the POLYLINE into m_chain by the time its first vertex starts.
            if (w.kind == DxfObject::Vertex && m_chain.sType == "POLYLINE") {
                m_bVertex = true;
                Push(m_chain, -1, 0.0);
                return;
            }
            // The polyline stays in m_chain after its SEQEND and is stored when the next entity
            // starts, the block ends or End runs. The flag makes Entity ignore the SEQEND's own
            // pairs.
            if (w.kind == DxfObject::SeqEnd) {
                m_bVertex = false;
                m_bSeqEnd = true;
                return;
            }
            m_bSeqEnd = false;
            m_bVertex = false;
            // Stores the waiting polyline before the new entity is read, which keeps the drawing
            // order of the file.
            FinishEntityChain();
            m_cur = PlotEntity();
            m_cur.sType = w.object;
        }
    }

    static void Push(PlotEntity& e, int nCode, double d)
    {
        // At the limit further numbers are dropped and the entity is marked. For a polyline, the
        // numbers and marks of all its vertices count together.
        if (e.nums.size() >= kMaxEntityPairs) {
            e.bTooBig = true;
            return;
        }
        e.nums.emplace_back(nCode, d);
    }

    // Codes with a case here go to members of their own and not into nums, so Num(62) does not
    // find an entity's colour although 62 is a number code.
    void Entity(const DxfPair& p)
    {
        if (m_bSeqEnd)
            return;
        // Of a vertex only the numbers are kept; its layer and line type are dropped, and those of
        // the polyline stand.
        if (m_bVertex) {
            if (IsNumberCode(p.nCode))
                Push(m_chain, p.nCode, Real(p.value));
            return;
        }
        PlotEntity& e = m_cur;
        switch (p.nCode) {
        case 5: e.sHandle = std::string(DxfTrimmed(p.value)); return;
        case 8: e.sLayer = Text(p.value); return;
        case 6: e.sLineType = Text(p.value); return;
        case 62: e.nColor = Int(p.value); return;
        case 420: e.nTrueColor = Int(p.value) & 0xFFFFFF; return;
        case 370: e.nLineWeight = Int(p.value); return;
        case 48: e.dLtScale = Real(p.value); return;
        case 60: e.bInvisible = Int(p.value) != 0; return;
        case 67: e.bPaper = Int(p.value) != 0; return;
        // These codes can occur more than once in an entity, such as the pieces of a long text, so
        // all are kept in file order.
        case 1: case 2: case 3: case 7:
            e.strs.emplace_back(p.nCode, Text(p.value));
            return;
        default:
            if (IsNumberCode(p.nCode))
                Push(e, p.nCode, Real(p.value));
        }
    }

    void FinishEntity()
    {
        // A POLYLINE waits for its vertices; the entity read is kept when the next one starts.
        if (m_cur.sType.empty())
            return;
        if (m_cur.sType == "POLYLINE") {
            FinishEntityChain();
            m_chain = std::move(m_cur);
            m_chainBlock = m_bBlock;
            m_cur = PlotEntity();
            return;
        }
        Store(std::move(m_cur), m_bBlock);
        m_cur = PlotEntity();
    }

    void FinishEntityChain()
    {
        if (m_chain.sType.empty())
            return;
        // Entities that follow the polyline were stored before it was done: keep order by
        // storing now, before the next entity.
        Store(std::move(m_chain), m_chainBlock);
        m_chain = PlotEntity();
    }

    // An entity goes to the block being read, to paper space or to model space. One that should go
    // to a block while none is open is dropped.
    void Store(PlotEntity&& e, bool bBlock)
    {
        if (bBlock) {
            if (m_pBlock)
                m_pBlock->entities.push_back(std::move(e));
            return;
        }
        // Paper space entities of the ENTITIES section are gathered in a block, so layouts are
        // read from blocks only. The block is made here when the BLOCKS section did not bring one.
        if (e.bPaper) {
            auto& slot = m_d.blocks["*PAPER_SPACE"];
            if (!slot) {
                slot = std::make_unique<PlotBlock>();
                slot->sName = "*Paper_Space";
            }
            slot->entities.push_back(std::move(e));
        } else {
            m_d.model.push_back(std::move(e));
        }
    }

    void BlockMarker(const DxfPair& p)
    {
        // The pairs of ENDBLK come here too; m_kind is None for them, so they cannot overwrite the
        // block's name or base point.
        if (m_kind != Kind::Block || !m_pBlock)
            return;
        switch (p.nCode) {
        case 2: m_pBlock->sName = Text(p.value); break;
        case 10: m_pBlock->dBaseX = Real(p.value); break;
        case 20: m_pBlock->dBaseY = Real(p.value); break;
        // Bit 4 marks an external reference and bit 32 a resolved one, so a value of 4 or 36 sets
        // the flag and a value of 1 does not.
        case 70: m_pBlock->bXref = (Int(p.value) & (4 | 32)) != 0; break;
        default: break;
        }
    }

    // The version and code page take effect for texts decoded after them, which works because the
    // header stands at the start of a DXF file. $PLIMMIN and $PLIMMAX serve the layout that End
    // makes when there are no layout objects.
    void Header(const DxfPair& p, const DxfWhere& w)
    {
        const std::string& v = w.variable;
        if (v == "$ACADVER" && p.nCode == 1)
            m_codePage.SetVersion(DxfTrimmed(p.value));
        else if (v == "$DWGCODEPAGE" && p.nCode == 3)
            m_codePage.SetCodePage(DxfTrimmed(p.value));
        else if (v == "$LTSCALE" && p.nCode == 40)
            m_d.dLtScale = Real(p.value);
        else if (v == "$PSLTSCALE" && p.nCode == 70)
            m_d.bPsLtScale = Int(p.value) != 0;
        else if (v == "$DIMASZ" && p.nCode == 40)
            m_d.dDimAsz = Real(p.value);
        else if (v == "$DIMSCALE" && p.nCode == 40)
            m_d.dDimScale = Real(p.value);
        else if (v == "$PLIMMIN" && (p.nCode == 10 || p.nCode == 20)) {
            m_d.bPaperLimits = true;
            (p.nCode == 10 ? m_d.dPLimMinX : m_d.dPLimMinY) = Real(p.value);
        } else if (v == "$PLIMMAX" && (p.nCode == 10 || p.nCode == 20)) {
            (p.nCode == 10 ? m_d.dPLimMaxX : m_d.dPLimMaxY) = Real(p.value);
        }
    }

    void Table(const DxfPair& p, const DxfWhere&)
    {
        switch (m_kind) {
        case Kind::Layer:
            switch (p.nCode) {
            case 2: m_layer.sName = Text(p.value); break;
            case 5: m_layer.sHandle = std::string(DxfTrimmed(p.value)); break;
            case 6: m_layer.sLineType = Text(p.value); break;
            // The sign is kept: in DXF a negative colour means that the layer is off. Bit 1 of
            // code 70 below is the frozen state.
            case 62: m_layer.nColor = Int(p.value); break;
            case 420: m_layer.nTrueColor = Int(p.value) & 0xFFFFFF; break;
            case 70: m_layer.bFrozen = (Int(p.value) & 1) != 0; break;
            case 290: m_layer.bPlot = Int(p.value) != 0; break;
            case 360: m_layer.sXDict = std::string(DxfTrimmed(p.value)); break;
            case 370: m_layer.nLineWeight = Int(p.value); break;
            default: break;
            }
            break;
        case Kind::LType:
            // The handle has to be read before the name, because the entry from handle to name is
            // made when the name arrives. At most 64 dashes of a line type are kept.
            if (p.nCode == 5)
                m_sHandle = std::string(DxfTrimmed(p.value));
            if (p.nCode == 2) {
                m_sName = Text(p.value);
                if (!m_sHandle.empty())
                    m_ltypeByHandle[m_sHandle] = m_sName;
            }
            else if (p.nCode == 49 && m_ltype.dashes.size() < 64)
                m_ltype.dashes.push_back(Real(p.value));
            break;
        case Kind::BlockRecord:
            if (p.nCode == 2)
                m_sName = Text(p.value);
            else if (p.nCode == 5)
                m_sHandle = std::string(DxfTrimmed(p.value));
            break;
        default: break;
        }
    }

    void Object(const DxfPair& p)
    {
        if (p.nCode == 5) {
            m_sHandle = std::string(DxfTrimmed(p.value));
            return;
        }
        // An entry is a name (code 3) followed by a handle, so the flag set by the name decides
        // about the handle after it. At most 64 handles are kept for a dictionary.
        if (m_kind == Kind::Dictionary) {
            // Only the entries of viewport overrides are kept.
            if (p.nCode == 3)
                m_bOverrideEntry = DxfTrimmed(p.value).substr(0, 16) == "ADSK_XREC_LAYER_";
            else if ((p.nCode == 350 || p.nCode == 360) && m_bOverrideEntry && m_overrideEntries.size() < 64)
                m_overrideEntries.push_back(std::string(DxfTrimmed(p.value)));
            return;
        }
        // A group opens with a text such as "{ADSK_LYR_COLOR_OVERRIDE", then gives the viewport's
        // handle (335) and the value: 420 a colour, 91 a lineweight, 343 a line type's handle. The
        // closing "}" does not match and changes nothing. Value and text are both stored, and End
        // uses the one that fits the kind.
        if (m_kind == Kind::XRecord) {
            if (p.nCode == 102 && DxfTrimmed(p.value).substr(0, 1) == "{")
                m_override.first = std::string(DxfTrimmed(p.value).substr(1));
            else if (p.nCode == 335)
                m_override.second.first = std::string(DxfTrimmed(p.value));
            else if ((p.nCode == 420 || p.nCode == 91 || p.nCode == 343) && !m_override.first.empty() &&
                     m_xrecord.size() < 4096) {
                Override o{m_override.second.first, Real(p.value), std::string(DxfTrimmed(p.value))};
                m_xrecord.emplace_back(m_override.first, std::move(o));
            }
            return;
        }
        if (m_kind != Kind::Layout)
            return;
        // The plot settings part comes before this marker in a LAYOUT and uses some of the same
        // codes for other things; code 1 there is not the layout's name. The same goes for the
        // owner's handle in code 330.
        if (p.nCode == 100 && DxfTrimmed(p.value) == "AcDbLayout") {
            m_bLayoutPart = true;
            return;
        }
        if (!m_bLayoutPart)
            return;
        switch (p.nCode) {
        case 1: m_layout.sName = Text(p.value); break;
        case 71: m_layout.nTabOrder = Int(p.value); break;
        case 10: m_layout.dMinX = Real(p.value); m_layout.bLimits = true; break;
        case 20: m_layout.dMinY = Real(p.value); break;
        case 11: m_layout.dMaxX = Real(p.value); break;
        case 21: m_layout.dMaxY = Real(p.value); break;
        // The handle of the block record for now; End puts the block's name in its place.
        case 330: m_layout.sBlock = std::string(DxfTrimmed(p.value)); break;
        default: break;
        }
    }

    // Plain text is copied as it is; other text is decoded by the code page and version that the
    // header gave.
    std::string Text(std::string_view s) const
    {
        return CDxfCodePage::IsPlain(s) ? std::string(s) : m_codePage.Decode(s);
    }

    // Only a reference: the drawing has to outlive the Reader.
    PlotDrawing& m_d;
    CDxfCodePage m_codePage;
    Kind m_kind = Kind::None;
    PlotLayer m_layer;
    PlotLineType m_ltype;
    PlotLayout m_layout;
    std::vector<PlotLayout> m_layouts;
    std::map<std::string, std::string> m_blockRecords; // handle -> name
    std::string m_sName, m_sHandle;
    // The block between BLOCK and ENDBLK, null outside of one.
    std::unique_ptr<PlotBlock> m_pBlock;
    // The entity being read, and the polyline whose vertices are still coming. An empty sType
    // means that there is none.
    PlotEntity m_cur, m_chain;
    // Viewport overrides: dictionaries' entries, the records' values (by the viewport's handle).
    struct Override {
        std::string first;  // the viewport
        double second = 0;  // colour or lineweight
        std::string text;   // a line type's handle
    };
    std::map<std::string, std::vector<std::string>> m_dicts;
    std::map<std::string, std::vector<std::pair<std::string, Override>>> m_xrecords;
    // Line type handle to name, for the overrides that End resolves.
    std::map<std::string, std::string> m_ltypeByHandle;
    std::vector<std::string> m_overrideEntries;
    std::vector<std::pair<std::string, Override>> m_xrecord;
    // The group being read in an XRECORD: its kind, then the viewport's handle. Finish clears it
    // so that a record cannot inherit the group of the one before.
    std::pair<std::string, std::pair<std::string, double>> m_override;
    bool m_bOverrideEntry = false;
    // Where m_cur and m_chain belong, a block or the ENTITIES section. The chain has its own flag,
    // as it is stored later, when m_bBlock may already have changed.
    bool m_bBlock = false, m_chainBlock = false;
    bool m_bVertex = false, m_bSeqEnd = false;
    bool m_bXData = false, m_bLayoutPart = false;
};

} // namespace

// The first pair with the code wins. In a polyline its own numbers stand before those of the
// vertices, so a code that only vertices have gives the first vertex's value.
double PlotEntity::Num(int nCode, double dDefault) const
{
    for (const auto& [n, d] : nums)
        if (n == nCode)
            return d;
    return dDefault;
}

bool PlotEntity::Has(int nCode) const
{
    return std::any_of(nums.begin(), nums.end(), [nCode](const auto& p) { return p.first == nCode; });
}

// Points into the entity, so it is valid only as long as strs is not changed.
const std::string* PlotEntity::Str(int nCode) const
{
    for (const auto& [n, s] : strs)
        if (n == nCode)
            return &s;
    return nullptr;
}

// Changes ASCII letters only and leaves other bytes alone, so UTF-8 text stays whole: "Model"
// becomes "MODEL". The keys for layers, line types and blocks are made with it, so a lookup must
// fold its name as well.
std::string PlotFold(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Null for an unknown name. The pointer goes into the layers vector and is lost if a layer is
// added.
const PlotLayer* PlotDrawing::Layer(const std::string& sName) const
{
    const auto it = layerIndex.find(PlotFold(sName));
    return it == layerIndex.end() ? nullptr : &layers[it->second];
}

const PlotBlock* PlotDrawing::Block(const std::string& sName) const
{
    const auto it = blocks.find(PlotFold(sName));
    return it == blocks.end() ? nullptr : it->second.get();
}

// Empty when the layout's block is not in the drawing. The pointers belong to the drawing and must
// not be used after it is gone.
std::vector<const PlotEntity*> PlotDrawing::LayoutEntities(const PlotLayout& layout) const
{
    std::vector<const PlotEntity*> out;
    if (const PlotBlock* b = Block(layout.sBlock))
        for (const PlotEntity& e : b->entities)
            out.push_back(&e);
    return out;
}

namespace {

std::unique_ptr<PlotDrawing> Read(CDxfPairReader& reader, const std::string& sName)
{
    auto pDrawing = std::make_unique<PlotDrawing>();
    pDrawing->sFile = sName;
    CDxfSectionWalker walker;
    Reader r(*pDrawing);
    DxfPair p;
    // The walker must see every pair in order, since it works out the section and object of a pair
    // from the ones before it.
    while (reader.Next(p))
        r.Feed(p, walker.Feed(p));
    r.End();
    return pDrawing;
}

} // namespace

// Refuses a file for which DxfDwgMessage has a message, then reads the drawing in two passes: the
// first for what is drawn, the second for the layers frozen in each viewport, stored by the
// viewport's folded handle.
std::unique_ptr<PlotDrawing> ReadPlotDrawing(const std::string& sPath)
{
    if (std::string sDwg = DxfDwgMessage(sPath); !sDwg.empty())
        throw std::runtime_error(sDwg);
    std::unique_ptr<PlotDrawing> d;
    {
        // This reader is gone at the end of the block, before the file is opened again for the
        // second pass.
        CDxfPairReader reader{CString(sPath)};
        d = Read(reader, sPath);
    }
    // The viewports' frozen layers, as check and migrate read them.
    CDxfPairReader again{CString(sPath)};
    for (const DxfViewport& v : ScanDrawing(again, nullptr).viewports)
        d->viewportFrozen[PlotFold(v.sHandle)] = v.frozen;
    return d;
}

// Reads a drawing already in memory. There is no second pass here, so viewportFrozen stays empty;
// sName serves as the drawing's file name.
std::unique_ptr<PlotDrawing> ReadPlotDrawingBytes(std::string_view bytes, const std::string& sName)
{
    CDxfPairReader reader(bytes, CString(sName));
    return Read(reader, sName);
}
