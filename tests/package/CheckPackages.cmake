# Runs as a CTest script (cmake -P); see CMakeLists.txt beside it.
include(${CMAKE_CURRENT_LIST_DIR}/../support/ScriptChecks.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
kivra_run(ignored DIR ${WORK} COMMAND cpack -G DEB --config ${CPACK_CONFIG} -B ${WORK})
set(runtime ${WORK}/kivraconfig_${VERSION}-1_amd64.deb)
set(dev ${WORK}/kivraconfig-dev_${VERSION}-1_amd64.deb)

kivra_run(depends DIR ${WORK} COMMAND dpkg-deb -f ${runtime} Depends)
kivra_expect("kivraconfig's Depends" "${depends}" "libc6 (>=" "libqt6widgets6" "libstdc++6" "fonts-nanum" "fonts-lexi-gulim")
kivra_run(files DIR ${WORK} COMMAND dpkg-deb -c ${runtime})
kivra_expect("kivraconfig" "${files}" "./usr/bin/kivra-opt" "./usr/bin/kivra-host"
  "./usr/lib/libkivraconfig-core.so.0" "./usr/lib/libkivraconfig.so.0")
if(files MATCHES "\\.h\n|\\.so\n|pkgconfig")
  message(FATAL_ERROR "development files in the runtime package:\n${files}")
endif()

kivra_run(depends DIR ${WORK} COMMAND dpkg-deb -f ${dev} Depends)
kivra_expect("kivraconfig-dev's Depends" "${depends}" "kivraconfig (= ${VERSION}-1)")
kivra_run(files DIR ${WORK} COMMAND dpkg-deb -c ${dev})
kivra_expect("kivraconfig-dev" "${files}" "./usr/include/kivraconfig/store/KivraOptionStd.h"
  "./usr/lib/cmake/KivraConfig/KivraConfigConfig.cmake" "./usr/lib/pkgconfig/kivraconfig-core.pc"
  "./usr/lib/pkgconfig/kivraconfig.pc" "./usr/lib/libkivraconfig-core.so ")
if(files MATCHES "/private/")
  message(FATAL_ERROR "private headers in the development package:\n${files}")
endif()

# Unpacked anywhere, the tools run: kivra-host's RUNPATH finds the window
# library, whose own finds the core; kivra-opt carries the core's code.
kivra_run(ignored DIR ${WORK} COMMAND dpkg-deb -x ${runtime} ${WORK}/root)
kivra_run(shown DIR ${WORK} COMMAND ${WORK}/root/usr/bin/kivra-opt show --program zelpo)
kivra_expect("kivra-opt show" "${shown}" "Program type 1 (zelpo)")
kivra_run(needed DIR ${WORK} COMMAND readelf -d ${WORK}/root/usr/bin/kivra-opt)
if(needed MATCHES "Qt6")
  message(FATAL_ERROR "the packaged kivra-opt needs Qt:\n${needed}")
endif()
kivra_run(help DIR ${WORK} COMMAND ${WORK}/root/usr/bin/kivra-host --help)
kivra_expect("kivra-host --help" "${help}" "kivra-host: opens the KivraConfig dialogs")
