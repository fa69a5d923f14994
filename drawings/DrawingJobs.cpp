/*
 * Shares the indexes out through an atomic counter between the calling thread and nJobs - 1
 * others, and returns once all are joined.
 */
#include "drawings/DrawingJobs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

void RunDrawingJobs(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job,
                    const std::function<void(size_t nDone)>& done)
{
    if (nJobs == 0)
        nJobs = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than drawings, but at least one: 3 drawings with nJobs 8 use 3 threads.
    nJobs = static_cast<unsigned>(std::min<size_t>(nJobs, std::max<size_t>(nCount, 1)));
    std::atomic<size_t> nNext{0};
    size_t nDone = 0;
    std::mutex lock;
    auto worker = [&] {
        for (size_t i; (i = nNext++) < nCount;) {
            job(i);
            if (done) {
                // Counting under the same lock makes the numbers reach done in rising order.
                const std::lock_guard<std::mutex> guard(lock);
                done(++nDone);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < nJobs; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
}
