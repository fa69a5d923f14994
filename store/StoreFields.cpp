/*
 * Builds the compile-time table that ties each member of the store to its place in an option file,
 * its first file version and its place in the text form. Small builder functions shape the
 * entries, the table is sorted into file order, and static assertions stop the build when an entry
 * does not fit. The results are then copied into the constants other code walks or searches by
 * name. Beside the table stand the capture and restore of the process-wide number style and the
 * lookup of names for indexed values.
 */
#include "store/StoreFields.h"

#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"

#include <cstring>

NumberStyle NumberStyle::Current()
{
    // Filled by position, so the order must follow the declarations in NumberStyle; all four are
    // int, and a swapped pair would still compile.
    return {CProgramSettingMng::m_bUseAtSymbol, CProgramSettingMng::m_nUseJewonComma, CProgramSettingMng::m_bUseComma,
            CProgramSettingMng::m_bKivraTypeComma};
}

// Overwrites all four statics, so the change reaches every store in the process. A failed load
// relies on this to put back the style taken by Current before the read.
void NumberStyle::Apply() const
{
    CProgramSettingMng::m_bUseAtSymbol = m_bUseAtSymbol;
    CProgramSettingMng::m_nUseJewonComma = m_nUseJewonComma;
    CProgramSettingMng::m_bUseComma = m_bUseComma;
    CProgramSettingMng::m_bKivraTypeComma = m_bKivraTypeComma;
}

const char* KindValueName(FieldKind kind, int32_t n)
{
    static const char* const kArrows[] = {"Dot", "Arrow", "Circle", "Slash"};
    static const char* const kUnits[] = {"Comma", "Dot", "None"};
    static const char* const kOrders[] = {"T x W x L", "L x W x T", "W x T x L"};
    // The range check comes before the arrays are indexed, so each array needs as many names as
    // its range has values. Arrow head 2 gives "Circle", while 4 exceeds the maximum of 3 and
    // gives nullptr. A kind without a range ends here too; colour, line type and lineweight pass
    // the check and fall to the default.
    const KindRange* pRange = RangeOfKind(kind);
    if (pRange == nullptr || n < pRange->nMin || n > pRange->nMax)
        return nullptr;
    switch (kind) {
    case FieldKind::ArrowHead: return kArrows[n];
    case FieldKind::NumberUnit: return kUnits[n];
    case FieldKind::JewonOrder: return kOrders[n];
    default: return nullptr;
    }
}

