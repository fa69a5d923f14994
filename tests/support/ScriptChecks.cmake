# What the suite's CTest scripts (cmake -P) share.

# kivra_run(<out-var> [DIR <folder>] COMMAND <command>...): runs the command,
# stops the script with its output when it fails, and keeps its standard output.
function(kivra_run out)
  cmake_parse_arguments(PARSE_ARGV 1 R "" "DIR" "COMMAND")
  if(NOT R_DIR)
    set(R_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${R_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${R_COMMAND}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${text}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# kivra_expect(<what> <text> <part>...): every part stands in the text, as written.
function(kivra_expect what text)
  foreach(part ${ARGN})
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} lacks \"${part}\":\n${text}")
    endif()
  endforeach()
endfunction()
