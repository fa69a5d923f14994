# Runs as a CTest script (cmake -P); see CMakeLists.txt beside it.
include(${CMAKE_CURRENT_LIST_DIR}/../support/ScriptChecks.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/run)
set(PREFIX ${WORK}/prefix)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)

kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${PREFIX})

# The consumer names no C++ standard: the library's targets carry it. Only a
# sanitizer build passes its own flags on, since its libraries need them.
set(flags)
if(SANITIZE_FLAGS MATCHES "sanitize")
  set(flags "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
endif()
kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} -S ${EXAMPLES} -B ${WORK}/build -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${PREFIX} ${flags})
kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} --build ${WORK}/build -j 3)

# Run as installed: no LD_LIBRARY_PATH, the libraries found through the prefix.
kivra_run(out DIR ${WORK}/run COMMAND ${WORK}/build/example-core ${WORK}/run/core.opt)
kivra_expect("example-core" "${out}" "store pages: none (core only)"
  "read back: line type scale 3.5, pen 1 width 0.35 mm")
kivra_run(out DIR ${WORK}/run COMMAND ${WORK}/build/example-host --unattended ${WORK}/run/host.opt)
kivra_expect("example-host" "${out}"
  "application ExampleHost, profile ${WORK}/config/Kivra Examples/ExampleHost.ini"
  "modal sheet: OK" "read back: line type scale 7.25, 55 layers"
  "modeless sheet closed after 100 steps" "last option file was ${WORK}/run/host.opt")

# The Qt host: its own QMainWindow and event loop, the modeless sheet above it.
kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} -S ${QT_EXAMPLE} -B ${WORK}/qt-build -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${PREFIX} ${flags})
kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} --build ${WORK}/qt-build -j 3)
file(MAKE_DIRECTORY ${WORK}/run/qt)
kivra_run(out DIR ${WORK}/run/qt COMMAND ${WORK}/qt-build/qt-host --unattended ${WORK}/run/qt)
kivra_expect("qt-host" "${out}"
  "sheet parented to the main window: yes" "Apply heard, drawing has layer CS-QTHOST: yes"
  "drawing and options saved: yes" "reloaded with the sheet open: yes" "sheet closed with OK: yes"
  "after OK the store keeps the reload: yes" "qt-host: done")
if(NOT EXISTS ${WORK}/run/qt/drawing.dxf)
  message(FATAL_ERROR "qt-host wrote no drawing")
endif()

# The core-only program loads no Qt library.
kivra_run(needed DIR ${WORK} COMMAND readelf -d ${WORK}/build/example-core)
if(needed MATCHES "Qt6")
  message(FATAL_ERROR "example-core needs Qt:\n${needed}")
endif()
kivra_run(out DIR ${WORK} COMMAND ${PREFIX}/bin/kivra-opt show --program zelpo)
kivra_expect("kivra-opt show" "${out}" "Program type 1 (zelpo)")

# pkg-config: the same core example with the flags the .pc file gives.
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/lib/pkgconfig)
kivra_run(pc DIR ${WORK} COMMAND pkg-config --cflags --libs kivraconfig-core)
string(STRIP "${pc}" pc)
separate_arguments(pc UNIX_COMMAND "${pc}")
separate_arguments(sflags UNIX_COMMAND "${SANITIZE_FLAGS}")
if(NOT SANITIZE_FLAGS MATCHES "sanitize")
  set(sflags)
endif()
kivra_run(ignored DIR ${WORK} COMMAND ${CXX} -std=c++20 ${sflags} ${EXAMPLES}/ExampleCore.cpp ${pc} -Wl,-rpath,${PREFIX}/lib
  -o ${WORK}/example-core-pc)
kivra_run(out DIR ${WORK}/run COMMAND ${WORK}/example-core-pc ${WORK}/run/pc.opt)
kivra_expect("example-core built with pkg-config" "${out}" "pen 1 width 0.35 mm")
