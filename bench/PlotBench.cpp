// kivra-opt plot timed as whole processes over a 2 MB drawing written by
// ezdxf (lines, arcs, circles, polylines with bulges, hatches, inserts of
// blocks, texts), to PNG and to PDF, beside Debian's ezdxf drawing add-on
// (matplotlib) rendering the same file to PNG, and LibreCAD's dxf2pdf where
// it is installed (Debian package librecad; the benchmark says so when it is
// not). BM_PlotFolder plots a folder of 60 such drawings to PNG files on
// --jobs 1 to the core count; per_job is the throughput per job against one.
//
// kivra-opt is found beside this program's build (../tools/kivra-opt/) or
// at $KIVRA_OPT; python3 is Debian's /usr/bin/python3.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Drawings of the folder: a multiple of 2, 3, 4 and 15, so no job count leaves one drawing a round alone.
constexpr int kFolderCount = 60;

std::string KivraOpt()
{
    if (const char* psz = std::getenv("KIVRA_OPT"))
        return psz;
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "kivra-opt" / "kivra-opt")
        .string();
}

// Seconds from start to exit; negative when it failed.
double Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int nSpawn = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nSpawn != 0)
        return -1;
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

const char* kMakeDrawing = R"(
import sys, ezdxf, math
doc = ezdxf.new("R2010", setup=True)
msp = doc.modelspace()
for n in range(8):
    doc.layers.add(f"L{n}", color=n + 1)
blk = doc.blocks.new("MARK")
blk.add_circle((0, 0), 1.5)
blk.add_line((-2, 0), (2, 0))
blk.add_line((0, -2), (0, 2))
i = 0
while True:
    x, y = (i % 200) * 10.0, (i // 200) * 10.0
    layer = f"L{i % 8}"
    msp.add_line((x, y), (x + 8, y + 3), dxfattribs={"layer": layer})
    msp.add_arc((x + 4, y + 5), 3, 10, 200, dxfattribs={"layer": layer})
    msp.add_lwpolyline([(x, y + 6, 0.4), (x + 3, y + 9, 0), (x + 7, y + 6, -0.3)], format="xyb",
                       dxfattribs={"layer": layer})
    if i % 4 == 0:
        msp.add_circle((x + 5, y + 5), 2, dxfattribs={"layer": layer})
        msp.add_blockref("MARK", (x + 5, y + 2), dxfattribs={"layer": layer, "rotation": i % 90})
    if i % 16 == 0:
        h = msp.add_hatch(color=i % 7 + 1)
        h.paths.add_polyline_path([(x, y), (x + 4, y), (x + 4, y + 4), (x, y + 4)])
        msp.add_text(f"P{i}", dxfattribs={"height": 1.5, "layer": layer}).set_placement((x, y + 9.5))
    i += 1
    if i % 500 == 0:
        doc.saveas(sys.argv[1])
        import os
        if os.path.getsize(sys.argv[1]) >= 2_000_000:
            break
)";

const char* kEzdxfPng = R"(
import sys, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt, ezdxf
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
doc = ezdxf.readfile(sys.argv[1])
fig = plt.figure(figsize=(16.5, 11.7))
ax = fig.add_axes([0, 0, 1, 1])
Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(doc.modelspace(), finalize=True)
fig.savefig(sys.argv[2], dpi=150)
)";

struct Files {
    fs::path dir, drawing, folder;
};

const Files& TheFiles()
{
    static const Files f = [] {
        Files r;
        r.dir = fs::temp_directory_path() / ("kivra-plotbench-" + std::to_string(::getpid()));
        fs::create_directories(r.dir / "folder");
        r.drawing = r.dir / "drawing.dxf";
        r.folder = r.dir / "folder";
        std::ofstream(r.dir / "make.py") << kMakeDrawing;
        std::ofstream(r.dir / "ezdxf_png.py") << kEzdxfPng;
        Run({"/usr/bin/python3", (r.dir / "make.py").string(), r.drawing.string()});
        for (int i = 0; i < kFolderCount; ++i)
            fs::copy_file(r.drawing, r.folder / ("d" + std::to_string(i) + ".dxf"));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(TheFiles().dir, ec);
        });
        return r;
    }();
    return f;
}

// The seconds of all iterations.
double Time(benchmark::State& state, const std::vector<std::string>& args)
{
    state.counters["drawing_MB"] = static_cast<double>(fs::file_size(TheFiles().drawing)) / 1e6;
    double dTotal = 0;
    for (auto _ : state) {
        const double d = Run(args);
        if (d < 0) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return 0;
        }
        state.SetIterationTime(d);
        dTotal += d;
    }
    return dTotal;
}

void BM_PlotPng(benchmark::State& state)
{
    Time(state, {KivraOpt(), "plot", TheFiles().drawing.string(), "--paper", "A3", "-o", (TheFiles().dir / "k.png").string()});
}
void BM_PlotPdf(benchmark::State& state)
{
    Time(state, {KivraOpt(), "plot", TheFiles().drawing.string(), "--paper", "A3", "-o", (TheFiles().dir / "k.pdf").string()});
}
void BM_EzdxfDrawingAddOnPng(benchmark::State& state)
{
    Time(state, {"/usr/bin/python3", (TheFiles().dir / "ezdxf_png.py").string(), TheFiles().drawing.string(),
                 (TheFiles().dir / "e.png").string()});
}
void BM_LibreCadDxf2Pdf(benchmark::State& state)
{
    if (Run({"sh", "-c", "command -v librecad"}) < 0) {
        state.SkipWithError("LibreCAD is not installed (Debian: librecad)");
        return;
    }
    Time(state, {"librecad", "dxf2pdf", "-a", "-o", (TheFiles().dir / "l.pdf").string(), TheFiles().drawing.string()});
}

void BM_PlotFolder(benchmark::State& state)
{
    const std::string sJobs = std::to_string(state.range(0));
    const double d = Time(state, {KivraOpt(), "plot", TheFiles().folder.string(), "--paper", "A3", "--jobs", sJobs,
                                  "-o", (TheFiles().dir / ("out-" + sJobs)).string()});
    if (d <= 0)
        return;
    static double dOneJob = 0; // drawings a second on one job: the first run's
    const double dRate = kFolderCount * static_cast<double>(state.iterations()) / d;
    if (state.range(0) == 1)
        dOneJob = dRate;
    state.counters["drawings_per_s"] = dRate;
    if (dOneJob > 0)
        state.counters["per_job"] = dRate / dOneJob / static_cast<double>(state.range(0));
}

BENCHMARK(BM_PlotPng)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlotPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EzdxfDrawingAddOnPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LibreCadDxf2Pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void Jobs(benchmark::internal::Benchmark* b)
{
    const long nCores = std::max(1u, std::thread::hardware_concurrency());
    for (long n = 1; n < nCores; n *= 2)
        b->Arg(n);
    b->Arg(nCores);
}
BENCHMARK(BM_PlotFolder)->Apply(Jobs)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace
