# The API reference: Doxygen over the public headers (those kivra_add_sources
# installs), built with the libraries when doxygen is there and installed
# with the development files (kivraconfig-dev). The test api_docs fails on a
# public class or function without its documentation.
find_program(KIVRA_DOXYGEN doxygen)
if(NOT KIVRA_DOXYGEN)
  message(STATUS "doxygen not found: no API reference")
  return()
endif()

get_property(_public GLOBAL PROPERTY KIVRA_PUBLIC_HEADERS)
set(KIVRA_DOCS_INPUT)
set(_depends)
foreach(h ${_public})
  string(APPEND KIVRA_DOCS_INPUT " ${PROJECT_SOURCE_DIR}/${h}")
  list(APPEND _depends ${PROJECT_SOURCE_DIR}/${h})
endforeach()
set(KIVRA_DOCS_OUT ${PROJECT_BINARY_DIR}/api-docs)
configure_file(cmake/templates/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)

add_custom_command(OUTPUT ${KIVRA_DOCS_OUT}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KIVRA_DOCS_OUT}
  COMMAND ${KIVRA_DOXYGEN} ${PROJECT_BINARY_DIR}/Doxyfile
  DEPENDS ${_depends} ${PROJECT_BINARY_DIR}/Doxyfile ${PROJECT_SOURCE_DIR}/cmake/templates/ApiMainPage.md
          ${PROJECT_SOURCE_DIR}/include/kivraconfig/Export.h ${PROJECT_SOURCE_DIR}/include/kivraconfig/Version.h
  COMMENT "API reference (doxygen)" VERBATIM)
add_custom_target(api-docs ALL DEPENDS ${KIVRA_DOCS_OUT}/html/index.html)
install(DIRECTORY ${KIVRA_DOCS_OUT}/html/
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kivraconfig-dev/html COMPONENT dev)

if(KIVRA_BUILD_TESTS)
  add_test(NAME api_docs COMMAND ${CMAKE_COMMAND} -DDOXYGEN=${KIVRA_DOXYGEN}
    -DDOXYFILE=${PROJECT_BINARY_DIR}/Doxyfile -DWORK=${PROJECT_BINARY_DIR}/tests/api-docs
    -DSOURCE=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/tests/docs/CheckApiDocs.cmake)
endif()