namespace {

using store_fields::Field;
using S = CKivraOptionStd;
using F = FieldDef<S>;

// The store argument is ignored; it is there so that a static has the same accessor signature as a
// real member.
template <int* P>
void* StaticAt(S&)
{
    return P;
}

// A member of the process-wide number style, shown in the JSON form as a
// member of "CProgramSettingMng".
template <int* P>
constexpr F Style(const char* pszName, int NumberStyle::*pStyle, const char* pszFileName, int nFilePos,
                  int nFileVersion)
{
    // The member pointer stays empty, so IndexOf cannot find these entries; pStyle leads to the
    // value in a snapshot instead.
    F f{pszName, FieldType::Int32, FieldKind::Plain, &StaticAt<P>, nFilePos, nFileVersion, nFileVersion};
    f.pszGroup = "CProgramSettingMng";
    f.pszFileName = pszFileName;
    f.pStyle = pStyle;
    return f;
}

// Bytes that every file of the version has and no member takes.
constexpr F Reserved(int nFilePos, int nFileVersion, int nCount, int32_t nWritten)
{
    // There is no accessor, so FieldRef must not be called on such an entry, and flags of 0 keep
    // it out of the JSON form in both directions.
    F f{"reserved", FieldType::Reserved, FieldKind::Plain, nullptr, nFilePos, nFileVersion, nFileVersion, 0};
    f.nReservedCount = nCount;
    f.nReservedValue = nWritten;
    return f;
}

// Version 0 has the bytes of the field in place but a value no version uses.
constexpr F SlotSince0(F f)
{
    // nFileVersion stays as given, so a version 0 value is read and dropped. Without the earlier
    // slot version, the fields after it would be read from the wrong offset.
    f.nSlotVersion = 0;
    return f;
}

constexpr uint8_t kOut = kJsonOut;
constexpr TextPart Heading = TextPart::Heading;
constexpr TextPart Scales = TextPart::Scales;
constexpr TextPart Dimension = TextPart::Dimension;
constexpr TextPart SizeText = TextPart::SizeText;

// File positions: 0 is the version number, which the reader takes first.
constexpr std::array<F, kStoreFieldCount> kTable = {{
    Field<&S::m_nDrwOption>("m_nDrwOption", FieldKind::Plain, kNotInFile, 0, kOut).Label("Program type", Heading),
    Field<&S::m_nShopType>("m_nShopType", FieldKind::Plain, kNotInFile).Label("shop type", Heading),
    Field<&S::m_bLoaded>("m_bLoaded", FieldKind::Bool, kNotInFile).Label("loaded", Heading),
    Field<&S::m_bUseStrcCode>("m_bUseStrcCode", FieldKind::Bool, 21, 5, kJson | kTextOnOff).Label("structure code", Heading),
    Field<&S::m_lstLayer>("m_lstLayer", FieldKind::Plain, 1),
    Field<&S::m_lstLayerGen>("m_lstLayerGen", FieldKind::Plain, 25, 11),
    Field<&S::m_lstLayerAss>("m_lstLayerAss", FieldKind::Plain, 26, 11),
    Field<&S::m_lstLayerSin>("m_lstLayerSin", FieldKind::Plain, 27, 11),
    Field<&S::m_arrFontShx>("m_arrFontShx", FieldKind::Plain, 2),
    Field<&S::m_arrFontBig>("m_arrFontBig", FieldKind::Plain, 3),
    Field<&S::m_arrStyleName>("m_arrStyleName", FieldKind::Plain, 4),
    Field<&S::m_dDimExo>("m_dDimExo", FieldKind::Plain, 5).Label("A offset from origin", Dimension),
    Field<&S::m_dDimVLen>("m_dDimVLen", FieldKind::Plain, 6).Label("B base to dimension", Dimension),
    Field<&S::m_dDimLevelDis>("m_dDimLevelDis", FieldKind::Plain, 7).Label("C dimension to dimension", Dimension),
    Field<&S::m_dDimExe>("m_dDimExe", FieldKind::Plain, 8).Label("D extension", Dimension),
    Field<&S::m_dArrowHeadSize>("m_dArrowHeadSize", FieldKind::Plain, 9).Label("E arrow size", Dimension),
    Field<&S::m_dDimTvp>("m_dDimTvp", FieldKind::Plain, 10).Label("F text offset", Dimension),
    Field<&S::m_dRebarMarkSize>("m_dRebarMarkSize", FieldKind::Plain, 12, 7).Label("rebar mark size", Dimension),
    Field<&S::m_dRebarMarkRadius>("m_dRebarMarkRadius", FieldKind::Plain, 13, 7).Label("rebar mark radius", Dimension),
    Field<&S::m_dRebarMarkLength>("m_dRebarMarkLength", FieldKind::Plain, 14, 9).Label("rebar mark length", Dimension),
    Field<&S::m_nDimDotValue>("m_nDimDotValue", FieldKind::ArrowHead, 11).Label("arrow head", Dimension),
    Field<&S::m_DimSetGen>("m_DimSetGen", FieldKind::Plain, 28, 11).Label("General"),
    Field<&S::m_DimSetAss>("m_DimSetAss", FieldKind::Plain, 29, 11).Label("Assembly"),
    Field<&S::m_DimSetSin>("m_DimSetSin", FieldKind::Plain, 30, 11).Label("Single"),
    SlotSince0(Field<&S::m_nJewonType>("m_nJewonType", FieldKind::JewonOrder, 18, 1).Label("order", SizeText)),
    SlotSince0(Field<&S::m_nJewonFlag>("m_nJewonFlag", FieldKind::JewonFlags, 19, 1).Label("parts", SizeText)),
    Field<&S::m_dLTScale>("m_dLTScale", FieldKind::Plain, 22, 6).Label("Line type scale", Scales),
    Field<&S::m_PenData>("m_PenData", FieldKind::Plain, 20, 2),
    Field<&S::m_sLayerPrefix>("m_sLayerPrefix", FieldKind::Plain, kNotInFile).Label("layer prefix", Heading),
    Field<&S::m_dScaleText>("m_dScaleText", FieldKind::Plain, 31, 12).Label("text scale", Scales),
    Style<&CProgramSettingMng::m_bUseAtSymbol>("m_bUseAtSymbol", &NumberStyle::m_bUseAtSymbol, nullptr, kNotInFile, 0),
    Style<&CProgramSettingMng::m_nUseJewonComma>("m_nUseJewonComma", &NumberStyle::m_nUseJewonComma,
          "CProgramSettingMng::m_nUseJewonComma", 15, 4),
    Style<&CProgramSettingMng::m_bUseComma>("m_bUseComma", &NumberStyle::m_bUseComma,
          "CProgramSettingMng::m_bUseComma", 17, 3),
    Style<&CProgramSettingMng::m_bKivraTypeComma>("m_bKivraTypeComma", &NumberStyle::m_bKivraTypeComma,
          "CProgramSettingMng::m_bKivraTypeComma", 16, 3),
    Reserved(23, 0, 18, 0),
    Reserved(24, 10, 1, 1),
}};

// The first part holds table indexes, not positions: it starts 4, 8, 9 for positions 1, 2, 3.
// Fields outside the file sort to the end.
constexpr auto kOrder = store_fields::FileOrder(kTable);

// The last field a file before version 8 can hold is the reserved value of
// position 24; the rows those files lack are made right after it.
constexpr size_t CountUpTo(int nLastPos)
{
    size_t n = 0;
    // kNotInFile is -1 and would pass the upper limit, so it is excluded by itself. For 24 the
    // count is 24; without the exclusion the five fields outside the file would make it 29.
    for (size_t i : kOrder.first)
        n += kTable[i].nFilePos != kNotInFile && kTable[i].nFilePos <= nLastPos;
    return n;
}

// 36 entries less the five marked kNotInFile. A new field stored in the file raises this number as
// well as kStoreFieldCount.
static_assert(kOrder.second == 31, "every file position 1-31 is one field");

// A member the text form has no table for must say where it is shown: a
// new member cannot be left out of show and dump.
constexpr bool EveryValueIsShown()
{
    for (const F& f : kTable) {
        // These types and the number style need no text part, which is why the three dimension
        // sets carry a label alone. A plain double such as m_dDimExo without a part would stop the
        // build.
        const bool bOwnTable = f.type == FieldType::LayerList || f.type == FieldType::TextList ||
                               f.type == FieldType::DimSet || f.type == FieldType::PenTable ||
                               f.type == FieldType::Reserved || f.pStyle != nullptr;
        if (!bOwnTable && f.textPart == TextPart::None) // Label(text, part) gives both
            return false;
    }
    return true;
}
static_assert(EveryValueIsShown(), "a member of the store has no place in the text form");

} // namespace

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const would otherwise be local to this source.
const std::array<FieldDef<CKivraOptionStd>, kStoreFieldCount> kStoreFields = kTable;
const std::array<size_t, kStoreFieldCount> kStoreFileOrder = kOrder.first;
const size_t kStoreFileFields = kOrder.second;
const size_t kStoreFileFieldsBefore8 = CountUpTo(24);

// Matches the exact member name, case included, and not the longer pszFileName. "reserved" occurs
// twice, and the entry at position 23 is returned. The name must not be null; the result points
// into the static table and is not to be freed.
const FieldDef<CKivraOptionStd>* FindStoreField(const char* pszName)
{
    for (const auto& f : kStoreFields)
        if (std::strcmp(f.pszName, pszName) == 0)
            return &f;
    return nullptr;
}
