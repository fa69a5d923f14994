/*
 * Works out the names, table rows, extents and handle total of a DXF file before its text is
 * produced. The constructor runs the steps in a fixed order: CollectNames fills the name tables,
 * PlanRows turns names into rows, and PlanHandles counts handles from the finished rows and block
 * names. The steps share the name tables, so the order in which names are first mapped settles
 * clashes. CDxfWriter compares the total with the handles really taken and throws when they
 * differ, so a change in what a section writes needs the same change in the counts here.
 */
#include "platform/kresta/DxfWritePlan.h"

#include "platform/kresta/DrawDim.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawText.h"
#include "platform/kresta/DxfTextEncoder.h"
#include "platform/kresta/Kresta.h"

#include <algorithm>
#include <cstdio>
#include <functional>

// Gives upper-case digits without prefix or padding, so 255 becomes "FF". The 16 digits of a
// 64-bit value and the end mark fit in the 24 bytes.
std::string DxfHex(unsigned long n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lX", n);
    return buf;
}

// Must agree with what WriteDxfEntity takes, since the sum goes into nHandSeed. A dimension is
// counted by recursion over its exploded parts: one that explodes into three lines and a text
// gives 1 + 4 = 5.
unsigned long DxfEntityHandleCount(const CDrawObject& obj)
{
    unsigned long n = 1;
    if (obj.GetEttKind() == ETT_INSERT) {
        const auto& attached = static_cast<const CDrawInsert&>(obj).GetAttachedList();
        for (const CDrawObject* p : attached) {
            const int k = p->GetEttKind();
            n += k == ETT_TEXT || k == ETT_ATTDEF || k == ETT_MTEXT;
        }
        n += !attached.empty(); // SEQEND
    } else if (obj.GetEttKind() == ETT_DIMENSION) {
        for (const auto& p : static_cast<const CDrawDim&>(obj).Explode())
            n += DxfEntityHandleCount(*p);
    }
    return n;
}

// The plan keeps a reference to the drawing, and its rows point into the drawing's layer and style
// vectors, so the drawing must outlive the plan and gain no layer or style meanwhile.
DxfWritePlan::DxfWritePlan(const CKresta& d, const CDxfTextEncoder& enc)
    : dom(d), layers(enc, "NONAME", false), ltypes(enc, "CONTINUOUS", true), styles(enc, "Standard", true),
      blocks(enc, "NONAME", false)
{
    CollectNames();
    PlanRows();
    // A std::function, because the lambda calls itself for the parts of a dimension.
    std::function<void(const CDrawObject&)> addExtents = [&](const CDrawObject& obj) {
        extents.Add(obj);
        if (obj.GetEttKind() == ETT_DIMENSION)
            for (const auto& p : static_cast<const CDrawDim&>(obj).Explode())
                addExtents(*p);
    };
    for (const auto& [id, pObj] : dom.GetObjectMap()) {
        addExtents(*pObj);
        viewExtents.Add(*pObj);
    }
    PlanHandles();
}

// Returns null for a name nothing defines; NoteMissingBlock and PlanHandles both rely on that.
const CKrestaBase* DxfWritePlan::BlockOf(const CString& sName) const { return dom.GetBlockArray().Lookup(sName); }

// One pass over the top drawing's map is enough, as AddBlock stores blocks made inside a block
// there too.
std::vector<const CKrestaBase*> DxfWritePlan::DrawingsInOrder() const
{
    std::vector<const CKrestaBase*> v{&dom};
    for (const auto& [name, pBlock] : dom.GetBlockArray())
        v.push_back(pBlock.get());
    return v;
}

// CollectNames and PlanRows map the catalogue's spelling, so the lookup goes through that same
// spelling to reach the same row.
std::string DxfWritePlan::LTypeName(const CString& sName)
{
    const KRLINETYPE* p = FindLineType(sName);
    return ltypes.Map(p ? CString(p->pszName) : sName).first;
}

