# Runs as a CTest script (cmake -P): the includes of the layers' sources.
#   -DSOURCE=<tree> -DTABLE=<file setting FOLDERS and PUBLIC>
# The include trees make a header of a layer above or beside a file's own
# unreachable, but a quoted include is first looked up beside the file, where
# no tree decides. So in a layer's folder a quoted include names a header by
# its path from the top of the tree ("store/LayerList.h"): never a bare name,
# never "../", never a path that exists beside the file. A public header
# includes the others as a host must, <kivraconfig/folder/File.h>, of public
# headers only, and no Qt header.
cmake_minimum_required(VERSION 3.25)
include(${TABLE})

set(problems)
foreach(folder ${FOLDERS})
  file(GLOB files ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${SOURCE} ${f})
    set(public FALSE)
    if(rel IN_LIST PUBLIC)
      set(public TRUE)
    endif()
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1;\\2" parts "${line}")
      list(GET parts 0 quote)
      list(GET parts 1 path)
      if(quote STREQUAL "\"")
        if(public)
          list(APPEND problems "${rel}: \"${path}\": a public header includes <kivraconfig/...>")
        elseif(NOT path MATCHES "/")
          list(APPEND problems "${rel}: \"${path}\": a bare name is looked up beside the file")
        elseif(path MATCHES "(^|/)\\.\\.?(/|$)")
          list(APPEND problems "${rel}: \"${path}\": a relative path reaches past the include trees")
        elseif(EXISTS ${SOURCE}/${folder}/${path})
          list(APPEND problems "${rel}: \"${path}\": resolves beside the file, not through the include trees")
        endif()
      elseif(public)
        if(path MATCHES "^Q" OR path MATCHES "^Qt[A-Za-z]*/")
          list(APPEND problems "${rel}: <${path}>: a public header includes no Qt header")
        elseif(path MATCHES "^kivraconfig/(.*)$")
          set(target ${CMAKE_MATCH_1})
          if(NOT target STREQUAL "Export.h" AND NOT target IN_LIST PUBLIC)
            list(APPEND problems "${rel}: <${path}>: not a public header")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems n)
  string(REPLACE ";" "\n" problems "${problems}")
  message(FATAL_ERROR "${n} include(s) step around the layering:\n${problems}")
endif()
