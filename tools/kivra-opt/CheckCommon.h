#pragma once
// What check and migrate share: the standard a drawing is judged by
// (--program, --preset, --file), the drawing files of the command line
// (folders searched for *.dxf in any case), the files run in parallel with a
// progress bar on a terminal, and names made safe to print.
#include "StandardOptions.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The drawings the arguments name: files as given, folders searched (with
// their subfolders) for names ending in .dxf in any case, sorted, each file
// once. A path that is neither is kept, so reading it reports the error.
std::vector<std::string> DrawingFiles(const std::vector<std::string>& args);

// RunDrawingJobs (drawings/DrawingJobs.h) with a progress bar on stderr when
// it is a terminal; failed(i, why) for a job that raised an exception.
void RunDrawingJobsShown(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job, const char* pszVerb,
                         const std::function<void(size_t, const std::string&)>& failed);

// A text from a drawing as it may go to a terminal: control characters as \xNN.
std::string Printable(const std::string& s);
