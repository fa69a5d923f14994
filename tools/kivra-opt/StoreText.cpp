/*
 * Renders an option store as readable text and passes it to a sink piece by piece. WriteStoreText
 * sets the order of the parts, and StoreToText collects the same pieces in one string. Single
 * values and the small tables come from the field tables through ValueText, which picks the
 * wording by a field's type and kind. The layer tables go over their records twice: LayerCells
 * first measures the cells, then makes them again while they are written into a buffer that is
 * emptied as it fills. Text gathered in a string has to reach the sink before a layer table writes
 * to that sink, or the parts would change places.
 */
#include "StoreText.h"

#include "TerminalText.h"
#include "TextTable.h"

#include "settings/ProgramSettingMng.h"
#include "store/DrwOption.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"
#include "store/StoreFields.h"

#include <algorithm>
#include <array>
#include <climits>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// printf's %.15g, to the letter, without the format parsing.
std::string Num(double d)
{
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as "0.3".
    // The buffer needs no terminator because the string is built from the end pointer.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

// A column of the layer table: its alignment and the record's field it
// shows (nullptr: the row number), titled by the field's label and
// formatted by the field's kind.
struct LayerColumn {
    const char* pszTitle;
    TextTable::Align align;
    const FieldDef<CLayerList>* pField;
    const char* pszWhenEmpty = nullptr; // shown for an empty text
};

template <auto Member>
constexpr LayerColumn Column(TextTable::Align align, const char* pszWhenEmpty = nullptr)
{
    // The column keeps the address of the table entry, which only works in a constexpr array
    // because the entry has static storage.
    const FieldDef<CLayerList>& f = LayerField<Member>();
    return {f.pszLabel, align, &f, pszWhenEmpty};
}

// The row number plus twelve fields. With the count set too high, the surplus entries would have a
// null pField, and the check below would not compile because it reads through that pointer.
constexpr size_t kLayerColumnCount = 13;
constexpr std::array<LayerColumn, kLayerColumnCount> kLayerColumns = {{
    {"row", TextTable::Right, nullptr},
    Column<&CLayerList::m_nIndex>(TextTable::Right),
    Column<&CLayerList::m_sType>(TextTable::Left),
    Column<&CLayerList::m_sName>(TextTable::Left, "(none)"),
    Column<&CLayerList::m_sFontStyle>(TextTable::Left),
    Column<&CLayerList::m_nTextColor>(TextTable::Right),
    Column<&CLayerList::m_nLineColor>(TextTable::Right),
    Column<&CLayerList::m_nLineType>(TextTable::Left),
    Column<&CLayerList::m_nLineWeight>(TextTable::Left),
    Column<&CLayerList::m_dTextHeight>(TextTable::Right),
    Column<&CLayerList::m_dWidthFactor>(TextTable::Right),
    Column<&CLayerList::m_bShow>(TextTable::Left),
    Column<&CLayerList::m_nReserved>(TextTable::Right),
}};

// Every field of the record has a column.
constexpr bool EveryLayerFieldShown()
{
    for (const FieldDef<CLayerList>& f : kLayerFields) {
        bool bShown = false;
        // Column 0 has a null pField, so starting there would dereference null.
        for (size_t c = 1; c < kLayerColumnCount; ++c) // after the row number
            bShown |= kLayerColumns[c].pField->member == f.member;
        if (!bShown)
            return false;
    }
    return true;
}
// A field added to kLayerFields without a column stops the build here. The check runs one way
// only: a field shown in two columns passes.
static_assert(EveryLayerFieldShown(), "a member of the layer record has no column");

template <class T>
void AppendNumber(std::string& out, T n)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, static_cast<size_t>(r.ptr - buf));
}

// Printable ASCII needs neither escaping nor a display width of its own.
bool IsPlainText(std::string_view s)
{
    // An empty text counts as plain. For a plain text the byte count is also the display width,
    // which the callers rely on to skip measuring.
    bool bPlain = true;
    for (const char ch : s) // no early exit: the loop vectorises
        bPlain &= static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7F;
    return bPlain;
}

// The cells of a large table are made twice (widths, then lines) instead of
// being kept: a store of 40,000 records prints without its text in memory.
// A cell is a view into the record or into this object's small buffer.
// The line type names with their lengths and display widths, measured once.
const std::array<std::string_view, kLineTypeCount>& LineTypeNames()
{
    static const auto k = [] {
        std::array<std::string_view, kLineTypeCount> a;
        for (int i = 0; i < kLineTypeCount; ++i)
            a[static_cast<size_t>(i)] = g_arrLineTypeName[i];
        return a;
    }();
    return k;
}

