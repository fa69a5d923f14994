// A run over drawings always ends with every drawing accounted for: a job
// that raises is that drawing's failure, and threads that cannot be had
// only make the run slower.
#include "drawings/DrawingJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

TEST(DrawingJobs, AJobThatRaisesIsThatDrawingsFailureAndTheOthersGoOn)
{
    for (const unsigned nJobs : {1u, 4u}) {
        std::vector<std::atomic<int>> ran(20);
        std::map<size_t, std::string> failures;
        size_t nLastDone = 0;
        RunDrawingJobs(
            ran.size(), nJobs,
            [&](size_t i) {
                ++ran[i];
                if (i == 3)
                    throw std::bad_alloc();
                if (i == 11)
                    throw std::runtime_error("a drawing too strange");
                if (i == 17)
                    throw 42;
            },
            [&](size_t n) { nLastDone = n; },
            [&](size_t i, const std::string& sWhy) { failures[i] = sWhy; });
        for (const auto& n : ran)
            EXPECT_EQ(n, 1);
        EXPECT_EQ(nLastDone, ran.size()) << "failed drawings count as done";
        EXPECT_EQ(failures, (std::map<size_t, std::string>{
                                {3, "out of memory"}, {11, "a drawing too strange"}, {17, "an unexpected error"}}))
            << nJobs << " jobs";
    }

    // Without a failure handler the first failure is raised once all ran.
    std::atomic<int> nRan{0};
    EXPECT_THROW(RunDrawingJobs(8, 2,
                                [&](size_t i) {
                                    ++nRan;
                                    if (i == 0)
                                        throw std::runtime_error("first");
                                }),
                 std::runtime_error);
    EXPECT_EQ(nRan, 8);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(DrawingJobs, ARunWhereNoThreadCanBeStartedUsesThisOne)
{
    // In a child: an address space limit just above what it uses leaves no
    // room for a thread's stack, so starting one raises std::system_error.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        long nPages = 0;
        std::ifstream("/proc/self/statm") >> nPages;
        const rlim_t nLimit = static_cast<rlim_t>(nPages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (4 << 20);
        const rlimit limit{nLimit, nLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        std::vector<int> ran(16, 0);
        size_t nFailed = 0;
        try {
            RunDrawingJobs(ran.size(), 8, [&](size_t i) { ++ran[i]; }, nullptr,
                           [&](size_t, const std::string&) { ++nFailed; });
        } catch (...) {
            ::_exit(2);
        }
        for (const int n : ran)
            if (n != 1)
                ::_exit(1);
        ::_exit(nFailed == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the run must not abort";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
