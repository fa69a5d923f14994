# The layers of the two libraries, lowest first. This table is the layering:
# ARCHITECTURE.md describes it, the build enforces it.
#
# Each layer is an object library built from the files of its folders (a
# folder holds the files of one layer), and its headers are reachable only
# through include trees of its own in the build folder:
#   layers/<layer>/<folder>/File.h                 every header, for the
#       libraries' own sources, the tests and the tools built from objects;
#   layers/public/<layer>/kivraconfig/<folder>/File.h  the public headers
#       only, as a host includes them from an install; the inner tree offers
#       this form too, so a public header includes the others this way.
# A layer compiles with its own trees and the trees of the layers it depends
# on, and nothing else: a file that includes a header of a layer above or
# beside its own fails to compile. Only the window library's layers see Qt.
#
# kivra_layer(<name> <core|window> <folder>... [DEPENDS <layer>...])

set(KIVRA_LAYER_TREES ${PROJECT_BINARY_DIR}/layers)

# Headers that stay inside the libraries besides those of private/ folders:
# not installed, not reachable as <kivraconfig/...>, so no public header can
# include them.
set(KIVRA_INTERNAL_HEADERS
  platform/afx/CLocale.h
  platform/activex/OleControlInit.h
  platform/afx/FileLock.h
  platform/afx/IniText.h
  platform/dxf/DxfLineEnds.h
  platform/kresta/DxfExtents.h
  platform/kresta/DxfNameTable.h
  platform/kresta/DxfTextAlign.h
  platform/kresta/DxfTextEncoder.h
  platform/kresta/DxfWriteContext.h
  platform/kresta/DxfWritePlan.h
  platform/kresta_view/KrestaViewPen.h
  platform/markup/MarkupFill.h
  store/ApplyTables.h
  store/OptionPageFactory.h
  store/StoreFields.h
  store/presets/LayerPreset.h
  sheet/AddTextStyle.h
  sheet/CellNumber.h
  sheet/KivraOptionLayerColumns.h
  dialogs/AboutProductInfo.h)

# Headers of no layer, seen by all: the export macro.
add_library(kivra_hdr_common INTERFACE)
target_include_directories(kivra_hdr_common INTERFACE ${PROJECT_SOURCE_DIR}/include)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kivraconfig
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev FILES_MATCHING PATTERN "*.h")

function(kivra_layer name library)
  cmake_parse_arguments(PARSE_ARGV 2 L "" "" "DEPENDS")
  set(tree ${KIVRA_LAYER_TREES}/${name})
  set(public_tree ${KIVRA_LAYER_TREES}/public/${name})
  # Made afresh at each configure, so a header moved to another layer leaves no link behind.
  file(REMOVE_RECURSE ${tree} ${public_tree})
  file(MAKE_DIRECTORY ${tree} ${public_tree})

  add_library(kivra_hdr_${name} INTERFACE)
  add_library(kivra_pub_${name} INTERFACE)
  target_include_directories(kivra_hdr_${name} INTERFACE ${tree})
  target_include_directories(kivra_pub_${name} INTERFACE ${public_tree})
  target_link_libraries(kivra_hdr_${name} INTERFACE kivra_hdr_common)
  target_link_libraries(kivra_pub_${name} INTERFACE kivra_hdr_common)
  foreach(dep ${L_DEPENDS})
    if(NOT TARGET kivra_hdr_${dep})
      message(FATAL_ERROR "layer ${name} depends on ${dep}, which is not a layer below it")
    endif()
    get_property(dep_library GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${dep})
    if(library STREQUAL "core" AND dep_library STREQUAL "window")
      message(FATAL_ERROR "core layer ${name} cannot depend on window layer ${dep}")
    endif()
    target_link_libraries(kivra_hdr_${name} INTERFACE kivra_hdr_${dep})
    target_link_libraries(kivra_pub_${name} INTERFACE kivra_pub_${dep})
  endforeach()

  add_library(kivra_${name} OBJECT)
  target_link_libraries(kivra_${name} PRIVATE kivra_hdr_${name})
  target_compile_features(kivra_${name} PRIVATE cxx_std_20)
  # What a library exports is what its headers mark KIVRA_EXPORT (kivraconfig/Export.h).
  set_target_properties(kivra_${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(library STREQUAL "window")
    target_link_libraries(kivra_${name} PRIVATE Qt6::Widgets)
  elseif(NOT library STREQUAL "core")
    message(FATAL_ERROR "layer ${name}: library must be core or window, not ${library}")
  endif()
  set_property(GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${name} ${library})
  set_property(GLOBAL APPEND PROPERTY KIVRA_LAYERS_${library} ${name})

  foreach(folder ${L_UNPARSED_ARGUMENTS})
    if(folder MATCHES "[*?]")
      message(FATAL_ERROR "layer ${name}: ${folder}: a layer takes whole folders")
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" key)
    get_property(owner GLOBAL PROPERTY KIVRA_FOLDER_${key})
    if(owner)
      message(FATAL_ERROR "${folder} is in layers ${owner} and ${name}: a folder holds one layer")
    endif()
    set_property(GLOBAL PROPERTY KIVRA_FOLDER_${key} ${name})
    set_property(GLOBAL APPEND PROPERTY KIVRA_LAYER_FOLDERS_${name} ${folder})
  endforeach()
endfunction()

# Gives the files of the calling folder (or of its subfolder, if named) to
# their layer. A glob keeps folders independent: a new class is a new file
# pair, picked up by its folder's layer.
function(kivra_add_sources)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 0)
    set(dir ${dir}/${ARGV0})
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(MAKE_C_IDENTIFIER "${rel}" key)
  get_property(layer GLOBAL PROPERTY KIVRA_FOLDER_${key})
  if(NOT layer)
    message(FATAL_ERROR "${rel} belongs to no layer: add it to the table in cmake/Layers.cmake")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  target_sources(kivra_${layer} PRIVATE ${sources})
  set(tree ${KIVRA_LAYER_TREES}/${layer})
  set(public_tree ${KIVRA_LAYER_TREES}/public/${layer})
  foreach(f ${headers})
    get_filename_component(fname ${f} NAME)
    file(MAKE_DIRECTORY ${tree}/${rel})
    file(CREATE_LINK ${f} ${tree}/${rel}/${fname} SYMBOLIC)
    if(rel MATCHES "(^|/)private(/|$)" OR "${rel}/${fname}" IN_LIST KIVRA_INTERNAL_HEADERS)
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY KIVRA_PUBLIC_HEADERS ${rel}/${fname})
    set_property(GLOBAL APPEND PROPERTY KIVRA_PUBLIC_HEADERS_${layer} ${rel}/${fname})
    foreach(t ${tree} ${public_tree})
      file(MAKE_DIRECTORY ${t}/kivraconfig/${rel})
      file(CREATE_LINK ${f} ${t}/kivraconfig/${rel}/${fname} SYMBOLIC)
    endforeach()
    install(FILES ${f} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kivraconfig/${rel} COMPONENT dev)
  endforeach()
