// The option sheet with every tab painted, and each of its pages alone in a
// sheet, beside a bare Qt build of the same widgets (bench/BareQtMirror.h)
// in the same run, for every program type; and the
// text style page's "Use Big Font" toggle beside refilling bare boxes.
// Counters: bare_ms and library_ms (medians of the thread's CPU time per
// iteration, taken in turns) and x_bare, the library's over the baseline's.
#include "BareQtMirror.h"
#include "BenchApp.h"

#include "platform/afxui/Button.h"
#include "resources/resource.h"
#include "sheet/KivraOptionFont.h"
#include "sheet/KivraOptionSheet.h"
#include "store/KivraOptionStd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <ctime>
#include <memory>
#include <string>

namespace {

using S = CKivraOptionSheet;

struct Case {
    std::string sName;
    NV_DRW_OPTION nType;
    long nPages;
};

long AllPages(NV_DRW_OPTION nType)
{
    return S::PAGE_LAYER | S::PAGE_FONT | S::PAGE_LINEPARA | (nType == NV_DRW_QUILLMORE ? S::PAGE_DIMSHOP : S::PAGE_DIM);
}

// Shows the sheet, paints every tab, closes it.
void ShowEveryTab(CKivraOptionStd& store, long nPages)
{
    S sheet("Option", &store, nullptr, nPages);
    sheet.Create();
    auto* w = static_cast<QWidget*>(sheet.GetSafeHwnd());
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        sheet.SetActivePage(i);
        benchmark::DoNotOptimize(w->grab());
    }
    sheet.DestroyWindow();
}

WidgetShape CaptureSheet(CKivraOptionStd& store, long nPages)
{
    S sheet("Option", &store, nullptr, nPages);
    sheet.Create();
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        sheet.SetActivePage(i);
    sheet.SetActivePage(0);
    WidgetShape shape = bare_qt_mirror::Capture(static_cast<QWidget*>(sheet.GetSafeHwnd()));
    sheet.DestroyWindow();
    return shape;
}

double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Each iteration runs the baseline and then the library's work, timing both
// in the thread's CPU time; the medians are reported side by side. Taken in
// turns, both see the same machine (other work, clock, caches), so the ratio
// holds on a machine busy with other work, which separate runs' do not.
template <class FBare, class FLibrary>
void Alternate(benchmark::State& state, FBare&& bare, FLibrary&& library)
{
    std::vector<double> bareTimes, libraryTimes;
    // For a profiler's run of one side alone (KIVRA_BENCH_ONLY=library or bare).
    const QByteArray only = qgetenv("KIVRA_BENCH_ONLY");
    const bool bBare = only != "library", bLibrary = only != "bare";
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        if (bBare)
            bare();
        const double t1 = ThreadSeconds();
        if (bLibrary)
            library();
        libraryTimes.push_back(ThreadSeconds() - t1);
        bareTimes.push_back(t1 - t0);
    }
    const double dBare = Median(bareTimes), dLibrary = Median(libraryTimes);
    state.counters["bare_ms"] = dBare * 1e3;
    state.counters["library_ms"] = dLibrary * 1e3;
    state.counters["x_bare"] = dBare > 0 ? dLibrary / dBare : 0.0;
}

void BM_Page(benchmark::State& state, const Case& c)
{
    BenchApp();
    CKivraOptionStd store(c.nType);
    const WidgetShape shape = CaptureSheet(store, c.nPages);
    if (qEnvironmentVariableIsSet("KIVRA_BENCH_COUNT_WIDGETS")) {
        std::unique_ptr<QWidget> top(bare_qt_mirror::Build(shape, nullptr));
        S sheet("Option", &store, nullptr, c.nPages);
        sheet.Create();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            sheet.SetActivePage(i);
        auto* w = static_cast<QWidget*>(sheet.GetSafeHwnd());
        std::map<QString, int> lib, bare;
        for (QObject* o : w->findChildren<QObject*>())
            ++lib[o->metaObject()->className()];
        for (QObject* o : top->findChildren<QObject*>())
            ++bare[o->metaObject()->className()];
        for (const auto& [k, n] : lib)
            if (bare[k] != n)
                fprintf(stderr, "%s: library %d bare %d\n", qPrintable(k), n, bare[k]);
        for (const auto& [k, n] : bare)
            if (!lib.count(k))
                fprintf(stderr, "%s: library 0 bare %d\n", qPrintable(k), n);
        sheet.DestroyWindow();
    }
    Alternate(
        state,
        [&] {
            std::unique_ptr<QWidget> top(bare_qt_mirror::Build(shape, nullptr));
            top->show();
            QTabWidget* pTabs = bare_qt_mirror::TabsOf(top.get());
            for (int i = 0; i < pTabs->count(); ++i) {
                pTabs->setCurrentIndex(i);
                benchmark::DoNotOptimize(top->grab());
            }
        },
        [&] { ShowEveryTab(store, c.nPages); });
}

