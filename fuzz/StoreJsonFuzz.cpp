// Reads arbitrary text as the JSON form of a store, as convert, apply --file
// and diff read a .json file. Besides crashes it checks that a store read
// from JSON writes JSON that reads back into a store writing the same text.
#include "kivra-opt/StoreFiles.h"
#include "kivra-opt/StoreJson.h"

#include "store/KivraOptionStd.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace {

std::string JsonOf(const CKivraOptionStd& store)
{
    std::string s;
    WriteStoreJson(store, NumberStyle::Current(), [&s](std::string_view piece) { s += piece; });
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string first;
    try {
        first = JsonOf(*StoreFromJsonText(text, "fuzz.json"));
    } catch (const std::exception&) {
        return 0; // refused with a message: what the tool prints
    }
    const std::string second = JsonOf(*StoreFromJsonText(first, "written.json"));
    if (second != first)
        __builtin_trap(); // the JSON written does not read back equal
    return 0;
}
