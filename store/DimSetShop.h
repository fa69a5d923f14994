#pragma once
/// \file
/// The dimension set of one shop drawing kind, copied whole by value.
#include <kivraconfig/Export.h>
#include <cstdint>

/// The dimension set of one shop drawing kind, copied whole by value;
/// distances in drawing units.
struct KIVRA_EXPORT DIMSETSHOP {
    double dExoTB = 0.0; ///< A, offset from origin, top and bottom dimensions
    double dExoLR = 0.0; ///< A, offset from origin, left and right dimensions
    double dVLenTB = 0.0; ///< B, distance from base to dimension, top and bottom
    double dVLenLR = 0.0; ///< B, distance from base to dimension, left and right
    double dLevelDisTB = 0.0; ///< C, offset from dimension to dimension, top and bottom
    double dLevelDisLR = 0.0; ///< C, offset from dimension to dimension, left and right
    double dExeTB = 0.0; ///< D, extension beyond the dimension line, top and bottom
    double dExeLR = 0.0; ///< D, extension beyond the dimension line, left and right
    double dArrowHeadSizeTB = 0.0; ///< E, arrow size, top and bottom
    double dArrowHeadSizeLR = 0.0; ///< E, arrow size, left and right
    double dTvpTB = 0.0; ///< F, text offset from the dimension line, top and bottom
    double dTvpLR = 0.0; ///< F, text offset from the dimension line, left and right
    int32_t nDimDotValue = 0; ///< arrow head kind: 0 Dot, 1 Arrow, 2 Circle, 3 Slash
    int32_t nUnit = 0; ///< 0 Comma, 1 Dot, 2 None

    friend bool operator==(const DIMSETSHOP&, const DIMSETSHOP&) = default; ///< every member equal
};

// Its fields, in file order, are kDimSetFields (store/StoreFields.h).
