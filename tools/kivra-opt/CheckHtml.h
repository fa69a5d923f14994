#pragma once
// kivra-opt check --html: the results as one page a person reads in a
// browser without a server or the network: a sortable table of the drawings
// with their verdicts and counts, then per drawing a picture of its model
// space with the objects behind its findings framed in red, and the findings.
#include "drawings/DxfChecker.h"

#include <string>
#include <vector>

// Writes the page (pictures inlined as PNG data) atomically to sOut; the
// pictures are painted on nJobs threads. Throws std::runtime_error when the
// painter is missing or the file cannot be written.
void WriteCheckHtml(const std::string& sOut, const std::string& sStandard, const std::vector<DxfCheckResult>& results,
                    unsigned nJobs);

struct StandardOptions;
// The same for check, the standard named by its options; a failure is one line
// on stderr and exit status 1 (CommandExit).
void WriteCheckHtmlOrExit(const std::string& sOut, const StandardOptions& standard,
                          const std::vector<DxfCheckResult>& results, unsigned nJobs);
