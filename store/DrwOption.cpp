#include "store/DrwOption.h"

#include <string>
#include <strings.h>

namespace {

constexpr const char* kNames[] = {"kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel"};
constexpr int kTypeCount = 6;

bool SameFolded(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

const char* ProgramTypeName(int nType) { return nType >= 0 && nType < kTypeCount ? kNames[nType] : "unknown"; }

std::optional<NV_DRW_OPTION> ParseProgramType(std::string_view sText)
{
    for (int i = 0; i < kTypeCount; ++i)
        if ((sText.size() == 1 && sText[0] == '0' + i) || SameFolded(sText, kNames[i]))
            return static_cast<NV_DRW_OPTION>(i);
    return std::nullopt;
}

const char* ProgramTypeChoices()
{
    static const std::string sChoices = [] {
        std::string s = "0-" + std::to_string(kTypeCount - 1) + " or ";
        for (int i = 0; i < kTypeCount; ++i)
            s += std::string(i ? ", " : "") + kNames[i];
        return s;
    }();
    return sChoices.c_str();
}
