// Reads arbitrary bytes as an option file the way the option sheet's Load
// does (LoadOptionBytes into a store that already holds a standard), once
// per input. Besides crashes, leaks and undefined behaviour it checks:
// - a read that fails leaves the store as it was: every member, record and
//   text the field tables name, and the process-wide number style;
// - whatever was read writes out, reads back and writes out again to the
//   same bytes.
// The stores live across inputs, as the sheet's store lives across loads.
// Each check runs for a share of the inputs chosen by a hash of all their
// bytes (a finding reproduces): the first for one input in eight (a digest
// of the store, a walk of its memory that costs a fraction of a write, kept
// while the store is unchanged, and taken again after the failed read), the
// second for one successful read in four (a write, a read and a write).
#include "platform/afx/Exceptions.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"
#include "store/StoreFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Slot {
    std::unique_ptr<CKivraOptionStd> pStore;
    std::unique_ptr<CKivraOptionStd> pAgain;
    // pStore's digest, while nothing was read into it since (a failed read
    // changes nothing: that is what is checked). The number style is not in
    // it: it is the process's, and a read into another store changes it.
    uint64_t nDigest = 0;
    bool bDigestKnown = false;
};

Slot& SlotOfType(size_t nType)
{
    static std::array<Slot, 6> s_slots;
    Slot& slot = s_slots[nType];
    if (!slot.pStore) {
        slot.pStore = std::make_unique<CKivraOptionStd>(static_cast<NV_DRW_OPTION>(nType));
        slot.pAgain = std::make_unique<CKivraOptionStd>(static_cast<NV_DRW_OPTION>(nType));
    }
    return slot;
}

bool operator==(const NumberStyle& a, const NumberStyle& b)
{
    return a.m_bUseAtSymbol == b.m_bUseAtSymbol && a.m_nUseJewonComma == b.m_nUseJewonComma &&
           a.m_bUseComma == b.m_bUseComma && a.m_bKivraTypeComma == b.m_bKivraTypeComma;
}

// The digest of what a store holds, by its field tables. The target's own
// code: no coverage counted in it.
class Digest {
public:
    __attribute__((no_sanitize("coverage"))) void Add(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            Mix(w);
        }
        uint64_t w = 0;
        std::memcpy(&w, b, n);
        Mix(w ^ n << 56);
    }
    template <class T>
    void AddValue(const T& v)
    {
        Add(&v, sizeof v);
    }
    void AddText(const CString& s)
    {
        AddValue(s.str().size());
        Add(s.str().data(), s.str().size());
    }
    uint64_t Value() const { return m_h; }

private:
    void Mix(uint64_t w)
    {
        m_h = (m_h ^ w) * 0xFF51AFD7ED558CCDull;
        m_h ^= m_h >> 32;
    }
    uint64_t m_h = 0x9E3779B97F4A7C15ull;
};

// A record's members, unrolled at compile time: a store holds hundreds of
// records and 255 pens.
template <const auto& kTable, size_t K, class Owner>
void AddMember(Digest& d, Owner& o)
{
    constexpr const auto& f = kTable[K];
    if constexpr (f.type == FieldType::Int32)
        d.AddValue(FieldRef<int32_t>(f, o));
    else if constexpr (f.type == FieldType::Double)
        d.AddValue(FieldRef<double>(f, o));
    else if constexpr (f.type == FieldType::Text)
        d.AddText(FieldRef<CString>(f, o));
    else
        static_assert(f.type == FieldType::Int32, "a record member this digest does not know");
}

template <const auto& kTable, class Owner, size_t... K>
__attribute__((no_sanitize("coverage"))) void AddMembers(Digest& d, Owner& o, std::index_sequence<K...>)
{
    (AddMember<kTable, K>(d, o), ...);
}

template <const auto& kTable, class Owner>
void AddRecord(Digest& d, Owner& o)
{
    AddMembers<kTable>(d, o, std::make_index_sequence<kTable.size()>{});
}

__attribute__((no_sanitize("coverage"))) uint64_t DigestOf(CKivraOptionStd& store)
{
    Digest d;
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields) {
        if (f.pStyle != nullptr)
            continue; // the number style: compared beside the digest
        switch (f.type) {
        case FieldType::Int32: d.AddValue(FieldRef<int32_t>(f, store)); break;
        case FieldType::Long: d.AddValue(FieldRef<long>(f, store)); break;
        case FieldType::Double: d.AddValue(FieldRef<double>(f, store)); break;
        case FieldType::Text: d.AddText(FieldRef<CString>(f, store)); break;
        case FieldType::ProgramType: d.AddValue(FieldRef<NV_DRW_OPTION>(f, store)); break;
        case FieldType::LayerList: {
            CLayerListArray& lst = FieldRef<CLayerListArray>(f, store);
            d.AddValue(lst.GetSize());
            for (int i = 0; i < lst.GetSize(); ++i) {
                d.AddValue(lst.GetAt(i) != nullptr);
                if (lst.GetAt(i) != nullptr)
                    AddRecord<kLayerFields>(d, *lst.GetAt(i));
            }
            break;
        }
        case FieldType::TextList: {
            const CStringArray& arr = FieldRef<CStringArray>(f, store);
            d.AddValue(arr.GetSize());
            for (int i = 0; i < arr.GetSize(); ++i)
                d.AddText(arr.GetAt(i));
            break;
        }
        case FieldType::DimSet: AddRecord<kDimSetFields>(d, FieldRef<DIMSETSHOP>(f, store)); break;
        case FieldType::PenTable:
            for (PENDATA& pen : FieldRef<PENDATA[kPenCount]>(f, store))
                AddRecord<kPenFields>(d, pen);
            break;
        case FieldType::Reserved: break; // in files only
        }
    }
    return d.Value();
}

// Which checks this input gets: a hash of all its bytes, eight a step, so
// every mutation of an input is a new draw (a hash of its last bytes alone
// gave most inputs grown from one file the same checks). No coverage is
// counted in it: its branches are the target's, not the reader's.
__attribute__((no_sanitize("coverage"))) uint64_t Choice(const uint8_t* data, size_t size)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001B3ull;
    h ^= h >> 29;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length picks the program type, whose store reads some fields its own way.
    Slot& slot = SlotOfType(size % 6);
    const uint64_t nChoice = Choice(data, size);
    const bool bCheckFailure = (nChoice & 7) == 0;
    const bool bCheckRoundTrip = ((nChoice >> 3) & 3) == 0;
    if (bCheckFailure && !slot.bDigestKnown) {
        slot.nDigest = DigestOf(*slot.pStore);
        slot.bDigestKnown = true;
    }
    const NumberStyle style = NumberStyle::Current();
    try {
        LoadOptionBytes(*slot.pStore, data, size);
    } catch (const CException&) {
        if (bCheckFailure && (DigestOf(*slot.pStore) != slot.nDigest || !(NumberStyle::Current() == style)))
            __builtin_trap(); // a failed read changed the store or the number style
        return 0;
    }
    slot.bDigestKnown = false;
    if (bCheckRoundTrip) {
        const std::vector<BYTE> first = SaveOptionBytes(*slot.pStore);
        LoadOptionBytes(*slot.pAgain, first.data(), first.size());
        if (SaveOptionBytes(*slot.pAgain) != first)
            __builtin_trap(); // what was read does not write back as it reads
    }
    return 0;
}
