# Runs as a CTest script (cmake -P): CheckIncludes.cmake finds each kind of
# include that steps around the layering in a small tree (includes/), and
# only those.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/ScriptChecks.cmake)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/includes)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${fixture} -DTABLE=${fixture}/Table.cmake
  -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake RESULT_VARIABLE rc ERROR_VARIABLE out OUTPUT_VARIABLE ignored)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with bad includes")
endif()
kivra_expect("the check's findings" "${out}"
  "6 include(s) step around the layering"
  "lower/Bare.cpp: \"Near.h\": a bare name"
  "upper/Up.cpp: \"../lower/Near.h\": a relative path"
  "upper/Shadowed.cpp: \"lower/Near.h\": resolves beside the file"
  "lower/Public.h: \"lower/Near.h\": a public header includes <kivraconfig/...>"
  "lower/Public.h: <QWidget>: a public header includes no Qt header"
  "lower/Public.h: <kivraconfig/lower/Near.h>: not a public header")
if(out MATCHES "Good.cpp|<vector>|<kivraconfig/lower/Public.h>")
  message(FATAL_ERROR "the check refused a good include:\n${out}")
endif()
