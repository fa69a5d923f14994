/*
 * Builds a drawing standard by letting the option store draw. The constructor has it make its
 * layers and styles in a scratch drawing, adds a text for each shown row, writes that to DXF bytes
 * in memory and scans them back, so the tables hold what applying really produces. The lookups
 * then search those tables by folded name and change nothing: a layer is tried as it stands, then
 * without its five-part prefix, then without a "__n" line type suffix. The layers that older codes
 * move to come from a second scratch drawing, made without the layer prefix.
 */
#include "drawings/DxfStandard.h"

#include "platform/dxf/DxfCodePage.h"
#include "platform/dxf/DxfNames.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfSectionWalker.h"
#include "platform/kresta/Kresta.h"
#include "store/ApplyTables.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

std::string Written(const CKresta& dom)
{
    std::ostringstream os;
    dom.WriteDxf(os);
    return os.str();
}

// Expects a folded name; the comparison itself is exact.
bool IsBaseLayer(const std::string& sFolded) { return sFolded == "0" || sFolded == "DEFPOINTS"; }

// Every line type record of a file written by the library, by folded name.
void ReadLTypes(const std::string& bytes,
                std::unordered_map<std::string, std::vector<std::pair<int, std::string>>>& out)
{
    CDxfPairReader reader(bytes, "standard");
    CDxfSectionWalker walker;
    CDxfCodePage cp;
    cp.SetCodePage("ANSI_949");
    std::vector<std::pair<int, std::string>> rec;
    std::string sName;
    DxfPair p;
    auto flush = [&] {
        // A record without a name is dropped, and emplace keeps the first of two records with the
        // same folded name.
        if (!rec.empty() && !sName.empty())
            out.emplace(DxfNames::Fold(sName), std::move(rec));
        // rec may just have been moved from; clearing it gives it a known state before the next
        // record is collected.
        rec.clear();
        sName.clear();
    };
    while (reader.Next(p)) {
        const DxfWhere& w = walker.Feed(p);
        // A start pair ends the record before it, so the flush must come before this pair is
        // stored.
        if (w.bStart)
            flush();
        if (w.section != DxfSection::Tables || w.table != "LTYPE" || w.object != "LTYPE")
            continue;
        rec.emplace_back(p.nCode, cp.Decode(p.value));
        if (p.nCode == 2)
            sName = rec.back().second;
    }
    flush();
}

} // namespace

// Strips a prefix of five dash-ended parts, part t having to stand in code table t. With A to E in
// tables 0 to 4, "A-B-C-D-E-W-1" gives "W-1", while "A-B-W" comes back whole because W is not in
// table 2. It is all or nothing, and the result is a view into sName, so the caller's string must
// outlive it.
std::string_view DxfWithoutStrcCode(std::string_view sName)
{
    std::string_view rest = sName;
    for (int t = 0; t < 5; ++t) {
        const size_t nDash = rest.find('-');
        if (nDash == std::string_view::npos)
            return sName;
        const std::string_view part = rest.substr(0, nDash);
        bool bKnown = false;
        for (const char* psz : GetStrcCodeTable(t))
            bKnown = bKnown || DxfNames::SameName(part, psz);
        if (!bKnown)
            return sName;
        rest.remove_prefix(nDash + 1);
    }
    return rest;
}

