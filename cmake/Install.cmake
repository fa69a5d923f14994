include(CMakePackageConfigHelpers)

install(TARGETS kivraconfig EXPORT KivraConfigTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(dir platform store sheet settings dialogs resources)
  install(DIRECTORY ${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kivraconfig/${dir}
    FILES_MATCHING PATTERN "*.h"
    PATTERN "private" EXCLUDE)
endforeach()
install(EXPORT KivraConfigTargets NAMESPACE KivraConfig::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KivraConfig)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfig.cmake
  "include(\${CMAKE_CURRENT_LIST_DIR}/KivraConfigTargets.cmake)\n")
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/KivraConfigConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KivraConfig)
