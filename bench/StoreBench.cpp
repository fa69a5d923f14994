// The store's own costs beside the least the same work takes, in one run:
// ClearAll of a new store beside deleting the very same records, and the
// load path of a new store's option file (what the sheet's Load and
// kivra-opt dump do) beside one plain read of the same bytes.
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Each iteration gets a fresh store of the type (untimed) and times only
// the work on it.
template <class Work>
void TimeOnFreshStore(benchmark::State& state, NV_DRW_OPTION nType, Work work)
{
    size_t nRecords = 0;
    for (auto _ : state) {
        auto pStore = std::make_unique<CKivraOptionStd>(nType);
        const auto t0 = Clock::now();
        nRecords = work(*pStore);
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["records"] = static_cast<double>(nRecords);
}

// Baseline: delete each distinct record of the four lists once (found
// untimed), then empty the lists and the text styles: what ClearAll cannot
// do with less.
void BM_DeleteSameRecords(benchmark::State& state, NV_DRW_OPTION nType)
{
    size_t nRecords = 0;
    for (auto _ : state) {
        auto pStore = std::make_unique<CKivraOptionStd>(nType);
        std::vector<CObject*> all;
        for (const LayerListOf& l : LayerLists())
            all.insert(all.end(), (*pStore.*l.pList).begin(), (*pStore.*l.pList).end());
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        const auto t0 = Clock::now();
        for (CObject* p : all)
            delete p;
        for (const LayerListOf& l : LayerLists())
            (*pStore.*l.pList).RemoveAll();
        pStore->m_arrFontShx.RemoveAll();
        pStore->m_arrFontBig.RemoveAll();
        pStore->m_arrStyleName.RemoveAll();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        nRecords = all.size();
    }
    state.counters["records"] = static_cast<double>(nRecords);
}

void BM_ClearAll(benchmark::State& state, NV_DRW_OPTION nType)
{
    TimeOnFreshStore(state, nType, [](CKivraOptionStd& s) {
        s.ClearAll();
        return size_t{0};
    });
}

std::vector<BYTE> NewStoreFile(NV_DRW_OPTION nType)
{
    CKivraOptionStd store(nType);
    return SaveOptionBytes(store);
}

// Baseline: one read of the bytes into an emptied store.
void BM_OneRead(benchmark::State& state, NV_DRW_OPTION nType)
{
    const std::vector<BYTE> bytes = NewStoreFile(nType);
    CKivraOptionStd store(nType);
    for (auto _ : state) {
        store.ClearAll();
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load, kOptionFileBufferSize);
        store.Serialize(ar);
        benchmark::DoNotOptimize(store.m_lstLayer.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The load path: everything LoadOptionBytes does to keep the store as it was
// when the file cannot be read.
void BM_LoadPath(benchmark::State& state, NV_DRW_OPTION nType)
{
    const std::vector<BYTE> bytes = NewStoreFile(nType);
    CKivraOptionStd store(nType);
    for (auto _ : state) {
        LoadOptionBytes(store, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(store.m_lstLayer.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(BM_DeleteSameRecords, Quillmore, NV_DRW_QUILLMORE)->UseManualTime();
BENCHMARK_CAPTURE(BM_ClearAll, Quillmore, NV_DRW_QUILLMORE)->UseManualTime();
BENCHMARK_CAPTURE(BM_DeleteSameRecords, Zelpo, NV_DRW_ZELPO)->UseManualTime();
BENCHMARK_CAPTURE(BM_ClearAll, Zelpo, NV_DRW_ZELPO)->UseManualTime();
BENCHMARK_CAPTURE(BM_OneRead, Zelpo, NV_DRW_ZELPO);
BENCHMARK_CAPTURE(BM_LoadPath, Zelpo, NV_DRW_ZELPO);
BENCHMARK_CAPTURE(BM_OneRead, Quillmore, NV_DRW_QUILLMORE);
BENCHMARK_CAPTURE(BM_LoadPath, Quillmore, NV_DRW_QUILLMORE);

} // namespace

namespace {

// What kivra-opt dump does first: a new store, the file read into it, the
// store deleted; beside a copy of the same bytes. No spare records help here.
std::vector<BYTE> LargeFile()
{
    CKivraOptionStd store(NV_DRW_ZELPO);
    store.ClearAll();
    for (const LayerListOf& l : LayerLists())
        for (int i = 0; i < 10000; ++i)
            (store.*l.pList).Add(new CLayerList(i, "LAYER-" + std::to_string(i), "Concrete outline " + std::to_string(i),
                                      "A_STANDARD", i % 256, (i + 1) % 256, i % 25, i % 24, 2.5, 1.0, 0, TRUE));
    store.InitEnvFont();
    return SaveOptionBytes(store);
}

void BM_CopyLargeFile(benchmark::State& state)
{
    const std::vector<BYTE> bytes = LargeFile();
    for (auto _ : state) {
        std::vector<BYTE> copy(bytes);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadLargeFileIntoNewStore(benchmark::State& state)
{
    const std::vector<BYTE> bytes = LargeFile();
    for (auto _ : state) {
        CKivraOptionStd store(NV_DRW_ZELPO);
        LoadOptionBytes(store, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(store.m_lstLayer.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_CopyLargeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeFileIntoNewStore)->Unit(benchmark::kMillisecond);

} // namespace
