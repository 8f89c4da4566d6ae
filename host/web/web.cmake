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

# The program's layers as the native build makes them (cmake/layers.cmake):
# the same source lists, each layer through its own view and linked only to
# the layers below it; the page's host sees what a host may see, and the
# file layer that it wraps.
# Two of WebAssembly's later instruction sets, which every browser of the
# last five years runs: a double turned into a whole number in one
# instruction (the wave does it a dozen times a value; without it each is a
# range check and a branch) and sign extension of 8- and 16-bit numbers
# (the records' fields). Neither changes a value the program computes.
set(web_compile_options -fexceptions -mnontrapping-fptoint -msign-ext)
add_compile_options(${web_compile_options})
include(${CMAKE_SOURCE_DIR}/cmake/layers.cmake)
# Emscripten's C library names no hole seeking: the replacement copies an
# old file's tail whole, as on a file system that tells no holes.
vantoril_host_library(vantoril_web_host ${vantoril_web_host_view} ${vantoril_host_web_files}
                      host/common/pc_keyboard.cpp host/common/pc_keyboard.h
                      host/common/picture_rect.cpp host/common/picture_rect.h
                      host/common/screenshot.cpp host/common/screenshot.h
                      host/common/png_encoder.cpp host/common/png_encoder.h
                      host/common/fixed_clock.cpp host/common/fixed_clock.h
                      host/common/folder_path.cpp host/common/folder_path.h
                      host/common/text_grid.cpp host/common/text_grid.h)
# The page's main.cpp, which starts the program through the shell.
add_library(vantoril_web_main OBJECT ${CMAKE_SOURCE_DIR}/host/web/main.cpp)
target_include_directories(vantoril_web_main PRIVATE ${vantoril_host_main_view} ${CMAKE_SOURCE_DIR}/host)
vantoril_layer_view(output output_view)

# The page's own modules (host/web/page/), beside the program in page/.
set(web_page_modules ${vantoril_web_page_files})
list(TRANSFORM web_page_modules PREPEND ${CMAKE_SOURCE_DIR}/)
set(web_page_files ${web_page_modules} ${CMAKE_SOURCE_DIR}/host/web/index.html
    ${CMAKE_SOURCE_DIR}/host/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/host/web/sw.js.in
    ${CMAKE_SOURCE_DIR}/host/web/finish_page.cmake)
# The program waits by leaving its functions for the browser and coming back
# into them (Asyncify). Every function that can be on the stack during a wait
# must be made able to, and that is nearly every function that makes an
# indirect call (the host's virtual calls, std::function, the file layer's
# table, the exception handling's invoke_ calls): tools/wait_paths.py finds
# nearly all of the functions Asyncify makes resumable on its own reach a
# wait. What must not pay for it is kept out of them: the wave and the
# sampling loop have no indirect call. The one list is the C library's
# formatted output, which writes the search's counter at every try: its
# calls through a pointer reach only its own streams, none of which waits,
# and wait_paths.py holds it and checks that this stays so. The test page's
# link checks that every function that can reach a wait can be resumed.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/wait_paths.py --left-alone
                OUTPUT_VARIABLE web_left_alone OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/wait_paths.py)