// Indexed like LineTypeNames(), so one line type number serves for both the name and its width.
const std::array<int, kLineTypeCount>& LineTypeNameWidths()
{
    static const auto k = [] {
        std::array<int, kLineTypeCount> a;
        for (int i = 0; i < kLineTypeCount; ++i)
            a[static_cast<size_t>(i)] = DisplayWidth(g_arrLineTypeName[i]);
        return a;
    }();
    return k;
}

// Makes the cells of one layer table. The order is Width() for every record, then RangeWidth() for
// each column, then Format() again for the writing. A cell may point into m_buf, m_escaped or a
// column's cache, so it has to be copied out before the next Format() call.
class LayerCells {
public:
    // nWidth counts display columns and s.size() counts bytes; the two differ for Korean names, so
    // padding has to use nWidth.
    struct Cell {
        std::string_view s;
        int nWidth;
    };

    // The display width of a cell without making it where that is cheaper:
    // a plain number's width follows from the column's smallest and largest
    // value, which RangeWidth() turns into digits at the end.
    int Width(size_t nColumn, int nRow, const CLayerList& r)
    {
        const LayerColumn& c = m_columns[nColumn];
        // These two kinds must stay the ones Format() writes as bare digits. A kind that gets a
        // name or a prefix there would be measured too narrow here.
        if (c.pField != nullptr && c.pField->type == FieldType::Int32 &&
            (c.pField->kind == FieldKind::Plain || c.pField->kind == FieldKind::Colour)) {
            const int32_t n = FieldRef<int32_t>(*c.pField, r);
            Range& k = m_range[nColumn];
            k.nMin = std::min(k.nMin, n);
            k.nMax = std::max(k.nMax, n);
            // Zero leaves the caller's running maximum as it is; the real width comes from
            // RangeWidth().
            return 0;
        }
        if (c.pField == nullptr)
            return 0; // the row number: the last row's is the widest
        return Format(nColumn, nRow, r).nWidth;
    }
    // The widths that Width() left to the ranges.
    int RangeWidth(size_t nColumn, int nRows) const
    {
        // The smallest and largest value are enough, since a number only gets longer away from
        // zero. With -1000 and 7 the widths are 5 and 1, so the column needs 5. The start value of
        // 2 covers the minus sign and first digit. The 64-bit argument lets the smallest int32_t
        // be negated without overflow.
        const auto digits = [](int64_t n) {
            int w = n < 0 ? 2 : 1;
            for (uint64_t u = n < 0 ? static_cast<uint64_t>(-n) : static_cast<uint64_t>(n); u >= 10; u /= 10)
                ++w;
            return w;
        };
        if (m_columns[nColumn].pField == nullptr)
            return nRows > 0 ? digits(nRows - 1) : 0;
        const Range& k = m_range[nColumn];
        // The range is still in its starting state, so no number was recorded for this column and
        // the widths from Width() stand.
        if (k.nMin > k.nMax)
            return 0;
        return std::max(digits(k.nMin), digits(k.nMax));
    }