CDxfStandard::CDxfStandard(CKivraOptionStd& store)
{
    // The layers and the text settings of every shown row, as applying makes them.
    CKresta dom;
    // The store's text styles with their font files, as applying a legend writes them.
    for (int i = 0; i < store.m_arrStyleName.GetSize(); ++i) {
        // The font arrays may be shorter than the list of style names; a missing entry becomes an
        // empty string.
        const CString sBig = i < store.m_arrFontBig.GetSize() ? store.m_arrFontBig.GetAt(i) : CString();
        const CString sShx = i < store.m_arrFontShx.GetSize() ? store.m_arrFontShx.GetAt(i) : CString();
        dom.AddFontStyle(store.m_arrStyleName.GetAt(i), sShx, sBig, 0, 0.0);
    }
    store.MakeAllLayer(&dom);
    // The text takes on the layer and text settings that the SetEnvType call before it made
    // current, which is how a row's style, height and width reach the scan below.
    auto text = [&dom] { dom.AddText({0.0, 0.0}, "x"); };
    const double dScale = store.GetScaleText();
    if (!store.IsQuillmore() && std::isfinite(dScale) && dScale > 0.0)
        m_dTextScale = dScale;
    if (store.IsQuillmore()) {
        for (long k = 0; k < 3; ++k)
            for (int i = 0; i < store.ShopLayerList(k)->GetSize(); ++i)
                if (store.ShopLayerList(k)->GetAt(i)->m_bShow) {
                    store.SetEnvTypeShop(&dom, k, i, 0, -1);
                    text();
                }
    } else {
        for (int i = 0; i < store.m_lstLayer.GetSize(); ++i)
            if (store.m_lstLayer.GetAt(i)->m_bShow) {
                store.SetEnvType(&dom, i, 0, -1);
                text();
            }
    }
    // The row without a name: the writer names its layer "NONAME" when no layer has that name.
    if (dom.FindLayer("") && !dom.FindLayer("NONAME"))
        m_sOptional = "NONAME";
    const std::string bytes = Written(dom);
    CDxfPairReader reader(bytes, "standard");
    // Rows that share a layer each add a rule, so one layer can hold several, in the order the
    // scan meets their texts.
    const DxfDrawingInfo info = ScanDrawing(reader, [this](const DxfTextEntity& t) {
        m_texts[DxfNames::Fold(t.sLayer)].push_back({t.sStyle, t.dHeight, t.dWidth});
    });
    for (const DxfLayerEntry& l : info.layers) {
        const std::string sFolded = DxfNames::Fold(l.sName);
        if (IsBaseLayer(sFolded))
            continue;
        // Both maps store the index the layer is about to get, so they must be filled before the
        // push_back. Where two layers share a bare name, the first one keeps it.
        m_byName.emplace(sFolded, m_layers.size());
        m_byBareName.emplace(DxfNames::Fold(DxfWithoutStrcCode(l.sName)), m_layers.size());
        m_layers.push_back(l);
    }
    ReadLTypes(bytes, m_ltypes);
    for (const DxfStyleRecord& r : info.styleRecords)
        for (int i = 0; i < store.m_arrStyleName.GetSize(); ++i)
            if (DxfNames::SameName(r.sName, store.m_arrStyleName.GetAt(i).str())) {
                m_styles.push_back(r);
                break;
            }
    for (const DxfLayerEntry& l : m_layers) {
        const std::string sFolded = DxfNames::Fold(l.sLType);
        if (sFolded == "CONTINUOUS" || sFolded == "BYLAYER" || sFolded == "BYBLOCK")
            continue;
        // Layers often share a line type; this keeps one rule for each name, in layer order.
        bool bSeen = false;
        for (const auto& [sName, pattern] : m_ltypeRules)
            bSeen = bSeen || DxfNames::SameName(sName, l.sLType);
        const auto it = info.ltypePatterns.find(sFolded);
        if (!bSeen && it != info.ltypePatterns.end())
            m_ltypeRules.emplace_back(l.sLType, it->second);
    }

    // Older codes: code i moves to the name of row i (no prefix), as
    // ChangeLayerOnSet renames objects; only for lists that long.
    if (store.m_lstLayer.GetSize() < kOlderLayerCodeCount)
        return;
    // The layers a migration adds: what the store makes without a prefix,
    // and a row that is not shown with its own values.
    CKresta targets;
    const CString sPrefix = store.m_sLayerPrefix;
    // MakeAllLayer runs with the prefix emptied so that the targets get bare names; the caller's
    // store gets its prefix back right after.
    store.m_sLayerPrefix.Empty();
    store.MakeAllLayer(&targets);
    store.m_sLayerPrefix = sPrefix;
    for (int i = 0; i < kOlderLayerCodeCount; ++i) {
        const CLayerList* r = store.m_lstLayer.GetAt(i);
        const std::string sNew = DxfNames::Valid(r->m_sName.str());
        if (sNew.empty() || DxfNames::SameName(sNew, g_arrOlderLayerCode[i]))
            continue;
        // Under H30 some current layers (CS-BARS, CS-STRS) are older codes of
        // other rows: what the standard makes stays where it is.
        const std::string sOldFolded = DxfNames::Fold(g_arrOlderLayerCode[i]);
        if (m_byName.count(sOldFolded) || m_byBareName.count(sOldFolded))
            continue;
        m_older.emplace(DxfNames::Fold(g_arrOlderLayerCode[i]), sNew);
        // Adding the layer here lets TargetLayer find the new name even when MakeAllLayer did not
        // make it. A line type number out of range falls back to entry 0.
        if (!targets.FindLayer(CString(sNew))) {
            const long nType = r->m_nLineType >= 0 && r->m_nLineType < kLineTypeCount ? r->m_nLineType : 0;
            targets.AddNewLayer(CString(sNew), g_arrLineTypeName[nType], r->m_nLineColor, r->m_nLineWeight);
        }
    }
    const std::string targetBytes = Written(targets);
    CDxfPairReader targetReader(targetBytes, "standard");
    for (const DxfLayerEntry& l : ScanDrawing(targetReader, nullptr).layers)
        m_targets.emplace(DxfNames::Fold(l.sName), l);
}

