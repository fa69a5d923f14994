# Debian packages: cpack -G DEB in a build folder makes
#   kivraconfig      the two libraries and the tools (Depends by dpkg-shlibdeps)
#   kivraconfig-dev  headers, CMake package and pkg-config files
set(CPACK_PACKAGE_NAME kivraconfig)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KivraConfig")
# The first line of each package's description is its synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY IGNORE)
set(CPACK_PACKAGE_CONTACT "KivraConfig developers <kivraconfig@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME kivraconfig)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Libraries and tools of the Kivra CAD family's drawing options
libkivraconfig-core (the option store, option files, settings and DXF, no
Qt), libkivraconfig (the option sheet, its pages and the common dialogs, on
Qt 6 Widgets), the command-line tool kivra-opt and the demo host kivra-host.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the faces the drawing view and the pages
# name ("굴림" and its kin, the serif and monospace faces). xdg-open opens addresses.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-lexi-gulim, fonts-nanum, fonts-dejavu-core")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "xdg-utils")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME kivraconfig-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "Development files of the Kivra CAD family's drawing options
Headers, the CMake package (find_package(KivraConfig): KivraConfig::core,
KivraConfig::kivraconfig) and the pkg-config files kivraconfig-core and
kivraconfig.")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "kivraconfig (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
# The window library's CMake target needs Qt's; a core-only user does not.
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "qt6-base-dev, g++ (>= 4:12)")

include(CPack)
