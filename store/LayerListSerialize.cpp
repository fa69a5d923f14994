/*
 * Writes and reads one layer record: a version number, then the fields in the order of
 * kLayerFileOrder. Writing uses the current record version, while reading takes the version found
 * and passes it to each field. Both directions go through the same table, so a field's type and
 * place there decide the bytes on both sides.
 */
#include "platform/afx/Archive.h"
#include "store/LayerList.h"
#include "store/StoreFields.h"

#include <utility>

namespace {

// The fields of kLayerFields in file order, unrolled at compile time: a
// large option file is mostly layer records, so each field is a plain
// inline read or write.
template <size_t K>
void WriteField(CArchive& ar, CLayerList& r)
{
    constexpr const FieldDef<CLayerList>& f = kLayerFields[kLayerFileOrder.first[K]];
    if constexpr (f.type == FieldType::Int32)
        ar << FieldRef<int32_t>(f, r);
    else if constexpr (f.type == FieldType::Double)
        ar << FieldRef<double>(f, r);
    else
        ar << FieldRef<CString>(f, r);
}

template <size_t K>
void ReadField(CArchive& ar, CLayerList& r, int32_t nVersion)
{
    constexpr const FieldDef<CLayerList>& f = kLayerFields[kLayerFileOrder.first[K]];
    // A record older than the field has no bytes for it, so nothing is read and the member keeps
    // the value it had.
    if constexpr (f.nFileVersion > 0)
        if (nVersion < f.nFileVersion)
            return;
    ar.SetReadMember(f.pszName);
    if constexpr (f.type == FieldType::Int32)
        ar >> FieldRef<int32_t>(f, r);
    else if constexpr (f.type == FieldType::Double) {
        ar >> FieldRef<double>(f, r);
        // The value is checked once it is in the record, not before.
        ar.CheckFinite(FieldRef<double>(f, r));
    } else
        ar >> FieldRef<CString>(f, r);
}

template <size_t... K>
void WriteFields(CArchive& ar, CLayerList& r, std::index_sequence<K...>)
{
    (WriteField<K>(ar, r), ...);
}

template <size_t... K>
void ReadFields(CArchive& ar, CLayerList& r, int32_t nVersion, std::index_sequence<K...>)
{
    (ReadField<K>(ar, r, nVersion), ...);
}

using InFile = std::make_index_sequence<kLayerFileOrder.second>;

} // namespace

void CLayerList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLayerRecordVersion;
        WriteFields(ar, *this, InFile{});
        return;
    }
    int32_t nVersion = 0;
    ar.SetReadMember("record version");
    ar >> nVersion;
    ReadFields(ar, *this, nVersion, InFile{});
}
