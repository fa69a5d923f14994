// The option file: version 12 written, every version from 0 read. Which
// fields a file holds depends only on its version number; nothing else in
// the file says so.
#include "platform/afx/Archive.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"
#include "store/StoreFields.h"

#include <array>
#include <memory>
#include <utility>

namespace {

// The smallest layer record: record version 0, three empty strings.
constexpr ULONGLONG kMinRecordBytes = 4 + 4 + 3 * 1 + 3 * 4 + 2 * 8 + 4;

// Writes a list, or reads one into the existing list: resized to the count
// read (records kept, or appended from the no-argument constructor), then
// every record reads itself in place.
void SerializeLayerList(CKivraOptionStd& store, CArchive& ar, CLayerListArray& lst, const char* pszName)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(lst.GetSize());
        for (int i = 0; i < lst.GetSize(); ++i)
            lst.GetAt(i)->Serialize(ar);
        return;
    }
    ar.SetReadField(pszName);
    int32_t n = 0;
    ar >> n;
    if (n < 0)
        return; // no record follows; the list stays as it is
    // A bad count fails here, before a single record is made.
    ar.CheckCount(static_cast<ULONGLONG>(n), kMinRecordBytes);

    // A surplus record is deleted only when no list of the store (this
    // one's kept part included) still holds it, and only once.
    store.TruncateLayerList(lst, n);
    while (lst.GetSize() < n) {
        std::unique_ptr<CLayerList> pRecord(store.NewLayerRecord());
        lst.Add(pRecord.get());
        pRecord.release(); // the list owns it now
    }
    for (int i = 0; i < n; ++i) {
        if (lst.GetAt(i) == nullptr) {
            std::unique_ptr<CLayerList> pRecord(store.NewLayerRecord());
            lst.SetAt(i, pRecord.get());
            pRecord.release();
        }
        ar.SetReadItem(i);
        lst.GetAt(i)->Serialize(ar);
    }
}

// A record of numbers (a pen, a shop dimension set) in file order, unrolled
// at compile time: the pen table alone is 1,020 fields of every file, so each
// field is a plain inline read or write, not a call through the table.
template <const auto& kTable, const auto& kOrder, size_t K, class Owner>
void WriteRecordField(CArchive& ar, Owner& o)
{
    constexpr const auto& f = kTable[kOrder.first[K]];
    if constexpr (f.type == FieldType::Int32)
        ar << FieldRef<int32_t>(f, o);
    else
        ar << FieldRef<double>(f, o);
}

template <const auto& kTable, const auto& kOrder, size_t K, class Owner>
void ReadRecordField(CArchive& ar, Owner& o)
{
    constexpr const auto& f = kTable[kOrder.first[K]];
    ar.SetReadMember(f.pszName);
    if constexpr (f.type == FieldType::Int32) {
        ar >> FieldRef<int32_t>(f, o);
    } else {
        ar >> FieldRef<double>(f, o);
        ar.CheckFinite(FieldRef<double>(f, o));
    }
}

template <const auto& kTable, const auto& kOrder, class Owner, size_t... K>
void WriteRecordFields(CArchive& ar, Owner& o, std::index_sequence<K...>)
{
    (WriteRecordField<kTable, kOrder, K>(ar, o), ...);
}

template <const auto& kTable, const auto& kOrder, class Owner, size_t... K>
void ReadRecordFields(CArchive& ar, Owner& o, std::index_sequence<K...>)
{
    (ReadRecordField<kTable, kOrder, K>(ar, o), ...);
}

template <const auto& kTable, const auto& kOrder, class Owner>
void WriteRecord(CArchive& ar, Owner& o)
{
    WriteRecordFields<kTable, kOrder>(ar, o, std::make_index_sequence<kOrder.second>{});
}

template <const auto& kTable, const auto& kOrder, class Owner>
void ReadRecord(CArchive& ar, Owner& o)
{
    ReadRecordFields<kTable, kOrder>(ar, o, std::make_index_sequence<kOrder.second>{});
}

constexpr auto kDimSetFileOrder = store_fields::FileOrder(kDimSetFields);