    // Makes the text of one cell. Both passes come through here for all but the row number and
    // plain integers, so a width found while measuring matches the text written later.
    Cell Format(size_t nColumn, int nRow, const CLayerList& r)
    {
        const LayerColumn& c = m_columns[nColumn];
        if (c.pField == nullptr)
            return Digits(nRow);
        const FieldDef<CLayerList>& f = *c.pField;
        switch (f.type) {
        case FieldType::Text: {
            const std::string& s = FieldRef<CString>(f, r).str();
            if (s.empty() && c.pszWhenEmpty != nullptr)
                return {c.pszWhenEmpty, DisplayWidth(c.pszWhenEmpty)};
            if (IsPlainText(s))
                return {s, static_cast<int>(s.size())};
            // Korean names: measured as they stand, escaped only when they must be.
            if (const int nWidth = PrintableWidth(s); nWidth >= 0)
                return {s, nWidth};
            m_escaped = EscapeControls(s);
            return {m_escaped, DisplayWidth(m_escaped)};
        }
        case FieldType::Double: {
            const double d = FieldRef<double>(f, r);
            // Heights and factors repeat from row to row: the last text is kept.
            Cache& k = m_cache[nColumn];
            // Comparing the bytes keeps 0 and -0 apart, which print differently, and lets a NaN
            // match itself. bValid is needed because the cache starts with d at 0 and no text: a
            // first value of 0 would otherwise match and return unset characters.
            if (!k.bValid || std::memcmp(&k.d, &d, sizeof d) != 0) {
                // printf's %.15g, to the letter.
                const auto res = std::to_chars(k.text, k.text + sizeof k.text, d, std::chars_format::general, 15);
                k.n = static_cast<size_t>(res.ptr - k.text);
                k.d = d;
                k.bValid = true;
            }
            return {std::string_view(k.text, k.n), static_cast<int>(k.n)};
        }
        default: break;
        }
        // Text and double have returned by now; whatever field type remains is read as int32_t.
        const int32_t n = FieldRef<int32_t>(f, r);
        switch (f.kind) {
        case FieldKind::Bool: return n ? Cell{"yes", 3} : Cell{"no", 2};
        case FieldKind::LineType: {
            if (n < 0 || n >= kLineTypeCount)
                return Digits(n);
            const auto res = std::to_chars(m_buf, m_buf + 16, n);
            char* p = res.ptr;
            *p++ = ' ';
            const std::string_view sName = LineTypeNames()[static_cast<size_t>(n)];
            // The number has 16 bytes at most and the space one, so capping the name at 80 - 17 =
            // 63 bytes keeps the whole cell inside m_buf.
            const size_t nName = std::min<size_t>(sName.size(), sizeof m_buf - 17);
            std::memcpy(p, sName.data(), nName);
            const std::string_view v(m_buf, static_cast<size_t>(p - m_buf) + nName);
            return {v, static_cast<int>(res.ptr - m_buf) + 1 + LineTypeNameWidths()[static_cast<size_t>(n)]};
        }
        case FieldKind::LineWeight:
            if (n >= 0 && n < kLineWeightCount) {
                const std::string_view v = g_arrLineWeightName[n];
                return {v, IsPlainText(v) ? static_cast<int>(v.size()) : DisplayWidth(std::string(v))};
            }
            return Digits(n);
        default: return Digits(n);
        }
    }

private:
    Cell Digits(int32_t n)
    {
        // Sixteen bytes are ample: the longest int32_t, -2147483648, has 11 characters.
        const auto res = std::to_chars(m_buf, m_buf + 16, n);
        return {std::string_view(m_buf, static_cast<size_t>(res.ptr - m_buf)), static_cast<int>(res.ptr - m_buf)};
    }

    // Starts inverted, so the first value sets both ends and an unused range can be told by nMin
    // being above nMax.
    struct Range {
        int32_t nMin = INT32_MAX;
        int32_t nMax = INT32_MIN;
    };
    std::array<Range, kLayerColumnCount> m_range;

    // One per column, so that heights and width factors do not push each other out. 32 bytes hold
    // the longest text of 15 digits, such as -1.23456789012345e-300 with 22 characters.
    struct Cache {
        double d = 0;
        bool bValid = false;
        char text[32];
        size_t n = 0;
    };
    const std::array<LayerColumn, kLayerColumnCount>& m_columns = kLayerColumns;
    char m_buf[80];
    std::string m_escaped;
    std::array<Cache, kLayerColumnCount> m_cache;
};

using Sink = std::function<void(std::string_view)>;

