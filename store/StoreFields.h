#pragma once
// The one list of the store's members and its records' members: name,
// member, kind, where it sits in an option file and the first file (or
// record) version that holds it. The option file reader and writer, the
// JSON form, the text form and the diff all walk these tables, so a new
// member is added here once.
//
// Each table is in the order people read it (the JSON form's key order);
// nFilePos gives the order of the option file, which differs.
#include "platform/afx/StringArray.h"
#include "platform/kresta/CadColorIndex.h"
#include "store/DimSetShop.h"
#include "store/DrwOption.h"
#include "store/LayerList.h"
#include "store/LayerTables.h"
#include "store/PenData.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>

class CKivraOptionStd;

// How a member is held in memory; decides how it is read, written and compared.
enum class FieldType : uint8_t {
    Int32,       // int32_t (BOOL too)
    Long,        // long, 32 bits in files
    Double,
    Text,        // CString
    ProgramType, // NV_DRW_OPTION
    LayerList,   // CLayerListArray: rows of kLayerFields
    TextList,    // CStringArray
    DimSet,      // DIMSETSHOP: kDimSetFields
    PenTable,    // PENDATA[kPenCount]: kPenFields
    Reserved,    // file only: nReservedCount int32 values, nReservedValue written
};

// What a number means, for the forms people read (names in place of
// indexes, booleans as true/false).
enum class FieldKind : uint8_t {
    Plain,
    Bool,       // a BOOL: true/false in JSON, yes/no or on/off in text
    Colour,     // a CAD colour index (0 ByBlock, 1-255 pens), or -1 for none
    LineType,   // an index into the line type table (g_arrLineTypeName)
    LineWeight, // an index into the lineweight table (g_arrLineWeightName)
    ArrowHead,  // 0 Dot, 1 Arrow, 2 Circle, 3 Slash
    NumberUnit, // 0 Comma, 1 Dot, 2 None
    JewonOrder, // 0 "T x W x L", 1 "L x W x T", 2 "W x T x L"
    JewonFlags, // bits: 16 count, 8 dash, 4 name, 2 dash, 1 size text
    Width,      // a pen width in millimetres
};

// Flags of a field.
enum : uint8_t {
    kJsonOut = 1, // written to the JSON form
    kJsonIn = 2,  // read back from it
    kJson = kJsonOut | kJsonIn,
    kTextOnOff = 4, // a Bool the text form shows as on/off, not yes/no
};

// The values an index kind can take, and what its table is called in
// messages ("is outside the line type table (0 to 24)"). Kinds that index
// no table (Plain, Bool, Width, JewonFlags) have none.
struct KindRange {
    int32_t nMin;
    int32_t nMax;
    const char* pszTable;
    // Colour, line type and lineweight indexes go to the drawing library,
    // which cannot take one outside its table: convert and apply refuse them.
    bool bDrawingTable;
};
namespace store_fields {
inline constexpr KindRange kColourRange{-1, kCadColorCount - 1, "colour table", true};
inline constexpr KindRange kLineTypeRange{0, kLineTypeCount - 1, "line type table", true};
inline constexpr KindRange kLineWeightRange{0, kLineWeightCount - 1, "lineweight table", true};
inline constexpr KindRange kArrowRange{0, 3, "arrow heads", false};
inline constexpr KindRange kUnitRange{0, 2, "number units", false};
inline constexpr KindRange kOrderRange{0, 2, "size text orders", false};
} // namespace store_fields
constexpr const KindRange* RangeOfKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Colour: return &store_fields::kColourRange;
    case FieldKind::LineType: return &store_fields::kLineTypeRange;
    case FieldKind::LineWeight: return &store_fields::kLineWeightRange;
    case FieldKind::ArrowHead: return &store_fields::kArrowRange;
    case FieldKind::NumberUnit: return &store_fields::kUnitRange;
    case FieldKind::JewonOrder: return &store_fields::kOrderRange;
    default: return nullptr;
    }
}

// The name of a value of a named kind: "Dot" for arrow head 0, "Comma" for
// number unit 0, "T x W x L" for size text order 0; nullptr outside the
// kind's range and for the kinds whose names live with their tables (colour,
// line type, lineweight) or that have none.
const char* KindValueName(FieldKind kind, int32_t n);

// The bits of a size text's parts (FieldKind::JewonFlags), highest first.
struct JewonPart {
    int32_t nBit;
    const char* pszName;
};
inline constexpr JewonPart kJewonParts[] = {{16, "count"}, {8, "dash"}, {4, "name"}, {2, "dash"}, {1, "size"}};

