#pragma once
/// \file
/// One entry of the pen table.
#include <kivraconfig/Export.h>
#include <cstdint>

/// One entry of the pen table: entry i is the pen of CAD colour i + 1.
struct KIVRA_EXPORT PENDATA {
    int32_t nReserved1 = 0; ///< carried in option files, otherwise unused
    int32_t nReserved2 = 0; ///< carried in option files, otherwise unused
    int32_t nReserved3 = 0; ///< carried in option files, otherwise unused
    double dWidth = 0.0; ///< pen width in millimetres

    friend bool operator==(const PENDATA&, const PENDATA&) = default; ///< every member equal
};

constexpr int kPenCount = 255; ///< the pen table's entries, one per CAD colour 1 to 255
