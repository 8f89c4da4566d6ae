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

# Every folder a file is installed in, relative to the prefix: the install
# notes which of them (and of the folders above them) it makes, so that its
# uninstaller removes them again once they are empty. The install fails when
# a file goes anywhere else, so that a new folder is not forgotten here.
set(vantoril_install_dirs
  ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
  ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_DOCDIR}/images)
foreach(size ${VANTORIL_ICON_SIZES})
  list(APPEND vantoril_install_dirs ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Where each install puts the uninstaller of what it put in place.
set(vantoril_uninstaller lib/vantoril/uninstall.cmake)
list(APPEND vantoril_install_dirs lib/vantoril)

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
  # The list of files an earlier install left here, which this user cannot
  # write (root's, in the user's build folder): replaced, not needed.
  set(vantoril_manifest \"${CMAKE_BINARY_DIR}/install_manifest.txt\")
  if(EXISTS \"\${vantoril_manifest}\")
    execute_process(COMMAND test -w \"\${vantoril_manifest}\" RESULT_VARIABLE manifest_locked)
    if(manifest_locked)
      file(REMOVE \"\${vantoril_manifest}\")
    endif()
  endif()
  get_filename_component(vantoril_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(vantoril_made_dirs \"\")
  foreach(dir ${vantoril_install_dirs})
    set(path \"\$ENV{DESTDIR}\${vantoril_prefix}/\${dir}\")
    while(NOT EXISTS \"\${path}\")
      list(APPEND vantoril_made_dirs \"\${path}\")
      get_filename_component(path \"\${path}\" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES vantoril_made_dirs)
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

# Last: the uninstaller of this install, which removes the files it put in
# place (itself too) and then the folders it made, when they are empty:
#   cmake -P PREFIX/lib/vantoril/uninstall.cmake
# An install into a staging folder (DESTDIR, the package) gets none: what
# installs the package removes it. A root install from a user's build folder
# leaves the list of installed files there the user's, so that a later
# install or the package can write it again.
install(CODE "
  get_filename_component(vantoril_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(vantoril_install_dirs_known ${vantoril_install_dirs})
  foreach(file \${CMAKE_INSTALL_MANIFEST_FILES})
    get_filename_component(dir \"\${file}\" DIRECTORY)
    file(RELATIVE_PATH dir \"\$ENV{DESTDIR}\${vantoril_prefix}\" \"\${dir}\")
    list(FIND vantoril_install_dirs_known \"\${dir}\" known)
    if(known LESS 0)
      message(FATAL_ERROR \"\${file} is installed in \${dir}, which cmake/install.cmake does not list in vantoril_install_dirs\")
    endif()
  endforeach()
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(uninstaller \"\${vantoril_prefix}/${vantoril_uninstaller}\")
    message(STATUS \"Installing: \${uninstaller}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${uninstaller}\")
    list(REMOVE_DUPLICATES CMAKE_INSTALL_MANIFEST_FILES)
    list(SORT vantoril_made_dirs ORDER DESCENDING)
    set(prefix \"\${vantoril_prefix}\")
    set(files \"\${CMAKE_INSTALL_MANIFEST_FILES}\")
    set(folders \"\${vantoril_made_dirs}\")
    file(READ \"${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake.in\" text)
    string(CONFIGURE \"\${text}\" text @ONLY)
    file(WRITE \"\${uninstaller}\" \"\${text}\")
  endif()
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL \"0\")
    file(TOUCH \"${CMAKE_BINARY_DIR}/install_manifest.txt\")
    execute_process(COMMAND chown --reference=${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install_manifest.txt)
  endif()
" COMPONENT uninstaller)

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
# The package is the whole install (without an uninstaller) plus the
# Debian-only component.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};Vantoril;Unspecified;/;${CMAKE_BINARY_DIR};Vantoril;debian;/")
include(CPack)