// The text style page's "Use Big Font" box clicked off and on, beside
// refilling boxes of the same kind with the same lists in bare Qt.
void BM_BigFontToggle(benchmark::State& state)
{
    BenchApp();
    CKivraOptionStd store(NV_DRW_KIVRA);
    S sheet("Option", &store, nullptr, S::PAGE_FONT);
    sheet.Create();
    CKivraOptionFont& page = *store.m_pOptFont;
    auto* pBox = static_cast<CButton*>(page.GetDlgItem(IDC_CHECK_USEBIG));
    auto itemsOf = [&](int nID) {
        auto* pCombo = qobject_cast<QComboBox*>(static_cast<QWidget*>(page.GetDlgItem(nID)->GetSafeHwnd()));
        QStringList items;
        for (int i = 0; i < pCombo->count(); ++i)
            items << pCombo->itemText(i);
        return items;
    };
    const bool bOn = pBox->GetCheck() != 0;
    const QStringList shxOn = itemsOf(IDC_COMBO_SHX), bigOn = itemsOf(IDC_COMBO_BIGFONT);
    pBox->Click();
    const QStringList shxOff = itemsOf(IDC_COMBO_SHX);
    pBox->Click();
    QComboBox shx, big;
    shx.setEditable(true);
    big.setEditable(true);
    Alternate(
        state,
        [&] {
            for (bool b : {!bOn, bOn}) {
                shx.clear();
                big.clear();
                shx.addItems(b ? shxOn : shxOff);
                if (b)
                    big.addItems(bigOn);
                big.setEnabled(b);
            }
        },
        [&] {
            pBox->Click();
            pBox->Click();
        });
    state.counters["faces"] = shxOff.size();
    sheet.DestroyWindow();
}

const int g_registered = [] {
    const std::pair<const char*, NV_DRW_OPTION> types[] = {
        {"Kivra", NV_DRW_KIVRA},       {"Zelpo", NV_DRW_ZELPO},         {"Japan", NV_DRW_JAPAN},
        {"Tarnova", NV_DRW_TARNOVA},   {"Quillmore", NV_DRW_QUILLMORE}, {"Oskavel", NV_DRW_OSKAVEL},
    };
    static std::vector<Case> cases;
    for (const auto& [pszName, nType] : types)
        cases.push_back({std::string("Sheet/") + pszName, nType, AllPages(nType)});
    // Every page alone in a sheet: the shop program type has the shop dimension page.
    for (const auto& [pszName, nType] : types) {
        const long nDim = nType == NV_DRW_QUILLMORE ? S::PAGE_DIMSHOP : S::PAGE_DIM;
        const std::pair<const char*, long> pages[] = {
            {"LayerPage/", S::PAGE_LAYER}, {"DimPage/", nDim}, {"FontPage/", S::PAGE_FONT}, {"PenPage/", S::PAGE_LINEPARA}};
        for (const auto& [pszPage, nPage] : pages)
            cases.push_back({std::string(pszPage) + pszName, nType, nPage});
    }
    // A fixed count of iterations for a profiler's run (KIVRA_BENCH_ITERATIONS=5).
    const int nIterations = qEnvironmentVariableIntValue("KIVRA_BENCH_ITERATIONS");
    for (const Case& c : cases) {
        auto* pBench = benchmark::RegisterBenchmark(c.sName.c_str(), BM_Page, c);
        pBench->Unit(benchmark::kMillisecond);
        if (nIterations > 0)
            pBench->Iterations(nIterations);
    }
    benchmark::RegisterBenchmark("FontPage/BigFontToggle", BM_BigFontToggle)->Unit(benchmark::kMicrosecond);
    return 0;
}();

} // namespace
