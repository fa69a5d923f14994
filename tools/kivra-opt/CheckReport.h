#pragma once
// How `check` reports its findings: text for a person, JSON for a program,
// CSV (one row per finding) for a spreadsheet, JUnit XML (a test case per
// drawing, a failure per finding) for a build server. Values are named as
// `show` and `tables` name them: colours "Red", "Color 12", "ByLayer";
// lineweights "0.35 mm", "Default"; line types by name.
#include "drawings/DxfChecker.h"

#include <string>
#include <vector>

// The kinds of finding --ignore takes.
const std::vector<std::string>& CheckFindingKinds();
// Drops the findings of these kinds (from the verdict and the report).
void IgnoreFindings(DxfCheckResult& r, const std::vector<std::string>& kinds);

std::string CheckText(const std::vector<DxfCheckResult>& results); // the lines and the summary line
std::string CheckJson(const std::vector<DxfCheckResult>& results);
std::string CheckCsv(const std::vector<DxfCheckResult>& results);
std::string CheckJUnit(const std::vector<DxfCheckResult>& results);
