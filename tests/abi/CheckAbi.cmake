# Runs as a CTest script (cmake -P); see CMakeLists.txt beside it.
# Each library is compared with abi/<its SONAME>.abi.gz by abidiff; any change
# fails: a compatible one until scripts/abi-baseline records it, an
# incompatible one until the SONAME is raised and the new SONAME has its
# baseline.
cmake_policy(VERSION 3.25)
find_program(ABIDIFF abidiff REQUIRED)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(sonames)
foreach(lib IN LISTS LIBRARIES)
  execute_process(COMMAND readelf -d ${lib} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dynamic MATCHES "Library soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "${lib} has no SONAME")
  endif()
  set(soname ${CMAKE_MATCH_1})
  list(APPEND sonames ${soname}.abi.gz)
  set(baseline ${BASELINES}/${soname}.abi.gz)
  if(NOT EXISTS ${baseline})
    message(FATAL_ERROR "${soname} has no ABI baseline: record a new SONAME with \"scripts/abi-baseline ${TREE}\" and commit abi/${soname}.abi.gz")
  endif()
  execute_process(COMMAND gzip -dc ${baseline} OUTPUT_FILE ${WORK}/${soname}.abi COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${ABIDIFF} ${WORK}/${soname}.abi ${lib}
    RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE err)
  if(NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "abidiff did not run (${rc}): ${err}")
  endif()
  math(EXPR incompatible "${rc} & 8")
  math(EXPR changed "${rc} & 4")
  math(EXPR failed "${rc} & 3")
  if(failed)
    message(FATAL_ERROR "abidiff ${baseline} ${lib} failed (${rc}):\n${report}\n${err}")
  elseif(incompatible)
    message(FATAL_ERROR "${soname}: the binary interface changed incompatibly (below). Either keep "
      "it, or raise the SONAME (the major version in include/kivraconfig/Version.h) and record the new one with "
      "\"scripts/abi-baseline ${TREE}\"; while no host has been built against ${soname} yet "
      "(none of its packages published), \"scripts/abi-baseline --unreleased ${TREE}\" records "
      "the change under the same SONAME. Commit abi/ with the change.\n${report}")
  elseif(changed)
    message(FATAL_ERROR "${soname}: the binary interface changed compatibly (below). Record it with "
      "\"scripts/abi-baseline ${TREE}\" and commit abi/${soname}.abi.gz with the change.\n${report}")
  endif()
endforeach()
# A baseline of a SONAME the build no longer makes is left over.
file(GLOB present RELATIVE ${BASELINES} ${BASELINES}/*.abi.gz)
foreach(f IN LISTS present)
  if(NOT f IN_LIST sonames)
    message(FATAL_ERROR "abi/${f} is the baseline of no library of this build: remove it")
  endif()
endforeach()
