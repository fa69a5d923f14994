/*
 * Reads a DXF drawing in one pass, pair by pair, and gathers its tables, layer uses, inserts,
 * viewports, layouts and per-viewport layer overrides; texts go to a callback as they are met.
 * ScanDrawing hands each pair, with the walker's position, to Scanner::Feed, which opens an object
 * on its 0 group, fills it from the pairs after it and stores it when the next 0 group comes.
 * Links between objects stay handles until Resolve joins them after the last Finish. Given edit
 * points to fill, the same pass notes the bytes a rewrite may change.
 */
#include "drawings/DxfDrawingScan.h"

#include "platform/dxf/DxfCodePage.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfSectionWalker.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads as far as the text is a number: "62.5" gives 62. Empty text, text that does not open with
// a number and a number too large for int give nDefault, as does "+5", since from_chars takes no
// plus sign.
int ToInt(std::string_view s, int nDefault)
{
    s = DxfTrimmed(s);
    int n = nDefault;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), n);
    return res.ec == std::errc() ? n : nDefault;
}

// from_chars reads a point as the decimal sign whatever the locale. Empty or unreadable text and a
// value out of double's range give 0.0.
double ToReal(std::string_view s)
{
    s = DxfTrimmed(s);
    double d = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), d);
    return res.ec == std::errc() ? d : 0.0;
}

// A layer name as an entity's 8 group spells it, decoded once per spelling
// (and again when the code page changes), with the use it is counted in once
// an entity on it is finished.
struct Spelling {
    std::string sName;
    unsigned nCodePage = 0; // the code page generation sName was decoded in
    // Null until Finish first counts an entity on this spelling, and again after a change of code
    // page. It points into m_info.uses, so that container must keep its elements in place as it
    // grows.
    DxfLayerUse* pUse = nullptr;
    signed char nMayMove = -1; // whether objects on it may move; -1 not asked yet
};

} // namespace

