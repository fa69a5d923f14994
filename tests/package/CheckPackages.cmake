# Runs as a CTest script (cmake -P); see CMakeLists.txt beside it.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/ScriptChecks.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The maintainer the build names (KIVRA_PACKAGE_MAINTAINER).
include(${CPACK_CONFIG})
set(MAINTAINER "${CPACK_PACKAGE_CONTACT}")
if(NOT MAINTAINER MATCHES "^[^<]+ <[^@> ]+@[^> ]+\\.[a-z]+>$")
  message(FATAL_ERROR "the packages' maintainer \"${MAINTAINER}\" is not \"Name <address>\"")
endif()
set(release ${VERSION}-1)
set(arch amd64)

# kivra_deb_contents(<out-var> <package>): the package's file list, one
# "./path" a line (a link as "./path -> target").
function(kivra_deb_contents out package)
  kivra_run(listing DIR ${WORK} COMMAND dpkg-deb -c ${WORK}/${package}_${release}_${arch}.deb)
  string(REGEX REPLACE "(^|\n)[^\n]* \\./" "\\1./" listing "${listing}")
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()
function(kivra_deb_field out package field)
  kivra_run(value DIR ${WORK} COMMAND dpkg-deb -f ${WORK}/${package}_${release}_${arch}.deb ${field})
  string(STRIP "${value}" value)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
function(kivra_expect_none what text regex)
  if(text MATCHES "${regex}")
    message(FATAL_ERROR "${what} has \"${CMAKE_MATCH_0}\":\n${text}")
  endif()
endfunction()

