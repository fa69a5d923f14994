// Reads arbitrary bytes as an option file the way the option sheet's Load
// does (LoadOptionBytes into a store that already holds a standard), once
// per input. Besides crashes, leaks and undefined behaviour it checks:
// - a read that fails leaves the store as it was (its bytes unchanged);
// - whatever was read writes out, reads back and writes out again to the
//   same bytes.
// The stores live across inputs, as the sheet's store lives across loads, so
// an input costs one read (and, when it reads, one write, one read, one write).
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
    std::vector<BYTE> bytes; // what pStore writes under style
    NumberStyle style;
};

bool operator==(const NumberStyle& a, const NumberStyle& b)
{
    return a.m_bUseAtSymbol == b.m_bUseAtSymbol && a.m_nUseJewonComma == b.m_nUseJewonComma &&
           a.m_bUseComma == b.m_bUseComma && a.m_bKivraTypeComma == b.m_bKivraTypeComma;
}

Slot& SlotOfType(size_t nType)
{
    static std::array<Slot, 6> s_slots;
    Slot& slot = s_slots[nType];
    if (!slot.pStore) {
        slot.pStore = std::make_unique<CKivraOptionStd>(static_cast<NV_DRW_OPTION>(nType));
        slot.pAgain = std::make_unique<CKivraOptionStd>(static_cast<NV_DRW_OPTION>(nType));
    }
    // The file holds the process-wide number style, which a read into
    // another store may have changed since.
    if (slot.bytes.empty() || !(slot.style == NumberStyle::Current())) {
        slot.bytes = SaveOptionBytes(*slot.pStore);
        slot.style = NumberStyle::Current();
    }
    return slot;
}

bool CheckThisFailure(const uint8_t* data, size_t size)
{
    uint32_t h = 2166136261u; // FNV-1a over the last bytes, where a read stops
    for (size_t i = size > 16 ? size - 16 : 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return (h & 7) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length picks the program type, whose store reads some fields its own way.
    Slot& slot = SlotOfType(size % 6);
    try {
        LoadOptionBytes(*slot.pStore, data, size);
    } catch (const CException&) {
        // Checked for one failing input in eight (chosen by its bytes, so a
        // finding reproduces): a write for every one would halve the pace.
        if (CheckThisFailure(data, size) && SaveOptionBytes(*slot.pStore) != slot.bytes)
            __builtin_trap(); // a failed read changed the store
        return 0;
    }
    slot.bytes = SaveOptionBytes(*slot.pStore);
    slot.style = NumberStyle::Current();
    LoadOptionBytes(*slot.pAgain, slot.bytes.data(), slot.bytes.size());
    if (SaveOptionBytes(*slot.pAgain) != slot.bytes)
        __builtin_trap(); // what was read does not write back as it reads
    return 0;
}