endfunction()

# The layers a target names and the libraries holding them: sets
# <prefix>_core / <prefix>_window to TRUE when one of the layers is there.
function(_kivra_layer_libraries target prefix)
  set(${prefix}_core FALSE PARENT_SCOPE)
  set(${prefix}_window FALSE PARENT_SCOPE)
  foreach(layer ${ARGN})
    get_property(library GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${layer})
    if(library STREQUAL "core")
      set(${prefix}_core TRUE PARENT_SCOPE)
    elseif(library STREQUAL "window")
      set(${prefix}_core TRUE PARENT_SCOPE)
      set(${prefix}_window TRUE PARENT_SCOPE)
    else()
      message(FATAL_ERROR "${target}: ${layer} is not a layer")
    endif()
  endforeach()
endfunction()

# Builds the objects of the libraries that hold the given layers into a
# program or test of the build, which so reaches their internal classes (the
# shared libraries export only the public ones); it sees every header of
# those layers and of the layers below them.
function(kivra_use_layers target)
  _kivra_layer_libraries(${target} use ${ARGN})
  set(libraries core)
  if(use_window)
    list(APPEND libraries window)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
  endif()
  foreach(library ${libraries})
    get_property(layers GLOBAL PROPERTY KIVRA_LAYERS_${library})
    foreach(layer ${layers})
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:kivra_${layer}>)
    endforeach()
  endforeach()
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE kivra_hdr_${layer})
  endforeach()
endfunction()

# The core library's objects in a program that links nothing of the window
# library (kivra-opt); as kivra_use_layers, for core layers only.
function(kivra_link_core_objects target)
  foreach(layer ${ARGN})
    get_property(library GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${layer})
    if(NOT library STREQUAL "core")
      message(FATAL_ERROR "${target}: ${layer} is not a layer of the core library")
    endif()
  endforeach()
  kivra_use_layers(${target} ${ARGN})
endfunction()

# Lets a program use the given layers as a host does: it links the shared
# libraries and sees only their public headers, as <kivraconfig/folder/File.h>.
function(kivra_use_public_layers target)
  _kivra_layer_libraries(${target} use ${ARGN})
  if(use_window)
    target_link_libraries(${target} PRIVATE kivraconfig)
  else()
    target_link_libraries(${target} PRIVATE kivraconfig-core)
  endif()
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE kivra_pub_${layer})
  endforeach()
endfunction()

# --- the core library: no Qt, no windows ---------------------------------------
kivra_layer(afx       core platform/afx)
kivra_layer(win       core platform/win                 DEPENDS afx)
kivra_layer(dxf       core platform/dxf                 DEPENDS afx)
kivra_layer(kresta    core platform/kresta              DEPENDS dxf)
kivra_layer(settings  core settings                     DEPENDS afx)
kivra_layer(store     core store store/presets          DEPENDS kresta settings)
kivra_layer(drawings  core drawings                     DEPENDS store)

# --- the window library ----------------------------------------------------------
kivra_layer(afxui       window platform/afxui platform/afxui/private     DEPENDS afx)
kivra_layer(grid        window platform/grid platform/grid/private       DEPENDS afxui kresta)
kivra_layer(markup      window platform/markup platform/markup/private   DEPENDS afxui)
kivra_layer(activex     window platform/activex platform/activex/private DEPENDS afxui)
kivra_layer(kresta_view window platform/kresta_view                      DEPENDS afxui kresta)
kivra_layer(resources   window resources                                 DEPENDS markup activex)
kivra_layer(settings_ui window settings/ui                               DEPENDS settings grid resources)
kivra_layer(sheet       window sheet                                     DEPENDS store grid kresta_view resources)
kivra_layer(dialogs     window dialogs                                   DEPENDS win settings resources)
