// Refused: the drawing view stands beside the grid, not above it.
#include "platform/grid/GridCtrl.h"
