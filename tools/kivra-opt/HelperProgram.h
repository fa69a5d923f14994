#pragma once
// Programs of ours that kivra-opt runs for the work that needs libraries it
// does not link (the sheet's painting with Qt).
#include <string>
#include <string_view>
#include <vector>

// The helper's path: beside the installed libraries (found relative to this
// program, not through PATH), or in the build tree. Empty when not found.
std::string FindHelperProgram(const std::string& sName);

struct HelperResult {
    int nStatus = -1; // the exit status; -1 when it did not exit normally
    bool bTimedOut = false; // stopped (SIGKILL) at the time limit
    std::string output;
    std::string errors; // its standard error, the first 64 KB
};

// Runs the program with this argument vector (no shell), gives it sInput on
// standard input and collects its standard output and standard error (for
// the caller to show escaped: the helper may print what a file held). A
// helper that has not ended nSeconds after its start is killed. Throws
// std::runtime_error when it cannot be started.
HelperResult RunHelperProgram(const std::string& sPath, const std::vector<std::string>& args, const std::string& sInput,
                              int nSeconds);

// Whether bytes open as a file of the format (pdf, png or svg): what a painter
// prints is saved only when it is one.
bool HasSignature(std::string_view bytes, std::string_view sFormat);
