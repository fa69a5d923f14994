// kivra-opt check and migrate over a folder of drawings, beside a plain read
// of the same files (read() into a buffer, as cat does) in the same run, at
// 1 to 15 parallel jobs. Bytes per second are of the drawings' sizes; the
// "per_job" counter divides by the jobs. Migrating rewrites every drawing
// (each is restored, untimed, before an iteration) and syncs each file and
// its folder, as every save of the library does; the dry run writes nothing.
// Fixing writes as migrating does, with more changed.
//
// The folder: KIVRA_DXF_BENCH_COUNT drawings (default 100) of about 2 MB,
// written by the library's DXF writer into $TMPDIR/kivra-dxf-bench-<pid>:
// layers of the Oskavel standard, lines, texts and inserts with attributes,
// a quarter of the objects on older layer codes.
#include "drawings/DrawingJobs.h"
#include "drawings/DxfChecker.h"
#include "drawings/DxfMigrator.h"
#include "drawings/DxfStandard.h"
#include "platform/dxf/DxfLineEnds.h"
#include "platform/dxf/DxfPairReader.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/Kresta.h"
#include "store/ApplyTables.h"
#include "store/KivraOptionStd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string MakeDrawing(CKivraOptionStd& store)
{
    CKresta dom;
    store.MakeAllLayer(&dom);
    CKrestaBase* pBlock = dom.AddBlock("MARK");
    pBlock->AddCircle({0.0, 0.0}, 1.0);
    pBlock->AddAttDef({0.0, 0.0}, "NO", "번호", "1");
    for (int i = 0; i < 14500; ++i) {
        const int nRow = i % store.m_lstLayer.GetSize();
        store.SetEnvType(&dom, nRow, 0, -1);
        if (i % 4 == 0)
            dom.SetLayer(g_arrOlderLayerCode[i % kOlderLayerCodeCount]);
        const double x = i % 100, y = i / 100;
        if (i % 10 == 0)
            dom.AddInsert("MARK", {x, y})->AddAttribute("NO", "가1");
        else if (i % 3 == 0)
            dom.AddText({x, y}, "철근 D13 @200");
        else
            dom.AddLine({x, y}, {x + 0.5, y + 0.5});
    }
    std::ostringstream os;
    dom.WriteDxf(os);
    return os.str();
}

struct Folder {
    fs::path dir;
    std::string bytes; // every drawing is this drawing
    std::vector<std::string> files;
    CKivraOptionStd store{NV_DRW_OSKAVEL};
    CDxfStandard standard{store};