set(web_link_options
  ${web_compile_options}
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['vt_sleep','vt_tone','vt_mount_folder','vt_keep_folder']"
  "-sASYNCIFY_REMOVE=[${web_left_alone}]"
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

# The floor of the page's search (bench/web/sampling_floor.cpp): the
# search's samplings alone, with the page's compiler and flags but without
# Asyncify or anything of the page, in bench/ of this build folder for
# bench/web/page_figures.js to run in chromium.
vantoril_layer_view(wave wave_view)
add_executable(vantoril_sampling_floor ${vantoril_bench_web_files})
target_include_directories(vantoril_sampling_floor PRIVATE ${wave_view})
target_link_libraries(vantoril_sampling_floor PRIVATE vantoril_wave)
target_link_options(vantoril_sampling_floor PRIVATE ${web_compile_options} -sSINGLE_FILE=1 -sENVIRONMENT=web)
set_target_properties(vantoril_sampling_floor PROPERTIES OUTPUT_NAME sampling_floor SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The guide: the documentation as HTML pages of the page (host/web/guide/),
# made by pandoc from the Markdown of docs/ and the README.
find_program(VANTORIL_PANDOC pandoc REQUIRED)
set(guide_sources ${vantoril_doc_pages} README.md)
list(TRANSFORM guide_sources PREPEND ${CMAKE_SOURCE_DIR}/)
set(guide_pictures ${vantoril_doc_picture_files})
list(TRANSFORM guide_pictures PREPEND ${CMAKE_SOURCE_DIR}/)
set(guide_tools ${vantoril_web_guide_files})
list(TRANSFORM guide_tools PREPEND ${CMAKE_SOURCE_DIR}/)

# web_page(name out_dir docs_place pre_js...): one link of the page
# (name_program), and the page's files put beside it (name); the information
# and help screens name the documentation's place as docs_place.
function(web_page target out_dir docs_place)
  add_executable(${target}_program ${CMAKE_SOURCE_DIR}/src/output/documentation_folder.cpp)
  target_compile_definitions(${target}_program PRIVATE "VANTORIL_DOCS_NAMED=\"${docs_place}\"")
  target_include_directories(${target}_program PRIVATE ${output_view})
  target_link_libraries(${target}_program PRIVATE vantoril_web_main vantoril_web_host vantoril_shell)
  set(pre "")
  foreach(js ${ARGN})
    list(APPEND pre "--pre-js=${js}")
  endforeach()
  target_link_options(${target}_program PRIVATE ${web_link_options} ${pre})
  set_target_properties(${target}_program PROPERTIES OUTPUT_NAME vantoril SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out_dir}
                        LINK_DEPENDS "${ARGN}")
  # A change of the page's modules puts the files there again, without a
  # new link of the program.
  add_custom_command(OUTPUT ${out_dir}/guide/user-guide.html
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=${out_dir}/guide -DPANDOC=${VANTORIL_PANDOC}
            "-DPAGES=${vantoril_doc_pages}" -P ${CMAKE_SOURCE_DIR}/host/web/guide/build_guide.cmake
    DEPENDS ${guide_sources} ${guide_pictures} ${guide_tools}
    COMMENT "Making the guide's pages in ${out_dir}/guide" VERBATIM)
  add_custom_command(OUTPUT ${out_dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DOUT=${out_dir} -DSOURCE=${CMAKE_SOURCE_DIR}/host/web -DICONS=${VANTORIL_WEB_ICONS}
            "-DMODULES=${vantoril_web_page_files}"
            -P ${CMAKE_SOURCE_DIR}/host/web/finish_page.cmake
    DEPENDS ${target}_program ${web_page_files} ${out_dir}/guide/user-guide.html
    COMMENT "Putting the page's files beside ${out_dir}/vantoril.js" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out_dir}/sw.js)
endfunction()

# The page names its Guide control where the window names the documentation's
# folder; the test page names the folder as the headless driver run from the
# build does, so that their pictures can be compared.
web_page(vantoril_page ${VANTORIL_WEB_OUT} "Guide > ")
web_page(vantoril_test_page ${CMAKE_BINARY_DIR}/test-page "${CMAKE_SOURCE_DIR}/docs/"
         ${CMAKE_SOURCE_DIR}/tests/web/test_hooks.js)

# The test page keeps its functions' names, and its link fails when a
# function that can reach a wait was not made resumable (as a list of
# ASYNCIFY_ONLY or ASYNCIFY_REMOVE, or ASYNCIFY_IGNORE_INDIRECT, could make
# it): a wait would meet a frame that cannot be left. tools/wait_paths.py
# --why NAME tells the way from a function to a wait.
find_program(VANTORIL_WASM_DIS wasm-dis REQUIRED)
target_link_options(vantoril_test_page_program PRIVATE --profiling-funcs)
add_custom_command(TARGET vantoril_test_page_program POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/wait_paths.py ${CMAKE_BINARY_DIR}/test-page/vantoril.wasm --check
  COMMENT "Checking that every function that can reach a wait can be resumed")