kivra_run(made DIR ${WORK} COMMAND cpack -G DEB --config ${CPACK_CONFIG} -B ${WORK})
set(core lib${CORE_LIB}${SOVERSION})
set(window lib${WINDOW_LIB}${SOVERSION})
set(packages ${core} ${window} kivraconfig-dev kivraconfig-tools kivraconfig-demo)
file(GLOB debs RELATIVE ${WORK} ${WORK}/*.deb)
list(SORT debs)
set(expected)
foreach(p ${packages})
  list(APPEND expected ${p}_${release}_${arch}.deb)
endforeach()
list(SORT expected)
if(NOT debs STREQUAL expected)
  message(FATAL_ERROR "cpack made ${debs}, not ${expected}")
endif()

# What every package carries: the maintainer, its copyright file quoting the
# licence, its Debian changelog whose newest entry is this version.
file(READ ${SOURCE}/LICENSE license)
string(REGEX MATCH "Permission is hereby granted[^\n]*" license_first "${license}")
foreach(p ${packages})
  kivra_deb_field(maintainer ${p} Maintainer)
  if(NOT maintainer STREQUAL MAINTAINER)
    message(FATAL_ERROR "${p}: Maintainer \"${maintainer}\", not \"${MAINTAINER}\"")
  endif()
  kivra_deb_contents(files ${p})
  kivra_expect("${p}" "${files}" "./usr/share/doc/${p}/copyright\n" "./usr/share/doc/${p}/changelog.Debian.gz\n")
  set(root ${WORK}/root-${p})
  kivra_run(ignored DIR ${WORK} COMMAND dpkg-deb -R ${WORK}/${p}_${release}_${arch}.deb ${root})
  file(READ ${root}/usr/share/doc/${p}/copyright copyright)
  kivra_expect("${p}'s copyright" "${copyright}" "License: Expat\n" " ${license_first}\n")
  kivra_run(changelog DIR ${WORK} COMMAND gzip -dc ${root}/usr/share/doc/${p}/changelog.Debian.gz)
  if(NOT changelog MATCHES "^kivraconfig \\(${release}\\) ")
    message(FATAL_ERROR "${p}'s changelog.Debian does not start with version ${release}:\n${changelog}")
  endif()
endforeach()

# The libraries, one package each, named by SONAME: the shlibs file that
# dpkg-shlibdeps reads, the ldconfig trigger, and no maintainer script.
foreach(lib ${CORE_LIB} ${WINDOW_LIB})
  set(p lib${lib}${SOVERSION})
  set(root ${WORK}/root-${p})
  kivra_deb_contents(files ${p})
  kivra_expect("${p}" "${files}" "./usr/${LIBDIR}/lib${lib}.so.${SOVERSION} -> lib${lib}.so.${VERSION}\n"
    "./usr/${LIBDIR}/lib${lib}.so.${VERSION}\n")
  kivra_expect_none("${p}" "${files}" "\\./usr/(bin|include|share/kivraconfig)/[^\n]*|[^\n]*\\.so\n|[^\n]*pkgconfig[^\n]*")
  file(READ ${root}/DEBIAN/shlibs shlibs)
  if(NOT shlibs STREQUAL "lib${lib} ${SOVERSION} ${p} (>= ${release})\n")
    message(FATAL_ERROR "${p}'s shlibs: \"${shlibs}\"")
  endif()
  file(READ ${root}/DEBIAN/triggers triggers)
  if(NOT triggers STREQUAL "activate-noawait ldconfig\n")
    message(FATAL_ERROR "${p}'s triggers: \"${triggers}\"")
  endif()
  foreach(script preinst postinst prerm postrm)
    if(EXISTS ${root}/DEBIAN/${script})
      message(FATAL_ERROR "${p} has a ${script} script")
    endif()
  endforeach()
endforeach()
kivra_deb_field(depends ${core} Depends)
kivra_expect("${core}'s Depends" "${depends}" "libc6 (>=" "libstdc++6")
kivra_expect_none("${core}'s Depends" "${depends}" "[^ ,]*qt6[^ ,]*")
kivra_deb_field(depends ${window} Depends)
kivra_expect("${window}'s Depends" "${depends}" "${core} (= ${release})" "libqt6widgets6"
  "fonts-nanum" "fonts-lexi-gulim")

kivra_deb_contents(files kivraconfig-dev)
kivra_expect("kivraconfig-dev" "${files}" "./usr/include/kivraconfig/store/KivraOptionStd.h\n"
  "./usr/include/kivraconfig/Version.h\n"
  "./usr/${LIBDIR}/cmake/KivraConfig/KivraConfigConfig.cmake\n"
  "./usr/${LIBDIR}/cmake/KivraConfig/KivraConfigConfigVersion.cmake\n"
  "./usr/${LIBDIR}/pkgconfig/kivraconfig-core.pc\n" "./usr/${LIBDIR}/pkgconfig/kivraconfig.pc\n"
  "./usr/${LIBDIR}/lib${CORE_LIB}.so -> lib${CORE_LIB}.so.${SOVERSION}\n"
  "./usr/${LIBDIR}/lib${WINDOW_LIB}.so -> lib${WINDOW_LIB}.so.${SOVERSION}\n")
kivra_expect_none("kivraconfig-dev" "${files}" "[^\n]*/private/[^\n]*|\\./[^ \n]*\\.so\\.[0-9][^\n]*|\\./usr/bin/[^\n]*")
# The API reference, where the build had doxygen to make it.
if(API_DOCS)
  kivra_expect("kivraconfig-dev" "${files}" "./usr/share/doc/kivraconfig-dev/html/index.html\n"
    "./usr/share/doc/kivraconfig-dev/html/classCKivraOptionStd.html\n"
    "./usr/share/doc/kivraconfig-dev/html/classCKivraOptionSheetListener.html\n")
endif()
kivra_deb_field(depends kivraconfig-dev Depends)
kivra_expect("kivraconfig-dev's Depends" "${depends}"
  "${core} (= ${release})" "${window} (= ${release})")

kivra_deb_contents(files kivraconfig-tools)
kivra_expect("kivraconfig-tools" "${files}" "./usr/bin/kivra-opt\n" "./usr/${LIBDIR}/kivraconfig/kivra-opt-sheet\n"
  "./usr/share/man/man1/kivra-opt.1.gz\n")
kivra_expect_none("kivraconfig-tools" "${files}" "[^\n]*(kivra-host|libkivraconfig)[^\n]*")

kivra_deb_contents(files kivraconfig-demo)
kivra_expect("kivraconfig-demo" "${files}" "./usr/bin/kivra-host\n" "./usr/share/man/man1/kivra-host.1.gz\n"
  "./usr/share/kivraconfig/i18n/ko_KR/LC_MESSAGES/norvale.mo\n"
  "./usr/share/kivraconfig/i18n/en_US/LC_MESSAGES/norvale.mo\n")
kivra_expect_none("kivraconfig-demo" "${files}" "\\./usr/bin/i18n[^\n]*|[^\n]*libkivraconfig[^\n]*")
kivra_deb_field(depends kivraconfig-demo Depends)
kivra_expect("kivraconfig-demo's Depends" "${depends}" "${window} (>= ${release})" "libqt6widgets6")

# lintian: no error, and no warning but those README lists. A tree whose
# libraries are not in the multiarch folder (an install prefix other than
# /usr) keeps its .pc files out of it too.
kivra_run(tags DIR ${WORK} COMMAND lintian --allow-root --fail-on error ${debs})
set(allowed initial-upload-closes-no-bugs)
if(NOT LIBDIR MATCHES "/")
  list(APPEND allowed pkg-config-unavailable-for-cross-compilation)
endif()
string(REGEX MATCHALL "(^|\n)[EW]: [^:]+: [^ \n]+" found "${tags}")
foreach(tag ${found})
  string(REGEX REPLACE ".*: " "" name "${tag}")
  if(NOT name IN_LIST allowed)
    message(FATAL_ERROR "lintian:\n${tags}")
  endif()
endforeach()

# Unpacked anywhere, the tools run: kivra-host's RUNPATH finds the window
# library, whose own finds the core; kivra-opt carries the core's code and
# finds its painter relative to itself.
set(root ${WORK}/root)
foreach(p ${packages})
  kivra_run(ignored DIR ${WORK} COMMAND dpkg-deb -x ${WORK}/${p}_${release}_${arch}.deb ${root})
endforeach()
kivra_run(shown DIR ${WORK} COMMAND ${root}/usr/bin/kivra-opt show --program zelpo)
kivra_expect("kivra-opt show" "${shown}" "Program type 1 (zelpo)")
kivra_run(needed DIR ${WORK} COMMAND readelf -d ${root}/usr/bin/kivra-opt)
kivra_expect_none("the packaged kivra-opt's NEEDED" "${needed}" "[^\n]*Qt6[^\n]*")
kivra_run(ignored DIR ${WORK} COMMAND ${root}/usr/bin/kivra-opt sheet --program zelpo -o ${WORK}/sheet.svg)
file(READ ${WORK}/sheet.svg svg LIMIT 400)
kivra_expect("the sheet kivra-opt painted" "${svg}" "<svg")

# kivra-host finds its language packs under share/kivraconfig/i18n: with
# Korean chosen, its menu items come in Korean, and the language dialog has
# packs to offer.
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
file(WRITE ${WORK}/config/NorvaleIT/Kivra.ini "[Settings]\nLocale=ko_KR\n")
kivra_run(smoke DIR ${WORK} COMMAND ${root}/usr/bin/kivra-host --smoke)
kivra_expect("kivra-host --smoke in Korean" "${smoke}" "open: 언어(&L)...")
kivra_expect_none("kivra-host --smoke" "${smoke}" "Available language pack does not exist\\.")

# A tiny host built with find_package against the unpacked packages: the
# package version takes any release of the same major version, and no other.
string(REGEX MATCH "^[0-9]+" major ${VERSION})
string(REGEX MATCH "^[0-9]+\\.[0-9]+" major_minor ${VERSION})
math(EXPR next_major "${major} + 1")
set(flags)
if(SANITIZE_FLAGS MATCHES "sanitize")
  set(flags "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
endif()
set(host_build ${WORK}/tinyhost)
kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/package/tinyhost -B ${host_build}
  -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${root}/usr -DKIVRA_WANT_VERSION=${major_minor}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF ${flags})
kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} --build ${host_build})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/package/tinyhost -B ${WORK}/tinyhost-next
  -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${root}/usr -DKIVRA_WANT_VERSION=${next_major}.0
  ${flags} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "version: ${VERSION}")
  message(FATAL_ERROR "find_package(KivraConfig ${next_major}.0) took version ${VERSION} (${rc}):\n${out}\n${err}")
