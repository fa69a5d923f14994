# libkivraconfig-core: the framework core, the OS services, the drawing library
# without its view, the store, the settings store, every reader and writer.
# libkivraconfig: the window layer and all that shows windows, on the core.
function(kivra_shared_library target library export_name)
  add_library(${target} SHARED)
  add_library(KivraConfig::${export_name} ALIAS ${target})
  get_property(layers GLOBAL PROPERTY KIVRA_LAYERS_${library})
  foreach(layer ${layers})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:kivra_${layer}>)
  endforeach()
  # A host includes <kivraconfig/folder/File.h>.
  target_include_directories(${target} INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} INTERFACE cxx_std_20)
  # The SONAME is the major version: a release that breaks the binary
  # interface raises both (find_package takes any release of one major version).
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} EXPORT_NAME ${export_name}
    INSTALL_RPATH "$ORIGIN")
  # A library that needs a symbol of a library above it fails to link here,
  # not in its users. (Sanitizer runtimes of clang live in the program.)
  if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
  # The library's calls to its own functions are bound here, not through the
  # PLT: a host's own function of the same name (a CString::Left of a host's
  # own CString) cannot take their place.
  target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions
    LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/Exports.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/Exports.map)
endfunction()

kivra_shared_library(kivraconfig-core core core)

kivra_shared_library(kivraconfig window kivraconfig)
target_link_libraries(kivraconfig PUBLIC kivraconfig-core PRIVATE Qt6::Widgets)
