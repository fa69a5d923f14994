// Any bytes as a DXF drawing. Beyond not crashing: the pairs the reader
// gives, with what follows the end marker, are the input byte for byte; a
// drawing migrating would not change is written back unchanged; a migrated
// drawing reads again and has nothing left to migrate.
#include "drawings/DxfChecker.h"
#include "drawings/DxfMigrator.h"
#include "drawings/DxfStandard.h"
#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfPairReader.h"
#include "store/KivraOptionStd.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fault(const char* pszWhat)
{
    std::fprintf(stderr, "DxfReaderFuzz: %s\n", pszWhat);
    std::abort();
}

const CDxfStandard& Standard()
{
    // Oskavel: a list long enough for the older layer codes.
    static CKivraOptionStd s_store(NV_DRW_OSKAVEL);
    static const CDxfStandard s_standard(s_store);
    return s_standard;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string_view in(reinterpret_cast<const char*>(pData), nSize);
    try {
        CDxfPairReader reader(in, "fuzz.dxf");
        std::string rewritten;
        DxfPair p;
        while (reader.Next(p))
            rewritten.append(p.raw);
        std::string_view tail;
        while (reader.NextTail(tail))
            rewritten.append(tail);
        if (rewritten != in)
            Fault("the pairs do not give back the input");
    } catch (const CException&) {
        return 0; // refused with an error line: fine
    }

    DxfMigrationPlan plan, again;
    const std::string out = MigrateDrawingBytes(Standard(), in, &plan);
    if (plan.Empty() && out != in)
        Fault("a drawing with nothing to migrate changed");
    try {
        MigrateDrawingBytes(Standard(), out, &again);
    } catch (const CException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fault("a migrated drawing does not read");
    }
    if (!again.Empty())
        Fault("a migrated drawing has more to migrate");
    return 0;
}
