#include "platform/kresta/DxfWriter.h"

#include "platform/dxf/DxfNames.h"
#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawDim.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawMText.h"
#include "platform/kresta/DxfTextEncoder.h"
#include "platform/kresta/Kresta.h"
#include "platform/kresta/LineTypeCatalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Maps the drawing's names of one table to distinct valid DXF names: valid
// as CAD programs take names, and distinct as they compare them (Unicode
// case folded), a clash getting "~n" appended.
class NameTable {
public:
    // sEmpty names an empty name; with bAlias it is the entry of that name,
    // else a name of its own.
    NameTable(const CDxfTextEncoder& enc, std::string sEmpty, bool bAlias)
        : m_enc(enc), m_sEmpty(std::move(sEmpty)), m_bAlias(bAlias) {}

    // sName (ASCII) is taken: no other name becomes it.
    void Reserve(const std::string& sName) { m_used.emplace(DxfNames::Fold(sName), true); }
    bool Has(const CString& sName) const { return m_map.count(sName) != 0; }

    // The DXF name of a drawing name; a new one when seen first. Second
    // return: whether it is new.
    std::pair<std::string, bool> Map(const CString& sName)
    {
        if (sName.IsEmpty() && m_bAlias)
            return Map(CString(m_sEmpty));
        const auto it = m_map.find(sName);
        if (it != m_map.end())
            return {it->second, false};
        std::string base = DxfNames::Valid(sName.str());
        if (base.empty())
            base = m_sEmpty;
        std::string s = base;
        for (int n = 1; m_used.count(DxfNames::Fold(s)); ++n)
            s = DxfNames::WithSuffix(base, n);
        Reserve(s);
        std::string sDxf = m_enc.Text(CString(s));
        m_map.emplace(sName, sDxf);
        return {sDxf, true};
    }

private:
    const CDxfTextEncoder& m_enc;
    std::string m_sEmpty;
    bool m_bAlias;
    std::unordered_map<CString, std::string> m_map;
    std::map<std::string, bool> m_used;
};

std::string Real(double d)
{
    if (!std::isfinite(d))
        d = 0.0;
    // printf's "%.12g" in the C locale, whatever locale the host set.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 12);
    std::string s(buf, res.ptr);
    if (s.find_first_of(".eE") == std::string::npos)
        s += ".0";
    return s;
}

std::string Hex(unsigned long n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lX", n);
    return buf;
}

// The colour of a layer: DXF layers hold 1 to 255, negative meaning "off".
// Colour -1 (none) is a layer that is off; 0 (ByBlock) and values outside
// the index range are white.
int LayerColor(long nColor)
{
    if (nColor == -1)
        return -7;
    return nColor >= 1 && nColor <= 255 ? static_cast<int>(nColor) : 7;
}

// The colour of an entity: 0 ByBlock, 1 to 255, anything else ByLayer (256).
int EntityColor(long nColor) { return nColor >= 0 && nColor <= 255 ? static_cast<int>(nColor) : 256; }

struct Extents {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(KRPOINT p, double r = 0.0)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r))
            return;
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    }
    bool Empty() const { return x0 > x1; }
};

class Writer {
public:
    explicit Writer(const CKresta& dom)
        : m_dom(dom), m_layers(m_enc, "NONAME", false), m_ltypes(m_enc, "CONTINUOUS", true),
          m_styles(m_enc, "Standard", true), m_blocks(m_enc, "NONAME", false) {}

    void Run(std::ostream& os)
    {
        CollectNames();
        std::ostringstream body;
        m_out = &body;
        WriteClasses();
        WriteTables();
        WriteBlocks();
        WriteEntities();
        WriteObjects();
        Tag(0, "EOF");

        std::ostringstream head;
        m_out = &head;
        WriteHeader();
        os << head.str() << body.str();
    }

private:
    // --- tags -----------------------------------------------------------------
    void Tag(int nCode, const std::string& sValue) { *m_out << nCode << '\n' << sValue << '\n'; }
    void Tag(int nCode, const char* pszValue) { Tag(nCode, std::string(pszValue)); }
    void Int(int nCode, long n) { Tag(nCode, std::to_string(n)); }
    void Dbl(int nCode, double d) { Tag(nCode, Real(d)); }
    void Point(int nCode, KRPOINT p)
    {
        Dbl(nCode, p.x);
        Dbl(nCode + 10, p.y);
        Dbl(nCode + 20, 0.0);
    }
    std::string NewHandle() { return Hex(m_nNextHandle++); }
    void Handle(const std::string& h, const std::string& owner, int nHandleCode = 5)
    {
        Tag(nHandleCode, h);
        Tag(330, owner);
    }