endif()
# The host's own share folder of language packs, named to the library.
file(MAKE_DIRECTORY ${WORK}/share/tinyhost/i18n/ja_JP/LC_MESSAGES)
file(WRITE ${WORK}/share/tinyhost/i18n/ja_JP/LC_MESSAGES/norvale.mo "")
kivra_run(out DIR ${WORK} COMMAND ${host_build}/tinyhost ${WORK}/share/tinyhost/i18n)
kivra_expect("tinyhost" "${out}" "KivraConfig ${VERSION} (compiled against ${VERSION})\n" "zelpo store: " "pages given"
  "language packs in ${WORK}/share/tinyhost/i18n: ja_JP\n")

# dpkg-shlibdeps of the tiny host, as its own package build would run it
# beside the unpacked library packages, names the library packages by their
# shlibs; the host's package then carries that Depends.
set(src ${WORK}/tinyhost-source)
file(MAKE_DIRECTORY ${src}/debian/tinyhost/DEBIAN ${src}/debian/tinyhost/usr/bin)
file(WRITE ${src}/debian/control "")
foreach(p ${core} ${window})
  file(COPY ${WORK}/root-${p}/ DESTINATION ${src}/debian/${p})
endforeach()
file(COPY ${host_build}/tinyhost DESTINATION ${src}/debian/tinyhost/usr/bin)
kivra_run(shlibdeps DIR ${src} COMMAND dpkg-shlibdeps -O -Sdebian/${window} -Sdebian/${core}
  debian/tinyhost/usr/bin/tinyhost)
