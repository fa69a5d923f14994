#pragma once
/// \file
/// Drawings handled in parallel: job(i) for every i below nCount on nJobs
/// threads (0: one per core), each taking the next index when done, so a
/// folder of drawings of mixed sizes keeps every thread busy. done(n) is
/// called (one thread at a time) after each drawing, for a progress display.
///
/// A job never ends the run: an exception it raises (out of memory, ...) is
/// that drawing's failure, given to failed(i, why) (one thread at a time), and
/// the other drawings go on; without failed, the first one is raised again
/// once every drawing is done. Where no more threads can be had (a low
/// process limit), the run goes on with those it has, at least this one.
#include <kivraconfig/Export.h>

#include <cstddef>
#include <functional>
#include <string>

/// \copydoc DrawingJobs.h
KIVRA_EXPORT void RunDrawingJobs(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job,
                                 const std::function<void(size_t nDone)>& done = nullptr,
                                 const std::function<void(size_t i, const std::string& sWhy)>& failed = nullptr);
