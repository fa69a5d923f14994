// Refused: the settings store is core; its option sheet is in the window library.
#include "settings/ui/PrgOptSheet.h"
