# Runs as a CTest script (cmake -P): check_export_marks.py finds each kind of
# unmarked declaration in a small header (includes/lower/Unmarked.h), and
# only those.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/ScriptChecks.cmake)
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/check_export_marks.py
  ${CMAKE_CURRENT_LIST_DIR}/includes lower/Unmarked.h RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a header with unmarked declarations:\n${out}${err}")
endif()
kivra_expect("the check's findings" "${out}"
  "3 declaration(s) of public headers without KIVRA_EXPORT"
  "lower/Unmarked.h: class CUnmarked : public CBase {"
  "lower/Unmarked.h: int UnmarkedFunction(int nValue,"
  "lower/Unmarked.h: extern const char* g_pszUnmarked;")