// A number field's lower limit, checked by lint.
enum class FieldLimit : uint8_t {
    None,
    NotNegative, // 0 or more ("is negative")
    AboveZero,   // more than 0 ("is not above 0")
};

// Where the text form (show, dump) puts a member of the store. Lists,
// styles, sets and pens have tables of their own; every other member names
// its place, so a new member is shown once it is in the table.
enum class TextPart : uint8_t {
    None,
    Heading,   // the first line: "Program type 0 (kivra), shop type 0, ..."
    Scales,    // "Line type scale 1, text scale 1"
    Dimension, // a row of the dimension table
    SizeText,  // "Size text: order ..., parts ..."
};

constexpr int kNotInFile = -1;

// The number style is process-wide (CProgramSettingMng's statics); a
// snapshot of it travels beside a store where two stores are compared.
struct NumberStyle {
    int m_bUseAtSymbol = 0;
    int m_nUseJewonComma = 0;
    int m_bUseComma = 0;
    int m_bKivraTypeComma = 0;

    static NumberStyle Current();
    void Apply() const;
};


// The member itself, of any type the table knows, so code can find a field
// by its member at compile time. Member pointers compare in constant
// evaluation everywhere; addresses of functions or objects do not (GCC's
// undefined-behaviour sanitizer refuses them).
template <class Owner>
using MemberPointer = std::variant<std::monostate, int32_t Owner::*, long Owner::*, double Owner::*, CString Owner::*,
                                   NV_DRW_OPTION Owner::*, CLayerListArray Owner::*, CStringArray Owner::*,
                                   DIMSETSHOP Owner::*, PENDATA (Owner::*)[kPenCount]>;

template <class Owner>
struct FieldDef {
    const char* pszName; // the member's name: JSON key, diff path, read error
    FieldType type;
    FieldKind kind;
    void* (*pfnAt)(Owner&); // the member in an owner (statics ignore it)
    int nFilePos;           // order in the option file or record; kNotInFile
    int nFileVersion;       // first version whose value is read
    int nSlotVersion;       // first version with the bytes in place (read and dropped before nFileVersion)
    uint8_t nFlags = kJson;
    const char* pszGroup = nullptr;    // JSON: consecutive fields of a group nest in one object
    const char* pszFileName = nullptr; // the name a read error gives, when not pszName
    int NumberStyle::*pStyle = nullptr; // a group "CProgramSettingMng" field: its place in a snapshot
    int nReservedCount = 0;
    int32_t nReservedValue = 0;
    MemberPointer<Owner> member{}; // which member it is (store_fields::IndexOf); none for statics and file-only bytes
    const char* pszLabel = nullptr; // what the text form calls it: a column title or "line type scale"
    TextPart textPart = TextPart::None;
    FieldLimit limit = FieldLimit::None;

    constexpr FieldDef Label(const char* psz, TextPart part = TextPart::None) const
    {
        FieldDef f = *this;
        f.pszLabel = psz;
        f.textPart = part;
        return f;
    }
    constexpr FieldDef Limit(FieldLimit l) const
    {
        FieldDef f = *this;
        f.limit = l;
        return f;
    }
};

