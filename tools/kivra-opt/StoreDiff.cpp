/*
 * Compares two stores by walking the shared field table and turning both sides of a field into
 * JSON text, so values count as equal when they would be written alike. DiffStores hands each
 * field to DiffField, which compares a single value directly and sends lists to DiffEntries and
 * records to DiffRecord. Differences reach the callback at once, in table order, and nothing is
 * collected. A StoreDifference owns its texts but points into the field table and the stores'
 * layer rows, so one kept for later needs both stores alive. The remaining functions turn a
 * difference into a path, a row or a printed line.
 */
#include "StoreDiff.h"

#include "LayerNames.h"
#include "StoreJson.h"

#include "store/KivraOptionStd.h"

namespace {

using StoreField = FieldDef<CKivraOptionStd>;
using Emit = std::function<void(const StoreDifference&)>;

template <class Owner>
std::string Text(const FieldDef<Owner>& f, const Owner& o)
{
    std::string s;
    AppendJsonField(s, f, o);
    return s;
}

template <class T>
std::string RecordText(const T& r)
{
    std::string s;
    AppendJsonRecord(s, r);
    return s;
}

std::string StringText(const CString& s)
{
    std::string out;
    AppendJsonString(out, s.str());
    return out;
}

// The fields of one record, compared by their JSON text so a difference
// reads as the JSON form shows it.
template <class Owner, size_t N>
void DiffRecord(const std::array<FieldDef<Owner>, N>& table, const Owner& a, const Owner& b, StoreDifference d,
                const Emit& out)
{
    // d is this function's own copy, so the member, kind and texts set here do not reach the
    // caller's difference. The fields the caller set, such as the item number and rows, go out
    // with each difference found.
    for (const FieldDef<Owner>& f : table) {
        if (!(f.nFlags & kJsonOut))
            continue;
        std::string sA = Text(f, a), sB = Text(f, b);
        if (sA == sB)
            continue;
        d.pszMember = f.pszName;
        d.kind = f.kind;
        d.sA = std::move(sA);
        d.sB = std::move(sB);
        out(d);
    }
}

// Entries in common first, then the count, then what only one side has.
template <class Get, class Same, class Whole>
void DiffEntries(size_t nA, size_t nB, StoreDifference d, const Same& same, const Whole& whole, const Get& get,
                 const Emit& out)
{
    // With 3 entries in A and 5 in B, items 0 to 2 are compared, then one Count with 3 and 5 goes
    // out, then items 3 and 4 as OnlyInB. Entries are matched by position, not by name.
    const size_t nCommon = std::min(nA, nB);
    for (size_t i = 0; i < nCommon; ++i) {
        d.nItem = static_cast<int>(i);
        same(i, d);
    }
    // The last call of same left its row pointers in d. Without this reset an OnlyInB entry would
    // still carry an old A row, and DifferenceRow, which prefers A's, would name the wrong layer.
    d.pszMember = nullptr;
    d.kind = FieldKind::Plain;
    d.pRowA = d.pRowB = nullptr;
    if (nA != nB) {
        StoreDifference c = d;
        c.what = StoreDifference::Count;
        // Item -1 makes the path name the list itself and not one of its entries.
        c.nItem = -1;
        c.nCountA = nA;
        c.nCountB = nB;
        out(c);
    }
    // At most one of the two loops below runs, since nCommon equals the smaller count.
    for (size_t i = nCommon; i < nA; ++i) {
        StoreDifference e = d;
        e.what = StoreDifference::OnlyInA;
        e.nItem = static_cast<int>(i);
        get(i, true, e);
        e.sA = whole(i, true);
        out(e);
    }
    for (size_t i = nCommon; i < nB; ++i) {
        StoreDifference e = d;
        e.what = StoreDifference::OnlyInB;
        e.nItem = static_cast<int>(i);
        get(i, false, e);
        e.sB = whole(i, false);
        out(e);
    }
}

void DiffField(const StoreField& f, const StoreSide& a, const StoreSide& b, const Emit& out)
{
    StoreDifference d;
    d.pField = &f;
    d.kind = f.kind;
    const CKivraOptionStd& sa = a.store;
    const CKivraOptionStd& sb = b.store;
    switch (f.type) {
    case FieldType::LayerList: {
        const CLayerListArray& la = FieldRef<CLayerListArray>(f, sa);
        const CLayerListArray& lb = FieldRef<CLayerListArray>(f, sb);
        // The lambdas hold references to locals of this case, which is sound because DiffEntries
        // calls them before it returns and does not keep them.
        DiffEntries(
            static_cast<size_t>(la.GetSize()), static_cast<size_t>(lb.GetSize()), d,
            [&](size_t i, StoreDifference& e) {
                e.pRowA = la.GetAt(static_cast<int>(i));
                e.pRowB = lb.GetAt(static_cast<int>(i));
                DiffRecord(kLayerFields, *e.pRowA, *e.pRowB, e, out);
            },
            [&](size_t i, bool bA) { return RecordText(*(bA ? la : lb).GetAt(static_cast<int>(i))); },
            [&](size_t i, bool bA, StoreDifference& e) {
                (bA ? e.pRowA : e.pRowB) = (bA ? la : lb).GetAt(static_cast<int>(i));
            },
            out);
        return;
    }
    case FieldType::TextList: {
        const CStringArray& ta = FieldRef<CStringArray>(f, sa);
        const CStringArray& tb = FieldRef<CStringArray>(f, sb);
        // Since texts are matched by position, one added in front shifts the rest: "a", "b"
        // against "x", "a", "b" reports items 0 and 1 as changed, a count of 2 against 3, and item
        // 2 as only in B.
        DiffEntries(
            static_cast<size_t>(ta.GetSize()), static_cast<size_t>(tb.GetSize()), d,
            [&](size_t i, StoreDifference& e) {
                std::string sA = StringText(ta.GetAt(static_cast<int>(i)));
                std::string sB = StringText(tb.GetAt(static_cast<int>(i)));
                if (sA != sB) {
                    e.sA = std::move(sA);
                    e.sB = std::move(sB);
                    out(e);
                }
            },
            [&](size_t i, bool bA) { return StringText((bA ? ta : tb).GetAt(static_cast<int>(i))); },
            [](size_t, bool, StoreDifference&) {}, out);
        return;
    }
    case FieldType::DimSet:
        DiffRecord(kDimSetFields, FieldRef<DIMSETSHOP>(f, sa), FieldRef<DIMSETSHOP>(f, sb), d, out);
        return;
    case FieldType::PenTable: {
        const PENDATA* pa = FieldRef<PENDATA[kPenCount]>(f, sa);
        const PENDATA* pb = FieldRef<PENDATA[kPenCount]>(f, sb);
        // Both tables have the fixed size kPenCount, so there is no count to compare. The item
        // number is the array index and starts at 0.
        for (int i = 0; i < kPenCount; ++i) {
            d.nItem = i;
            DiffRecord(kPenFields, pa[i], pb[i], d, out);
        }
        return;
    }
    default: break;
    }
    std::string sA, sB;
    // A field with pStyle takes its value from the number style kept with each side, not from the
    // store, so the two sides can differ there even if the style in force has changed since they
    // were read.
    if (f.pStyle != nullptr) {
        sA = std::to_string(a.style.*f.pStyle);
        sB = std::to_string(b.style.*f.pStyle);
    } else {
        sA = Text(f, sa);
        sB = Text(f, sb);
    }
    if (sA == sB)
        return;
    d.sA = std::move(sA);
    d.sB = std::move(sB);
    out(d);
}

} // namespace

