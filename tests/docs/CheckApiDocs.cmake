cmake_minimum_required(VERSION 3.25)
# Runs doxygen over the public headers into a folder of its own with warnings
# as errors: an undocumented public class, function, member, enum, constant or
# macro, or a broken doc comment, fails the test with the warnings listed.
# First the same configuration over a probe header with a bare function and
# member, which must fail naming both, so a configuration that stopped
# looking (warnings off, files left out) cannot pass. Run as a CTest script
# (cmake -P); see cmake/ApiDocs.cmake.
file(REMOVE_RECURSE ${WORK})
file(READ ${DOXYFILE} config)

# Runs doxygen with config and the lines of extra in folder dir; the exit code
# in rc_var and the warnings, one per line, in warnings_var.
function(run_doxygen dir extra rc_var warnings_var)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/Doxyfile "${config}\nOUTPUT_DIRECTORY = ${dir}\nWARN_LOGFILE = ${dir}/warnings.txt\n"
                             "WARN_AS_ERROR = FAIL_ON_WARNINGS\n${extra}\n")
  execute_process(COMMAND ${DOXYGEN} ${dir}/Doxyfile RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(text "")
  if(EXISTS ${dir}/warnings.txt)
    file(READ ${dir}/warnings.txt text)
    string(REPLACE "${SOURCE}/" "" text "${text}")
  endif()
  set(${rc_var} ${rc} PARENT_SCOPE)
  set(${warnings_var} "${text}${err}" PARENT_SCOPE)
endfunction()

run_doxygen(${WORK}/probe "INPUT = ${SOURCE}/tests/docs/probe/Undocumented.h\nGENERATE_HTML = NO" rc warnings)
if(rc EQUAL 0 OR NOT warnings MATCHES "MemberLeftBare" OR NOT warnings MATCHES "FunctionLeftBare")
  message(FATAL_ERROR "doxygen passed a header with an undocumented function and member (exit ${rc}):\n${warnings}")
endif()

run_doxygen(${WORK} "" rc warnings)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "API documentation (doxygen exit ${rc}):\n${warnings}")
endif()
message(STATUS "every public class and function documented")
