// Out of memory at every allocation of a store's construction: the store
// raises the memory exception and leaks nothing (the sanitizer build checks).
// And what a load allocates when the store read the file before.
#include "tests/support/NumberStyleGuard.h"

#include "platform/afx/Exceptions.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"
#include "store/OptionPageFactory.h"

#include <cstdlib>
#include <new>

namespace {

// Countdown to the allocation that fails; negative: none fails.
long g_nFailAt = -1;
long g_nAllocations = 0;

void* Allocate(std::size_t n)
{
    ++g_nAllocations;
    if (g_nFailAt >= 0 && g_nFailAt-- == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The non-throwing forms too (the INI parser uses them): left to the
// runtime, their blocks would come back to the free() below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using AllocationFailureTest = NumberStyleGuard;

TEST_F(AllocationFailureTest, EveryFailedAllocationRaisesTheMemoryException)
{
    for (NV_DRW_OPTION nType : {NV_DRW_KIVRA, NV_DRW_QUILLMORE}) {
        long nFailures = 0;
        for (long nAt = 0;; ++nAt) {
            g_nFailAt = nAt;
            bool bBuilt = false;
            try {
                const CKivraOptionStd store(nType);
                bBuilt = true;
                // A failure the store absorbed (emptying a list falls back to
                // scanning) must still leave it complete.
                EXPECT_EQ(store.m_lstLayer.GetSize() + store.m_lstLayerGen.GetSize(), nType == NV_DRW_KIVRA ? 36 : 22);
                EXPECT_EQ(store.m_arrStyleName.GetSize(), nType == NV_DRW_KIVRA ? 1 : 2);
                // Pages only where the window library made them.
                EXPECT_EQ(store.m_pOptDimShop != nullptr, KivraGetOptionPageFactory() != nullptr);
            } catch (const CMemoryException&) {
                ++nFailures;
            }
            const bool bReached = g_nFailAt < 0;
            g_nFailAt = -1;
            if (!bReached) {
                // The countdown outlived the constructor: it ran out of allocations to fail.
                EXPECT_TRUE(bBuilt);
                break;
            }
        }
        EXPECT_GT(nFailures, 20) << "program type " << nType;
    }
}

// The sheet's Load of a file the store has read before, with a failed read
// just before it: the scratch store, the records (with room for their texts)
// and the lists' room are the store's from the earlier reads, the archive
// reads the bytes in place. (The first reads give the records their room.)
TEST_F(AllocationFailureTest, LoadingAFileAgainAllocatesNothing)
{
    CKivraOptionStd store(NV_DRW_ZELPO);
    const std::vector<BYTE> bytes = SaveOptionBytes(store);
    for (int i = 0; i < 3; ++i)
        LoadOptionBytes(store, bytes.data(), bytes.size());
    EXPECT_THROW(LoadOptionBytes(store, bytes.data(), bytes.size() - 1), CArchiveException);
    const long nBefore = g_nAllocations;
    LoadOptionBytes(store, bytes.data(), bytes.size());
    EXPECT_EQ(g_nAllocations - nBefore, 0);
    EXPECT_EQ(SaveOptionBytes(store), bytes);
}
