// kivra-opt timed as whole processes over a 3.5 MB option file (4 x 10,000
// layer records), beside cat of the same file in the same run. Each run also
// reports the process's peak memory (peak_MB) and, for the commands that
// hold documents, the allowance: the input three times over plus the
// stores it reads plus what the program takes before it reads anything
// (kivra-opt show); peak_MB stays at or under allowance_MB. cpu_ms is the
// process's own user and system time, which a busy machine inflates less
// than the wall time the Time column shows.
//
// kivra-opt is found beside this program's build (../tools/kivra-opt/) or
// at $KIVRA_OPT. The peak is taken by one extra run under GNU time (a
// process started from this one would count this one's memory as its own);
// without /usr/bin/time no peak is reported.
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string KivraOpt()
{
    if (const char* psz = std::getenv("KIVRA_OPT"))
        return psz;
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "kivra-opt" / "kivra-opt")
        .string();
}

std::unique_ptr<CKivraOptionStd> LargeStore()
{
    auto pStore = std::make_unique<CKivraOptionStd>(NV_DRW_ZELPO);
    pStore->ClearAll();
    for (const LayerListOf& l : LayerLists())
        for (int i = 0; i < 10000; ++i) {
            const std::string sNum = std::to_string(i);
            (*pStore.*l.pList).Add(new CLayerList(i, "LAYER-" + sNum, "Concrete outline " + sNum, "A_STANDARD", i % 256,
                                      (i + 1) % 256, i % 25, i % 24, i % 7 ? 2.5 : 2.25, 1.0, 0, TRUE));
        }
    pStore->InitEnvFont();
    return pStore;
}

// The file once per run, in a folder of its own.
const std::string& LargeFile()
{
    static const std::string sPath = [] {
        const fs::path dir = fs::temp_directory_path() / ("kivra-toolbench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::vector<BYTE> bytes = SaveOptionBytes(*LargeStore());
        const std::string s = (dir / "large.opt").string();
        std::ofstream(s, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::path(LargeFile()).parent_path(), ec);
        });
        return s;
    }();
    return sPath;
}

// What the store read from the file takes on the heap.
double StoreMegabytes()
{
    static const double d = [] {
        std::vector<BYTE> bytes;
        {
            std::ifstream in(LargeFile(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const size_t nBefore = mallinfo2().uordblks;
        CKivraOptionStd store(NV_DRW_ZELPO);
        LoadOptionBytes(store, bytes.data(), bytes.size());
        return static_cast<double>(mallinfo2().uordblks - nBefore) / 1e6;
    }();
    return d;
}

struct RunResult {
    double dSeconds;
    double dCpuSeconds; // user + system time of the process: what a busy machine does not inflate
};

RunResult Run(const std::vector<std::string>& args);

// The command's largest resident size in MB, by GNU time; 0 without it.
double PeakMegabytes(const std::vector<std::string>& args)
{
    if (::access("/usr/bin/time", X_OK) != 0)
        return 0;
    const fs::path out = fs::path(LargeFile()).parent_path() / "peak.txt";
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", out.string()};
    timed.insert(timed.end(), args.begin(), args.end());
    if (Run(timed).dSeconds < 0)
        return 0;
    double dKB = 0;
    std::ifstream(out) >> dKB;
    return dKB / 1e3;
}

// Runs the command with its output to /dev/null; the time is wall time from
// start to exit.
RunResult Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return {-1, 0};
    }
    int nStatus = 0;
    struct rusage ru {};
    ::wait4(pid, &nStatus, 0, &ru);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(nStatus) || (WEXITSTATUS(nStatus) != 0 && WEXITSTATUS(nStatus) != 1))
        return {-1, 0};
    const auto seconds = [](const timeval& tv) { return static_cast<double>(tv.tv_sec) + tv.tv_usec / 1e6; };
    return {std::chrono::duration<double>(t1 - t0).count(), seconds(ru.ru_utime) + seconds(ru.ru_stime)};
}

double StartupMegabytes()
{
    static const double d = PeakMegabytes({KivraOpt(), "show", "--program", "1"});
    return d;
}

// nStores: the stores the command holds (0: no allowance reported).
void TimeProcess(benchmark::State& state, std::vector<std::string> args, int nStores)
{
    for (std::string& s : args)
        if (s == "@file")
            s = LargeFile();
        else if (s == "@opt")
            s = KivraOpt();
        else if (s == "@json")
            s = fs::path(LargeFile()).replace_extension(".json").string();
    double dCpu = 0;
    for (auto _ : state) {
        const RunResult r = Run(args);
        if (r.dSeconds < 0) {
            state.SkipWithError("the command failed");
            return;
        }
        state.SetIterationTime(r.dSeconds);
        dCpu += r.dCpuSeconds;
    }
    state.counters["cpu_ms"] = 1e3 * dCpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["peak_MB"] = PeakMegabytes(args);
    if (nStores > 0) {
        const double dInput = static_cast<double>(fs::file_size(LargeFile())) / 1e6;
        state.counters["allowance_MB"] =
            StartupMegabytes() + 3 * dInput * nStores + StoreMegabytes() * nStores;
    }
}

void BM_Cat(benchmark::State& state) { TimeProcess(state, {"/bin/cat", "@file"}, 0); }
void BM_Dump(benchmark::State& state) { TimeProcess(state, {"@opt", "dump", "@file", "-p", "1"}, 0); }
void BM_DumpJson(benchmark::State& state) { TimeProcess(state, {"@opt", "dump", "@file", "-p", "1", "--json"}, 1); }
void BM_ConvertToJson(benchmark::State& state)
{
    TimeProcess(state, {"@opt", "convert", "@file", "@json", "-p", "1"}, 0);
}
void BM_Diff(benchmark::State& state) { TimeProcess(state, {"@opt", "diff", "@file", "@file", "-p", "1"}, 2); }

BENCHMARK(BM_Cat)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Dump)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_DumpJson)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ConvertToJson)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Diff)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace
