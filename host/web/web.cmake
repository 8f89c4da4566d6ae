# The web page: the program compiled by Emscripten into one .js and one
# .wasm, with the page, its manifest, its service worker and its icons, in
# build-web/ at the top of the tree. A second link, with the test hooks of
# tests/web, goes into this build folder's test-page/.
set(VANTORIL_WEB_OUT ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Where the web page is built")
# The icons are drawn by the native build (cmake/icons.cmake).
set(VANTORIL_WEB_ICONS ${CMAKE_SOURCE_DIR}/build/generated/icons CACHE PATH "The icons drawn by the native build")
set(VANTORIL_FONT_FILE /usr/share/consolefonts/Uni2-VGA14.psf.gz CACHE FILEPATH "8x14 PSF console font with a Unicode table")

# The font is made by the build machine's own compiler, as in the native build.
find_program(VANTORIL_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(web_generated ${CMAKE_BINARY_DIR}/generated)
set(font_source ${web_generated}/font8x14.cpp)
add_custom_command(
  OUTPUT ${font_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_generated}
  COMMAND ${VANTORIL_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp
          ${CMAKE_SOURCE_DIR}/src/console/cp437.cpp -lz -o ${web_generated}/fontgen
  COMMAND ${web_generated}/fontgen ${VANTORIL_FONT_FILE} ${font_source}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp ${CMAKE_SOURCE_DIR}/src/console/cp437.cpp ${VANTORIL_FONT_FILE}
  COMMENT "Building the code page 437 glyphs from ${VANTORIL_FONT_FILE}")

set(web_compile_options -fexceptions)
file(GLOB_RECURSE web_program_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# Compiled once a link, with the documentation's place for that page.
list(REMOVE_ITEM web_program_sources ${CMAKE_SOURCE_DIR}/src/output/documentation_folder.cpp)
file(GLOB web_host_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/web/*.cpp)
add_library(vantoril_web_objects OBJECT ${web_program_sources} ${font_source} ${web_host_sources}
            ${CMAKE_SOURCE_DIR}/host/common/pc_keyboard.cpp ${CMAKE_SOURCE_DIR}/host/common/picture_rect.cpp)
target_include_directories(vantoril_web_objects PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/host)
target_compile_options(vantoril_web_objects PUBLIC ${web_compile_options})
# Emscripten's C library names no hole seeking; with Linux's numbers the
# seeks fail with EINVAL in its file system, and the replacement copies an
# old file's tail whole, as on a file system that tells no holes.
target_compile_definitions(vantoril_web_objects PRIVATE SEEK_DATA=3 SEEK_HOLE=4)

# The page's own modules (host/web/page/), beside the program in page/.
file(GLOB web_page_modules CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/web/page/*.js)
set(web_page_files ${web_page_modules} ${CMAKE_SOURCE_DIR}/host/web/index.html
    ${CMAKE_SOURCE_DIR}/host/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/host/web/sw.js.in
    ${CMAKE_SOURCE_DIR}/host/web/finish_page.cmake)
set(web_link_options
  -fexceptions
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['vt_sleep','vt_tone','vt_mount_folder','vt_keep_folder']"
  -sASYNCIFY_STACK_SIZE=65536
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sENVIRONMENT=web
  # An ES module whose default export starts the program with the page's
  # object (host/web/page/main.js): no globals.
  -sMODULARIZE=1
  -sEXPORT_ES6=1
  -sEXPORT_NAME=createVantoril
  # The memory starts near what the program uses (its data, the two copies
  # of the display, a stack of 1 MiB, the files of its folder) and grows
  # when the files grow.
  -sTOTAL_STACK=1048576
  -sINITIAL_MEMORY=4194304
  -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['allocateUTF8','UTF8ToString','FS']")

# web_page(name out_dir docs_root pre_js...): one link of the page
# (name_program), and the page's files put beside it (name).
function(web_page target out_dir docs_root)
  add_executable(${target}_program ${CMAKE_SOURCE_DIR}/src/output/documentation_folder.cpp)
  target_compile_definitions(${target}_program PRIVATE VANTORIL_SOURCE_DIR="${docs_root}" VANTORIL_DOCS_FROM_BIN="../share/doc/vantoril")
  target_compile_options(${target}_program PRIVATE ${web_compile_options})
  target_include_directories(${target}_program PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target}_program PRIVATE vantoril_web_objects)
  set(pre "")
  foreach(js ${ARGN})
    list(APPEND pre "--pre-js=${js}")
  endforeach()
  target_link_options(${target}_program PRIVATE ${web_link_options} ${pre})
  set_target_properties(${target}_program PROPERTIES OUTPUT_NAME vantoril SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out_dir}
                        LINK_DEPENDS "${ARGN}")
  # A change of the page's modules puts the files there again, without a
  # new link of the program.
  add_custom_command(OUTPUT ${out_dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DOUT=${out_dir} -DSOURCE=${CMAKE_SOURCE_DIR}/host/web -DICONS=${VANTORIL_WEB_ICONS}
            -P ${CMAKE_SOURCE_DIR}/host/web/finish_page.cmake
    DEPENDS ${target}_program ${web_page_files}
    COMMENT "Putting the page's files beside ${out_dir}/vantoril.js")
  add_custom_target(${target} ALL DEPENDS ${out_dir}/sw.js)
endfunction()

# The page names the documentation in the program's source tree.
web_page(vantoril_page ${VANTORIL_WEB_OUT} "vantoril")
web_page(vantoril_test_page ${CMAKE_BINARY_DIR}/test-page "${CMAKE_SOURCE_DIR}"
         ${CMAKE_SOURCE_DIR}/tests/web/test_hooks.js)
