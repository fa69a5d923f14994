// Reads arbitrary bytes as an option file the way the option sheet's Load
// does (LoadOptionBytes into a store that already holds a standard), once
// per input. Besides crashes, leaks and undefined behaviour it checks:
// - a read that fails leaves the store as it was (its bytes unchanged);
// - whatever was read writes out, reads back and writes out again to the
//   same bytes.
// The stores live across inputs, as the sheet's store lives across loads.
// Each check costs writes the read does not, so it runs for a share of the
// inputs chosen by their bytes (a finding reproduces): one failing input in
// eight, one read in four. An input costs one read, and a write or three
// when it is checked (the bytes of an unchanged store are kept).
#include "platform/afx/Exceptions.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"
#include "store/StoreFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Slot {
    std::unique_ptr<CKivraOptionStd> pStore;
    std::unique_ptr<CKivraOptionStd> pAgain;
    // What pStore writes, while it holds what it held then and the number
    // style is the same (a read into another store may change it).
    std::vector<BYTE> bytes;
    NumberStyle style;
    bool bKnown = false;
};

bool operator==(const NumberStyle& a, const NumberStyle& b)
{
    return a.m_bUseAtSymbol == b.m_bUseAtSymbol && a.m_nUseJewonComma == b.m_nUseJewonComma &&
           a.m_bUseComma == b.m_bUseComma && a.m_bKivraTypeComma == b.m_bKivraTypeComma;
}

const std::vector<BYTE>& BytesOf(Slot& slot)
{
    if (!slot.bKnown || !(slot.style == NumberStyle::Current())) {
        slot.bytes = SaveOptionBytes(*slot.pStore);
        slot.style = NumberStyle::Current();
        slot.bKnown = true;
    }
    return slot.bytes;
}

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

// FNV-1a over the last bytes, where a read stops: which checks this input gets.
uint32_t Choice(const uint8_t* data, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = size > 16 ? size - 16 : 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length picks the program type, whose store reads some fields its own way.
    Slot& slot = SlotOfType(size % 6);
    const uint32_t nChoice = Choice(data, size);
    const bool bCheckFailure = (nChoice & 7) == 0;
    const bool bCheckRoundTrip = ((nChoice >> 3) & 3) == 0;
    if (bCheckFailure)
        BytesOf(slot); // known before the read, from an earlier one as a rule
    try {
        LoadOptionBytes(*slot.pStore, data, size);
    } catch (const CException&) {
        if (bCheckFailure && SaveOptionBytes(*slot.pStore) != slot.bytes)
            __builtin_trap(); // a failed read changed the store
        return 0;
    }
    slot.bKnown = false;
    if (bCheckRoundTrip) {
        const std::vector<BYTE>& first = BytesOf(slot);
        LoadOptionBytes(*slot.pAgain, first.data(), first.size());
        if (SaveOptionBytes(*slot.pAgain) != first)
            __builtin_trap(); // what was read does not write back as it reads
    }
    return 0;
}
