// Includes written as the layering wants them: no finding.
#include "lower/Near.h"
#include <vector>