// As TextTable renders: columns two spaces apart, an indent of two, no
// trailing spaces.
void WriteLayerTable(const Sink& out, const char* pszTitle, const CLayerListArray& lst)
{
    std::string buf = std::string(pszTitle) + " (" + std::to_string(lst.GetSize()) + " rows)\n";
    // An empty list gets its title line only, with no column headings.
    if (lst.GetSize() == 0) {
        out(buf);
        return;
    }
    const auto& columns = kLayerColumns;
    constexpr size_t kColumns = kLayerColumnCount;
    std::array<int, kColumns> widths{};
    // Starting from the headings keeps a column at least as wide as its title.
    for (size_t c = 0; c < kColumns; ++c)
        widths[c] = DisplayWidth(columns[c].pszTitle);
    // The same object serves both passes, as the ranges gathered while measuring are read by
    // RangeWidth().
    LayerCells cells;
    for (int i = 0; i < lst.GetSize(); ++i) {
        const CLayerList& r = *lst.GetAt(i);
        for (size_t c = 0; c < kColumns; ++c)
            widths[c] = std::max(widths[c], cells.Width(c, i, r));
    }
    for (size_t c = 0; c < kColumns; ++c)
        widths[c] = std::max(widths[c], cells.RangeWidth(c, lst.GetSize()));
    // The 2 + 1 allows for the newline with some slack, and each column adds its two leading
    // spaces. Two columns of widths 3 and 5 would give 3 + 5 + 7 = 15, hence 60 bytes of room.
    size_t nLineMax = 2 + 1;
    for (size_t c = 0; c < kColumns; ++c)
        nLineMax += static_cast<size_t>(widths[c]) + 2;

    // Lines are written through a pointer into a buffer with room for the
    // longest line: a cell takes at most four bytes a display column.
    const size_t nRoom = 4 * nLineMax;
    constexpr size_t kFlushAt = 1 << 16;
    // The buffer is emptied only between rows, so a row that starts just below kFlushAt needs
    // nRoom bytes beyond it. The last 16 bytes are for pad(), which writes past the position it
    // advances to.
    const std::unique_ptr<char[]> pBuf(new char[kFlushAt + nRoom + 16]);
    char* p = pBuf.get();
    std::memcpy(p, buf.data(), std::min(buf.size(), kFlushAt));
    p += std::min(buf.size(), kFlushAt);
    // Cells are a few bytes: copied and padded inline, not by library calls.
    const auto pad = [&p](size_t n) {
        static constexpr char kSpaces[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                             ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        // For n = 20 the loop writes 16 spaces and leaves 4; the last copy writes 16 more but p
        // moves by 4. The surplus is overwritten by what follows.
        for (; n >= 16; n -= 16, p += 16)
            std::memcpy(p, kSpaces, 16);
        std::memcpy(p, kSpaces, 16); // the buffer has room past the line for this
        p += n;
    };
    const auto copy = [&p](std::string_view s) {
        const size_t n = s.size();
        const char* q = s.data();
        // Two fixed-size copies that may overlap cover every length in the range: for n = 11 they
        // write bytes 0 to 7 and 3 to 10. The 4 to 7 case works the same way.
        if (n >= 8 && n <= 16) {
            std::memcpy(p, q, 8);
            std::memcpy(p + n - 8, q + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(p, q, 4);
            std::memcpy(p + n - 4, q + n - 4, 4);
        } else if (n < 4) {
            for (size_t k = 0; k < n; ++k)
                p[k] = q[k];
        } else {
            std::memcpy(p, q, n);
        }
        p += n;
    };
    const auto writeCell = [&](size_t c, std::string_view s, int nWidth) {
        *p++ = ' ';
        *p++ = ' ';
        // The width from the measuring pass must not be below nWidth: a negative difference would
        // turn into a huge size_t and pad() would run off the buffer.
        const size_t nPad = static_cast<size_t>(widths[c] - nWidth);
        if (columns[c].align == TextTable::Right)
            pad(nPad);
        copy(s);
        if (columns[c].align == TextTable::Left)
            pad(nPad);
    };
    const auto endLine = [&p, &pBuf] {
        // Stepping back ends at the previous line's newline; the test against the buffer's start
        // covers a line that begins there.
        while (p > pBuf.get() && p[-1] == ' ')
            --p;
        *p++ = '\n';
    };
    for (size_t c = 0; c < kColumns; ++c)
        writeCell(c, columns[c].pszTitle, DisplayWidth(columns[c].pszTitle));
    endLine();
    for (int i = 0; i < lst.GetSize(); ++i) {
        const CLayerList& r = *lst.GetAt(i);
        for (size_t c = 0; c < kColumns; ++c) {
            const LayerCells::Cell cell = cells.Format(c, i, r);
            writeCell(c, cell.s, cell.nWidth);
        }
        endLine();
        // Tested after whole rows only, so each piece ends with a newline. The sink has to use or
        // copy the piece during the call, because the next rows overwrite the same memory.
        if (static_cast<size_t>(p - pBuf.get()) >= kFlushAt) {
            out(std::string_view(pBuf.get(), static_cast<size_t>(p - pBuf.get())));
            p = pBuf.get();
        }
    }
    // Empty when the last row has just caused a flush, so a sink must accept a piece of no length.
    out(std::string_view(pBuf.get(), static_cast<size_t>(p - pBuf.get())));
}

// A number of a named kind: "1 Arrow", "0 Comma"; "?" for a number outside the names.
std::string NamedNumber(FieldKind kind, long n)
{
    const char* pszName = KindValueName(kind, static_cast<int32_t>(n));
    return std::to_string(n) + " " + (pszName != nullptr ? pszName : "?");
}

// Puts the name in quotes and, unlike NamedNumber, leaves a number without a name bare instead of
// adding "?".
std::string JewonOrderText(long n)
{
    const char* pszName = KindValueName(FieldKind::JewonOrder, static_cast<int32_t>(n));
    return std::to_string(n) + (pszName != nullptr ? std::string(" \"") + pszName + "\"" : std::string());
}

// Writes the value in hex, then the names of the bits that are set; 0 gives "0x0 (nothing)". Bits
// that kJewonParts does not list show up in the hex value only.
std::string JewonFlagText(long n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%lX", static_cast<unsigned long>(n));
    std::string s = buf;
    std::string parts;
    for (const JewonPart& part : kJewonParts)
        if (n & part.nBit)
            parts += (parts.empty() ? "" : " ") + std::string(part.pszName);
    return s + " (" + (parts.empty() ? "nothing" : parts) + ")";
}

// A member's value as the text form writes it, by its type and kind.
template <class Owner>
std::string ValueText(const FieldDef<Owner>& f, const Owner& o)
{
    switch (f.type) {
    case FieldType::Double: return Num(FieldRef<double>(f, o));
    case FieldType::Text: return "\"" + EscapeControls(FieldRef<CString>(f, o).str()) + "\"";
    case FieldType::ProgramType: {
        const int n = FieldRef<NV_DRW_OPTION>(f, o);
        return std::to_string(n) + " (" + ProgramTypeName(n) + ")";
    }
    case FieldType::Int32:
    case FieldType::Long: break;
    default: return {}; // lists and tables are shown by tables of their own
    }
    // Each type is read through its own member type before widening, since long and int32_t may
    // differ in size. Kinds without a case below print as plain digits.
    const long n = f.type == FieldType::Long ? FieldRef<long>(f, o) : FieldRef<int32_t>(f, o);
    switch (f.kind) {
    case FieldKind::Bool: return (f.nFlags & kTextOnOff) ? (n ? "on" : "off") : (n ? "yes" : "no");
    case FieldKind::ArrowHead:
    case FieldKind::NumberUnit: return NamedNumber(f.kind, n);
    case FieldKind::JewonOrder: return JewonOrderText(n);
    case FieldKind::JewonFlags: return JewonFlagText(n);
    default: return std::to_string(n);
    }
}

// The store's members of one part of the text, as "label value" pairs joined by ", ".
std::string PartLine(const CKivraOptionStd& s, TextPart part)
{
    // The order of the pairs is that of kStoreFields, so moving an entry there also moves it in
    // the text.
    std::string out;
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields)
        if (f.textPart == part)
            out += (out.empty() ? "" : ", ") + std::string(f.pszLabel) + " " + ValueText(f, s);
    return out;
}

std::string DimSetTable(const CKivraOptionStd& s)
{
    TextTable t;
    t.AddColumn("set");
    for (const FieldDef<DIMSETSHOP>& f : kDimSetFields)
        t.AddColumn(f.pszLabel, f.type == FieldType::Double ? TextTable::Right : TextTable::Left);
    // One row for each dimension set in the store: the outer table finds the set, and the inner
    // table reads its members in the order of the headings.
    for (const FieldDef<CKivraOptionStd>& set : kStoreFields) {
        if (set.type != FieldType::DimSet)
            continue;
        std::vector<std::string> row{set.pszLabel};
        for (const FieldDef<DIMSETSHOP>& f : kDimSetFields)
            row.push_back(ValueText(f, FieldRef<DIMSETSHOP>(set, s)));
        t.AddRow(std::move(row));
    }
    return "Shop dimension sets\n" + t.Render();
}

} // namespace