// The maps keyed by handle compare strings, so " 2f" and "2F" have to become the same key. Just
// ASCII letters are raised, whatever the locale.
std::string DxfHandleText(std::string_view value)
{
    std::string s(DxfTrimmed(value));
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

namespace {

std::string HandleText(std::string_view value) { return DxfHandleText(value); }

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The entity or record being read, finished at the next 0 group. Reset in
// place (the strings keep their room), as a drawing has one per object.
struct Current {
    // With None the pairs up to the next 0 group fill no record, and Finish stores nothing.
    enum Kind { None, Layer, LType, Style, BlockRecord, Text, Entity, Layout, Dictionary, XRecord } kind = None;
    // What else an entity is read for.
    enum Sub { Plain, Insert, Viewport, BlockHead } sub = Plain;
    DxfLayerEntry layer;
    // Shared between kinds: sName is the name of a linetype, style, block record or layout, but an
    // XRECORD keeps its cloning flag there. For a layout sHandle is the handle of its block
    // record, not its own.
    std::string sName, sHandle, sEntryName, sXDict;
    DxfTextEntity text;
    DxfInsertRef insert;
    DxfViewport viewport;
    DxfStyleRecord style;
    std::vector<double> pattern;
    std::vector<std::pair<std::string, std::string>> entries; // a dictionary's: name, handle
    // An override XRECORD's group: its tag, the viewports and values read,
    // the viewport whose value comes next.
    std::string sTag, sOverViewport;
    std::vector<DxfLayerOverride> overrides;
    Spelling* pLayer = nullptr; // the entity's 8 group; null: layer "0"
    bool bKeeps = false, bPaper = false, bLayoutPart = false;
    // A layer's extension dictionary; an override group open, closed; reactors seen.
    bool bLayerDict = false, bInGroup = false, bClosed = false, bReactors = false;
    bool bHasA = false, bHasB = false; // a record's optional groups: a layer's 370; a style's 4 and 41

    // Finish moves parts of the record out, and a moved-from string or vector has no fixed
    // content, so what was moved must be cleared or assigned anew here before the next object.
    // Fields that one kind alone fills are reset just for that kind.
    void Reset()
    {
        if (kind == Layer)
            layer = DxfLayerEntry();
        else if (kind == Text) {
            text.sKind.clear();
            text.sHandle.clear();
            text.sBlock.clear();
            text.bPaper = false;
            // What a text has when its 8, 7 or 41 group is left out: layer 0, style Standard,
            // width factor 1.
            text.sLayer.assign("0");
            text.sStyle.assign("Standard");
            text.dHeight = 0.0;
            text.dWidth = 1.0;
            text.nLine = 0;
        }
        if (kind == Style)
            style = DxfStyleRecord();
        else if (kind == LType)
            pattern.clear();
        if (sub == Insert)
            insert = DxfInsertRef();
        else if (sub == Viewport)
            viewport = DxfViewport();
        if (kind == XRecord) {
            sTag.clear();
            sOverViewport.clear();
            overrides.clear();
        }
        // The tests above choose by kind and sub what to clear, so these two may change only after
        // them.
        kind = None;
        sub = Plain;
        sName.clear();
        sHandle.clear();
        sEntryName.clear();
        sXDict.clear();
        entries.clear();
        pLayer = nullptr;
        bKeeps = bPaper = bLayoutPart = bHasA = bHasB = false;
        bLayerDict = bInGroup = bClosed = bReactors = false;
    }
};

// The state of one scan. info, onText and reader are held by reference and must outlive it; with a
// null pEdits nothing is noted for a rewrite. Feed takes the pairs in file order, then Finish
// closes the last object, then Resolve may run.
class Scanner {
public:
    Scanner(DxfDrawingInfo& info, const std::function<void(const DxfTextEntity&)>& onText,
            const CDxfPairReader& reader, DxfEditPoints* pEdits)
        : m_info(info), m_onText(onText), m_reader(reader), m_pEdits(pEdits) {}

    // The order matters: edit points are noted while m_cur is still the object read so far, so the
    // 0 group after a layer's dictionary can be recorded as that dictionary's end. Finish then
    // stores and resets m_cur, and Start sets it up for the new object.
    void Feed(const DxfPair& p, const DxfWhere& w)
    {
        if (m_pEdits) {
            NoteEdit(p, w);
            if (m_pEdits->bTables)
                CountReference(p, w);
            // Only a migration writes new handles.
            if ((p.nCode == 5 || p.nCode == 105) && w.section != DxfSection::Header)
                m_info.nMaxHandle = std::max(m_info.nMaxHandle, DxfHandleOf(p.value));
        }
        if (w.bStart) {
            Finish();
            Start(w, p);
            return;
        }
        switch (w.section) {
        case DxfSection::Header: Header(p, w); break;
        case DxfSection::Tables: Table(p, w); break;
        case DxfSection::Blocks:
        case DxfSection::Entities:
            if (w.IsEntity() || w.bMarker)
                Entity(p);
            break;
        case DxfSection::Objects:
            if (p.nCode == 8 && NamesLayerState(w)) [[unlikely]]
                m_info.namedLayers.push_back(DxfNames::Fold(m_cp.Decode(p.value)));
            Object(p);
            break;
        default: break;
        }
    }
    // Stores m_cur by its kind, then resets it. With kind None it stores nothing, so the extra
    // call at the end of input does no harm when the last object was already finished.
    void Finish()
    {
        switch (m_cur.kind) {
        case Current::Layer:
            // layers.size() is the index this layer gets at the push_back below, so the entry has
            // to be made before it. If two layers name one dictionary, emplace keeps the first.
            if (!m_cur.sXDict.empty())
                m_layerXDict.emplace(m_cur.sXDict, m_info.layers.size());
            m_cur.layer.sXDict = m_cur.sXDict;
            if (m_pEdits && m_pEdits->bTables) {
                m_info.layerHasWeight.push_back(m_cur.bHasA);
                // The count starts at 1 for a layer with an extension dictionary, and
                // CountReference adds one per pointer it finds. A layer without a handle cannot be
                // pointed to and gets no entry.
                if (!m_cur.layer.sHandle.empty())
                    m_info.layerHandleRefs.emplace(m_cur.layer.sHandle, m_cur.sXDict.empty() ? 0 : 1);
            }
            m_info.layers.push_back(std::move(m_cur.layer));
            break;
        case Current::LType:
            // ltypeHandles and ltypes run in parallel, an empty handle standing for none. The
            // pattern is keyed before sName is moved out; a second linetype of the same folded
            // name replaces the pattern but still adds to both lists.
            m_info.ltypeHandles.push_back(m_cur.sHandle);
            m_info.ltypePatterns[DxfNames::Fold(m_cur.sName)] = m_cur.pattern;
            m_info.ltypes.push_back(std::move(m_cur.sName));
            break;
        case Current::Style:
            // For a style bHasA means a 4 group and bHasB a 41 group. The four lists filled here
            // run in parallel, so each has to grow by one per style.
            m_info.styleHasBigFont.push_back(m_cur.bHasA);
            m_info.styleHasWidth.push_back(m_cur.bHasB);
            m_cur.style.sName = m_cur.sName;
            m_info.styleRecords.push_back(std::move(m_cur.style));
            m_info.styles.push_back(std::move(m_cur.sName));
            break;
        case Current::BlockRecord:
            if (!m_cur.sHandle.empty())
                m_blockRecords.emplace(m_cur.sHandle, std::move(m_cur.sName));
            break;
        case Current::Layout:
            if (!m_cur.sHandle.empty())
                m_layouts.emplace_back(std::move(m_cur.sHandle), std::move(m_cur.sName));
            break;
        case Current::Dictionary: {
            // Without a match in m_layerXDict, m_nDictLayer still names the layer of an earlier
            // dictionary and must not be used.
            if (!m_cur.bLayerDict)
                break;
            DxfDrawingInfo::LayerDictionary& dict = m_info.layerDictionaries[m_nDictLayer];
            for (auto& [sName, sHandle] : m_cur.entries)
                if (StartsWith(sName, "ADSK_XREC_LAYER_")) {
                    // The handle and name are copied here and moved by the next statement, so the
                    // two must not change places.
                    m_overrideRecords.emplace(sHandle, std::make_pair(m_nDictLayer, sName));
                    dict.records.emplace_back(std::move(sName), std::move(sHandle));
                }
            DxfDrawingInfo::OverrideForm& form = m_info.overrideForm;
            // The first layer dictionary sets the form for the drawing. Its flags and entry code
            // were taken while bSeen was false; setting it here, at the dictionary's end, keeps
            // later ones from overwriting them.
            if (!form.bSeen) {
                form.bSeen = true;
                form.bDictReactors = m_cur.bReactors;
            }
            break;
        }
        case Current::XRecord:
            // A tag is there only if the record opened a "{ADSK_LYR_" group; other XRECORDs are
            // dropped.
            if (!m_cur.sTag.empty()) {
                DxfDrawingInfo::OverrideForm& form = m_info.overrideForm;
                if (!form.bRecordSeen) {
                    form.bRecordSeen = true;
                    form.bRecordReactors = m_cur.bReactors;
                    if (!m_cur.sName.empty())
                        form.sRecordCloning = m_cur.sName;
                }
                // The dictionary that names this record may come before or after it in the file,
                // so it is kept by handle until Resolve.
                m_overrideXRecords[std::move(m_cur.sHandle)] = {std::move(m_cur.overrides), m_cur.bClosed};
            }
            break;
        case Current::Text:
            m_cur.text.bPaper = m_cur.bPaper;
            // The text is lent for the call: Reset clears it afterwards, so a callback has to copy
            // what it keeps.
            if (m_onText)
                m_onText(m_cur.text);
            // A text is also an entity on a layer and is counted as one below. Its sub is Plain,
            // so it enters neither list there.
            [[fallthrough]];
        case Current::Entity: {
            // An insert within a dimension's anonymous block is left out of the list but still
            // counted on its layer.
            if (m_cur.sub == Current::Insert && m_blockKind != DxfBlockKind::Dimension) {
                m_cur.insert.sIn = m_sBlock;
                m_cur.insert.bPaper = m_cur.bPaper;
                m_info.inserts.push_back(std::move(m_cur.insert));
            } else if (m_cur.sub == Current::Viewport) {
                m_cur.viewport.sBlock = m_sBlock;
                m_info.viewports.push_back(std::move(m_cur.viewport));
            }
            // m_pBaseUse stays null until the first entity without an 8 group, so layer 0 gets no
            // use here unless something lies on it. For other entities the lookup by name is done
            // once per spelling and kept in pUse.
            DxfLayerUse* pUse = m_pBaseUse;
            if (Spelling* pLayer = m_cur.pLayer) {
                if (!pLayer->pUse)
                    pLayer->pUse = &Use(pLayer->sName);
                pUse = pLayer->pUse;
            } else if (!pUse) {
                pUse = m_pBaseUse = &Use("0");
            }
            // Paper counts are a share of the totals: an entity in paper space that does not keep
            // its layer adds to nObjects and nPaperObjects, one in model space to nObjects alone.
            ++(m_cur.bKeeps ? pUse->nKept : pUse->nObjects);
            if (m_cur.bPaper)
                ++(m_cur.bKeeps ? pUse->nPaperKept : pUse->nPaperObjects);
            break;
        }
        case Current::None: break;
        }
        m_cur.Reset();
    }

private:
    // The subtraction needs value to be a view into raw. A value that starts 4 bytes into a pair
    // of 10 bytes and is 5 long is noted as the pair's offset, 10, 4 and 5, so it can be replaced
    // without touching the bytes around it.
    void Note(DxfEditPoint::Kind kind, const DxfPair& p)
    {
        m_pEdits->points.push_back({kind, m_reader.Offset(p), p.raw.size(),
                                    static_cast<size_t>(p.value.data() - p.raw.data()), p.value.size()});
    }

    // The pairs the rewrite of a migration looks at; it copies the others.
    void NoteEdit(const DxfPair& p, const DxfWhere& w)
    {
        switch (w.section) {
        case DxfSection::Header:
            if (p.nCode == 5 && w.variable == "$HANDSEED")
                Note(DxfEditPoint::HandSeed, p);
            else if (p.nCode == 8 && w.variable == "$CLAYER")
                Note(DxfEditPoint::CurrentLayer, p);
            break;
        case DxfSection::Tables: {
            const bool bLayer = w.table == "LAYER";
            // Has to come before the break below, which would pass over the STYLE table.
            if (m_pEdits->bTables)
                NoteTableEdit(p, w);
            if (!bLayer && w.table != "LTYPE")
                break;
            // 70 is the count in a table's heading but the flags in a layer's record; w.kind tells
            // them apart.
            if (w.kind == DxfObject::Table && p.nCode == 70)
                Note(bLayer ? DxfEditPoint::LayerCount : DxfEditPoint::LTypeCount, p);
            else if (w.kind == DxfObject::EndTab && w.bStart)
                Note(bLayer ? DxfEditPoint::LayerTableEnd : DxfEditPoint::LTypeTableEnd, p);
            else if (bLayer && w.object == "LAYER") {
                // A layer's state may follow objects moved onto it (DxfMigrationPlan.h).
                if (w.bStart)
                    Note(DxfEditPoint::LayerRecord, p);
                else if (p.nCode == 2)
                    Note(DxfEditPoint::LayerName, p);
                else if (p.nCode == 62)
                    Note(DxfEditPoint::LayerColor, p);
                else if (p.nCode == 70)
                    Note(DxfEditPoint::LayerFlags, p);
                else if (p.nCode == 5)
                    Note(DxfEditPoint::LayerHandle, p);
            }
            break;
        }
        case DxfSection::Objects:
            if (p.nCode == 8 && NamesLayerState(w) && m_pEdits->mayMove(m_cp.Decode(p.value)))
                Note(DxfEditPoint::NamedLayer, p);
            // Where per-viewport overrides carried to another layer go.
            else if (w.bStart && m_cur.kind == Current::Dictionary && m_cur.bLayerDict) {
                // p is the 0 group of whatever follows the dictionary, so its offset lies just
                // past the last entry. dictionaryEnds grows in step: its nth layer index belongs
                // to the nth LayerDictionaryEnd point.
                Note(DxfEditPoint::LayerDictionaryEnd, p);
                m_info.dictionaryEnds.push_back(m_nDictLayer);
            } else if (w.bStart && w.kind == DxfObject::EndSec)
                Note(DxfEditPoint::ObjectsEnd, p);
            else if (p.nCode == 102 && m_cur.kind == Current::XRecord && m_cur.bInGroup && DxfTrimmed(p.value) == "}") {
                // bInGroup is still set here, as Object clears it for this same pair later in
                // Feed. overrideGroupEnds grows in step with these points and tells which record
                // each belongs to.
                Note(DxfEditPoint::OverrideGroupEnd, p);
                m_info.overrideGroupEnds.push_back(m_cur.sHandle);
            }
            break;
        case DxfSection::Blocks:
        case DxfSection::Entities:
            if ((p.nCode == 5 || p.nCode == 331) && w.IsEntity() && w.object == "VIEWPORT") {
                Note(p.nCode == 5 ? DxfEditPoint::ViewportHandle : DxfEditPoint::ViewportFrozen, p);
                break;
            }
            if (p.nCode == 8 && w.IsEntity() &&
                !KeepsOwnLayer(w.kind, w.parentKind, m_blockKind == DxfBlockKind::Dimension)) {
                Spelling* pLayer = LayerSpelling(p.value);
                // mayMove is asked once per spelling and the answer kept. LayerSpelling sets it
                // back to -1 when the code page changes, as the same bytes may then name another
                // layer.
                if (pLayer->nMayMove < 0)
                    pLayer->nMayMove = m_pEdits->mayMove(pLayer->sName) ? 1 : 0;
                if (pLayer->nMayMove)
                    Note(DxfEditPoint::ObjectLayer, p);
            }
            break;
        default: break;
        }
    }

    // Objects that keep layers' states by name: named layer states (XRECORDs)
    // and layer filters; not a LAYER_INDEX, which CAD programs rebuild.
    static bool NamesLayerState(const DxfWhere& w) { return w.object == "XRECORD" || w.object == "LAYER_FILTER"; }

    // The pairs of table records a fix sets.
    void NoteTableEdit(const DxfPair& p, const DxfWhere& w)
    {
        // For STYLE the count, records and end are noted here, as NoteEdit handles those for LAYER
        // and LTYPE alone. For LAYER this adds just the 6 and 370 groups to what NoteEdit notes.
        if (w.table == "STYLE") {
            if (w.kind == DxfObject::Table && p.nCode == 70)
                Note(DxfEditPoint::StyleCount, p);
            else if (w.kind == DxfObject::EndTab && w.bStart)
                Note(DxfEditPoint::StyleTableEnd, p);
            else if (w.object == "STYLE" && w.bStart)
                Note(DxfEditPoint::StyleRecord, p);
            else if (w.object == "STYLE" && (p.nCode == 3 || p.nCode == 4 || p.nCode == 41))
                Note(p.nCode == 3 ? DxfEditPoint::StyleFont : p.nCode == 4 ? DxfEditPoint::StyleBigFont
                                                                            : DxfEditPoint::StyleWidth, p);
        } else if (w.table == "LAYER" && w.object == "LAYER") {
            if (p.nCode == 6 || p.nCode == 370)
                Note(p.nCode == 6 ? DxfEditPoint::LayerLType : DxfEditPoint::LayerWeight, p);
        } else if (w.table == "LTYPE" && w.object == "LTYPE" && w.bStart) {
            Note(DxfEditPoint::LTypeRecord, p);
        }
    }

    // What refers to a layer outside its own record: a pointer to its handle,
    // its name in an object (layer states, filters) or in extended data.
    void CountReference(const DxfPair& p, const DxfWhere& w)
    {
        if (w.section == DxfSection::Header || (w.section == DxfSection::Tables && w.table == "LAYER"))
            return;
        const int c = p.nCode;
        // DXF keeps handles that point to other objects in 320 to 369 and 390 to 399, and handles
        // in extended data in 1005. The codes between the two ranges hold numbers such as line
        // weights.
        if ((c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 1005) {
            // An entity's 330 names its owner (a block record) or what reacts
            // to it, never a layer: the commonest pointer is not looked up.
            if (m_info.layerHandleRefs.empty() || (c == 330 && w.section != DxfSection::Objects))
                return;
            // Handles are written in upper case; only another spelling is made a string.
            const std::string_view v = DxfTrimmed(p.value);
            const bool bUpper = std::none_of(v.begin(), v.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
            const auto it = bUpper ? m_info.layerHandleRefs.find(v) : m_info.layerHandleRefs.find(HandleText(v));
            if (it != m_info.layerHandleRefs.end())
                ++it->second;
        } else if (c == 1003 || (c == 8 && w.section == DxfSection::Objects)) {
            m_info.layerNameRefs.push_back(DxfNames::Fold(m_cp.Decode(p.value)));
        }
    }

    // The use of a layer name as found; folded (the costly part) once per spelling.
    DxfLayerUse& Use(const std::string& sName)
    {
        // m_byName goes by the name as written, uses by the folded name: "Walls" and "WALLS" are
        // two entries here that point to one use, whose sName is the spelling met first.
        const auto it = m_byName.find(sName);
        if (it != m_byName.end())
            return *it->second;
        DxfLayerUse& use = m_info.uses[DxfNames::Fold(sName)];
        if (use.sName.empty())
            use.sName = sName;
        m_byName.emplace(sName, &use);
        return use;
    }

    // The entity layer spelt as value. Objects drawn together share their
    // layer, so the last spelling is tried first.
    Spelling* LayerSpelling(std::string_view value)
    {
        // The null test is needed on the first call, when an empty value would equal the empty
        // m_lastSpelling. The generation test keeps a name decoded under an earlier code page from
        // being handed out.
        if (m_pLastSpelling && value == m_lastSpelling && m_pLastSpelling->nCodePage == m_nCodePage)
            return m_pLastSpelling;
        auto it = m_spellings.find(value);
        if (it == m_spellings.end())
            it = m_spellings.emplace(std::string(value), Spelling()).first;
        Spelling& s = it->second;
        m_lastSpelling = it->first; // the map's nodes stay where they are
        m_pLastSpelling = &s;
        // A new Spelling has generation 0 while m_nCodePage starts at 1, so this also decodes a
        // name the first time. The use and the mayMove answer belong to the old name and go with
        // it.
        if (s.nCodePage != m_nCodePage) {
            s.sName = m_cp.Decode(value);
            s.nCodePage = m_nCodePage;
            s.pUse = nullptr;
            s.nMayMove = -1;
        }
        return &s;
    }

    // A value as UTF-8 into out (its room reused).
    void DecodeInto(std::string_view value, std::string& out) const
    {
        if (m_cp.IsPlain(value))
            out.assign(value);
        else
            out = m_cp.Decode(value);
    }

    // Sets up m_cur for the object p opens and leaves kind None for what is not read. Finish must
    // have run before, as fields of the previous object are not cleared here.
    void Start(const DxfWhere& w, const DxfPair& p)
    {
        // A 0 group ends the template being copied, whatever object it opens.
        m_bTemplate = false;
        if (w.section == DxfSection::Tables && w.kind == DxfObject::EndTab) {
            // Set at ENDTAB, so a table that is cut short does not count as present. The same goes
            // for OBJECTS and its ENDSEC below.
            m_info.bLayerTable = m_info.bLayerTable || w.table == "LAYER";
            m_info.bLTypeTable = m_info.bLTypeTable || w.table == "LTYPE";
            m_info.bStyleTable = m_info.bStyleTable || w.table == "STYLE";
            return;
        }
        if (w.section == DxfSection::Objects) {
            if (w.kind == DxfObject::EndSec)
                m_info.bObjectsSection = true;
            if (w.object == "LAYOUT")
                m_cur.kind = Current::Layout;
            else if (w.object == "DICTIONARY")
                m_cur.kind = Current::Dictionary;
            else if (w.object == "XRECORD")
                m_cur.kind = Current::XRecord;
            return;
        }
        // A record bears its table's name, such as LAYER in the LAYER table; this keeps the TABLE
        // heading out.
        if (w.section == DxfSection::Tables && w.object == w.table) {
            if (w.table == "BLOCK_RECORD") {
                m_cur.kind = Current::BlockRecord;
            } else if (w.table == "LAYER") {
                m_cur.kind = Current::Layer;
                // True for the table's first record alone: after it the template holds at least
                // the 0 group added below.
                m_bTemplate = m_info.layerTemplate.empty();
                m_pTemplate = &m_info.layerTemplate;
            } else if (w.table == "LTYPE") {
                m_cur.kind = Current::LType;
                m_bTemplate = m_info.ltypeTemplate.empty();
                m_pTemplate = &m_info.ltypeTemplate;
            } else if (w.table == "STYLE") {
                m_cur.kind = Current::Style;
                m_bTemplate = m_info.styleTemplate.empty();
                m_pTemplate = &m_info.styleTemplate;
            }
            // The template takes values as the file's bytes, not decoded. It opens with the 0
            // group, and Table adds the pairs up to the next one.
            if (m_bTemplate)
                m_pTemplate->emplace_back(0, std::string(p.value));
            return;
        }
        // ENTITIES lies in no block, so the name and kind of the last block read must not carry
        // over. An entity there counts as model space until its 67 group says otherwise.
        if (w.section != DxfSection::Blocks) {
            m_sBlock.clear();
            m_blockKind = DxfBlockKind::Model;
        }
        if (w.section != DxfSection::Blocks && w.section != DxfSection::Entities)
            return;
        const bool bMarker = w.bMarker;
        if (!w.IsEntity() && !bMarker)
            return;
        // A POLYLINE's vertices and end go with it and are not counted apart.
        if (w.parentKind == DxfObject::Polyline)
            return;
        if (bMarker && w.kind == DxfObject::Block) {
            // The block's name follows in its 2 group.
            m_sBlock.clear();
            // The kind is not known until the 2 group comes; Other keeps a block without a name
            // from passing for model space.
            m_blockKind = DxfBlockKind::Other;
            m_cur.sub = Current::BlockHead;
        }
        // NoteEdit puts the same question to KeepsOwnLayer, so an entity counted as keeping its
        // layer does not get an ObjectLayer point. Change both together.
        m_cur.bKeeps = bMarker || KeepsOwnLayer(w.kind, w.parentKind, m_blockKind == DxfBlockKind::Dimension);
        // Within a paper space block no 67 group is needed. Entity can add paper space to this but
        // not take it back, so a 67 of 0 changes nothing.
        m_cur.bPaper = m_blockKind == DxfBlockKind::Paper;
        if (w.kind == DxfObject::Text || w.kind == DxfObject::MText) {
            m_cur.kind = Current::Text;
            m_cur.text.sKind = w.object;
            m_cur.text.nLine = p.nLine;
            m_cur.text.sBlock = m_sBlock;
        } else {
            m_cur.kind = Current::Entity;
            if (w.kind == DxfObject::Insert)
                m_cur.sub = Current::Insert;
            else if (w.object == "VIEWPORT") {
                m_cur.sub = Current::Viewport;
                m_cur.viewport.nLine = p.nLine;
            }
        }
    }

    void Header(const DxfPair& p, const DxfWhere& w)
    {
        if (p.nCode == 9)
            return;
        if (w.variable == "$ACADVER") {
            m_info.sVersion.assign(DxfTrimmed(p.value));
            // The version and the code page both bear on how bytes are decoded, so either one
            // raises the generation and makes LayerSpelling decode its names anew.
            m_cp.SetVersion(m_info.sVersion);
            ++m_nCodePage;
        } else if (w.variable == "$DWGCODEPAGE") {
            m_info.sCodePage.assign(DxfTrimmed(p.value));
            m_cp.SetCodePage(m_info.sCodePage);
            ++m_nCodePage;
        } else if (w.variable == "$HANDSEED") {
            m_info.sHandSeed.assign(DxfTrimmed(p.value));
        }
    }

    void Table(const DxfPair& p, const DxfWhere& w)
    {
        // The heading's 5 group is the handle of the table itself and must not reach the record
        // fields below.
        if (w.kind == DxfObject::Table) {
            if (p.nCode == 5 && w.table == "LAYER")
                m_info.sLayerTableHandle.assign(DxfTrimmed(p.value));
            else if (p.nCode == 5 && w.table == "LTYPE")
                m_info.sLTypeTableHandle.assign(DxfTrimmed(p.value));
            return;
        }
        // Stands before the switch so that the template also gets the pairs the scan has no field
        // for.
        if (m_bTemplate)
            m_pTemplate->emplace_back(p.nCode, std::string(p.value));
        switch (m_cur.kind) {
        case Current::Layer:
            // An unreadable number gives colour 7, line weight -3 or flags 0. A negative colour,
            // which in DXF marks a layer switched off, keeps its sign.
            if (p.nCode == 2) m_cur.layer.sName = m_cp.Decode(p.value);
            else if (p.nCode == 62) m_cur.layer.nColor = ToInt(p.value, 7);
            else if (p.nCode == 6) m_cur.layer.sLType = m_cp.Decode(p.value);
            else if (p.nCode == 370) {
                m_cur.layer.nLineWeight = ToInt(p.value, -3);
                m_cur.bHasA = true;
            } else if (p.nCode == 70) m_cur.layer.nFlags = ToInt(p.value, 0);
            else if (p.nCode == 5) m_cur.layer.sHandle = HandleText(p.value);
            else if (p.nCode == 360) m_cur.sXDict = HandleText(p.value);
            break;
        case Current::BlockRecord:
            if (p.nCode == 2) m_cur.sName = m_cp.Decode(p.value);
            else if (p.nCode == 5) m_cur.sHandle = HandleText(p.value);
            break;
        case Current::LType:
            if (p.nCode == 2)
                m_cur.sName = m_cp.Decode(p.value);
            else if (p.nCode == 5)
                m_cur.sHandle = HandleText(p.value);
            else if (p.nCode == 49)
                m_cur.pattern.push_back(ToReal(p.value));
            break;
        case Current::Style:
            if (p.nCode == 2) m_cur.sName = m_cp.Decode(p.value);
            else if (p.nCode == 3) m_cur.style.sFont = m_cp.Decode(p.value);
            else if (p.nCode == 4) {
                m_cur.style.sBigFont = m_cp.Decode(p.value);
                m_cur.bHasA = true;
            } else if (p.nCode == 41) {
                m_cur.style.dWidth = ToReal(p.value);
                m_cur.bHasB = true;
            }
            break;
        default: break;
        }
    }

    void Entity(const DxfPair& p)
    {
        // With kind None, as Start leaves it for the vertices of a POLYLINE, both branches are
        // skipped. NoteEdit goes by w instead and looks at such pairs all the same.
        if (m_cur.kind == Current::Text) {
            DxfTextEntity& t = m_cur.text;
            switch (p.nCode) {
            case 5: t.sHandle.assign(DxfTrimmed(p.value)); break;
            case 8:
                m_cur.pLayer = LayerSpelling(p.value);
                t.sLayer.assign(m_cur.pLayer->sName);
                break;
            case 7: DecodeInto(p.value, t.sStyle); break;
            case 67: m_cur.bPaper = m_cur.bPaper || ToInt(p.value, 0) == 1; break;
            case 40: t.dHeight = ToReal(p.value); break;
            case 41:
                // In an MTEXT 41 is the width of the text column, not a factor, so dWidth keeps
                // its 1.0 there.
                if (t.sKind == "TEXT")
                    t.dWidth = ToReal(p.value);
                break;
            default: break;
            }
        } else if (m_cur.kind == Current::Entity) {
            if (p.nCode == 8) {
                m_cur.pLayer = LayerSpelling(p.value);
                return;
            }
            if (p.nCode == 67) {
                m_cur.bPaper = m_cur.bPaper || ToInt(p.value, 0) == 1;
                return;
            }
            switch (m_cur.sub) {
            case Current::Insert:
                if (p.nCode == 2) m_cur.insert.sBlock = m_cp.Decode(p.value);
                else if (p.nCode == 42) m_cur.insert.dScale = ToReal(p.value);
                break;
            case Current::Viewport:
                if (p.nCode == 5) m_cur.viewport.sHandle = HandleText(p.value);
                else if (p.nCode == 331) m_cur.viewport.frozen.push_back(HandleText(p.value));
                break;
            case Current::BlockHead:
                if (p.nCode == 2) {
                    // Start and Finish give this name and kind to the entities that follow, up to
                    // the next BLOCK.
                    m_sBlock = m_cp.Decode(p.value);
                    m_blockKind = DxfBlockKindOf(m_sBlock);
                    m_cur.bPaper = m_blockKind == DxfBlockKind::Paper;
                }
                break;
            case Current::Plain: break;
            }
        }
    }

    // The objects that say where paper space lies and which layers
    // viewports override: LAYOUT, and the dictionaries and records of the
    // layers' extension dictionaries.
    void Object(const DxfPair& p)
    {
        switch (m_cur.kind) {
        case Current::Layout:
            // The plot settings at the head of a LAYOUT have a 1 group of their own, and an
            // earlier 330 names its owner. Both are passed over until the AcDbLayout marker, and a
            // 100 with another name ends the part again.
            if (p.nCode == 100)
                m_cur.bLayoutPart = DxfTrimmed(p.value) == "AcDbLayout";
            else if (m_cur.bLayoutPart && p.nCode == 1)
                m_cur.sName = m_cp.Decode(p.value);
            else if (m_cur.bLayoutPart && p.nCode == 330) // its paper space block record
                m_cur.sHandle = HandleText(p.value);
            break;
        case Current::Dictionary:
            // The handle decides whether the rest is read, so it has to come before the entries.
            // The layers have to be finished by then too, as that is what fills m_layerXDict.
            if (p.nCode == 5) {
                const auto it = m_layerXDict.find(HandleText(p.value));
                if (it == m_layerXDict.end()) {
                    m_cur.kind = Current::None; // not a layer's: nothing to read
                } else {
                    m_nDictLayer = it->second;
                    m_cur.bLayerDict = true;
                }
            } else if (!m_cur.bLayerDict) {
                break;
            } else if (p.nCode == 102) {
                m_cur.bReactors = m_cur.bReactors || DxfTrimmed(p.value) == "{ACAD_REACTORS";
            } else if ((p.nCode == 280 || p.nCode == 281) && !m_info.overrideForm.bSeen) {
                (p.nCode == 280 ? m_info.overrideForm.sDictHard : m_info.overrideForm.sDictCloning)
                    .assign(DxfTrimmed(p.value));
            } else if (p.nCode == 3) {
                // An entry is a 3 group with its name, then a 350 or 360 with its handle. The name
                // waits here for the handle, and a handle with no name before it is skipped.
                m_cur.sEntryName.assign(DxfTrimmed(p.value));
            } else if ((p.nCode == 350 || p.nCode == 360) && !m_cur.sEntryName.empty()) {
                if (!m_info.overrideForm.bSeen)
                    m_info.overrideForm.nEntryCode = p.nCode;
                m_cur.entries.emplace_back(std::move(m_cur.sEntryName), HandleText(p.value));
                // A moved-from string need not be empty, and the test above relies on this one
                // being so.
                m_cur.sEntryName.clear();
            }
            break;
        case Current::XRecord:
            // A layer override's: groups "102 {ADSK_LYR_...", a viewport (335) and its value, "102 }".
            if (p.nCode == 5) {
                m_cur.sHandle = HandleText(p.value);
            } else if (p.nCode == 102) {
                const std::string_view v = DxfTrimmed(p.value);
                // "}" closes an override group if one is open. The "}" that ends a reactors group
                // meets none of the three tests and is ignored.
                if (m_cur.bInGroup && v == "}") {
                    m_cur.bInGroup = false;
                    m_cur.bClosed = true;
                } else if (StartsWith(v, "{ADSK_LYR_") && !m_cur.bInGroup) {
                    // A group per viewport, as CAD programs write them.
                    if (m_cur.sTag.empty())
                        m_cur.sTag.assign(v.substr(1));
                    m_cur.bInGroup = true;
                } else if (v == "{ACAD_REACTORS") {
                    m_cur.bReactors = true;
                }
            } else if (m_cur.bInGroup && p.nCode == 335) {
                m_cur.sOverViewport = HandleText(p.value);
            } else if (m_cur.bInGroup && !m_cur.sOverViewport.empty()) {
                // Traced: "{ADSK_LYR_X" (102), "2f" (335), "1" (62), "}" (102) give one override
                // with tag ADSK_LYR_X, viewport 2F, code 62 and value 1. The first pair after a
                // 335 uses up the viewport, so a further value needs a 335 of its own.
                DxfLayerOverride o;
                o.sTag = m_cur.sTag;
                o.sViewport = std::move(m_cur.sOverViewport);
                o.nCode = p.nCode;
                o.sValue.assign(DxfTrimmed(p.value));
                m_cur.overrides.push_back(std::move(o));
                m_cur.sOverViewport.clear();
            } else if (p.nCode == 280 && m_cur.sTag.empty() && m_cur.sName.empty()) {
                m_cur.sName.assign(DxfTrimmed(p.value)); // its cloning flag
            }
            break;
        default: break;
        }
    }

public:
    // What only the whole file tells: which layers viewports override, and
    // which block holds which layout.
    void Resolve()
    {
        // sRecord is the record's handle, while o.sRecord below takes the name of its dictionary
        // entry. The map is unordered, so the order of a layer's vpOverrides across records is not
        // fixed.
        for (const auto& [sRecord, where] : m_overrideRecords) {
            const auto& [nLayer, sName] = where;
            const auto it = m_overrideXRecords.find(sRecord);
            // A dictionary may name a record that is not in the file or opened no override group;
            // such an entry is passed over.
            if (it == m_overrideXRecords.end() || nLayer >= m_info.layers.size())
                continue;
            DxfLayerEntry& layer = m_info.layers[nLayer];
            for (DxfLayerOverride o : it->second.first) {
                // overrides holds a viewport once, vpOverrides one entry per value: a viewport
                // with its own colour and linetype on this layer is once in the first and twice in
                // the second.
                if (std::find(layer.overrides.begin(), layer.overrides.end(), o.sViewport) == layer.overrides.end())
                    layer.overrides.push_back(o.sViewport);
                o.sRecord = sName;
                layer.vpOverrides.push_back(std::move(o));
            }
            if (it->second.second)
                m_info.layerDictionaries[nLayer].closed.push_back(sRecord);
        }
        // A layout whose block record was not read is dropped, and of two for one block the first
        // stays. The key is folded because DxfPlaceName looks it up folded.
        for (const auto& [sRecord, sLayout] : m_layouts) {
            const auto it = m_blockRecords.find(sRecord);
            if (it != m_blockRecords.end())
                m_info.layoutOfBlock.emplace(DxfNames::Fold(it->second), sLayout);
        }
    }

private:

    DxfDrawingInfo& m_info;
    const std::function<void(const DxfTextEntity&)>& m_onText;
    const CDxfPairReader& m_reader;
    DxfEditPoints* m_pEdits;
    CDxfCodePage m_cp;
    Current m_cur;
    std::unordered_map<std::string, DxfLayerUse*> m_byName;
    // DxfBytesHash with equal_to<> lets find take a string_view, so a known spelling costs no new
    // string.
    std::unordered_map<std::string, Spelling, DxfBytesHash, std::equal_to<>> m_spellings; // by the 8 group's bytes
    // A view of a key in m_spellings, so entries there must not be erased during the scan.
    std::string_view m_lastSpelling;
    Spelling* m_pLastSpelling = nullptr;
    unsigned m_nCodePage = 1; // counts the code page's changes
    DxfLayerUse* m_pBaseUse = nullptr; // layer "0", of entities without an 8 group
    bool m_bTemplate = false;
    // Points to the template of the table being read; used only while m_bTemplate is set.
    std::vector<std::pair<int, std::string>>* m_pTemplate = nullptr;
    std::string m_sBlock; // the block definition being read (UTF-8)
    DxfBlockKind m_blockKind = DxfBlockKind::Model;
    std::unordered_map<std::string, std::string> m_blockRecords;    // handle -> block name
    std::vector<std::pair<std::string, std::string>> m_layouts;     // block record handle, layout name
    std::unordered_map<std::string, size_t> m_layerXDict;           // extension dictionary -> layer index
    // Override XRECORD -> the layer (index) and the dictionary entry naming it.
    std::unordered_map<std::string, std::pair<size_t, std::string>> m_overrideRecords;
    // Override XRECORD -> what it overrides, and whether its group closed.
    std::unordered_map<std::string, std::pair<std::vector<DxfLayerOverride>, bool>> m_overrideXRecords;
    // Holds for the current dictionary only while m_cur.bLayerDict is set.
    size_t m_nDictLayer = 0;

public:
    const CDxfCodePage& CodePage() const { return m_cp; }
};

} // namespace

// Folding makes "*Model_Space" match the upper-case names. Paper space goes by its prefix, as
// further layouts add a number: "*Paper_Space0" is Paper too.
DxfBlockKind DxfBlockKindOf(std::string_view sName)
{
    const std::string s = DxfNames::Fold(sName);
    if (s == "*MODEL_SPACE" || s == "$MODEL_SPACE")
        return DxfBlockKind::Model;
    if (StartsWith(s, "*PAPER_SPACE") || StartsWith(s, "$PAPER_SPACE"))
        return DxfBlockKind::Paper;
    // CAD programs name a dimension's anonymous block "*D" and a number.
    if (s.size() > 2 && s[0] == '*' && s[1] == 'D' && s.find_first_not_of("0123456789", 2) == std::string::npos)
        return DxfBlockKind::Dimension;
    // "*D12" was caught above; "*D" alone and "*D1A" come here.
    return DxfBlockKind::Other;
}

// An empty sBlock stands for the ENTITIES section, where bPaper decides; with a block name bPaper
// is not looked at. An ordinary block comes back under the name given, and a paper space without a
// known layout as "paper space".
std::string DxfPlaceName(const DxfDrawingInfo& info, std::string_view sBlock, bool bPaper)
{
    const DxfBlockKind kind = sBlock.empty() ? (bPaper ? DxfBlockKind::Paper : DxfBlockKind::Model) : DxfBlockKindOf(sBlock);
    if (kind == DxfBlockKind::Model)
        return "model space";
    if (kind != DxfBlockKind::Paper)
        return std::string(sBlock);
    // The ENTITIES section's paper space is the block *Paper_Space's layout.
    const auto it = info.layoutOfBlock.find(DxfNames::Fold(sBlock.empty() ? std::string_view("*Paper_Space") : sBlock));
    return it != info.layoutOfBlock.end() ? it->second : std::string("paper space");
}

// Gives an empty string for a file that is not taken for a DWG. Content goes before the name: a
// DXF text called x.dwg has six other opening bytes and gets no message. The extension counts only
// when fewer than six bytes could be read.
std::string DxfDwgMessage(const std::string& sPath)
{
    char head[6] = {};
    size_t nRead = 0;
    // Only a regular file is looked into: opening a FIFO named .dxf would
    // wait for a writer for ever (the reader then refuses it with a line).
    const int fd = ::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        // Asked of the open descriptor, so the file tested is the file read even if the path
        // changes in between.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            const ssize_t n = ::pread(fd, head, sizeof head, 0);
            nRead = n > 0 ? static_cast<size_t>(n) : 0;
        }
        ::close(fd);
    }
    const std::string_view opening(head, nRead);
    const bool bDwg = opening.size() == 6 ? opening.substr(0, 4) == "AC10" || opening.substr(0, 4) == "AC1."
                                          : sPath.size() > 4 && DxfNames::Fold(sPath.substr(sPath.size() - 4)) == ".DWG";
    return bDwg ? sPath + ": DWG is not read: save it as DXF" : std::string();
}

// Every object has a handle, so no library call.
unsigned long long DxfHandleOf(std::string_view s)
{
    s = DxfTrimmed(s);
    unsigned long long n = 0;
    for (const char c : s) {
        // A character below '0' or 'a' wraps to a huge unsigned number and fails the test, and |
        // 0x20 turns 'A' to 'F' into lower case. "2F" gives 2, then 2 * 16 + 15 = 47. The first
        // character that is no hex digit ends the number.
        const unsigned d = static_cast<unsigned>(c - '0'), x = static_cast<unsigned>((c | 0x20) - 'a');
        if (d >= 10 && x >= 6)
            break;
        // A bit among the top four would be pushed out by one more digit, so a handle too long for
        // 64 bits gives 0 instead of a wrapped number.
        if (n >> 60)
            return 0;
        n = n * 16 + (d < 10 ? d : 10 + x);
    }
    return n;
}

DxfDrawingInfo ScanDrawing(CDxfPairReader& reader, const std::function<void(const DxfTextEntity&)>& onText,
                           DxfEditPoints* pEdits)
{
    DxfDrawingInfo info;
    Scanner scan(info, onText, reader, pEdits);
    CDxfSectionWalker walker;
    DxfPair p;
    bool bFirst = true;
    while (reader.Next(p)) {
        if (bFirst) [[unlikely]] {
            info.style = DxfStyleOf(p);
            bFirst = false;
        }
        // The walker has to see the pairs in order and without gaps, as the position it returns
        // builds on those before.
        scan.Feed(p, walker.Feed(p));
    }
    // Input that ends without a last 0 group leaves an object open in m_cur. It has to be stored
    // before Resolve, which works on stored objects alone.
    scan.Finish();
    scan.Resolve();
    // Asked after the pass, as the header sets the version and code page during it.
    info.sCharset = scan.CodePage().Charset();
    return info;
}
