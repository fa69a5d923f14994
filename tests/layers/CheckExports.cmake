# Runs as a CTest script (cmake -P): what the shared libraries export.
#   -DLIBRARY=<file> -DMUST=<demangled part>;... -DNM=<nm> -DREADELF=<readelf>
# The export table holds the public classes and functions and nothing of the
# private code, and no call inside the library goes through the PLT to a
# function of its own (a host defining the same symbol would take it over).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/ScriptChecks.cmake)

kivra_run(mangled COMMAND ${NM} -D --defined-only ${LIBRARY})
kivra_run(demangled COMMAND ${NM} -DC --defined-only ${LIBRARY})
string(REGEX REPLACE "\n$" "" mangled "${mangled}")
string(REPLACE "\n" ";" mangled "${mangled}")
list(LENGTH mangled count)
message(STATUS "${LIBRARY}: ${count} exported symbols")

kivra_expect("${LIBRARY}'s export table" "${demangled}" ${MUST})

# The window layer's, ActiveX hosting's and the markup's own namespaces, the
# grid's Qt model, view and delegate, pimpls, Qt's templates over our types.
set(private_names "afxui::|activex::|markup::|Grid(Model|View|Delegate|Header|Cell)\\b|::Grid::|::Impl::|\\bQ[A-Z][A-Za-z]*<")
string(REGEX MATCHALL "[^\n]*(${private_names})[^\n]*" leaked "${demangled}")
# Instances of the standard library's templates, by their mangled names.
foreach(line ${mangled})
  if(line MATCHES " (_ZN?K?St|_ZT[VIS]N?K?St|_ZGVZN?K?St|_ZZN?K?St)")
    list(APPEND leaked "${line}")
  endif()
endforeach()
if(leaked)
  string(REPLACE ";" "\n" leaked "${leaked}")
  message(FATAL_ERROR "${LIBRARY} exports private code:\n${leaked}")
endif()

# PLT slots bound to a symbol the library itself defines.
set(defined)
foreach(line ${mangled})
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND defined "${name}")
endforeach()
kivra_run(relocs COMMAND ${READELF} -rW ${LIBRARY})
string(REGEX MATCHALL "[^\n]*JUMP_SLOT[^\n]*" slots "${relocs}")
set(own)
foreach(slot ${slots})
  string(REGEX REPLACE "^.*JUMP_SLOT +[0-9a-f]+ +([^ @]+).*$" "\\1" name "${slot}")
  if(name IN_LIST defined)
    list(APPEND own "${name}")
  endif()
endforeach()
if(own)
  list(LENGTH own n)
  list(SUBLIST own 0 10 some)
  message(FATAL_ERROR "${LIBRARY} calls ${n} of its own functions through the PLT, e.g. ${some}")
endif()