// Maps names only for the effect on the tables; PlanRows asks for the results later. An insert's
// attached objects are visited by recursion, since they carry layers and styles of their own.
void DxfWritePlan::NoteObjectNames(const CDrawObject& obj)
{
    layers.Map(obj.m_sLayer);
    if (!obj.m_sLType.IsEmpty())
        NoteLType(obj.m_sLType);
    switch (obj.GetEttKind()) {
    case ETT_TEXT:
    case ETT_MTEXT:
    case ETT_ATTDEF:
        styles.Map(static_cast<const CDrawText&>(obj).m_sStyle);
        break;
    case ETT_DIMENSION:
        styles.Map(static_cast<const CDrawDim&>(obj).m_sStyle);
        break;
    case ETT_INSERT: {
        const auto& ins = static_cast<const CDrawInsert&>(obj);
        blocks.Map(ins.m_sBlockName);
        for (const CDrawObject* p : ins.GetAttachedList())
            NoteObjectNames(*p);
        break;
    }
    default:
        break;
    }
}

// A known line type is written once under its catalogue name, whatever
// case the drawing used; another name is written as a solid line type.
void DxfWritePlan::NoteLType(const CString& sName)
{
    if (!sName.IsEmpty() && !FindLineType(sName))
        m_unknownLTypes.emplace(sName, true);
}

// Adds an undefined name once, however many inserts use it.
void DxfWritePlan::NoteMissingBlock(const CDrawObject& obj)
{
    if (obj.GetEttKind() != ETT_INSERT)
        return;
    const CString& sName = static_cast<const CDrawInsert&>(obj).m_sBlockName;
    if (!BlockOf(sName) && std::find(blockNames.begin(), blockNames.end(), sName) == blockNames.end())
        blockNames.push_back(sName);
}

void DxfWritePlan::CollectNames()
{
    // Names the format itself provides go in before any from the drawing, so in a clash it is the
    // drawing's name that has to give way.
    for (const char* s : {"BYBLOCK", "BYLAYER"})
        ltypes.Reserve(s);
    for (const KRLINETYPE& lt : GetLineTypeCatalog())
        ltypes.Map(lt.pszName);
    layers.Map("0");
    styles.Map("Standard");
    blocks.Reserve("*MODEL_SPACE");
    blocks.Reserve("*PAPER_SPACE");
    for (const KRTEXTSTYLE& st : dom.GetFontStyles())
        styles.Map(st.sName);
    // Named layers first, so the name an empty one gets never displaces one.
    for (const CKrestaBase* pDom : DrawingsInOrder()) {
        for (const KRLAYER& l : pDom->GetLayers()) {
            if (!l.sName.IsEmpty())
                layers.Map(l.sName);
            NoteLType(l.sLType);
        }
    }
    for (const auto& [name, pBlock] : dom.GetBlockArray())
        blockNames.push_back(name);
    for (const CKrestaBase* pDom : DrawingsInOrder())
        for (const auto& [id, pObj] : pDom->GetObjectMap())
            NoteObjectNames(*pObj);
    layers.Map(dom.GetSettings().sLayer);
    styles.Map(dom.GetSettings().sFontStyle);
    // Blocks referenced by inserts but never defined get an empty definition.
    for (const CKrestaBase* pDom : DrawingsInOrder())
        for (const auto& [id, pObj] : pDom->GetObjectMap())
            NoteMissingBlock(*pObj);
}

