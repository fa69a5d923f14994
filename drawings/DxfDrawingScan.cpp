/*
 * Gathers a drawing's tables, header values and layer counts in a single pass. ScanDrawing reads
 * the pairs, the section walker says where each one stands, and Scanner::Feed hands it to the
 * method for that section. A 0 group finishes the object held in m_cur and starts the next, so an
 * object is filed only when the following 0 group or the end of the file is reached. The header
 * sets the code page that later names are decoded with; a generation number makes cached layer
 * spellings decode again after a change.
 */
#include "drawings/DxfDrawingScan.h"

#include "platform/dxf/DxfCodePage.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfSectionWalker.h"

#include <charconv>
#include <cstdlib>

namespace {

// Takes the number the value starts with, so "12.5" gives 12; no digits or a number too large for
// an int gives nDefault.
int ToInt(std::string_view s, int nDefault)
{
    s = DxfTrimmed(s);
    int n = nDefault;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), n);
    return res.ec == std::errc() ? n : nDefault;
}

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
    DxfLayerUse* pUse = nullptr;
    signed char nMayMove = -1; // whether objects on it may move; -1 not asked yet
};

// The entity or record being read, finished at the next 0 group. Reset in
// place (the strings keep their room), as a drawing has one per object.
struct Current {
    enum Kind { None, Layer, LType, Style, Text, Entity } kind = None;
    DxfLayerEntry layer;
    std::string sName;
    DxfTextEntity text;
    Spelling* pLayer = nullptr; // the entity's 8 group; null: layer "0"
    bool bKeeps = false;

    // Puts back what a missing group means: layer "0" without an 8, style "Standard" without a 7,
    // width factor 1 without a 41. Only the part that kind says was in use is reset, so kind has
    // to be cleared after the test. A layer entry moved away by Finish is made anew here.
    void Reset()
    {
        if (kind == Layer)
            layer = DxfLayerEntry();
        else if (kind == Text) {
            text.sKind.clear();
            text.sHandle.clear();
            text.sLayer.assign("0");
            text.sStyle.assign("Standard");
            text.dHeight = 0.0;
            text.dWidth = 1.0;
            text.nLine = 0;
        }
        kind = None;
        sName.clear();
        pLayer = nullptr;
        bKeeps = false;
    }
};

class Scanner {
public:
    Scanner(DxfDrawingInfo& info, const std::function<void(const DxfTextEntity&)>& onText,
            const CDxfPairReader& reader, DxfEditPoints* pEdits)
        : m_info(info), m_onText(onText), m_reader(reader), m_pEdits(pEdits) {}

    void Feed(const DxfPair& p, const DxfWhere& w)
    {
        // The header is left out of the highest handle because its 5 group is the handle seed, not
        // the handle of an object.
        if (m_pEdits) {
            NoteEdit(p, w);
            // Only a migration writes new handles.
            if ((p.nCode == 5 || p.nCode == 105) && w.section != DxfSection::Header)
                m_info.nMaxHandle = std::max(m_info.nMaxHandle, DxfHandleOf(p.value));
        }
        // The 0 pair itself goes to Start and not to the section methods, which see only the
        // groups after it.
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
        default: break;
        }
    }
    // Files the object in m_cur and empties it. With kind None it adds nothing, so calling it
    // between objects or once more at the end does no harm.
    void Finish()
    {
        switch (m_cur.kind) {
        case Current::Layer: m_info.layers.push_back(std::move(m_cur.layer)); break;
        case Current::LType: m_info.ltypes.push_back(std::move(m_cur.sName)); break;
        case Current::Style: m_info.styles.push_back(std::move(m_cur.sName)); break;
        case Current::Text:
            if (m_onText)
                m_onText(m_cur.text);
            [[fallthrough]];
        case Current::Entity: {
            // An entity without an 8 group counts for layer "0". Both this pointer and the one in
            // Spelling point into m_info.uses, whose elements keep their address when the map
            // grows.
            DxfLayerUse* pUse = m_pBaseUse;
            if (Spelling* pLayer = m_cur.pLayer) {
                if (!pLayer->pUse)
                    pLayer->pUse = &Use(pLayer->sName);
                pUse = pLayer->pUse;
            } else if (!pUse) {
                pUse = m_pBaseUse = &Use("0");
            }
            ++(m_cur.bKeeps ? pUse->nKept : pUse->nObjects);
            break;
        }
        case Current::None: break;
        }
        m_cur.Reset();
    }

