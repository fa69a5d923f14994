# Runs as a CTest script (cmake -P); see CMakeLists.txt beside it.
function(run out)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}\n${text}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(expect what text)
  foreach(pattern ${ARGN})
    string(FIND "${text}" "${pattern}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} lacks \"${pattern}\":\n${text}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(ignored cpack -G DEB --config ${CPACK_CONFIG} -B ${WORK})
set(runtime ${WORK}/kivraconfig_${VERSION}-1_amd64.deb)
set(dev ${WORK}/kivraconfig-dev_${VERSION}-1_amd64.deb)

run(depends dpkg-deb -f ${runtime} Depends)
expect("kivraconfig's Depends" "${depends}" "libc6 (>=" "libqt6widgets6" "libstdc++6" "fonts-nanum" "fonts-lexi-gulim")
run(files dpkg-deb -c ${runtime})
expect("kivraconfig" "${files}" "./usr/bin/kivra-opt" "./usr/bin/kivra-host"
  "./usr/lib/libkivraconfig-core.so.0" "./usr/lib/libkivraconfig.so.0")
if(files MATCHES "\\.h\n|\\.so\n|pkgconfig")
  message(FATAL_ERROR "development files in the runtime package:\n${files}")
endif()

run(depends dpkg-deb -f ${dev} Depends)
expect("kivraconfig-dev's Depends" "${depends}" "kivraconfig (= ${VERSION}-1)")
run(files dpkg-deb -c ${dev})
expect("kivraconfig-dev" "${files}" "./usr/include/kivraconfig/store/KivraOptionStd.h"
  "./usr/lib/cmake/KivraConfig/KivraConfigConfig.cmake" "./usr/lib/pkgconfig/kivraconfig-core.pc"
  "./usr/lib/pkgconfig/kivraconfig.pc" "./usr/lib/libkivraconfig-core.so ")
if(files MATCHES "/private/")
  message(FATAL_ERROR "private headers in the development package:\n${files}")
endif()

# Unpacked anywhere, the tool runs: its RUNPATH finds the libraries.
run(ignored dpkg-deb -x ${runtime} ${WORK}/root)
run(shown ${WORK}/root/usr/bin/kivra-opt show --program zelpo)
expect("kivra-opt show" "${shown}" "Program type 1 (zelpo)")
run(needed readelf -d ${WORK}/root/usr/bin/kivra-opt)
if(needed MATCHES "Qt6")
  message(FATAL_ERROR "the packaged kivra-opt needs Qt:\n${needed}")
endif()
