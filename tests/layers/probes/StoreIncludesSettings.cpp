// Allowed: the store sits above the settings.
#include "settings/ProgramSettingMng.h"
