// Writing and reading option files, each beside a memcpy of the same bytes
// (the baseline: the least any reader or writer of that many bytes costs).
// Figures are bytes per second; the ratio to the memcpy row is the measure.
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

enum class Kind { NewStore, LargeAscii, LargeKorean };

constexpr int kLargeRecords = 10000;

// A store of the kind: a new Zelpo store (55 rows), or 10,000 records in each
// of the four lists with ASCII or Korean texts.
std::unique_ptr<CKivraOptionStd> MakeStore(Kind kind)
{
    auto pStore = std::make_unique<CKivraOptionStd>(NV_DRW_ZELPO);
    if (kind == Kind::NewStore)
        return pStore;
    pStore->ClearAll();
    const bool bKorean = kind == Kind::LargeKorean;
    for (const LayerListOf& l : LayerLists())
        for (int i = 0; i < kLargeRecords; ++i) {
            const std::string sNum = std::to_string(i);
            (*pStore.*l.pList).Add(new CLayerList(i, bKorean ? "도면층-" + sNum : "LAYER-" + sNum,
                                      bKorean ? "콘크리트 구조물선(실선) " + sNum : "Concrete outline " + sNum,
                                      bKorean ? "굴림체" : "A_STANDARD", i % 256, (i + 1) % 256, i % 25, i % 24, 2.5,
                                      1.0, 0, TRUE));
        }
    pStore->InitEnvFont();
    return pStore;
}

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::NewStore: return "new store";
    case Kind::LargeAscii: return "40,000 records, ASCII";
    case Kind::LargeKorean: return "40,000 records, Korean";
    }
    return "";
}

// The file is written over the same memory each time, as memcpy's target
// is: the figure is the writer's, not the kernel's handing out fresh pages
// for a growing buffer (which varies with the allocator's state by a factor
// of two on this machine).
void Write(benchmark::State& state, Kind kind)
{
    const auto pStore = MakeStore(kind);
    size_t nBytes = 0;
    CMemFile file;
    for (auto _ : state) {
        file.Seek(0, CFile::begin);
        CArchive ar(&file, CArchive::store, kOptionFileBufferSize);
        pStore->Serialize(ar);
        ar.Close();
        nBytes = static_cast<size_t>(file.GetPosition());
        benchmark::DoNotOptimize(file.GetData().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
    state.SetLabel(std::string(KindName(kind)) + ", " + std::to_string(nBytes) + " bytes");
}

void Read(benchmark::State& state, Kind kind)
{
    const auto pSource = MakeStore(kind);
    const std::vector<BYTE> bytes = SaveOptionBytes(*pSource);
    CKivraOptionStd store(NV_DRW_ZELPO);
    for (auto _ : state) {
        store.ClearAll(); // as the sheet's Load command does
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load, kOptionFileBufferSize);
        store.Serialize(ar);
        benchmark::DoNotOptimize(store.m_lstLayer.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.SetLabel(std::string(KindName(kind)) + ", " + std::to_string(bytes.size()) + " bytes");
}

void Memcpy(benchmark::State& state, Kind kind)
{
    const auto pSource = MakeStore(kind);
    const std::vector<BYTE> bytes = SaveOptionBytes(*pSource);
    std::vector<BYTE> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.SetLabel(std::string(KindName(kind)) + ", " + std::to_string(bytes.size()) + " bytes");
}

BENCHMARK_CAPTURE(Memcpy, NewStore, Kind::NewStore);
BENCHMARK_CAPTURE(Write, NewStore, Kind::NewStore);
BENCHMARK_CAPTURE(Read, NewStore, Kind::NewStore);
BENCHMARK_CAPTURE(Memcpy, LargeAscii, Kind::LargeAscii);
BENCHMARK_CAPTURE(Write, LargeAscii, Kind::LargeAscii)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, LargeAscii, Kind::LargeAscii)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Memcpy, LargeKorean, Kind::LargeKorean);
BENCHMARK_CAPTURE(Write, LargeKorean, Kind::LargeKorean)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, LargeKorean, Kind::LargeKorean)->Unit(benchmark::kMillisecond);

} // namespace
