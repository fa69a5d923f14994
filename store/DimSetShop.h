#pragma once
// The dimension set of one shop drawing kind, copied whole by value.
#include <kivraconfig/Export.h>
#include <cstdint>

struct KIVRA_EXPORT DIMSETSHOP {
    double dExoTB = 0.0;
    double dExoLR = 0.0;
    double dVLenTB = 0.0;
    double dVLenLR = 0.0;
    double dLevelDisTB = 0.0;
    double dLevelDisLR = 0.0;
    double dExeTB = 0.0;
    double dExeLR = 0.0;
    double dArrowHeadSizeTB = 0.0;
    double dArrowHeadSizeLR = 0.0;
    double dTvpTB = 0.0;
    double dTvpLR = 0.0;
    int32_t nDimDotValue = 0; // arrow head kind: 0 Dot, 1 Arrow, 2 Circle, 3 Slash
    int32_t nUnit = 0;        // 0 Comma, 1 Dot, 2 None

    friend bool operator==(const DIMSETSHOP&, const DIMSETSHOP&) = default;
};

// Its fields, in file order, are kDimSetFields (store/StoreFields.h).
