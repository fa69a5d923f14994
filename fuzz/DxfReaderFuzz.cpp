// Any bytes as a DXF drawing. Beyond not crashing: the pairs the reader
// gives, with what follows the end marker, are the input byte for byte; a
// drawing migrating would not change is written back unchanged; a migrated
// drawing reads again and has nothing left to migrate; the records it added
// took handles no other object has, and its $HANDSEED is above them all;
// the same for the handles of a fixed drawing, which reads again too.
#include "drawings/DxfChecker.h"
#include "drawings/DxfDrawingScan.h"
#include "drawings/DxfMigrator.h"
#include "drawings/DxfStandard.h"
#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/dxf/DxfSectionWalker.h"
#include "store/KivraOptionStd.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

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

struct Handles {
    std::unordered_map<unsigned long long, int> count; // by value, as the rewrite gives new ones
    unsigned long long nMax = 0;
    std::string sSeed;
};

// The handles of a drawing as the migration's scan finds them (5 and 105
// groups outside the header), and its $HANDSEED.
Handles HandlesOf(std::string_view bytes)
{
    Handles h;
    CDxfPairReader reader(bytes, "fuzz.dxf");
    CDxfSectionWalker walker;
    DxfPair p;
    while (reader.Next(p)) {
        const DxfWhere w = walker.Feed(p);
        if (w.section == DxfSection::Header) {
            if (p.nCode == 5 && w.variable == "$HANDSEED")
                h.sSeed = DxfTrimmed(p.value);
        } else if (p.nCode == 5 || p.nCode == 105) {
            const unsigned long long n = DxfHandleOf(p.value);
            if (n != 0) {
                ++h.count[n];
                h.nMax = std::max(h.nMax, n);
            }
        }
    }
    return h;
}

void CheckHandles(std::string_view in, std::string_view out)
{
    const Handles before = HandlesOf(in), after = HandlesOf(out);
    for (const auto& [n, nCount] : after.count) {
        const auto it = before.count.find(n);
        if (nCount > std::max(it == before.count.end() ? 0 : it->second, 1))
            Fault("a record the rewrite added took a handle another object has");
    }
    if (after.sSeed != before.sSeed && DxfHandleOf(after.sSeed) <= after.nMax)
        Fault("the rewritten drawing's $HANDSEED is not above every handle");
}

// fix rewrites more than migrate (layer values, styles, line types, purges):
// the same rules for the handles, and the result reads.
void CheckFix(std::string_view in)
{
    DxfMigrationPlan plan;
    std::string out;
    try {
        out = MigrateDrawingBytes(Standard(), in, &plan, true);
    } catch (const CException&) {
        return; // refused: fine
    }
    if (plan.Empty()) {
        if (out != in)
            Fault("a drawing with nothing to fix changed");
        return;
    }
    CheckHandles(in, out);
    try {
        CDxfPairReader reader(out, "fixed.dxf");
        DxfPair p;
        while (reader.Next(p)) {
        }
    } catch (const CException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fault("a fixed drawing does not read");
    }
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
    std::string out;
    try {
        out = MigrateDrawingBytes(Standard(), in, &plan);
    } catch (const CException&) {
        return 0; // refused (handles at the top, two layer tables): fine
    }
    if (plan.Empty() && out != in)
        Fault("a drawing with nothing to migrate changed");
    if (!plan.Empty())
        CheckHandles(in, out);
    try {
        MigrateDrawingBytes(Standard(), out, &again);
    } catch (const CException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Fault("a migrated drawing does not read");
    }
    if (!again.Empty())
        Fault("a migrated drawing has more to migrate");
    CheckFix(in);
    return 0;
}
