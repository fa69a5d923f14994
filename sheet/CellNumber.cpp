#include "sheet/CellNumber.h"

#include "settings/EnvRegist.h"

#include <cmath>

std::optional<double> ReadCellNumber(const CString& sText)
{
    const double d = CEnvRegist::ParseDouble(sText);
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}
