# Runs as a CTest script (cmake -P); see CMakeLists.txt beside it.
function(run)
  cmake_parse_arguments(R "" "OUTPUT;DIR" "COMMAND" ${ARGN})
  execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${R_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${R_COMMAND}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${out}\n${err}")
  endif()
  if(R_OUTPUT)
    set(${R_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected output matching \"${pattern}\", got:\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/run)
set(PREFIX ${WORK}/prefix)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)

run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${PREFIX} DIR ${WORK})

# The consumer names no C++ standard: the library's targets carry it. Only a
# sanitizer build passes its own flags on, since its libraries need them.
set(flags)
if(SANITIZE_FLAGS MATCHES "sanitize")
  set(flags "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
endif()
run(COMMAND ${CMAKE_COMMAND} -S ${EXAMPLES} -B ${WORK}/build -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${PREFIX} ${flags} DIR ${WORK})
run(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build -j 3 DIR ${WORK})

# Run as installed: no LD_LIBRARY_PATH, the libraries found through the prefix.
run(COMMAND ${WORK}/build/example-core ${WORK}/run/core.opt OUTPUT out DIR ${WORK}/run)
expect("${out}" "store pages: none \\(core only\\)")
expect("${out}" "read back: line type scale 3.5, pen 1 width 0.35 mm")
run(COMMAND ${WORK}/build/example-host --unattended ${WORK}/run/host.opt OUTPUT out DIR ${WORK}/run)
expect("${out}" "application ExampleHost, profile ${WORK}/config/Kivra Examples/ExampleHost.ini")
expect("${out}" "modal sheet: OK")
expect("${out}" "read back: line type scale 7.25, 55 layers")
expect("${out}" "modeless sheet closed after 100 steps")
expect("${out}" "last option file was ${WORK}/run/host.opt")

# The core-only program loads no Qt library.
run(COMMAND readelf -d ${WORK}/build/example-core OUTPUT needed DIR ${WORK})
if(needed MATCHES "Qt6")
  message(FATAL_ERROR "example-core needs Qt:\n${needed}")
endif()
run(COMMAND ${PREFIX}/bin/kivra-opt show --program zelpo OUTPUT out DIR ${WORK})
expect("${out}" "Program type 1 \\(zelpo\\)")

# pkg-config: the same core example with the flags the .pc file gives.
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
run(COMMAND pkg-config --cflags --libs kivraconfig-core OUTPUT pc DIR ${WORK})
string(STRIP "${pc}" pc)
separate_arguments(pc UNIX_COMMAND "${pc}")
separate_arguments(sflags UNIX_COMMAND "${SANITIZE_FLAGS}")
if(NOT SANITIZE_FLAGS MATCHES "sanitize")
  set(sflags)
endif()
run(COMMAND ${CXX} -std=c++20 ${sflags} ${EXAMPLES}/ExampleCore.cpp ${pc} -Wl,-rpath,${PREFIX}/lib
  -o ${WORK}/example-core-pc DIR ${WORK})
run(COMMAND ${WORK}/example-core-pc ${WORK}/run/pc.opt OUTPUT out DIR ${WORK}/run)
expect("${out}" "pen 1 width 0.35 mm")