void WriteStoreText(const CKivraOptionStd& s, const Sink& sink)
{
    std::string out;
    out += PartLine(s, TextPart::Heading) + "\n";
    out += PartLine(s, TextPart::Scales) + "\n\n";

    // WriteLayerTable writes straight to the sink, so the heading has to go out first. Clearing
    // out keeps the heading from being sent again with the last piece.
    sink(out);
    out.clear();
    WriteLayerTable(sink, "Layer list", s.m_lstLayer);
    const auto shops = ShopLayerLists();
    // The shop lists appear all together or not at all: one list with records is enough to show
    // the others too, as tables of 0 rows.
    if (s.IsQuillmore() ||
        std::any_of(shops.begin(), shops.end(), [&s](const LayerListOf& l) { return (s.*l.pList).GetSize() > 0; }))
        for (const LayerListOf& l : shops) {
            sink("\n");
            WriteLayerTable(sink, (std::string("Shop layer list: ") + l.pszShopKind).c_str(), s.*l.pList);
        }

    TextTable styles;
    styles.AddColumn("#", TextTable::Right);
    styles.AddColumn("style");
    styles.AddColumn("shx");
    styles.AddColumn("big font");
    // The three arrays may differ in length. With 3, 2 and 1 entries there are three rows, and the
    // gaps are filled with "-".
    const int nStyles = std::max({s.m_arrStyleName.GetSize(), s.m_arrFontShx.GetSize(), s.m_arrFontBig.GetSize()});
    auto cell = [](const CStringArray& a, int i) { return i < a.GetSize() ? a.GetAt(i).str() : std::string("-"); };
    for (int i = 0; i < nStyles; ++i)
        styles.AddRow({std::to_string(i), cell(s.m_arrStyleName, i), cell(s.m_arrFontShx, i),
                       i < s.m_arrFontBig.GetSize() && s.m_arrFontBig.GetAt(i).IsEmpty() ? "(none)"
                                                                                         : cell(s.m_arrFontBig, i)});
    out += "\nText styles (" + std::to_string(nStyles) + ")\n" + styles.Render();

    TextTable dim;
    dim.AddColumn("value");
    dim.AddColumn("", TextTable::Right);
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields)
        if (f.textPart == TextPart::Dimension)
            dim.AddRow({f.pszLabel, ValueText(f, s)});
    out += "\nDimension\n" + dim.Render();
    out += "\n" + DimSetTable(s);

    out += "\nSize text: " + PartLine(s, TextPart::SizeText) + "\n";

    std::string pens;
    for (int i = 0; i < kPenCount; ++i) {
        const PENDATA& p = s.m_PenData[i];
        // The comparison is exact, so a width that differs only in its last bits is listed even
        // though it prints as 0.254. A pen of the usual width is listed too when a reserved value
        // is set. Pens are numbered from 1, so index 0 is pen 1.
        if (p.dWidth != 0.254 || p.nReserved1 || p.nReserved2 || p.nReserved3) {
            pens += "  pen " + std::to_string(i + 1) + ": " + Num(p.dWidth) + " mm";
            if (p.nReserved1 || p.nReserved2 || p.nReserved3)
                pens += " (reserved " + std::to_string(p.nReserved1) + ", " + std::to_string(p.nReserved2) + ", " +
                        std::to_string(p.nReserved3) + ")";
            pens += "\n";
        }
    }
    out += "\nPens other than 0.254 mm\n" + (pens.empty() ? std::string("  none\n") : pens);

    // These values come from the process-wide settings and not from s. The text therefore shows
    // the style in force at the time of the call, such as the one StoreFromJson last set.
    out += "\nNumber style: repetition \"" + CProgramSettingMng::Repeat().str() + "\"";
    out += ", grouped integers " + std::string(CProgramSettingMng::m_bKivraTypeComma ? "on" : "off");
    out += ", separator of lengths \"" + std::string(CProgramSettingMng::m_bUseComma ? "," : ".") + "\"";
    const int nJ = CProgramSettingMng::m_nUseJewonComma;
    out += ", separator of sizes \"" + std::string(nJ == 0 ? "," : (nJ == 1 ? "." : "")) + "\"";
    // The sample goes through the real formatting functions, so it shows the combined effect of
    // the settings listed before it.
    out += "; 12345.6 is written \"" + CProgramSettingMng::Comma(12345.6).str() + "\" as a length and \"" +
           CProgramSettingMng::CommaForJewon(12345.6).str() + "\" as a size\n";
    sink(out);
}

std::string StoreToText(const CKivraOptionStd& s)
{
    std::string out;
    // Appending copies each piece, as it must, because the layer tables reuse their buffer after
    // the call.
    WriteStoreText(s, [&out](std::string_view piece) { out += piece; });
    return out;
}
