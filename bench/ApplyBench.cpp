// Cost of applying a store to drawings of growing size: MakeAllLayer and the
// renaming of older layer codes over every object. The baseline walks the
// same drawing's object map doing nothing, so each figure reads as a ratio
// to one pass over the objects; the complexity fit shows the growth.
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/Kresta.h"
#include "store/ApplyTables.h"
#include "store/KivraOptionStd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A drawing of n objects: lines and texts spread over older codes and
// today's names, one insert in twenty with attached values.
std::unique_ptr<CKresta> MakeDrawing(int64_t n)
{
    auto dom = std::make_unique<CKresta>();
    for (int64_t i = 0; i < n; ++i) {
        dom->SetLayer(i % 3 ? g_arrOlderLayerCode[i % kOlderLayerCodeCount] : "CS-DIML");
        if (i % 20 == 0)
            dom->AddInsert("B", {0, 0})->AddAttribute("T", "v")->SetsLayer("CS-BARS");
        else if (i % 2)
            dom->AddText({double(i), 0}, "t");
        else
            dom->AddLine({double(i), 0}, {double(i), 1});
    }
    return dom;
}

void BM_WalkObjects(benchmark::State& state)
{
    auto dom = MakeDrawing(state.range(0));
    for (auto _ : state) {
        int64_t n = 0;
        for (const auto& [id, pObj] : dom->GetObjectMap())
            n += pObj->GetEttKind();
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(state.range(0));
}

void BM_ChangeDomLastLayerNameForZelpo(benchmark::State& state)
{
    CKivraOptionStd store(NV_DRW_ZELPO);
    store.ReleaseLayerList(store.m_lstLayer);
    store.LayerSetInitHCad(); // today's names of the older codes
    auto dom = MakeDrawing(state.range(0));
    std::vector<std::pair<CDrawObject*, CString>> older;
    for (const auto& [id, pObj] : dom->GetObjectMap()) {
        older.emplace_back(pObj.get(), pObj->GetsLayer());
        if (auto* pIns = dynamic_cast<CDrawInsert*>(pObj.get()))
            for (CDrawObject* p : pIns->GetAttachedList())
                older.emplace_back(p, p->GetsLayer());
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the older codes so every pass renames.
        for (auto& [pObj, sLayer] : older)
            pObj->SetsLayer(sLayer);
        state.ResumeTiming();
        store.ChangeDomLastLayerNameForZelpo(dom.get());
    }
    state.SetComplexityN(state.range(0));
}

// MakeAllLayer on a drawing that already holds n objects: the layers are
// made whatever the drawing holds, so the cost should stay flat.
void BM_MakeAllLayer(benchmark::State& state)
{
    CKivraOptionStd store(NV_DRW_ZELPO);
    auto dom = MakeDrawing(state.range(0));
    for (auto _ : state)
        store.MakeAllLayer(dom.get());
    state.SetComplexityN(state.range(0));
}

// A host applying a row before every object it draws, n objects in all.
void BM_ApplyPerObject(benchmark::State& state)
{
    CKivraOptionStd store(NV_DRW_ZELPO);
    for (auto _ : state) {
        state.PauseTiming();
        CKresta dom;
        state.ResumeTiming();
        for (int64_t i = 0; i < state.range(0); ++i) {
            store.SetEnvType(&dom, static_cast<long>(i % 55));
            dom.AddLine({double(i), 0}, {double(i), 1});
        }
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_WalkObjects)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_ChangeDomLastLayerNameForZelpo)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_MakeAllLayer)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK(BM_ApplyPerObject)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
