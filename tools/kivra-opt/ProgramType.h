#pragma once
// The --program option: a program type by number or name.
#include "store/DrwOption.h"

#include <optional>
#include <string>

// "0".."5" or kivra, zelpo, japan, tarnova, quillmore, oskavel (any case).
std::optional<NV_DRW_OPTION> ParseProgramType(const std::string& sText);
const char* ProgramTypeName(int nType);
