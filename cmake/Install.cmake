# Installs the two libraries with their CMake package and pkg-config files.
# Headers are installed by kivra_add_sources, each with its layer.
# Install components, one a Debian package (cmake/Package.cmake): libcore and
# libwindow the shared libraries, dev what a host builds with, tools kivra-opt,
# demo kivra-host.
include(CMakePackageConfigHelpers)

set(KIVRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KivraConfig)

install(TARGETS kivraconfig-core EXPORT KivraConfigCoreTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libcore NAMELINK_COMPONENT dev)
install(TARGETS kivraconfig EXPORT KivraConfigTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libwindow NAMELINK_COMPONENT dev)
install(EXPORT KivraConfigCoreTargets NAMESPACE KivraConfig::
  DESTINATION ${KIVRA_CMAKE_DIR} COMPONENT dev)
install(EXPORT KivraConfigTargets NAMESPACE KivraConfig::
  DESTINATION ${KIVRA_CMAKE_DIR} COMPONENT dev)

configure_package_config_file(cmake/templates/KivraConfigConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfig.cmake INSTALL_DESTINATION ${KIVRA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfigVersion.cmake
  DESTINATION ${KIVRA_CMAKE_DIR} COMPONENT dev)

# Relative to the .pc file, so the files stay true in any prefix.
file(RELATIVE_PATH KIVRA_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
foreach(pc kivraconfig-core kivraconfig)
  configure_file(cmake/templates/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

# Manual pages of the two programs, compressed as Debian keeps them (-n: the
# same page gives the same bytes).
find_program(KIVRA_GZIP gzip REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
foreach(page kivra-opt:tools kivra-host:demo)
  string(REPLACE ":" ";" page ${page})
  list(GET page 0 name)
  list(GET page 1 component)
  set(src ${PROJECT_SOURCE_DIR}/packaging/man/${name}.1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  execute_process(COMMAND ${KIVRA_GZIP} -9nc ${src} OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.1.gz
    COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT ${component})
endforeach()