bool CDxfStandard::IsOptional(std::string_view sLayer) const
{
    // m_sOptional is empty or "NONAME", which is already in folded form, so only the argument
    // needs folding.
    return !m_sOptional.empty() && DxfNames::Fold(sLayer) == m_sOptional;
}

// Takes a folded name and returns a pointer into m_layers, or null. The exact name goes first, so
// a layer of the standard is never mistaken for another one with the same bare name.
const DxfLayerEntry* CDxfStandard::Find(std::string_view sFolded) const
{
    auto it = m_byName.find(std::string(sFolded));
    if (it != m_byName.end())
        return &m_layers[it->second];
    const std::string_view bare = DxfWithoutStrcCode(sFolded);
    // Equal lengths mean no prefix was stripped: a name without a prefix matches exactly or not at
    // all, even if a prefixed layer of the standard has that bare name.
    if (bare.size() == sFolded.size())
        return nullptr;
    it = m_byBareName.find(std::string(bare));
    return it == m_byBareName.end() ? nullptr : &m_layers[it->second];
}

// Returns where the "__" of a line type suffix starts, or npos. "WALL__3" gives 4 and sets the
// type to 3; "__3", "WALL__", "WALL__0" and "WALL__3A" give npos and leave *pnType alone.
size_t DxfLineTypeSuffix(std::string_view sName, long* pnType)
{
    const size_t nAt = sName.rfind("__");
    if (nAt == std::string_view::npos || nAt == 0 || nAt + 2 >= sName.size())
        return std::string_view::npos;
    long n = 0;
    const char* pEnd = sName.data() + sName.size();
    const auto res = std::from_chars(sName.data() + nAt + 2, pEnd, n);
    // The number must be positive, fit a long and run to the end of the name.
    if (res.ec != std::errc() || res.ptr != pEnd || n <= 0)
        return std::string_view::npos;
    if (pnType)
        *pnType = n;
    return nAt;
}

