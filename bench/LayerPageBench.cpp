// Creating and showing the layer page with the 64-row Oskavel list, and its
// apply, beside a bare Qt table of the same size filled directly.
#include "BenchApp.h"

#include "platform/afxui/PropertySheet.h"
#include "sheet/KivraOptionLayer.h"
#include "store/KivraOptionStd.h"

#include <QHeaderView>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The store is read but not built in the timed loop. The window is made and destroyed in each
// iteration, so teardown counts.
void BM_BareTable(benchmark::State& state)
{
    // Qt needs its application object before the first widget is made.
    BenchApp();
    CKivraOptionStd store(NV_DRW_OSKAVEL);
    const int nRows = store.m_lstLayer.GetSize();
    for (auto _ : state) {
        QWidget window;
        auto* pTable = new QTableWidget(nRows, 9, &window);
        pTable->setGeometry(0, 0, 576, 327);
        for (int r = 0; r < nRows; ++r) {
            pTable->verticalHeader()->resizeSection(r, 20);
            const CLayerList* pRec = store.m_lstLayer.GetAt(r);
            pTable->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromUtf8(pRec->m_sType.GetString())));
            pTable->setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(pRec->m_sName.GetString())));
            // All eight columns get the same number with two decimals, so 2.5 becomes "2.50". With
            // 64 rows, headers included, that makes 64 * 10 = 640 items.
            for (int c = 1; c < 9; ++c)
                pTable->setItem(r, c, new QTableWidgetItem(QString::number(pRec->m_dTextHeight, 'f', 2)));
        }
        window.show();
        // show() leaves painting to the event loop, which does not run here; grab paints at once,
        // inside the timing.
        benchmark::DoNotOptimize(pTable->grab());
    }
}
BENCHMARK(BM_BareTable)->Unit(benchmark::kMillisecond);

// One store serves all iterations, while the sheet around its layer page is created and closed in
// each.
void BM_LayerPageShow(benchmark::State& state)
{
    BenchApp();
    CKivraOptionStd store(NV_DRW_OSKAVEL);
    for (auto _ : state) {
        CPropertySheet sheet("Option");
        sheet.AddPage(store.GetOptLayer());
        sheet.Create();
        // Grabs the grid alone, after Create has made its window, to match the baseline's table.
        benchmark::DoNotOptimize(static_cast<QWidget*>(store.GetOptLayer()->m_Grid.GetSafeHwnd())->grab());
        sheet.DestroyWindow();
    }
    state.counters["rows"] = store.m_lstLayer.GetSize();
}
BENCHMARK(BM_LayerPageShow)->Unit(benchmark::kMillisecond);

void BM_LayerPageApply(benchmark::State& state)
{
    BenchApp();
    CKivraOptionStd store(NV_DRW_OSKAVEL);
    CPropertySheet sheet("Option");
    sheet.AddPage(store.GetOptLayer());
    // Created once before the loop, so the figure holds OnApply alone, repeated on a page nobody
    // edits.
    sheet.Create();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetOptLayer()->OnApply());
    sheet.DestroyWindow();
}
BENCHMARK(BM_LayerPageApply)->Unit(benchmark::kMicrosecond);

} // namespace