    // --- names ----------------------------------------------------------------
    const CKrestaBase* BlockOf(const CString& sName) const { return m_dom.GetBlockArray().Lookup(sName); }

    void NoteObjectNames(const CDrawObject& obj)
    {
        m_layers.Map(obj.m_sLayer);
        if (!obj.m_sLType.IsEmpty())
            NoteLType(obj.m_sLType);
        switch (obj.GetEttKind()) {
        case ETT_TEXT:
        case ETT_MTEXT:
        case ETT_ATTDEF:
            m_styles.Map(static_cast<const CDrawText&>(obj).m_sStyle);
            break;
        case ETT_DIMENSION:
            m_styles.Map(static_cast<const CDrawDim&>(obj).m_sStyle);
            break;
        case ETT_INSERT: {
            const auto& ins = static_cast<const CDrawInsert&>(obj);
            m_blocks.Map(ins.m_sBlockName);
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
    void NoteLType(const CString& sName)
    {
        if (!sName.IsEmpty() && !FindLineType(sName))
            m_unknownLTypes.emplace(sName, true);
    }
    std::string LTypeName(const CString& sName)
    {
        const KRLINETYPE* p = FindLineType(sName);
        return m_ltypes.Map(p ? CString(p->pszName) : sName).first;
    }

    void CollectNames()
    {
        for (const char* s : {"BYBLOCK", "BYLAYER"})
            m_ltypes.Reserve(s);
        for (const KRLINETYPE& lt : GetLineTypeCatalog())
            m_ltypes.Map(lt.pszName);
        m_layers.Map("0");
        m_styles.Map("Standard");
        m_blocks.Reserve("*MODEL_SPACE");
        m_blocks.Reserve("*PAPER_SPACE");
        for (const KRTEXTSTYLE& st : m_dom.GetFontStyles())
            m_styles.Map(st.sName);
        // Named layers first, so the name an empty one gets never displaces one.
        for (const CKrestaBase* pDom : DrawingsInOrder()) {
            for (const KRLAYER& l : pDom->GetLayers()) {
                if (!l.sName.IsEmpty())
                    m_layers.Map(l.sName);
                NoteLType(l.sLType);
            }
        }
        m_blockNames.clear();
        for (const auto& [name, pBlock] : m_dom.GetBlockArray())
            m_blockNames.push_back(name);
        for (const CKrestaBase* pDom : DrawingsInOrder())
            for (const auto& [id, pObj] : pDom->GetObjectMap())
                NoteObjectNames(*pObj);
        m_layers.Map(m_dom.GetSettings().sLayer);
        m_styles.Map(m_dom.GetSettings().sFontStyle);
        // Blocks referenced by inserts but never defined get an empty definition.
        for (const auto& [id, pObj] : m_dom.GetObjectMap())
            NoteMissingBlock(*pObj);
        for (const auto& [name, pBlock] : m_dom.GetBlockArray())
            for (const auto& [id, pObj] : pBlock->GetObjectMap())
                NoteMissingBlock(*pObj);
    }
    void NoteMissingBlock(const CDrawObject& obj)
    {
        if (obj.GetEttKind() != ETT_INSERT)
            return;
        const CString& sName = static_cast<const CDrawInsert&>(obj).m_sBlockName;
        if (!BlockOf(sName) && std::find(m_blockNames.begin(), m_blockNames.end(), sName) == m_blockNames.end())
            m_blockNames.push_back(sName);
    }
    std::vector<const CKrestaBase*> DrawingsInOrder() const
    {
        std::vector<const CKrestaBase*> v{&m_dom};
        for (const auto& [name, pBlock] : m_dom.GetBlockArray())
            v.push_back(pBlock.get());
        return v;
    }

    // --- header ---------------------------------------------------------------
    void WriteHeader()
    {
        Tag(0, "SECTION");
        Tag(2, "HEADER");
        Var("$ACADVER", 1, "AC1015");
        Var("$DWGCODEPAGE", 3, CDxfTextEncoder::kCodePage);
        Tag(9, "$INSBASE");
        Point(10, {0, 0});
        Extents ext = m_ext;
        if (ext.Empty())
            ext = {0, 0, 420, 297};
        Tag(9, "$EXTMIN");
        Point(10, {ext.x0, ext.y0});
        Tag(9, "$EXTMAX");
        Point(10, {ext.x1, ext.y1});
        Tag(9, "$LIMMIN");
        Dbl(10, 0.0);
        Dbl(20, 0.0);
        Tag(9, "$LIMMAX");
        Dbl(10, 420.0);
        Dbl(20, 297.0);
        Tag(9, "$LTSCALE");
        Dbl(40, m_dom.GetLTScale() > 0.0 ? m_dom.GetLTScale() : 1.0);
        Tag(9, "$TEXTSIZE");
        Dbl(40, m_dom.GetSettings().dTextHeight > 0.0 ? m_dom.GetSettings().dTextHeight : 2.5);
        Var("$TEXTSTYLE", 7, m_styles.Map(m_dom.GetSettings().sFontStyle).first);
        Var("$CLAYER", 8, m_layers.Map(m_dom.GetSettings().sLayer).first);
        Var("$CELTYPE", 6, "ByLayer");
        Var("$DIMSTYLE", 2, "Standard");
        Tag(9, "$MEASUREMENT");
        Int(70, 1);
        Tag(9, "$INSUNITS");
        Int(70, 4);
        Tag(9, "$LWDISPLAY");
        Int(290, 1);
        Var("$HANDSEED", 5, Hex(m_nNextHandle));
        Tag(0, "ENDSEC");
    }
    void Var(const char* pszName, int nCode, const std::string& sValue)
    {
        Tag(9, pszName);
        Tag(nCode, sValue);
    }

    // --- classes --------------------------------------------------------------
    void WriteClasses()
    {
        Tag(0, "SECTION");
        Tag(2, "CLASSES");
        const char* const kClasses[][2] = {
            {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
            {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
            {"LAYOUT", "AcDbLayout"},
        };
        for (const auto& c : kClasses) {
            Tag(0, "CLASS");
            Tag(1, c[0]);
            Tag(2, c[1]);
            Tag(3, "ObjectDBX Classes");
            Int(90, 0);
            Int(280, 0);
            Int(281, 0);
        }
        Tag(0, "ENDSEC");
    }

    // --- tables ---------------------------------------------------------------
    std::string BeginTable(const char* pszName, long nCount)
    {
        const std::string h = NewHandle();
        Tag(0, "TABLE");
        Tag(2, pszName);
        Handle(h, "0");
        Tag(100, "AcDbSymbolTable");
        Int(70, nCount);
        return h;
    }
    void BeginRecord(const char* pszType, const std::string& table, const char* pszSubclass, int nHandleCode = 5)
    {
        Tag(0, pszType);
        Handle(NewHandle(), table, nHandleCode);
        Tag(100, "AcDbSymbolTableRecord");
        Tag(100, pszSubclass);
    }

    void WriteTables()
    {
        // Handles that tables point at before their objects are written.
        m_hRoot = NewHandle();
        m_hPlotStyles = NewHandle();
        m_hNormal = NewHandle();
        m_hLayouts = NewHandle();
        m_hGroups = NewHandle();
        m_hModelLayout = NewHandle();
        m_hPaperLayout = NewHandle();

        Tag(0, "SECTION");
        Tag(2, "TABLES");
        WriteVPorts();
        WriteLTypes();
        WriteLayers();
        WriteStyles();
        std::string t = BeginTable("VIEW", 0);
        Tag(0, "ENDTAB");
        t = BeginTable("UCS", 0);
        Tag(0, "ENDTAB");
        t = BeginTable("APPID", 1);
        BeginRecord("APPID", t, "AcDbRegAppTableRecord");
        Tag(2, "ACAD");
        Int(70, 0);
        Tag(0, "ENDTAB");
        t = BeginTable("DIMSTYLE", 1);
        Tag(100, "AcDbDimStyleTable");
        BeginRecord("DIMSTYLE", t, "AcDbDimStyleTableRecord", 105);
        Tag(2, "Standard");
        Int(70, 0);
        Tag(340, m_hStandardStyle);
        Tag(0, "ENDTAB");
        WriteBlockRecords();
        Tag(0, "ENDSEC");
    }

    void WriteVPorts()
    {
        const std::string t = BeginTable("VPORT", 1);
        BeginRecord("VPORT", t, "AcDbViewportTableRecord");
        Tag(2, "*ACTIVE");
        Int(70, 0);
        Extents ext = ModelExtents();
        if (ext.Empty())
            ext = {0, 0, 420, 297};
        const double w = std::max(ext.x1 - ext.x0, 1.0), h = std::max(ext.y1 - ext.y0, 1.0);
        Dbl(10, 0.0);
        Dbl(20, 0.0);
        Dbl(11, 1.0);
        Dbl(21, 1.0);
        Dbl(12, (ext.x0 + ext.x1) / 2.0);
        Dbl(22, (ext.y0 + ext.y1) / 2.0);
        Dbl(13, 0.0);
        Dbl(23, 0.0);
        Dbl(14, 10.0);
        Dbl(24, 10.0);
        Dbl(15, 10.0);
        Dbl(25, 10.0);
        Dbl(16, 0.0);
        Dbl(26, 0.0);
        Dbl(36, 1.0);
        Dbl(17, 0.0);
        Dbl(27, 0.0);
        Dbl(37, 0.0);
        Dbl(40, std::max(h, w / 1.6) * 1.1);
        Dbl(41, 1.6);
        Dbl(42, 50.0);
        Dbl(43, 0.0);
        Dbl(44, 0.0);
        Dbl(50, 0.0);
        Dbl(51, 0.0);
        Int(71, 0);
        Int(72, 1000);
        Int(73, 1);
        Int(74, 3);
        Int(75, 0);
        Int(76, 0);
        Int(77, 0);
        Int(78, 0);
        Tag(0, "ENDTAB");
    }

    void WriteLType(const std::string& table, const std::string& sName, const char* pszDesc,
                    std::span<const double> pattern)
    {
        BeginRecord("LTYPE", table, "AcDbLinetypeTableRecord");
        Tag(2, sName);
        Int(70, 0);
        Tag(3, m_enc.Text(pszDesc));
        Int(72, 65);
        Int(73, static_cast<long>(pattern.size()));
        double dTotal = 0.0;
        for (double d : pattern)
            dTotal += std::fabs(d);
        Dbl(40, dTotal);
        for (double d : pattern) {
            Dbl(49, d);
            Int(74, 0);
        }
    }

    void WriteLTypes()
    {
        // Every name the drawing uses, the catalogue's first.
        std::vector<std::pair<std::string, const KRLINETYPE*>> used;
        for (const KRLINETYPE& lt : GetLineTypeCatalog())
            used.emplace_back(m_ltypes.Map(lt.pszName).first, &lt);
        for (const auto& [name, unused] : m_unknownLTypes)
            used.emplace_back(m_ltypes.Map(name).first, nullptr);
        std::sort(used.begin() + static_cast<long>(GetLineTypeCatalog().size()), used.end());
        const std::string t = BeginTable("LTYPE", static_cast<long>(used.size() + 2));
        WriteLType(t, "ByBlock", "", {});
        WriteLType(t, "ByLayer", "", {});
        for (const auto& [name, p] : used)
            WriteLType(t, name, p ? p->pszDescription : "Solid line", p ? p->pattern : std::span<const double>());
        Tag(0, "ENDTAB");
    }

    void WriteLayer(const std::string& table, const std::string& sName, const KRLAYER* p)
    {
        BeginRecord("LAYER", table, "AcDbLayerTableRecord");
        Tag(2, sName);
        Int(70, 0);
        Int(62, p ? LayerColor(p->nColor) : 7);
        Tag(6, p && !p->sLType.IsEmpty() ? LTypeName(p->sLType) : std::string("CONTINUOUS"));
        Int(370, p ? LineWeightToHundredths(p->nLineWeight) : -3);
        Tag(390, m_hNormal);
    }

    void WriteLayers()
    {
        // The top drawing's layers first, then those only blocks define, then
        // names objects use without a layer of their own.
        std::vector<std::pair<std::string, const KRLAYER*>> rows;
        std::map<std::string, bool> seen;
        auto add = [&](const CString& sName, const KRLAYER* p) {
            const std::string s = m_layers.Map(sName).first;
            if (seen.emplace(s, true).second)
                rows.emplace_back(s, p);
        };
        for (const CKrestaBase* pDom : DrawingsInOrder())
            for (const KRLAYER& l : pDom->GetLayers())
                add(l.sName, &l);
        for (const CKrestaBase* pDom : DrawingsInOrder())
            for (const auto& [id, pObj] : pDom->GetObjectMap())
                add(pObj->m_sLayer, nullptr);
        add(m_dom.GetSettings().sLayer, nullptr);
        const std::string t = BeginTable("LAYER", static_cast<long>(rows.size()));
        for (const auto& [name, p] : rows)
            WriteLayer(t, name, p);
        Tag(0, "ENDTAB");
    }

    void WriteStyle(const std::string& table, const std::string& sName, const KRTEXTSTYLE* p)
    {
        BeginRecord("STYLE", table, "AcDbTextStyleTableRecord");
        if (sName == "Standard")
            m_hStandardStyle = Hex(m_nNextHandle - 1);
        Tag(2, sName);
        Int(70, 0);
        Dbl(40, p && p->dFixedHeight > 0.0 ? p->dFixedHeight : 0.0);
        Dbl(41, 1.0);
        Dbl(50, 0.0);
        Int(71, 0);
        Dbl(42, 2.5);
        Tag(3, p && !p->sShxFont.IsEmpty() ? m_enc.Name(p->sShxFont) : std::string("txt"));
        Tag(4, p ? m_enc.Name(p->sBigFont) : std::string());
    }

    void WriteStyles()
    {
        // "Standard" always exists; the drawing's own style of that name gives its fonts.
        std::vector<std::pair<std::string, const KRTEXTSTYLE*>> rows{{"Standard", m_dom.FindFontStyle("Standard")}};
        auto add = [&](const CString& sName, const KRTEXTSTYLE* p) {
            const std::string s = m_styles.Map(sName).first;
            if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.first == s; }))
                rows.emplace_back(s, p);
        };
        for (const KRTEXTSTYLE& st : m_dom.GetFontStyles())
            add(st.sName, &st);
        for (const CString& s : UsedStyles())
            add(s, nullptr);
        const std::string t = BeginTable("STYLE", static_cast<long>(rows.size()));
        for (const auto& [name, p] : rows)
            WriteStyle(t, name, p);
        Tag(0, "ENDTAB");
    }
    // Every style name the objects and the current settings use.
    std::vector<CString> UsedStyles() const
    {
        std::vector<CString> v;
        auto add = [&](const CString& s) {
            if (std::find(v.begin(), v.end(), s) == v.end())
                v.push_back(s);
        };
        std::function<void(const CDrawObject&)> visit = [&](const CDrawObject& obj) {
            const int k = obj.GetEttKind();
            if (k == ETT_TEXT || k == ETT_MTEXT || k == ETT_ATTDEF)
                add(static_cast<const CDrawText&>(obj).m_sStyle);
            else if (k == ETT_DIMENSION)
                add(static_cast<const CDrawDim&>(obj).m_sStyle);
            else if (k == ETT_INSERT)
                for (const CDrawObject* p : static_cast<const CDrawInsert&>(obj).GetAttachedList())
                    visit(*p);
        };
        add(m_dom.GetSettings().sFontStyle);
        for (const CKrestaBase* pDom : DrawingsInOrder())
            for (const auto& [id, pObj] : pDom->GetObjectMap())
                visit(*pObj);
        return v;
    }

    void WriteBlockRecords()
    {
        const std::string t = BeginTable("BLOCK_RECORD", static_cast<long>(m_blockNames.size() + 2));
        auto rec = [&](const std::string& sName, const std::string& layout) {
            const std::string h = NewHandle();
            Tag(0, "BLOCK_RECORD");
            Handle(h, t);
            Tag(100, "AcDbSymbolTableRecord");
            Tag(100, "AcDbBlockTableRecord");
            Tag(2, sName);
            if (!layout.empty())
                Tag(340, layout);
            return h;
        };
        m_hModelRecord = rec("*Model_Space", m_hModelLayout);
        m_hPaperRecord = rec("*Paper_Space", m_hPaperLayout);
        for (const CString& s : m_blockNames)
            m_blockRecord[s] = rec(m_blocks.Map(s).first, "");
        Tag(0, "ENDTAB");
    }

    // --- blocks ---------------------------------------------------------------
    void WriteBlock(const std::string& sName, const std::string& record, bool bPaper, const CKrestaBase* pBlock)
    {
        bool bAttDefs = pBlock && !pBlock->GetObjectList(ETT_ATTDEF)->empty();
        Tag(0, "BLOCK");
        Handle(NewHandle(), record);
        Tag(100, "AcDbEntity");
        if (bPaper)
            Int(67, 1);
        Tag(8, "0");
        Tag(100, "AcDbBlockBegin");
        Tag(2, sName);
        Int(70, bAttDefs ? 2 : 0);
        Point(10, {0, 0});
        Tag(3, sName);
        Tag(1, "");
        if (pBlock)
            for (const auto& [id, pObj] : pBlock->GetObjectMap())
                WriteEntity(*pObj, record, nullptr);
        Tag(0, "ENDBLK");
        Handle(NewHandle(), record);
        Tag(100, "AcDbEntity");
        if (bPaper)
            Int(67, 1);
        Tag(8, "0");
        Tag(100, "AcDbBlockEnd");
    }

    void WriteBlocks()
    {
        Tag(0, "SECTION");
        Tag(2, "BLOCKS");
        WriteBlock("*Model_Space", m_hModelRecord, false, nullptr);
        WriteBlock("*Paper_Space", m_hPaperRecord, true, nullptr);
        for (const CString& s : m_blockNames)
            WriteBlock(m_blocks.Map(s).first, m_blockRecord[s], false, BlockOf(s));
        Tag(0, "ENDSEC");
    }

    // --- entities -------------------------------------------------------------
    void Common(const char* pszType, const CDrawObject& obj, const std::string& owner, const std::string& h)
    {
        Tag(0, pszType);
        Handle(h, owner);
        Tag(100, "AcDbEntity");
        Tag(8, m_layers.Map(obj.m_sLayer).first);
        if (!obj.m_sLType.IsEmpty())
            Tag(6, LTypeName(obj.m_sLType));
        if (EntityColor(obj.m_nColor) != 256)
            Int(62, EntityColor(obj.m_nColor));
    }

    // DXF splits a text alignment in a horizontal (72) and a vertical (73/74) code.
    static void Justify(long nAlign, int& h, int& v)
    {
        if (nAlign < 0 || nAlign >= kAlignCount)
            nAlign = kAlignBottomLeft;
        h = static_cast<int>(nAlign % 3);
        constexpr int kVertical[] = {3, 2, 0}; // top, middle, baseline
        v = kVertical[nAlign / 3];
    }

    void TextBody(const CDrawText& t, const KRPOINT& ptAlign, bool bAlwaysAlignPoint)
    {
        int h = 0, v = 0;
        Justify(t.m_nAlign, h, v);
        Tag(100, "AcDbText");
        Point(10, t.m_ptInsert);
        Dbl(40, t.m_dHeight > 0.0 ? t.m_dHeight : 2.5);
        Tag(1, m_enc.Text(t.m_sText));
        if (t.m_dAngle != 0.0)
            Dbl(50, t.m_dAngle);
        if (t.m_dWidthFactor > 0.0 && t.m_dWidthFactor != 1.0)
            Dbl(41, t.m_dWidthFactor);
        Tag(7, m_styles.Map(t.m_sStyle).first);
        if (h != 0)
            Int(72, h);
        if (h != 0 || v != 0 || bAlwaysAlignPoint)
            Point(11, ptAlign);
    }
    int VerticalOf(const CDrawText& t)
    {
        int h = 0, v = 0;
        Justify(t.m_nAlign, h, v);
        return v;
    }

    // A reader that fits the view to the header's extents must see whole
    // texts, not only their insertion points: estimate the text's box from
    // its height, width factor and characters (wide ones a full em).
    void NoteTextExtents(const CDrawText& t)
    {
        const double dHeight = t.m_dHeight > 0.0 ? t.m_dHeight : 2.5;
        double dEms = 0.0;
        for (size_t i = 0; i < t.m_sText.str().size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(t.m_sText.str()[i]);
            if ((c & 0xC0) == 0x80)
                continue; // continuation byte of a UTF-8 sequence
            dEms += c >= 0xE0 ? 1.0 : 0.7;
        }
        const double dWidth = dEms * dHeight * (t.m_dWidthFactor > 0.0 ? t.m_dWidthFactor : 1.0);
        if (t.m_dAngle != 0.0) {
            m_ext.Add(t.m_ptInsert, dWidth + dHeight);
            return;
        }
        int h = 0, v = 0;
        Justify(t.m_nAlign, h, v);
        const double x0 = t.m_ptInsert.x - dWidth * h / 2.0;
        const double y0 = v == 3 ? t.m_ptInsert.y - dHeight : v == 2 ? t.m_ptInsert.y - dHeight / 2.0 : t.m_ptInsert.y;
        m_ext.Add({x0, y0 - dHeight * 0.3});
        m_ext.Add({x0 + dWidth, y0 + dHeight});
    }

    void NoteExtents(const CDrawObject& obj)
    {
        switch (obj.GetEttKind()) {
        case ETT_LINE:
            m_ext.Add(static_cast<const CDrawLine&>(obj).m_ptStart);
            m_ext.Add(static_cast<const CDrawLine&>(obj).m_ptEnd);
            break;
        case ETT_ARC:
            m_ext.Add(static_cast<const CDrawArc&>(obj).m_ptCenter, static_cast<const CDrawArc&>(obj).m_dRadius);
            break;
        case ETT_TEXT:
        case ETT_MTEXT:
        case ETT_ATTDEF:
            NoteTextExtents(static_cast<const CDrawText&>(obj));
            break;
        case ETT_INSERT:
            m_ext.Add(static_cast<const CDrawInsert&>(obj).m_ptInsert);
            break;
        default:
            break;
        }
    }

    void WriteEntity(const CDrawObject& obj, const std::string& owner, Extents* pExt)
    {
        if (pExt)
            NoteExtents(obj);
        const std::string h = NewHandle();
        switch (obj.GetEttKind()) {
        case ETT_LINE: {
            const auto& l = static_cast<const CDrawLine&>(obj);
            Common("LINE", obj, owner, h);
            Tag(100, "AcDbLine");
            Point(10, l.m_ptStart);
            Point(11, l.m_ptEnd);
            break;
        }
        case ETT_ARC: {
            const auto& a = static_cast<const CDrawArc&>(obj);
            Common(a.m_bFullCircle ? "CIRCLE" : "ARC", obj, owner, h);
            Tag(100, "AcDbCircle");
            Point(10, a.m_ptCenter);
            Dbl(40, a.m_dRadius > 0.0 ? a.m_dRadius : 0.0);
            if (!a.m_bFullCircle) {
                Tag(100, "AcDbArc");
                Dbl(50, a.m_dStartAngle);
                Dbl(51, a.m_dEndAngle);
            }
            break;
        }
        case ETT_TEXT: {
            const auto& t = static_cast<const CDrawText&>(obj);
            Common("TEXT", obj, owner, h);
            TextBody(t, t.m_ptInsert, false);
            Tag(100, "AcDbText");
            if (VerticalOf(t) != 0)
                Int(73, VerticalOf(t));
            break;
        }
        case ETT_MTEXT: {
            const auto& t = static_cast<const CDrawMText&>(obj);
            Common("MTEXT", obj, owner, h);
            Tag(100, "AcDbMText");
            Point(10, t.m_ptInsert);
            Dbl(40, t.m_dHeight > 0.0 ? t.m_dHeight : 2.5);
            Dbl(41, t.m_dWidth > 0.0 ? t.m_dWidth : 0.0);
            Int(71, (t.m_nAlign >= 0 && t.m_nAlign < kAlignCount ? t.m_nAlign : kAlignBottomLeft) + 1);
            Int(72, 1);
            // Values are at most 250 characters: the text goes in pieces,
            // never cutting an escape or a two-byte code page 949 character
            // (a reader decodes every piece on its own).
            const std::string s = m_enc.Text(t.m_sText, DxfTextKind::MText);
            size_t i = 0;
            for (size_t j = 0; j < s.size();) {
                const size_t n = static_cast<unsigned char>(s[j]) >= 0x80 ? 2
                               : s[j] != '\\'                            ? 1
                               : s.compare(j, 3, "\\U+") == 0            ? 7
                                                                          : 2;
                if (j + n - i > 250) {
                    Tag(3, s.substr(i, j - i));
                    i = j;
                }
                j += n;
            }
            Tag(1, s.substr(i));
            Tag(7, m_styles.Map(t.m_sStyle).first);
            if (t.m_dAngle != 0.0)
                Dbl(50, t.m_dAngle);
            break;
        }
        case ETT_ATTDEF: {
            const auto& t = static_cast<const CDrawAttDef&>(obj);
            Common("ATTDEF", obj, owner, h);
            TextBody(t, t.m_ptSecond, true);
            Tag(100, "AcDbAttributeDefinition");
            Tag(3, m_enc.Text(t.m_sPrompt));
            Tag(2, AttTag(t.m_sTag));
            Int(70, 0);
            if (VerticalOf(t) != 0)
                Int(74, VerticalOf(t));
            break;
        }
        case ETT_INSERT: {
            const auto& ins = static_cast<const CDrawInsert&>(obj);
            const bool bAttribs = !ins.GetAttachedList().empty();
            Common("INSERT", obj, owner, h);
            Tag(100, "AcDbBlockReference");
            if (bAttribs)
                Int(66, 1);
            Tag(2, m_blocks.Map(ins.m_sBlockName).first);
            Point(10, ins.m_ptInsert);
            const double k = ins.m_dScale != 0.0 ? ins.m_dScale : 1.0;
            Dbl(41, k);
            Dbl(42, k);
            Dbl(43, k);
            if (ins.m_dAngle != 0.0)
                Dbl(50, ins.m_dAngle);
            if (bAttribs) {
                for (const CDrawObject* p : ins.GetAttachedList())
                    WriteAttrib(*p, h);
                Common("SEQEND", obj, h, NewHandle());
            }
            break;
        }
        case ETT_DIMENSION:
            for (const auto& p : static_cast<const CDrawDim&>(obj).Explode())
                WriteEntity(*p, owner, pExt);
            break;
        default:
            break;
        }
    }

    std::string AttTag(const CString& sTag)
    {
        std::string s = m_enc.Name(sTag);
        for (char& c : s)
            if (c == ' ')
                c = '_';
        return s.empty() ? std::string("TAG") : s;
    }

    // An attached object of an insert is an attribute: its text, or the
    // default text of an attribute definition.
    void WriteAttrib(const CDrawObject& obj, const std::string& insert)
    {
        const int k = obj.GetEttKind();
        if (k != ETT_TEXT && k != ETT_ATTDEF && k != ETT_MTEXT)
            return;
        const auto& t = static_cast<const CDrawText&>(obj);
        Common("ATTRIB", obj, insert, NewHandle());
        const KRPOINT ptAlign = k == ETT_ATTDEF ? static_cast<const CDrawAttDef&>(obj).m_ptSecond : t.m_ptInsert;
        TextBody(t, ptAlign, true);
        Tag(100, "AcDbAttribute");
        Tag(2, AttTag(k == ETT_ATTDEF ? static_cast<const CDrawAttDef&>(obj).m_sTag : CString()));
        Int(70, 0);
        if (VerticalOf(t) != 0)
            Int(74, VerticalOf(t));
    }

    Extents ModelExtents()
    {
        Extents ext;
        std::swap(ext, m_ext);
        for (const auto& [id, pObj] : m_dom.GetObjectMap())
            NoteExtents(*pObj);
        std::swap(ext, m_ext);
        return ext;
    }

    void WriteEntities()
    {
        Tag(0, "SECTION");
        Tag(2, "ENTITIES");
        for (const auto& [id, pObj] : m_dom.GetObjectMap())
            WriteEntity(*pObj, m_hModelRecord, &m_ext);
        Tag(0, "ENDSEC");
    }

    // --- objects --------------------------------------------------------------
    void Dictionary(const std::string& h, const std::string& owner,
                    const std::vector<std::pair<const char*, std::string>>& entries)
    {
        Tag(0, "DICTIONARY");
        Handle(h, owner);
        Tag(100, "AcDbDictionary");
        Int(281, 1);
        for (const auto& [key, value] : entries) {
            Tag(3, key);
            Tag(350, value);
        }
    }

    void Layout(const std::string& h, const char* pszName, int nTab, const std::string& record)
    {
        Tag(0, "LAYOUT");
        Handle(h, m_hLayouts);
        Tag(100, "AcDbPlotSettings");
        Tag(1, "");
        Tag(2, "none_device");
        Tag(4, "ISO_A3_(420.00_x_297.00_MM)");
        Tag(6, "");
        for (int c : {40, 41, 42, 43})
            Dbl(c, 7.5);
        Dbl(44, 420.0);
        Dbl(45, 297.0);
        for (int c : {46, 47, 48, 49, 140, 141})
            Dbl(c, 0.0);
        Dbl(142, 1.0);
        Dbl(143, 1.0);
        Int(70, 688);
        Int(72, 1);
        Int(73, 0);
        Int(74, 5);
        Tag(7, "");
        Int(75, 16);
        Dbl(147, 1.0);
        Dbl(148, 0.0);
        Dbl(149, 0.0);
        Tag(100, "AcDbLayout");
        Tag(1, pszName);
        Int(70, 1);
        Int(71, nTab);
        Dbl(10, 0.0);
        Dbl(20, 0.0);
        Dbl(11, 420.0);
        Dbl(21, 297.0);
        Point(12, {0, 0});
        Point(14, {0, 0});
        Point(15, {420, 297});
        Dbl(146, 0.0);
        Point(13, {0, 0});
        Point(16, {1, 0});
        Point(17, {0, 1});
        Int(76, 0);
        Tag(330, record);
    }

    void WriteObjects()
    {
        Tag(0, "SECTION");
        Tag(2, "OBJECTS");
        Dictionary(m_hRoot, "0", {{"ACAD_GROUP", m_hGroups}, {"ACAD_LAYOUT", m_hLayouts},
                                  {"ACAD_PLOTSTYLENAME", m_hPlotStyles}});
        Dictionary(m_hGroups, m_hRoot, {});
        Dictionary(m_hLayouts, m_hRoot, {{"Layout1", m_hPaperLayout}, {"Model", m_hModelLayout}});
        Tag(0, "ACDBDICTIONARYWDFLT");
        Handle(m_hPlotStyles, m_hRoot);
        Tag(100, "AcDbDictionary");
        Int(281, 1);
        Tag(3, "Normal");
        Tag(350, m_hNormal);
        Tag(100, "AcDbDictionaryWithDefault");
        Tag(340, m_hNormal);
        Tag(0, "ACDBPLACEHOLDER");
        Handle(m_hNormal, m_hPlotStyles);
        Layout(m_hModelLayout, "Model", 0, m_hModelRecord);
        Layout(m_hPaperLayout, "Layout1", 1, m_hPaperRecord);
        Tag(0, "ENDSEC");
    }

    const CKresta& m_dom;
    CDxfTextEncoder m_enc;
    std::ostream* m_out = nullptr;
    unsigned long m_nNextHandle = 1;
    NameTable m_layers, m_ltypes, m_styles, m_blocks;
    std::map<CString, bool> m_unknownLTypes;
    std::vector<CString> m_blockNames;       // defined blocks, then missing ones
    std::map<CString, std::string> m_blockRecord;
    Extents m_ext;
    std::string m_hRoot, m_hPlotStyles, m_hNormal, m_hLayouts, m_hGroups, m_hModelLayout, m_hPaperLayout;
    std::string m_hModelRecord, m_hPaperRecord, m_hStandardStyle = "0";
};

} // namespace

void CDxfWriter::Write(std::ostream& os) const
{
    Writer w(m_dom);
    w.Run(os);
}
