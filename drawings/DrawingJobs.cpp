/*
 * Spreads indexed jobs over threads that share one atomic counter, with the calling thread working
 * beside those it starts. Jobs run outside the mutex; the callbacks and the first kept error are
 * handled under it. The kept error is raised again only after the join.
 */
#include "drawings/DrawingJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::string WhyOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unexpected error";
    }
}

} // namespace

void RunDrawingJobs(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job,
                    const std::function<void(size_t nDone)>& done,
                    const std::function<void(size_t i, const std::string& sWhy)>& failed)
{
    if (nJobs == 0)
        nJobs = std::max(1u, std::thread::hardware_concurrency());
    // With 3 drawings and nJobs 8 this gives 3; with no drawings the inner max keeps it at 1.
    nJobs = static_cast<unsigned>(std::min<size_t>(nJobs, std::max<size_t>(nCount, 1)));
    std::atomic<size_t> nNext{0};
    size_t nDone = 0;
    std::exception_ptr firstError;
    std::mutex lock;
    auto worker = [&]() noexcept {
        // The atomic increment gives each index to one thread: with nCount 3, the values 0, 1 and
        // 2 run, and any later value ends the worker that drew it.
        for (size_t i; (i = nNext++) < nCount;) {
            std::exception_ptr error;
            try {
                job(i);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard<std::mutex> guard(lock);
            try {
                if (error && failed)
                    failed(i, WhyOf(error));
                else if (error && !firstError)
                    firstError = error;
                // Counting under the lock makes the numbers reach done in rising order.
                if (done)
                    done(++nDone);
            } catch (...) {
                // The report of a drawing failed (out of memory): kept for the end.
                if (!firstError)
                    firstError = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    try {
        threads.reserve(nJobs);
        for (unsigned t = 1; t < nJobs; ++t)
            threads.emplace_back(worker);
    } catch (const std::system_error&) {
        // No more threads (the process limit, no memory for a stack): the
        // drawings are shared among those there are.
    } catch (const std::bad_alloc&) {
    }
    worker();
    // The workers refer to this function's locals, so they must end before it returns or raises.
    for (std::thread& t : threads)
        t.join();
    if (firstError)
        std::rethrow_exception(firstError);
}