namespace store_fields {

template <auto Member>
struct MemberOf;
template <class O, class T, T O::*M>
struct MemberOf<M> {
    using Owner = O;
    using Type = T;
};

template <auto Member>
void* At(typename MemberOf<Member>::Owner& o)
{
    return &(o.*Member);
}



template <class T>
constexpr FieldType TypeOf()
{
    if constexpr (std::is_same_v<T, int32_t>)
        return FieldType::Int32;
    else if constexpr (std::is_same_v<T, long>)
        return FieldType::Long;
    else if constexpr (std::is_same_v<T, double>)
        return FieldType::Double;
    else if constexpr (std::is_same_v<T, CString>)
        return FieldType::Text;
    else if constexpr (std::is_same_v<T, NV_DRW_OPTION>)
        return FieldType::ProgramType;
    else if constexpr (std::is_same_v<T, CLayerListArray>)
        return FieldType::LayerList;
    else if constexpr (std::is_same_v<T, CStringArray>)
        return FieldType::TextList;
    else if constexpr (std::is_same_v<T, DIMSETSHOP>)
        return FieldType::DimSet;
    else if constexpr (std::is_same_v<T, PENDATA[kPenCount]>)
        return FieldType::PenTable;
    else
        static_assert(sizeof(T) == 0, "a member type the field table does not know");
}

// A member field: its type follows from the member pointer, so the table
// cannot say int where the member is double.
template <auto Member>
constexpr FieldDef<typename MemberOf<Member>::Owner> Field(const char* pszName, FieldKind kind, int nFilePos,
                                                          int nFileVersion = 0, uint8_t nFlags = kJson)
{
    // The member pointer is given at construction: assigning the variant
    // afterwards changes its active member, which clang refuses in a
    // constant expression.
    using Owner = typename MemberOf<Member>::Owner;
    return FieldDef<Owner>{pszName, TypeOf<typename MemberOf<Member>::Type>(), kind, &At<Member>, nFilePos,
                           nFileVersion, nFileVersion, nFlags, nullptr, nullptr, nullptr, 0, 0,
                           MemberPointer<Owner>(Member)};
}

// The field of a table that holds Member, found at compile time: a member
// the table does not list fails to compile.
template <auto Member, class Owner, size_t N>
constexpr size_t IndexOf(const std::array<FieldDef<Owner>, N>& table)
{
    for (size_t i = 0; i < N; ++i)
        if (std::holds_alternative<decltype(Member)>(table[i].member) &&
            std::get<decltype(Member)>(table[i].member) == Member)
            return i;
    throw "the member is not in the field table";
}

// The order of a table's fields in the file: indexes sorted by nFilePos.
template <class Owner, size_t N>
constexpr auto FileOrder(const std::array<FieldDef<Owner>, N>& table)
{
    size_t nInFile = 0;
    for (const auto& f : table)
        nInFile += f.nFilePos != kNotInFile;
    std::array<size_t, N> order{};
    for (size_t i = 0; i < N; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&table](size_t a, size_t b) {
        const int pa = table[a].nFilePos == kNotInFile ? 1 << 30 : table[a].nFilePos;
        const int pb = table[b].nFilePos == kNotInFile ? 1 << 30 : table[b].nFilePos;
        return pa < pb;
    });
    return std::pair{order, nInFile};
}

} // namespace store_fields

// A field's value where the type is known.
// Always inline: where the field is known at compile time (the unrolled
// records of the option file), the call through pfnAt becomes a plain
// member access.
template <class T, class Owner>
[[gnu::always_inline]] inline T& FieldRef(const FieldDef<Owner>& f, Owner& o)
{
    return *static_cast<T*>(f.pfnAt(o));
}
template <class T, class Owner>
[[gnu::always_inline]] inline const T& FieldRef(const FieldDef<Owner>& f, const Owner& o)
{
    return *static_cast<const T*>(f.pfnAt(const_cast<Owner&>(o)));
}

// --- the layer record -------------------------------------------------------
// Record version 1 added the lineweight; m_bShow is not stored.
constexpr int32_t kLayerRecordVersion = 1;

inline constexpr std::array<FieldDef<CLayerList>, 12> kLayerFields = {{
    store_fields::Field<&CLayerList::m_nIndex>("m_nIndex", FieldKind::Plain, 0).Label("index"),
    store_fields::Field<&CLayerList::m_sType>("m_sType", FieldKind::Plain, 1).Label("type"),
    store_fields::Field<&CLayerList::m_sName>("m_sName", FieldKind::Plain, 2).Label("name"),
    store_fields::Field<&CLayerList::m_sFontStyle>("m_sFontStyle", FieldKind::Plain, 3).Label("style"),
    store_fields::Field<&CLayerList::m_nTextColor>("m_nTextColor", FieldKind::Colour, 4).Label("text"),
    store_fields::Field<&CLayerList::m_nLineColor>("m_nLineColor", FieldKind::Colour, 5).Label("line"),
    store_fields::Field<&CLayerList::m_dTextHeight>("m_dTextHeight", FieldKind::Plain, 7).Label("height").Limit(FieldLimit::NotNegative),
    store_fields::Field<&CLayerList::m_nLineType>("m_nLineType", FieldKind::LineType, 6).Label("linetype"),
    store_fields::Field<&CLayerList::m_dWidthFactor>("m_dWidthFactor", FieldKind::Plain, 8).Label("width").Limit(FieldLimit::AboveZero),
    store_fields::Field<&CLayerList::m_nReserved>("m_nReserved", FieldKind::Plain, 9).Label("reserved"),
    store_fields::Field<&CLayerList::m_bShow>("m_bShow", FieldKind::Bool, kNotInFile).Label("show"),
    store_fields::Field<&CLayerList::m_nLineWeight>("m_nLineWeight", FieldKind::LineWeight, 10, 1).Label("lineweight"),
}};
// The layer record's field of a member, found at compile time.
template <auto Member>
constexpr const FieldDef<CLayerList>& LayerField()
{
    return kLayerFields[store_fields::IndexOf<Member>(kLayerFields)];
}
inline constexpr auto kLayerFileOrder = store_fields::FileOrder(kLayerFields);

