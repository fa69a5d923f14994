// How long `kivra-opt show --program zelpo` takes as a whole process, from
// spawn to exit, beside a C++ program that does nothing (the baseline: what
// starting any process costs here) and one that only loads the window
// library (what linking Qt would cost kivra-opt).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

void RunProcess(benchmark::State& state, std::vector<const char*> argv)
{
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int nStatus = 0;
        if (waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_EmptyProgram(benchmark::State& state) { RunProcess(state, {KIVRA_STARTUP_EMPTY}); }
void BM_WindowLibraryProgram(benchmark::State& state) { RunProcess(state, {KIVRA_STARTUP_WINDOW_LIBRARY}); }
void BM_KivraOptShowZelpo(benchmark::State& state)
{
    RunProcess(state, {KIVRA_OPT, "show", "--program", "zelpo"});
}

BENCHMARK(BM_EmptyProgram)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivraOptShowZelpo)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowLibraryProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
