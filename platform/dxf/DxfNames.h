#pragma once
/// \file
/// Table entry names (layers, line types, text styles, blocks) as CAD
/// programs take them: compared without regard to case (Unicode case, not
/// only ASCII), at most 255 characters, no outer spaces, none of the
/// characters they refuse. Names are UTF-8.
#include <kivraconfig/Export.h>
#include <cstddef>
#include <string>
#include <string_view>

namespace DxfNames {

constexpr size_t kMaxChars = 255; ///< the longest name, in characters

/// The form two names share when a CAD program takes them as one.
KIVRA_EXPORT std::string Fold(std::string_view sName);
KIVRA_EXPORT bool SameName(std::string_view a, std::string_view b); ///< whether a CAD program takes a and b as one name

/// A name CAD programs accept: the characters they refuse (<>/\":;?*|=`, and
/// control characters) become "_", outer spaces go, and a longer name is cut
/// to kMaxChars characters (never inside a character). May be empty.
KIVRA_EXPORT std::string Valid(std::string_view sName);

/// sBase with "~n" appended, sBase cut first so the whole stays valid.
KIVRA_EXPORT std::string WithSuffix(std::string_view sBase, int n);

} // namespace DxfNames
