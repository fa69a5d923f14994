# The layers of the two libraries, lowest first. This table is the layering:
# ARCHITECTURE.md describes it, the build enforces it.
#
# Each layer is an object library built from the files of its folders, and
# its headers are reachable only through an include tree of its own in the
# build folder (links to the layer's headers, under their usual
# "folder/File.h" names). A layer compiles with its own tree and the trees of
# the layers it depends on, and nothing else: a file that includes a header of
# a layer above or beside its own fails to compile. Only the window library's
# layers see Qt.
#
# kivra_layer(<name> <core|window> <folder>... [DEPENDS <layer>...])
#   A folder entry takes every file of that folder; "folder/Glob*" takes the
#   files matching the glob, before the folder's plain entry takes the rest.

set(KIVRA_LAYER_TREES ${PROJECT_BINARY_DIR}/layers)

function(kivra_layer name library)
  cmake_parse_arguments(PARSE_ARGV 2 L "" "" "DEPENDS")
  set(tree ${KIVRA_LAYER_TREES}/${name})
  # Made afresh at each configure, so a header moved to another layer leaves no link behind.
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})

  add_library(kivra_hdr_${name} INTERFACE)
  target_include_directories(kivra_hdr_${name} INTERFACE ${tree})
  foreach(dep ${L_DEPENDS})
    if(NOT TARGET kivra_hdr_${dep})
      message(FATAL_ERROR "layer ${name} depends on ${dep}, which is not a layer below it")
    endif()
    get_property(dep_library GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${dep})
    if(library STREQUAL "core" AND dep_library STREQUAL "window")
      message(FATAL_ERROR "core layer ${name} cannot depend on window layer ${dep}")
    endif()
    target_link_libraries(kivra_hdr_${name} INTERFACE kivra_hdr_${dep})
  endforeach()

  add_library(kivra_${name} OBJECT)
  target_link_libraries(kivra_${name} PRIVATE kivra_hdr_${name})
  target_compile_features(kivra_${name} PRIVATE cxx_std_20)
  if(library STREQUAL "window")
    target_link_libraries(kivra_${name} PRIVATE Qt6::Widgets)
  elseif(NOT library STREQUAL "core")
    message(FATAL_ERROR "layer ${name}: library must be core or window, not ${library}")
  endif()
  set_property(GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${name} ${library})
  set_property(GLOBAL APPEND PROPERTY KIVRA_LAYERS_${library} ${name})

  foreach(entry ${L_UNPARSED_ARGUMENTS})
    if(entry MATCHES "[*?]")
      get_filename_component(folder ${entry} DIRECTORY)
      get_filename_component(glob ${entry} NAME)
    else()
      set(folder ${entry})
      set(glob "")
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" key)
    set_property(GLOBAL APPEND PROPERTY KIVRA_FOLDER_${key} "${name}|${glob}")
  endforeach()
endfunction()

# Gives the files of the calling folder (or of its subfolder, if named) to
# their layers. A glob keeps folders independent: a new class is a new file
# pair, picked up by the layer its folder (or its name) belongs to.
function(kivra_add_sources)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 0)
    set(dir ${dir}/${ARGV0})
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(MAKE_C_IDENTIFIER "${rel}" key)
  get_property(entries GLOBAL PROPERTY KIVRA_FOLDER_${key})
  if(NOT entries)
    message(FATAL_ERROR "${rel} belongs to no layer: add it to the table in cmake/Layers.cmake")
  endif()
  # Named globs first, then the folder's plain entry takes what is left.
  set(ordered)
  set(plain)
  foreach(e ${entries})
    if(e MATCHES "\\|$")
      list(APPEND plain ${e})
    else()
      list(APPEND ordered ${e})
    endif()
  endforeach()
  list(APPEND ordered ${plain})

  set(taken)
  foreach(e ${ordered})
    string(REPLACE "|" ";" parts "${e}")
    list(GET parts 0 layer)
    list(LENGTH parts n)
    set(glob "*")
    if(n GREATER 1)
      list(GET parts 1 g)
      if(g)
        set(glob ${g})
      endif()
    endif()
    file(GLOB files CONFIGURE_DEPENDS ${dir}/${glob}.cpp ${dir}/${glob}.h)
    if(taken)
      list(REMOVE_ITEM files ${taken})
    endif()
    list(APPEND taken ${files})
    foreach(f ${files})
      if(f MATCHES "\\.cpp$")
        target_sources(kivra_${layer} PRIVATE ${f})
      else()
        get_filename_component(fname ${f} NAME)
        file(MAKE_DIRECTORY ${KIVRA_LAYER_TREES}/${layer}/${rel})
        file(CREATE_LINK ${f} ${KIVRA_LAYER_TREES}/${layer}/${rel}/${fname} SYMBOLIC)
        # Private headers stay inside the library.
        if(NOT rel MATCHES "(^|/)private(/|$)")
          install(FILES ${f} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kivraconfig/${rel} COMPONENT dev)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Lets a program or a test of the build use the given layers: it links the
# library that holds them and sees only their headers and those below them.
function(kivra_use_layers target)
  foreach(layer ${ARGN})
    get_property(library GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${layer})
    if(library STREQUAL "core")
      target_link_libraries(${target} PRIVATE kivraconfig-core kivra_hdr_${layer})
    elseif(library STREQUAL "window")
      target_link_libraries(${target} PRIVATE kivraconfig kivra_hdr_${layer})
    else()
      message(FATAL_ERROR "${target}: ${layer} is not a layer")
    endif()
  endforeach()
endfunction()

# Builds the core library's objects into a program itself instead of linking
# the shared library; the program sees the headers of the given layers and
# those below them, as with kivra_use_layers.
function(kivra_link_core_objects target)
  get_property(layers GLOBAL PROPERTY KIVRA_LAYERS_core)
  foreach(layer ${layers})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:kivra_${layer}>)
  endforeach()
  foreach(layer ${ARGN})
    get_property(library GLOBAL PROPERTY KIVRA_LAYER_LIBRARY_${layer})
    if(NOT library STREQUAL "core")
      message(FATAL_ERROR "${target}: ${layer} is not a layer of the core library")
    endif()
    target_link_libraries(${target} PRIVATE kivra_hdr_${layer})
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
kivra_layer(afxui       window platform/afxui platform/afxui/private DEPENDS afx)
kivra_layer(grid        window platform/grid platform/grid/private   DEPENDS afxui kresta)
kivra_layer(markup      window platform/markup platform/markup/private DEPENDS afxui)
kivra_layer(activex     window platform/activex platform/activex/private DEPENDS afxui)
kivra_layer(kresta_view window platform/kresta/KrestaView* platform/kresta/KrestaGLView*
                               DEPENDS kresta grid)
kivra_layer(resources   window resources                    DEPENDS markup activex)
kivra_layer(settings_ui window settings/PrgOpt*             DEPENDS settings grid resources)
kivra_layer(sheet       window sheet                        DEPENDS store kresta_view resources)
kivra_layer(dialogs     window dialogs                      DEPENDS win settings resources)
