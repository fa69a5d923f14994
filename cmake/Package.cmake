# Debian packages: cpack in a build folder (README "Debian packages") makes,
# split as Debian splits a library's packages:
#   libkivraconfig-core0  libkivraconfig-core.so.0 (install component libcore)
#   libkivraconfig0       libkivraconfig.so.0 (component libwindow)
#   kivraconfig-dev       headers, CMake package, pkg-config files, the .so links (dev)
#   kivraconfig-tools     kivra-opt and its sheet painter (tools)
#   kivraconfig-demo      kivra-host and its language packs (demo)
# The library packages carry a shlibs file, so dpkg-shlibdeps of a host's
# program names "libkivraconfig0 (>= VERSION)", and the ldconfig trigger.
# Every package has its copyright file and changelog.Debian.gz.
set(KIVRA_PACKAGE_MAINTAINER "KivraConfig developers <support@norvaleit.co.kr>" CACHE STRING
  "Maintainer field of the Debian packages (name <address>)")

set(CPACK_PACKAGE_NAME kivraconfig)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KivraConfig")
# The first line of each package's description is its synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY IGNORE)
set(CPACK_PACKAGE_CONTACT "${KIVRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL libcore libwindow dev tools demo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# kivra-host and the window library need the libraries of the packages
# beside them, which no installed package holds yet: dpkg-shlibdeps finds them
# in the build tree and leaves them to the Depends written below.
get_target_property(_kivra_lib_dir kivraconfig-core LIBRARY_OUTPUT_DIRECTORY)
if(NOT _kivra_lib_dir)
  get_target_property(_kivra_lib_dir kivraconfig-core BINARY_DIR)
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${_kivra_lib_dir})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(_kivra_deb_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
# A library package is named by its SONAME (the major version): raising it renames it.
get_target_property(KIVRA_SOVERSION kivraconfig-core SOVERSION)
get_target_property(_kivra_window_soversion kivraconfig SOVERSION)
if(NOT KIVRA_SOVERSION STREQUAL _kivra_window_soversion)
  message(FATAL_ERROR "the two libraries' SOVERSIONs differ (${KIVRA_SOVERSION}, ${_kivra_window_soversion})")
endif()
set(_kivra_core_package libkivraconfig-core${KIVRA_SOVERSION})
set(_kivra_window_package libkivraconfig${KIVRA_SOVERSION})

# The Debian changelog's newest entry is the version being packaged.
set(_kivra_changelog ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${_kivra_changelog} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in)
file(STRINGS ${_kivra_changelog} _kivra_changelog_head LIMIT_COUNT 1)
if(NOT _kivra_changelog_head MATCHES "^kivraconfig \\(${_kivra_deb_version}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog starts with \"${_kivra_changelog_head}\": "
    "its newest entry must be kivraconfig (${_kivra_deb_version})")
endif()
set(_kivra_deb_docs ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_kivra_deb_docs})
find_program(KIVRA_GZIP gzip REQUIRED)
# -n: no name or time stamp inside, so the same changelog gives the same bytes.
execute_process(COMMAND ${KIVRA_GZIP} -9nc ${_kivra_changelog}
  OUTPUT_FILE ${_kivra_deb_docs}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
# The copyright file (machine-readable format) quotes LICENSE: one space
# before each line, " ." for an empty one.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE _kivra_license_lines)
set(KIVRA_LICENSE_TEXT "")
foreach(_line IN LISTS _kivra_license_lines)
  if(_line STREQUAL "")
    set(_line ".")
  endif()
  string(APPEND KIVRA_LICENSE_TEXT " ${_line}\n")
endforeach()
string(STRIP "${KIVRA_LICENSE_TEXT}" KIVRA_LICENSE_TEXT)
set(KIVRA_LICENSE_TEXT " ${KIVRA_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${_kivra_deb_docs}/copyright @ONLY)

# kivra_debian_package(<component> <package> <section> <description>)
function(kivra_debian_package component package section description)
  string(TOUPPER ${component} C)
  set(CPACK_DEBIAN_${C}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_DESCRIPTION "${description}" PARENT_SCOPE)
  # Only a component's own installation brings these (cmake --install into
  # a prefix does not).
  install(FILES ${_kivra_deb_docs}/copyright ${_kivra_deb_docs}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()

kivra_debian_package(libcore ${_kivra_core_package} libs
"Drawing option store of the Kivra CAD family (core library)
The core of KivraConfig: the drawing option store (layer standards, text
styles, dimension and pen settings), its option files, program-wide
settings, the number style and the DXF reader and writer. No Qt.")
set(CPACK_DEBIAN_LIBCORE_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/triggers)

kivra_debian_package(libwindow ${_kivra_window_package} libs
"Option sheet and common dialogs of the Kivra CAD family
The window library of KivraConfig on Qt 6 Widgets: the option sheet over a
drawing option store and its pages, the program option sheet and the
dialogs every product of the family shows.")
set(CPACK_DEBIAN_LIBWINDOW_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/triggers)
# dpkg-shlibdeps cannot name the core's package (it is built here), nor the
# faces the pages and the drawing view name ("굴림" and its kin, the serif
# and monospace faces). xdg-open opens addresses.
set(CPACK_DEBIAN_LIBWINDOW_PACKAGE_DEPENDS
  "${_kivra_core_package} (= ${_kivra_deb_version}), fonts-lexi-gulim, fonts-nanum, fonts-dejavu-core")
set(CPACK_DEBIAN_LIBWINDOW_PACKAGE_RECOMMENDS "xdg-utils")

kivra_debian_package(dev kivraconfig-dev libdevel
"Development files of the Kivra CAD family's drawing options
Headers of KivraConfig, the CMake package (find_package(KivraConfig):
KivraConfig::core, KivraConfig::kivraconfig), the pkg-config files
kivraconfig-core and kivraconfig, and the links to the shared libraries.")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
  "${_kivra_core_package} (= ${_kivra_deb_version}), ${_kivra_window_package} (= ${_kivra_deb_version})")
# The window library's CMake target needs Qt's; a core-only user does not.
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "qt6-base-dev, g++ (>= 4:12)")

kivra_debian_package(tools kivraconfig-tools utils
"Command-line tool of the Kivra CAD family's drawing options
kivra-opt shows, creates, converts, compares and checks drawing standards
and option files, applies a standard to a drawing as DXF, checks and
migrates existing DXF drawings, exports plot styles and prints a standard
sheet (with its painter, a small Qt program of its own).")

kivra_debian_package(demo kivraconfig-demo misc
"Demo host of the Kivra CAD family's drawing options
kivra-host opens every dialog of KivraConfig over a drawing option store of
a chosen program type and draws a sample drawing with the store applied.
Its texts come in English and Korean.")
# The window library comes from this build, where dpkg-shlibdeps finds no
# package for it.
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "${_kivra_window_package} (>= ${_kivra_deb_version})")

# cpack adds maintainer scripts that run ldconfig; the trigger above does
# that job, and Debian wants the trigger alone.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageLdconfigScripts.cmake)

include(CPack)