// Fields without kJsonOut are passed over, so a difference in one of them goes unreported.
void DiffStores(const StoreSide& a, const StoreSide& b, const Emit& out)
{
    for (const StoreField& f : kStoreFields)
        if (f.nFlags & kJsonOut)
            DiffField(f, a, b, out);
}

std::string DifferencePath(const StoreDifference& d)
{
    std::string s;
    if (d.pField == nullptr)
        return s;
    // A grouped field is a single value inside its group, so its path is just group and name, and
    // the item and member parts below do not apply.
    if (d.pField->pszGroup != nullptr)
        return std::string(d.pField->pszGroup) + "." + d.pField->pszName;
    s = d.pField->pszName;
    if (d.nItem >= 0)
        s += "[" + std::to_string(d.nItem) + "]";
    if (d.pszMember != nullptr)
        s += std::string(".") + d.pszMember;
    return s;
}

const CLayerList* DifferenceRow(const StoreDifference& d)
{
    // A Count has no row. Texts and pens do have an item number, but both their row pointers are
    // null, so they give nullptr as well.
    if (d.nItem < 0)
        return nullptr;
    return d.pRowA != nullptr ? d.pRowA : d.pRowB;
}

std::string DifferenceLine(const StoreDifference& d)
{
    std::string sPath = DifferencePath(d);
    // A layer row is named by its layer and role, the way a person finds it:
    // "m_lstLayer[5] DIMENSION (치수): m_nLineColor 1 -> 3".
    if (const CLayerList* pRow = DifferenceRow(d)) {
        const std::string sRow = std::string(d.pField->pszName) + "[" + std::to_string(d.nItem) + "]";
        // The label uses A's names when A has the row, so a renamed layer appears under its old
        // name. Changed returns here because the member follows the label after a colon; an entry
        // on one side alone goes on to the switch with the label as its path.
        sPath = LayerRowLabel(sRow, pRow->m_sName.str(), pRow->m_sType.str());
        if (d.what == StoreDifference::Changed)
            return sPath + ": " + d.pszMember + " " + d.sA + " -> " + d.sB;
    }
    switch (d.what) {
    case StoreDifference::Changed: return sPath + ": " + d.sA + " -> " + d.sB;
    case StoreDifference::Count:
        return sPath + ": " + std::to_string(d.nCountA) + " entries in A, " + std::to_string(d.nCountB) + " in B";
    case StoreDifference::OnlyInA: return sPath + ": only in A: " + d.sA;
    case StoreDifference::OnlyInB: return sPath + ": only in B: " + d.sB;
    }
    return sPath;
}
