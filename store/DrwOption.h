#pragma once
/// \file
/// The program type of the host that owns an option store.
#include <kivraconfig/Export.h>

#include <optional>
#include <string_view>

/// The program type of the host that owns an option store.
enum NV_DRW_OPTION : int {
    NV_DRW_KIVRA = 0,     ///< road design
    NV_DRW_ZELPO = 1,     ///< pier design
    NV_DRW_JAPAN = 2,     ///< Japanese edition
    NV_DRW_TARNOVA = 3,
    NV_DRW_QUILLMORE = 4, ///< steel shop drawings
    NV_DRW_OSKAVEL = 5,   ///< temporary works
};

/// The program types' short names, as command lines and file names spell
/// them: "kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel";
/// "unknown" for another number.
KIVRA_EXPORT const char* ProgramTypeName(int nType);
/// A program type by its number ("0" to "5") or its short name in any case.
KIVRA_EXPORT std::optional<NV_DRW_OPTION> ParseProgramType(std::string_view sText);
/// "0-5 or kivra, zelpo, japan, tarnova, quillmore, oskavel", for messages.
KIVRA_EXPORT const char* ProgramTypeChoices();
