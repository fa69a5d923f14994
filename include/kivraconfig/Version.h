#pragma once
/// \file
/// The version of KivraConfig: the one a host is compiled against (the macros)
/// and the one it runs with (the functions), which is newer when the libraries
/// were updated under it. Within one major version the libraries keep their
/// binary interface (the SONAME stays), so a host built against 0.1 runs with
/// any later 0.x; a release that breaks the interface raises the major
/// version and the SONAME. These numbers are the project's version: the build
/// reads them from here.
///
/// \code
/// if (KivraConfigRuntimeVersion() < KIVRACONFIG_VERSION) ... // older than the headers
/// \endcode
#include <kivraconfig/Export.h>

#define KIVRACONFIG_VERSION_MAJOR 0 ///< raised by a release that breaks the binary interface
#define KIVRACONFIG_VERSION_MINOR 1 ///< raised by a release that adds to the interface
#define KIVRACONFIG_VERSION_PATCH 0 ///< raised by a release of fixes only
#define KIVRACONFIG_VERSION_STRING "0.1.0" ///< the three as text

/// One number that grows with every release: 0xMMmmpp (major, minor, patch).
#define KIVRACONFIG_VERSION_NUMBER(major, minor, patch) (((major) << 16) | ((minor) << 8) | (patch))
/// The headers' version as one number.
#define KIVRACONFIG_VERSION                                                                                            \
    KIVRACONFIG_VERSION_NUMBER(KIVRACONFIG_VERSION_MAJOR, KIVRACONFIG_VERSION_MINOR, KIVRACONFIG_VERSION_PATCH)

/// The version of the core library loaded into the process (both libraries
/// are always of the same version), as KIVRACONFIG_VERSION_NUMBER makes it.
KIVRA_EXPORT int KivraConfigRuntimeVersion();
/// The same as text, "0.1.0": a static string the caller does not free.
KIVRA_EXPORT const char* KivraConfigRuntimeVersionString();
