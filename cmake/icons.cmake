# The icons, drawn from the program's own display at build time: the
# headless program shows demonstration screen 1 and takes a picture of it,
# and icongen cuts the icons out of that picture (see tools/icongen.cpp).
add_executable(icongen tools/icongen.cpp)
target_link_libraries(icongen PRIVATE PNG::PNG)

set(icon_dir ${CMAKE_BINARY_DIR}/generated/icons)
set(icon_run ${CMAKE_BINARY_DIR}/generated/icon-run)
set(VANTORIL_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_files "")
foreach(size ${VANTORIL_ICON_SIZES})
  list(APPEND icon_files ${icon_dir}/vantoril-${size}.png)
endforeach()
# The web page's manifest icons, not installed.
foreach(size 192 512)
  list(APPEND icon_files ${icon_dir}/vantoril-${size}.png ${icon_dir}/vantoril-maskable-${size}.png)
endforeach()
set(window_icon_source ${CMAKE_BINARY_DIR}/generated/window_icon_pixels.cpp)
add_custom_command(
  OUTPUT ${icon_files} ${window_icon_source}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${icon_run}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_run} ${icon_dir}
  # A fixed clock and an empty data directory: the same picture every time.
  COMMAND vantoril-headless --clock 2012-12-21T06:00 --keys ${CMAKE_SOURCE_DIR}/tools/icon.keys
          --out ${icon_run} --data-dir ${icon_run}/data
  COMMAND icongen ${icon_run}/icon.png ${icon_dir} ${window_icon_source}
  DEPENDS vantoril-headless icongen ${CMAKE_SOURCE_DIR}/tools/icon.keys
  COMMENT "Drawing the icons from the display")
add_custom_target(icons ALL DEPENDS ${icon_files})
