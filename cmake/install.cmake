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
install(FILES docs/user-guide.md docs/wave.md docs/calendars.md docs/resonances.md README.md data/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian names the package's change log changelog.Debian.gz.
install(FILES ${packed_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.Debian.gz)

install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vantoril)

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
include(CPack)
