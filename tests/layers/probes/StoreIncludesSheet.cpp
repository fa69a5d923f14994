// Refused: the store is below the option sheet.
#include "sheet/KivraOptionSheet.h"
