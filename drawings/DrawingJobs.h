#pragma once
// Drawings handled in parallel: job(i) for every i below nCount on nJobs
// threads (0: one per core), each taking the next index when done, so a
// folder of drawings of mixed sizes keeps every thread busy. done(n) is
// called (one thread at a time) after each drawing, for a progress display.
#include <kivraconfig/Export.h>
#include <cstddef>
#include <functional>

KIVRA_EXPORT void RunDrawingJobs(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job,
                    const std::function<void(size_t nDone)>& done = nullptr);
