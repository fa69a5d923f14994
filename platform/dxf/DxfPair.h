#pragma once
/// \file
/// One group of an ASCII DXF file.
#include <kivraconfig/Export.h>
#include <string_view>

/// One group of an ASCII DXF file: a group code line and its value line.
struct KIVRA_EXPORT DxfPair {
    int nCode = 0; ///< the group code
    /// The value line without its line ending, as its bytes stand (the
    /// drawing's code page, nothing trimmed).
    std::string_view value;
    /// Both lines exactly as in the file, line endings included, so a pair
    /// that is not changed is written back byte for byte.
    std::string_view raw;
    /// Line number of the group code line, from 1.
    long nLine = 0;

    /// Whether the pair has this code and exactly this value.
    bool Is(int nGroupCode, std::string_view sValue) const { return nCode == nGroupCode && value == sValue; }
};