    Folder()
    {
        const char* pszCount = std::getenv("KIVRA_DXF_BENCH_COUNT");
        const int nCount = pszCount ? std::max(1, std::atoi(pszCount)) : 100;
        dir = fs::temp_directory_path() / ("kivra-dxf-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        bytes = MakeDrawing(store);
        for (int i = 0; i < nCount; ++i)
            files.push_back((dir / ("drawing-" + std::to_string(i) + ".dxf")).string());
        Restore();
    }
    ~Folder() { fs::remove_all(dir); }

    void Restore() const
    {
        for (const std::string& f : files)
            std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    }
    int64_t TotalBytes() const { return static_cast<int64_t>(bytes.size() * files.size()); }
};

Folder& TheFolder()
{
    static Folder s_folder;
    return s_folder;
}

void Report(benchmark::State& state, const Folder& folder)
{
    const int64_t nBytes = state.iterations() * folder.TotalBytes();
    state.SetBytesProcessed(nBytes);
    state.counters["per_job"] = benchmark::Counter(static_cast<double>(nBytes) / static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsRate);
    state.counters["drawings"] = static_cast<double>(folder.files.size());
    state.counters["MB_each"] = static_cast<double>(folder.bytes.size()) / 1e6;
}

// Each iteration runs job on every drawing of the folder, on state.range(0)
// threads; bRestore: the drawings are put back, untimed, before it.
void OverFolder(benchmark::State& state, const std::function<void(const CString& sPath)>& job, bool bRestore = false)
{
    Folder& folder = TheFolder();
    for (auto _ : state) {
        if (bRestore) {
            state.PauseTiming();
            folder.Restore();
            state.ResumeTiming();
        }
        RunDrawingJobs(folder.files.size(), static_cast<unsigned>(state.range(0)),
                       [&](size_t i) { job(CString(folder.files[i])); });
    }
    Report(state, folder);
}

// A drawing read as cat reads it, in 256 KB pieces into one buffer with 64
// bytes to spare after them. onPiece sees the bytes at hand and says how
// many at their end it keeps (a pair the piece cut), to go before the next.
void ReadInPieces(const CString& sPath, const std::function<size_t(const char* p, size_t nBytes)>& onPiece)
{
    const int fd = open(sPath.GetString(), O_RDONLY | O_CLOEXEC);
    std::vector<char> buf(256 * 1024 + 64);
    size_t nKept = 0;
    ssize_t n;
    while ((n = read(fd, buf.data() + nKept, buf.size() - 64 - nKept)) > 0) {
        const size_t nBytes = nKept + static_cast<size_t>(n);
        nKept = onPiece(buf.data(), nBytes);
        std::memmove(buf.data(), buf.data() + nBytes - nKept, nKept);
    }
    close(fd);
}

void BM_PlainRead(benchmark::State& state)
{
    OverFolder(state, [](const CString& sPath) {
        size_t nSum = 0;
        ReadInPieces(sPath, [&](const char*, size_t nBytes) {
            nSum += nBytes;
            return size_t(0);
        });
        benchmark::DoNotOptimize(nSum);
    });
}

// The plain read with every line end found (as the pair reader finds them,
// a vector at a time): the least any reader of the pairs must do, since a
// group code is known only by counting lines from the start.
void BM_LineEnds(benchmark::State& state)
{
    OverFolder(state, [](const CString& sPath) {
        std::vector<uint32_t> ends(256 * 1024 + 128);
        size_t nSum = 0;
        ReadInPieces(sPath, [&](const char* p, size_t nBytes) {
            nSum += FindLineEnds(p, nBytes, true, ends.data());
            return size_t(0);
        });
        benchmark::DoNotOptimize(nSum);
    });
}

// The line ends found and every pair cut out of them, with its group code's
// digits summed unchecked: what a reader of pairs costs at the least, with
// nothing judged (no damaged line found, no line ending told apart).
void BM_CutPairs(benchmark::State& state)
{
    OverFolder(state, [](const CString& sPath) {
        std::vector<uint32_t> ends(256 * 1024 + 128);
        size_t nSum = 0;
        ReadInPieces(sPath, [&](const char* p, size_t nBytes) {
            const size_t nEnds = FindLineEnds(p, nBytes, true, ends.data());
            size_t nAt = 0;
            for (size_t k = 0; k + 1 < nEnds; k += 2) {
                int nCode = 0;
                for (size_t j = nAt; j < ends[k]; ++j)
                    nCode = nCode * 10 + (p[j] - '0');
                nSum += static_cast<size_t>(nCode) + (ends[k + 1] - ends[k]);
                nAt = ends[k + 1] + 1;
            }
            return nBytes - nAt;
        });
        benchmark::DoNotOptimize(nSum);
    });
}

// The pairs alone, as check and migrate get them: what is left of their
// time is theirs.
void BM_ReadPairs(benchmark::State& state)
{
    OverFolder(state, [](const CString& sPath) {
        CDxfPairReader reader(sPath);
        DxfPair p;
        long nCodes = 0;
        while (reader.Next(p))
            nCodes += p.nCode;
        benchmark::DoNotOptimize(nCodes);
    });
}

void BM_Check(benchmark::State& state)
{
    OverFolder(state, [](const CString& sPath) {
        const DxfCheckResult r = CheckDrawing(TheFolder().standard, sPath);
        if (!r.sError.empty() || r.legacy.empty())
            std::abort(); // every drawing has older codes to report
    });
}

void BM_Migrate(benchmark::State& state)
{
    OverFolder(
        state,
        [](const CString& sPath) {
            const DxfMigrationResult r = MigrateDrawing(TheFolder().standard, sPath, false);
            if (!r.sError.empty() || !r.bWritten)
                std::abort();
        },
        true);
}

// fix: the migration, the standard's values on its layers, the standard's
// missing layers and line types added; written as migrate writes.
void BM_Fix(benchmark::State& state)
{
    OverFolder(
        state,
        [](const CString& sPath) {
            const DxfMigrationResult r = FixDrawing(TheFolder().standard, sPath, false);
            if (!r.sError.empty() || !r.bWritten)
                std::abort();
        },
        true);
}

// migrate --dry-run: the scan and the plan, nothing written.
void BM_MigrateDryRun(benchmark::State& state)
{
    OverFolder(state, [](const CString& sPath) {
        const DxfMigrationResult r = MigrateDrawing(TheFolder().standard, sPath, true);
        if (!r.sError.empty() || r.plan.Empty() || r.bWritten)
            std::abort();
    });
}

void Jobs(benchmark::internal::Benchmark* b)
{
    for (int n : {1, 2, 4, 8, 15})
        b->Arg(n);
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PlainRead)->Apply(Jobs);
BENCHMARK(BM_LineEnds)->Apply(Jobs);
BENCHMARK(BM_CutPairs)->Apply(Jobs);
BENCHMARK(BM_ReadPairs)->Apply(Jobs);
BENCHMARK(BM_Check)->Apply(Jobs);
BENCHMARK(BM_MigrateDryRun)->Apply(Jobs);
BENCHMARK(BM_Migrate)->Apply(Jobs);
BENCHMARK(BM_Fix)->Apply(Jobs);
