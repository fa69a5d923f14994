#pragma once
// What check and migrate share: the standard a drawing is judged by
// (--program, --preset, --file), the files run in parallel with a progress
// bar on a terminal, and names made safe to print. The drawings of the
// command line are DrawingFiles.h's.
#include "StandardOptions.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The drawings positional of check and migrate; its usage line shows that a
// name starting with "-" goes after "--".
void AddDrawingsArgument(CLI::App& cmd, std::vector<std::string>& files);

// RunDrawingJobs (drawings/DrawingJobs.h) with a progress bar on stderr when
// it is a terminal; failed(i, why) for a job that raised an exception.
void RunDrawingJobsShown(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job, const char* pszVerb,
                         const std::function<void(size_t, const std::string&)>& failed);

// A text from a drawing as it may go to a terminal: control characters as \xNN.
std::string Printable(const std::string& s);
