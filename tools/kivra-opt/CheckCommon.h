#pragma once
// What check and migrate share: the standard a drawing is judged by
// (--program, --preset, --file), the files run in parallel with a progress
// bar on a terminal, and names made safe to print. The drawings of the
// command line are DrawingFiles.h's.
#include "StandardOptions.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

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

// A file name in a JSON object under key: as it stands when it is UTF-8;
// otherwise as text with the bad bytes as "\xNN" and, under "<key>_bytes",
// the name's bytes as numbers, which find the file again.
void PutFileName(nlohmann::ordered_json& j, const char* pszKey, const std::string& sName);
// A text from a drawing for XML and HTML text and attribute values: escaped as
// EscapeControls does, and & < > " as entities too.
std::string MarkupText(const std::string& s);