void DxfWritePlan::PlanRows()
{
    // Line types: every name the drawing uses, the catalogue's first.
    for (const KRLINETYPE& lt : GetLineTypeCatalog())
        ltypeRows.emplace_back(ltypes.Map(lt.pszName).first, &lt);
    for (const auto& [name, unused] : m_unknownLTypes)
        ltypeRows.emplace_back(ltypes.Map(name).first, nullptr);
    // One row per catalogue entry was added first, so the offset is where the unknown types begin.
    // The map supplied those in order of their drawing names; this puts them in order of their DXF
    // names.
    std::sort(ltypeRows.begin() + static_cast<long>(GetLineTypeCatalog().size()), ltypeRows.end());

    // Layers: the top drawing's first, then those only blocks define, then
    // names objects use without a layer of their own.
    std::map<std::string, bool> seen;
    // The first row for a DXF name wins. A drawing starts out with a layer "0", so the top
    // drawing's "0" gives the row and those of the blocks are dropped. A null pointer marks a name
    // that came without a layer definition.
    auto addLayer = [&](const CString& sName, const KRLAYER* p) {
        const std::string s = layers.Map(sName).first;
        if (seen.emplace(s, true).second)
            layerRows.emplace_back(s, p);
    };
    for (const CKrestaBase* pDom : DrawingsInOrder())
        for (const KRLAYER& l : pDom->GetLayers())
            addLayer(l.sName, &l);
    for (const CKrestaBase* pDom : DrawingsInOrder())
        for (const auto& [id, pObj] : pDom->GetObjectMap())
            addLayer(pObj->m_sLayer, nullptr);
    addLayer(dom.GetSettings().sLayer, nullptr);

    // Text styles: "Standard" always (the drawing's own style of that name
    // gives its fonts), the drawing's, then every name objects use.
    styleRows = {{"Standard", dom.FindFontStyle("Standard")}};
    // Skips a name that already has a row, so the drawing's own "Standard" is not added a second
    // time.
    auto addStyle = [&](const CString& sName, const KRTEXTSTYLE* p) {
        const std::string s = styles.Map(sName).first;
        if (std::none_of(styleRows.begin(), styleRows.end(), [&](const auto& r) { return r.first == s; }))
            styleRows.emplace_back(s, p);
    };
    for (const KRTEXTSTYLE& st : dom.GetFontStyles())
        addStyle(st.sName, &st);
    std::vector<CString> used;
    auto use = [&](const CString& s) {
        if (std::find(used.begin(), used.end(), s) == used.end())
            used.push_back(s);
    };
    std::function<void(const CDrawObject&)> visit = [&](const CDrawObject& obj) {
        const int k = obj.GetEttKind();
        if (k == ETT_TEXT || k == ETT_MTEXT || k == ETT_ATTDEF)
            use(static_cast<const CDrawText&>(obj).m_sStyle);
        else if (k == ETT_DIMENSION)
            use(static_cast<const CDrawDim&>(obj).m_sStyle);
        else if (k == ETT_INSERT)
            for (const CDrawObject* p : static_cast<const CDrawInsert&>(obj).GetAttachedList())
                visit(*p);
    };
    // The current style goes in first and so gets a row even when no object uses it.
    use(dom.GetSettings().sFontStyle);
    for (const CKrestaBase* pDom : DrawingsInOrder())
        for (const auto& [id, pObj] : pDom->GetObjectMap())
            visit(*pObj);
    for (const CString& s : used)
        addStyle(s, nullptr);

    // Blocks: the names of those no insert named yet, in the order written.
    for (const CString& s : blockNames)
        blocks.Map(s);
}

void DxfWritePlan::PlanHandles()
{
    unsigned long n = 1;
    // These take handles 1 to 7, which leaves 8 as the first free one.
    for (std::string* p : {&hRoot, &hPlotStyles, &hNormal, &hLayouts, &hGroups, &hModelLayout, &hPaperLayout})
        *p = DxfHex(n++);
    nFirstFreeHandle = n;
    // Tables: each table and each record.
    n += 2;                         // VPORT, *ACTIVE
    n += 3 + ltypeRows.size();      // LTYPE, ByBlock, ByLayer, the rows
    n += 1 + layerRows.size();
    n += 1 + styleRows.size();
    n += 1 + 1 + 2 + 2;             // VIEW, UCS, APPID and ACAD, DIMSTYLE and Standard
    n += 3 + blockNames.size();     // BLOCK_RECORD, *Model_Space, *Paper_Space, the blocks
    // Blocks: each one's BLOCK and ENDBLK and its entities.
    n += 2 * (2 + blockNames.size());
    // An undefined block has no objects to count; its record, BLOCK and ENDBLK are already in the
    // sums above.
    for (const CString& s : blockNames)
        if (const CKrestaBase* pBlock = BlockOf(s))
            for (const auto& [id, pObj] : pBlock->GetObjectMap())
                n += DxfEntityHandleCount(*pObj);
    for (const auto& [id, pObj] : dom.GetObjectMap())
        n += DxfEntityHandleCount(*pObj);
    nHandSeed = n;
}