void WriteStoreField(CKivraOptionStd& store, CArchive& ar, const FieldDef<CKivraOptionStd>& f)
{
    switch (f.type) {
    case FieldType::Int32: ar << FieldRef<int32_t>(f, store); break;
    case FieldType::Long: ar << FieldRef<long>(f, store); break;
    case FieldType::Double: ar << FieldRef<double>(f, store); break;
    case FieldType::Text: ar << FieldRef<CString>(f, store); break;
    case FieldType::LayerList: SerializeLayerList(store, ar, FieldRef<CLayerListArray>(f, store), f.pszName); break;
    case FieldType::TextList: FieldRef<CStringArray>(f, store).Serialize(ar); break;
    case FieldType::DimSet:
        WriteRecord<kDimSetFields, kDimSetFileOrder>(ar, FieldRef<DIMSETSHOP>(f, store));
        break;
    case FieldType::PenTable:
        for (PENDATA& pen : FieldRef<PENDATA[kPenCount]>(f, store))
            WriteRecord<kPenFields, kPenFileOrder>(ar, pen);
        break;
    case FieldType::Reserved:
        for (int i = 0; i < f.nReservedCount; ++i)
            ar << f.nReservedValue;
        break;
    case FieldType::ProgramType: break; // never in the file
    }
}

void ReadStoreField(CKivraOptionStd& store, CArchive& ar, const FieldDef<CKivraOptionStd>& f, int32_t nVersion)
{
    // Version 0 means every file, those with a negative version number too.
    if (f.nSlotVersion > 0 && nVersion < f.nSlotVersion)
        return;
    ar.SetReadField(f.pszFileName != nullptr ? f.pszFileName : f.pszName);
    if (f.nFileVersion > 0 && nVersion < f.nFileVersion) {
        // The bytes are there, the value is not this field's.
        int32_t nDropped = 0;
        ar >> nDropped;
        return;
    }
    switch (f.type) {
    case FieldType::Int32: ar >> FieldRef<int32_t>(f, store); break;
    case FieldType::Long: ar >> FieldRef<long>(f, store); break;
    case FieldType::Double:
        ar >> FieldRef<double>(f, store);
        ar.CheckFinite(FieldRef<double>(f, store));
        break;
    case FieldType::Text: ar >> FieldRef<CString>(f, store); break;
    case FieldType::LayerList: SerializeLayerList(store, ar, FieldRef<CLayerListArray>(f, store), f.pszName); break;
    case FieldType::TextList: FieldRef<CStringArray>(f, store).Serialize(ar); break;
    case FieldType::DimSet:
        ReadRecord<kDimSetFields, kDimSetFileOrder>(ar, FieldRef<DIMSETSHOP>(f, store));
        break;
    case FieldType::PenTable: {
        PENDATA* pPens = FieldRef<PENDATA[kPenCount]>(f, store);
        for (int i = 0; i < kPenCount; ++i) {
            ar.SetReadItem(i);
            ReadRecord<kPenFields, kPenFileOrder>(ar, pPens[i]);
        }
        break;
    }
    case FieldType::Reserved:
        for (int i = 0; i < f.nReservedCount; ++i) {
            int32_t nReserved = 0;
            if (f.nReservedCount > 1)
                ar.SetReadItem(i);
            ar >> nReserved;
        }
        break;
    case FieldType::ProgramType: break;
    }
}

// Files before version 8 predate the 55-row layout: rows 53 and 54 (leader
// line and text) are made from rows 40 and 41 (dimension line and text), and
// short lists get the H40 rows after the rows read.
void UpgradeRowsBefore8(CKivraOptionStd& store)
{
    CLayerListArray& lst = store.m_lstLayer;
    if (lst.GetSize() > 40) {
        for (const int nFrom : {40, 41}) {
            auto pRecord = std::make_unique<CLayerList>(*lst.GetAt(nFrom));
            pRecord->m_nIndex = nFrom + 13;
            lst.Add(pRecord.get());
            pRecord.release();
        }
    } else {
        store.LayerSetInitHCad40();
    }
}

} // namespace

void CKivraOptionStd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kOptionFileVersion;
        for (size_t k = 0; k < kStoreFileFields; ++k)
            WriteStoreField(*this, ar, kStoreFields[kStoreFileOrder[k]]);
        return;
    }

    m_bLoaded = TRUE; // before anything is read, so it holds even when reading fails
    int32_t nVersion = 0;
    ar.SetReadField("version");
    ar >> nVersion;
    for (size_t k = 0; k < kStoreFileFields; ++k) {
        if (k == kStoreFileFieldsBefore8 && nVersion < 8)
            UpgradeRowsBefore8(*this);
        ReadStoreField(*this, ar, kStoreFields[kStoreFileOrder[k]], nVersion);
    }
}