private:
    void Note(DxfEditPoint::Kind kind, const DxfPair& p)
    {
        // The value's place is found by subtracting pointers, so p.value must be a view into
        // p.raw.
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
            if (!bLayer && w.table != "LTYPE")
                break;
            // Within a table the head's 70 group is its record count, which has to follow when
            // records are added.
            if (w.kind == DxfObject::Table && p.nCode == 70)
                Note(bLayer ? DxfEditPoint::LayerCount : DxfEditPoint::LTypeCount, p);
            else if (w.kind == DxfObject::EndTab && w.bStart)
                Note(bLayer ? DxfEditPoint::LayerTableEnd : DxfEditPoint::LTypeTableEnd, p);
            else if (bLayer && p.nCode == 2 && w.object == "LAYER")
                Note(DxfEditPoint::LayerName, p);
            break;
        }
        case DxfSection::Blocks:
        case DxfSection::Entities:
            // Unlike Start, this makes no exception for the parts of a POLYLINE: they are not
            // counted, but their 8 groups are noted so that they move with it.
            if (p.nCode == 8 && w.IsEntity() && !KeepsOwnLayer(w.kind, w.parentKind)) {
                Spelling* pLayer = LayerSpelling(p.value);
                if (pLayer->nMayMove < 0)
                    pLayer->nMayMove = m_pEdits->mayMove(pLayer->sName) ? 1 : 0;
                if (pLayer->nMayMove)
                    Note(DxfEditPoint::ObjectLayer, p);
            }
            break;
        default: break;
        }
    }

    // The use of a layer name as found; folded (the costly part) once per spelling.
    DxfLayerUse& Use(const std::string& sName)
    {
        // Two steps: the exact spelling first, then the folded name. Spellings that fold alike
        // share one use, which keeps the name of the first one met.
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
        // The generation is compared too, since the same bytes may stand for another name after a
        // code page change.
        if (m_pLastSpelling && value == m_lastSpelling && m_pLastSpelling->nCodePage == m_nCodePage)
            return m_pLastSpelling;
        auto it = m_spellings.find(value);
        if (it == m_spellings.end())
            it = m_spellings.emplace(std::string(value), Spelling()).first;
        Spelling& s = it->second;
        m_lastSpelling = it->first; // the map's nodes stay where they are
        m_pLastSpelling = &s;
        // A new Spelling has generation 0 while m_nCodePage starts at 1, so it is always decoded
        // here. The use and the answer of mayMove belong to the decoded name and are dropped with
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
        // Plain values are copied into the string's existing room; only the others need a decoded
        // string made.
        if (m_cp.IsPlain(value))
            out.assign(value);
        else
            out = m_cp.Decode(value);
    }

    // Sets m_cur up for the object that the 0 pair opens. Where it returns without setting a kind,
    // the groups that follow are passed over and Finish counts nothing.
    void Start(const DxfWhere& w, const DxfPair& p)
    {
        // Any 0 group ends the template being copied, so it holds one record only.
        m_bTemplate = false;
        // The flags are set at ENDTAB and not at the table's head, so a table that is never closed
        // does not count as one to add records to.
        if (w.section == DxfSection::Tables && w.kind == DxfObject::EndTab) {
            m_info.bLayerTable = m_info.bLayerTable || w.table == "LAYER";
            m_info.bLTypeTable = m_info.bLTypeTable || w.table == "LTYPE";
            return;
        }
        // A record carries the name of its table, as LAYER does in the LAYER table; the table's
        // head does not pass this test.
        if (w.section == DxfSection::Tables && w.object == w.table) {
            if (w.table == "LAYER") {
                m_cur.kind = Current::Layer;
                // Only the first record finds the template empty; later ones leave it as it is.
                m_bTemplate = m_info.layerTemplate.empty();
                m_pTemplate = &m_info.layerTemplate;
            } else if (w.table == "LTYPE") {
                m_cur.kind = Current::LType;
                m_bTemplate = m_info.ltypeTemplate.empty();
                m_pTemplate = &m_info.ltypeTemplate;
            } else if (w.table == "STYLE") {
                m_cur.kind = Current::Style;
            }
            // Table never sees the 0 pair, so the template gets it here and the remaining groups
            // there.
            if (m_bTemplate)
                m_pTemplate->emplace_back(0, std::string(p.value));
            return;
        }
        if (w.section != DxfSection::Blocks && w.section != DxfSection::Entities)
            return;
        const bool bMarker = w.bMarker;
        if (!w.IsEntity() && !bMarker)
            return;
        // A POLYLINE's vertices and end go with it and are not counted apart.
        if (w.parentKind == DxfObject::Polyline)
            return;
        // Markers and inserts still refer to their layer after a migration, so Finish counts them
        // under nKept, which prevents the layer's record from being renamed.
        m_cur.bKeeps = bMarker || KeepsOwnLayer(w.kind, w.parentKind);
        if (w.kind == DxfObject::Text || w.kind == DxfObject::MText) {
            m_cur.kind = Current::Text;
            m_cur.text.sKind = w.object;
            m_cur.text.nLine = p.nLine;
        } else {
            m_cur.kind = Current::Entity;
        }
    }

    void Header(const DxfPair& p, const DxfWhere& w)
    {
        // A 9 group only names the variable; the value comes in the pairs after it.
        if (p.nCode == 9)
            return;
        if (w.variable == "$ACADVER") {
            // Version and code page both bear on how text is decoded, so either one starts a new
            // generation.
            m_info.sVersion.assign(DxfTrimmed(p.value));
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
        if (w.kind == DxfObject::Table) {
            if (p.nCode == 5 && w.table == "LAYER")
                m_info.sLayerTableHandle.assign(DxfTrimmed(p.value));
            else if (p.nCode == 5 && w.table == "LTYPE")
                m_info.sLTypeTableHandle.assign(DxfTrimmed(p.value));
            return;
        }
        // Templates keep the file's own bytes, undecoded, so that they can be written back in the
        // same form.
        if (m_bTemplate)
            m_pTemplate->emplace_back(p.nCode, std::string(p.value));
        switch (m_cur.kind) {
        case Current::Layer:
            if (p.nCode == 2) m_cur.layer.sName = m_cp.Decode(p.value);
            else if (p.nCode == 62) m_cur.layer.nColor = ToInt(p.value, 7);
            else if (p.nCode == 6) m_cur.layer.sLType = m_cp.Decode(p.value);
            else if (p.nCode == 370) m_cur.layer.nLineWeight = ToInt(p.value, -3);
            break;
        case Current::LType:
        case Current::Style:
            if (p.nCode == 2)
                m_cur.sName = m_cp.Decode(p.value);
            break;
        default: break;
        }
    }

    void Entity(const DxfPair& p)
    {
        if (m_cur.kind == Current::Text) {
            DxfTextEntity& t = m_cur.text;
            switch (p.nCode) {
            case 5: t.sHandle.assign(DxfTrimmed(p.value)); break;
            case 8:
                m_cur.pLayer = LayerSpelling(p.value);
                t.sLayer.assign(m_cur.pLayer->sName);
                break;
            case 7: DecodeInto(p.value, t.sStyle); break;
            case 40: t.dHeight = ToReal(p.value); break;
            case 41:
                // In an MTEXT the 41 group is the width of its text frame, not a width factor, so
                // dWidth stays 1.
                if (t.sKind == "TEXT")
                    t.dWidth = ToReal(p.value);
                break;
            default: break;
            }
        } else if (m_cur.kind == Current::Entity && p.nCode == 8) {
            m_cur.pLayer = LayerSpelling(p.value);
        }
    }

    DxfDrawingInfo& m_info;
    const std::function<void(const DxfTextEntity&)>& m_onText;
    const CDxfPairReader& m_reader;
    DxfEditPoints* m_pEdits;
    CDxfCodePage m_cp;
    Current m_cur;
    std::unordered_map<std::string, DxfLayerUse*> m_byName;
    std::unordered_map<std::string, Spelling, DxfBytesHash, std::equal_to<>> m_spellings; // by the 8 group's bytes
    // A view of a key in m_spellings, valid because entries are never erased.
    std::string_view m_lastSpelling;
    Spelling* m_pLastSpelling = nullptr;
    unsigned m_nCodePage = 1; // counts the code page's changes
    DxfLayerUse* m_pBaseUse = nullptr; // layer "0", of entities without an 8 group
    bool m_bTemplate = false;
    std::vector<std::pair<int, std::string>>* m_pTemplate = nullptr;

public:
    const CDxfCodePage& CodePage() const { return m_cp; }
};

} // namespace

// Every object has a handle, so no library call.
unsigned long long DxfHandleOf(std::string_view s)
{
    s = DxfTrimmed(s);
    unsigned long long n = 0;
    for (const char c : s) {
        // Setting bit 0x20 makes A to F lower case, and unsigned wrapping turns characters below
        // '0' or 'a' into large numbers that fail the tests. "1F" gives 1 * 16 + 15 = 31.
        const unsigned d = static_cast<unsigned>(c - '0'), x = static_cast<unsigned>((c | 0x20) - 'a');
        if (d >= 10 && x >= 6)
            break;
        // With any of the top four bits in use, one more digit would overflow. Leading zeros do
        // not count towards this limit.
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
        // The first pair stands for the whole file's style; a file without pairs keeps the
        // default.
        if (bFirst) [[unlikely]] {
            info.style = DxfStyleOf(p);
            bFirst = false;
        }
        scan.Feed(p, walker.Feed(p));
    }
    // The last object may have no 0 group after it to finish it.
    scan.Finish();
    // Asked only after the pass, when the header's version and code page have been taken in.
    info.sCharset = scan.CodePage().Charset();
    return info;
}