// Returns a copy because a suffixed layer has no entry of its own. A direct hit carries the
// standard's spelling of the name, a suffixed one the caller's.
std::optional<DxfLayerEntry> CDxfStandard::Match(std::string_view sLayer) const
{
    const std::string sFolded = DxfNames::Fold(sLayer);
    if (const DxfLayerEntry* p = Find(sFolded))
        return *p;
    // "NAME__n": the row's layer drawn with line type n.
    long n = 0;
    const size_t nAt = DxfLineTypeSuffix(sFolded, &n);
    if (nAt == std::string::npos)
        return std::nullopt;
    const DxfLayerEntry* pBase = Find(std::string_view(sFolded).substr(0, nAt));
    if (!pBase)
        return std::nullopt;
    DxfLayerEntry l = *pBase;
    l.sName = std::string(sLayer);
    // A number at or beyond kLineTypeCount is still a match, but takes line type 0; the other
    // values stay those of the base layer.
    l.sLType = g_arrLineTypeName[n < kLineTypeCount ? n : 0];
    return l;
}

const std::vector<DxfTextRule>* CDxfStandard::TextRules(std::string_view sLayer) const
{
    const std::optional<DxfLayerEntry> l = Match(sLayer);
    if (!l)
        return nullptr;
    // A "NAME__n" layer carries NAME's rows; a foreign prefix its bare name's.
    std::string sBase = DxfNames::Fold(l->sName);
    // The suffix is cut only when the whole name is not a layer of the standard, since such a
    // layer may have "__" in its own name.
    if (const size_t nAt = sBase.rfind("__"); nAt != std::string::npos && !Find(sBase))
        sBase.resize(nAt);
    // m_texts is keyed by the names the store wrote, so a name found through its bare form has to
    // be swapped for the standard's own.
    if (const DxfLayerEntry* p = Find(sBase))
        sBase = DxfNames::Fold(p->sName);
    const auto it = m_texts.find(sBase);
    return it == m_texts.end() ? nullptr : &it->second;
}

std::optional<std::string> CDxfStandard::OlderCodeTarget(std::string_view sLayer) const
{
    // Empty when the store's layer list was too short for the older codes, in which case no layer
    // moves.
    if (m_older.empty())
        return std::nullopt;
    const std::string sFolded = DxfNames::Fold(sLayer);
    if (const auto it = m_older.find(sFolded); it != m_older.end())
        return it->second;
    // "CODE__n" moves like CODE, keeping its line type suffix.
    const size_t nAt = DxfLineTypeSuffix(sFolded, nullptr);
    // A suffixed name the standard already recognises stays where it is. Otherwise, with OLD
    // moving to NEW, "OLD__3" becomes "NEW__3".
    if (nAt == std::string::npos || Match(sLayer))
        return std::nullopt;
    const auto it = m_older.find(sFolded.substr(0, nAt));
    if (it == m_older.end())
        return std::nullopt;
    return it->second + sFolded.substr(nAt);
}

// Describes the layer to add for a name from OlderCodeTarget, suffixed ones included. Unlike Match
// it strips no prefix, as the targets were made without one.
std::optional<DxfLayerEntry> CDxfStandard::TargetLayer(std::string_view sName) const
{
    const std::string sFolded = DxfNames::Fold(sName);
    if (const auto it = m_targets.find(sFolded); it != m_targets.end())
        return it->second;
    long n = 0;
    const size_t nAt = DxfLineTypeSuffix(sFolded, &n);
    if (nAt == std::string::npos)
        return std::nullopt;
    const auto it = m_targets.find(sFolded.substr(0, nAt));
    if (it == m_targets.end())
        return std::nullopt;
    DxfLayerEntry l = it->second;
    l.sName = std::string(sName);
    l.sLType = g_arrLineTypeName[n < kLineTypeCount ? n : 0];
    return l;
}

// Gives the pairs of the record in file order, or null for an unknown line type; the pointer is
// into m_ltypes and lasts as long as this object.
const std::vector<std::pair<int, std::string>>* CDxfStandard::LTypeRecord(std::string_view sName) const
{
    const auto it = m_ltypes.find(DxfNames::Fold(sName));
    return it == m_ltypes.end() ? nullptr : &it->second;
}