// --- a pen of the pen table -------------------------------------------------
inline constexpr std::array<FieldDef<PENDATA>, 4> kPenFields = {{
    store_fields::Field<&PENDATA::nReserved1>("nReserved1", FieldKind::Plain, 2),
    store_fields::Field<&PENDATA::nReserved2>("nReserved2", FieldKind::Plain, 3),
    store_fields::Field<&PENDATA::nReserved3>("nReserved3", FieldKind::Plain, 1),
    store_fields::Field<&PENDATA::dWidth>("dWidth", FieldKind::Width, 0).Label("width").Limit(FieldLimit::NotNegative),
}};
inline constexpr auto kPenFileOrder = store_fields::FileOrder(kPenFields);

// --- a shop dimension set: the twelve distances, then arrow head and unit ---
inline constexpr std::array<FieldDef<DIMSETSHOP>, 14> kDimSetFields = {{
    store_fields::Field<&DIMSETSHOP::dExoTB>("dExoTB", FieldKind::Plain, 0).Label("ExoTB"),
    store_fields::Field<&DIMSETSHOP::dExoLR>("dExoLR", FieldKind::Plain, 1).Label("ExoLR"),
    store_fields::Field<&DIMSETSHOP::dVLenTB>("dVLenTB", FieldKind::Plain, 2).Label("VLenTB"),
    store_fields::Field<&DIMSETSHOP::dVLenLR>("dVLenLR", FieldKind::Plain, 3).Label("VLenLR"),
    store_fields::Field<&DIMSETSHOP::dLevelDisTB>("dLevelDisTB", FieldKind::Plain, 4).Label("LevelDisTB"),
    store_fields::Field<&DIMSETSHOP::dLevelDisLR>("dLevelDisLR", FieldKind::Plain, 5).Label("LevelDisLR"),
    store_fields::Field<&DIMSETSHOP::dExeTB>("dExeTB", FieldKind::Plain, 6).Label("ExeTB"),
    store_fields::Field<&DIMSETSHOP::dExeLR>("dExeLR", FieldKind::Plain, 7).Label("ExeLR"),
    store_fields::Field<&DIMSETSHOP::dArrowHeadSizeTB>("dArrowHeadSizeTB", FieldKind::Plain, 8).Label("ArrowHeadSizeTB"),
    store_fields::Field<&DIMSETSHOP::dArrowHeadSizeLR>("dArrowHeadSizeLR", FieldKind::Plain, 9).Label("ArrowHeadSizeLR"),
    store_fields::Field<&DIMSETSHOP::dTvpTB>("dTvpTB", FieldKind::Plain, 10).Label("TvpTB"),
    store_fields::Field<&DIMSETSHOP::dTvpLR>("dTvpLR", FieldKind::Plain, 11).Label("TvpLR"),
    store_fields::Field<&DIMSETSHOP::nDimDotValue>("nDimDotValue", FieldKind::ArrowHead, 12).Label("arrow"),
    store_fields::Field<&DIMSETSHOP::nUnit>("nUnit", FieldKind::NumberUnit, 13).Label("unit"),
}};

// The number of distances at the head of kDimSetFields.
inline constexpr size_t kDimSetDistanceCount = 12;
static_assert(kDimSetFields[kDimSetDistanceCount - 1].type == FieldType::Double &&
              kDimSetFields[kDimSetDistanceCount].type == FieldType::Int32);

// --- the store ----------------------------------------------------------------
// Defined in StoreFields.cpp: the store's members are reached through
// CKivraOptionStd, which this header does not include.
constexpr size_t kStoreFieldCount = 36;
extern const std::array<FieldDef<CKivraOptionStd>, kStoreFieldCount> kStoreFields;

// The store's fields in option file order; the first kStoreFileFields of
// them are in the file. Files before version 8 end after the first
// kStoreFileFieldsBefore8 (the reader makes their missing rows there).
extern const std::array<size_t, kStoreFieldCount> kStoreFileOrder;
extern const size_t kStoreFileFields;
extern const size_t kStoreFileFieldsBefore8;

// A store field by name; nullptr when there is none.
const FieldDef<CKivraOptionStd>* FindStoreField(const char* pszName);