kivra_expect("dpkg-shlibdeps of tinyhost" "${shlibdeps}" "${window} (>= ${release})" "libc6 (>=")
string(REGEX REPLACE "^shlibs:Depends=([^\n]*).*" "\\1" host_depends "${shlibdeps}")
file(WRITE ${src}/debian/tinyhost/DEBIAN/control "Package: tinyhost
Version: 1.0-1
Architecture: ${arch}
Maintainer: ${MAINTAINER}
Depends: ${host_depends}
Description: tiny host of KivraConfig
 Built by the suite against the unpacked packages.
")
kivra_run(ignored DIR ${src} COMMAND dpkg-deb --root-owner-group -b debian/tinyhost ${WORK}/tinyhost_1.0-1_${arch}.deb)
kivra_run(depends DIR ${WORK} COMMAND dpkg-deb -f ${WORK}/tinyhost_1.0-1_${arch}.deb Depends)
kivra_expect("tinyhost's package" "${depends}" "${window} (>= ${release})")

# A package build compiles only what ships: with the tests switched off
# (either switch), the build makes the two libraries and the three programs.
foreach(switch KIVRA_BUILD_TESTS BUILD_TESTING)
  set(tree ${WORK}/package-build-${switch})
  kivra_run(ignored DIR ${WORK} COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${tree} -G Ninja
    -DCMAKE_CXX_COMPILER=${CXX} -D${switch}=OFF -DCMAKE_INSTALL_PREFIX=/usr)
  file(STRINGS ${tree}/build.ninja linked REGEX "^build [^:]+: CXX_[A-Z_]*LINKER")
  list(TRANSFORM linked REPLACE "^build ([^:]+):.*" "\\1")
  list(SORT linked)
  set(ships "lib${CORE_LIB}.so.${VERSION};lib${WINDOW_LIB}.so.${VERSION};tools/kivra-host/kivra-host;tools/kivra-opt-sheet/kivra-opt-sheet;tools/kivra-opt/kivra-opt")
  if(NOT linked STREQUAL ships)
    message(FATAL_ERROR "with ${switch}=OFF the build links ${linked}")
  endif()
  file(STRINGS ${tree}/build.ninja built REGEX "^build (tests|bench|fuzz)/")
  if(built)
    message(FATAL_ERROR "with ${switch}=OFF the build makes ${built}")
  endif()
endforeach()
