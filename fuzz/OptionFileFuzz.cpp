// Reads arbitrary bytes as an option file into a store. Besides crashes,
// leaks and undefined behaviour it checks one invariant: whatever was read
// writes out, reads back and writes out again to the same bytes.
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length picks the program type and whether the lists are emptied
    // first, so both reading into fresh and into existing lists are covered.
    CKivraOptionStd store(static_cast<NV_DRW_OPTION>(size % 6));
    if (size % 2 == 0)
        store.ClearAll();
    try {
        CMemFile file(data, size);
        CArchive ar(&file, CArchive::load);
        store.Serialize(ar);
    } catch (const CException&) {
        store.ClearAll(); // what remains must still be clearable, writable and destructible
        SaveOptionBytes(store);
        return 0;
    }
    const std::vector<BYTE> first = SaveOptionBytes(store);
    CKivraOptionStd again(store.m_nDrwOption);
    LoadOptionBytes(again, first.data(), first.size());
    if (SaveOptionBytes(again) != first)
        __builtin_trap();
    return 0;
}
