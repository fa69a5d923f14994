# Run by cpack after it made the .deb files (CPACK_POST_BUILD_SCRIPTS).
# For a package with shared libraries cpack writes a postinst and a postrm
# that only run ldconfig. The library packages activate the ldconfig trigger
# instead (their control file "triggers"), so those two scripts are taken out
# again and the package rebuilt from its own files.
find_program(_dpkg_deb dpkg-deb REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/ldconfig-scripts)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${_dpkg_deb} -R ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script postinst postrm)
    set(f ${tree}/DEBIAN/${script})
    if(EXISTS ${f})
      file(READ ${f} text)
      # cpack's script: "#!/bin/sh", "set -e", then ldconfig under one if.
      string(REGEX REPLACE "#!/bin/sh\n+set -e\n+if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n*" "" rest "${text}")
      if(rest STREQUAL "")
        file(REMOVE ${f})
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND ${_dpkg_deb} --root-owner-group -Zxz -b ${tree} ${deb}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
