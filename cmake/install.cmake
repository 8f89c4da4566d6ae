# What `cmake --install` puts in place, and the Debian package made of it
# (`cmake --build build --target package`).
find_program(GZIP_PROGRAM gzip REQUIRED)

# Manual pages and the package's change log, compressed as Debian has them.
set(packed_dir ${CMAKE_BINARY_DIR}/generated/packed)
set(packed_files "")
foreach(source data/man/vantoril.1 data/man/vantoril-headless.1 data/debian/changelog)
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${packed_dir}/${name} @ONLY)
  add_custom_command(
    OUTPUT ${packed_dir}/${name}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${packed_dir}/${name}
    DEPENDS ${packed_dir}/${name}
    COMMENT "Compressing ${name}")
  list(APPEND packed_files ${packed_dir}/${name}.gz)
endforeach()
add_custom_target(packed_files ALL DEPENDS ${packed_files})
configure_file(data/org.vantoril.Vantoril.metainfo.xml ${CMAKE_BINARY_DIR}/generated/org.vantoril.Vantoril.metainfo.xml @ONLY)

# The documents as installed: side by side in the documentation folder, so
# the links of the README and CONTRIBUTING.md into docs/ and the guide's back
# to the README are rewritten to point beside them. Every document is
# installed, so that every link between them leads somewhere.
list(TRANSFORM vantoril_doc_pages PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE doc_sources)
set(installed_docs_dir ${CMAKE_BINARY_DIR}/generated/doc)
set(installed_docs "")
foreach(source ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CONTRIBUTING.md ${doc_sources})
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${installed_docs_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DTARGET=${installed_docs_dir}/${name}
            -P ${CMAKE_SOURCE_DIR}/cmake/installed_links.cmake
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/installed_links.cmake
    COMMENT "Pointing the links of ${name} where it is installed")
  list(APPEND installed_docs ${installed_docs_dir}/${name})
endforeach()
add_custom_target(installed_docs ALL DEPENDS ${installed_docs})

# Everything `cmake --install` copies that the build makes, so that the
# `programs` target (what scripts/run.sh builds) is enough for an install.
set(install_needs ${packed_dir}/vantoril.1.gz ${packed_dir}/vantoril-headless.1.gz ${installed_docs}
    ${CMAKE_BINARY_DIR}/generated/org.vantoril.Vantoril.metainfo.xml)
set(program_targets packed_files installed_docs)
foreach(target vantoril vantoril-headless)
  if(TARGET ${target})
    list(APPEND program_targets ${target})
    list(APPEND install_needs $<TARGET_FILE:${target}>)
  endif()
endforeach()
if(TARGET icons)
  list(APPEND program_targets icons)
  foreach(size ${VANTORIL_ICON_SIZES})
    list(APPEND install_needs ${CMAKE_BINARY_DIR}/generated/icons/vantoril-${size}.png)
  endforeach()
endif()
add_custom_target(programs DEPENDS ${program_targets})

# Checked before the first file is copied: an install from a build that
# lacks a file, or into a prefix that cannot be written, stops with nothing
# put in place rather than half a program.
install(CODE "
  foreach(file ${install_needs})
    if(NOT EXISTS \"\${file}\")
      message(FATAL_ERROR \"\${file} is not built: run cmake --build ${CMAKE_BINARY_DIR} --target programs (scripts/run.sh does) first; nothing was installed\")
    endif()
  endforeach()
  set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  while(NOT EXISTS \"\${destination}\")
    get_filename_component(destination \"\${destination}\" DIRECTORY)
  endwhile()
  execute_process(COMMAND test -d \"\${destination}\" -a -w \"\${destination}\" RESULT_VARIABLE not_writable)
  if(not_writable)
    message(FATAL_ERROR \"cannot write in \${destination}: install there as root (sudo cmake --install ...) or choose another --prefix; nothing was installed\")
  endif()
")

if(TARGET vantoril)
  install(TARGETS vantoril RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${packed_dir}/vantoril.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES data/org.vantoril.Vantoril.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/generated/org.vantoril.Vantoril.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
if(TARGET vantoril-headless)
  install(TARGETS vantoril-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${packed_dir}/vantoril-headless.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  foreach(size ${VANTORIL_ICON_SIZES})
    install(FILES ${CMAKE_BINARY_DIR}/generated/icons/vantoril-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vantoril.png)
  endforeach()
endif()
install(FILES ${installed_docs} data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Only the Debian package carries these two: the change log as Debian names
# it, and what lintian is told to accept. A plain install leaves them out.
install(FILES ${packed_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.Debian.gz
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vantoril
        COMPONENT debian EXCLUDE_FROM_ALL)

# [SECTION] The Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantoril)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Vantoril developers <vantoril@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphs a fractal wave over calendar time")
# CPack puts the summary first and indents each line; an empty line becomes
# the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantoril computes a fractal wave over calendar time, in the Gregorian or
the Julian calendar and from seven thousand million years ago to beyond the
year 9998, and draws it as a graph on a 640 x 350, 16-colour display. It
keeps twelve screens, moves and zooms along the graph, lists resonance
points, prints listings and saves its screens in screen-set files.

The package holds the program in a window (vantoril) and the same program
driven by a key script with its display kept in memory (vantoril-headless).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Directories such as /usr/share/man belong to the system: the package owns
# only its files and its own folders.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package is the whole install plus the Debian-only component.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Vantoril;ALL;/;${CMAKE_BINARY_DIR};Vantoril;debian;/")
include(CPack)
