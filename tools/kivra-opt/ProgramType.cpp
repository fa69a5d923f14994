/*
 * Maps program types to names and back by position, so kNames must keep six entries in the order
 * of the NV_DRW_OPTION values 0 to 5.
 */
#include "ProgramType.h"

#include <strings.h>

namespace {

const char* const kNames[] = {"kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel"};

} // namespace

std::optional<NV_DRW_OPTION> ParseProgramType(const std::string& sText)
{
    for (int i = 0; i < 6; ++i)
        if (sText == std::to_string(i) || strcasecmp(sText.c_str(), kNames[i]) == 0)
            return static_cast<NV_DRW_OPTION>(i);
    return std::nullopt;
}

const char* ProgramTypeName(int nType) { return nType >= 0 && nType < 6 ? kNames[nType] : "unknown"; }
