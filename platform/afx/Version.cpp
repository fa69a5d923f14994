#include <kivraconfig/Version.h>

// Compiled into the core library, so a host calling these learns the version
// of the library it runs with, not the one of the headers it was built with.
int KivraConfigRuntimeVersion() { return KIVRACONFIG_VERSION; }

const char* KivraConfigRuntimeVersionString() { return KIVRACONFIG_VERSION_STRING; }
