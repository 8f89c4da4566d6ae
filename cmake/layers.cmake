# The program below the hosts: one static library per folder of src/, each
# compiled with a view of the sources that holds only its own folder and the
# folders below it, and linked (PRIVATE) only to the layers below it. An
# include that runs up a layer finds no such file. A static library leaves
# its calls to be resolved by whatever links it, so each layer is also
# linked alone into a program of its own with only the layers below it
# (layer_link_<layer>): a call that runs up a layer is an undefined symbol
# there, and the build fails. scripts/check_layers.py is the quick check of
# the include order, without a build.
#
# Each layer, bottom first, with the layers it may use. screens/, entry/ and
# resonance/ sit side by side on display/ and do not use one another;
# output/ uses all three, shell/ everything.
set(VANTORIL_LAYERS model console calendar wave display screens entry resonance output shell)
set(layer_uses_model "")
set(layer_uses_console model)
set(layer_uses_calendar model)
set(layer_uses_wave model calendar)
set(layer_uses_display model console calendar wave)
set(layer_uses_screens model console calendar wave display)
set(layer_uses_entry model console calendar wave display)
set(layer_uses_resonance model console calendar wave display)
set(layer_uses_output model console calendar wave display screens entry resonance)
set(layer_uses_shell model console calendar wave display screens entry resonance output)

# A folder of links to the given folders of src/, under the name of what
# sees them: the include path of a layer.
function(vantoril_view name out)
  set(view ${CMAKE_BINARY_DIR}/layer_views/${name})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${view}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# A folder of links to single headers of src/ ("console/host.h"), for what
# may see only some files of a layer: the hosts.
function(vantoril_file_view name out)
  set(view ${CMAKE_BINARY_DIR}/layer_views/${name})
  foreach(header ${ARGN})
    get_filename_component(folder ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${view}/${folder})
    if(NOT EXISTS ${view}/${header})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${header} ${view}/${header} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# A layer sees its own folder and the folders below it.
function(vantoril_layer_view layer out)
  vantoril_view(${layer} view ${layer} ${layer_uses_${layer}})
  set(${out} ${view} PARENT_SCOPE)
endfunction()

foreach(layer ${VANTORIL_LAYERS})
  set(layer_sources ${vantoril_${layer}_files})
  if(layer STREQUAL "console")
    list(APPEND layer_sources ${font_source})
  endif()
  if(EMSCRIPTEN AND layer STREQUAL "output")
    # The page compiles the documentation's place once a link (web.cmake).
    list(REMOVE_ITEM layer_sources src/output/documentation_folder.cpp)
  endif()
  add_library(vantoril_${layer} STATIC ${layer_sources})
  vantoril_layer_view(${layer} view)
  target_include_directories(vantoril_${layer} PRIVATE ${view})
  foreach(lower ${layer_uses_${layer}})
    target_link_libraries(vantoril_${layer} PRIVATE vantoril_${lower})
  endforeach()
endforeach()
if(NOT EMSCRIPTEN)
  target_compile_definitions(vantoril_output PRIVATE VANTORIL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             VANTORIL_DOCS_FROM_BIN="${docs_from_bin}")
endif()

# The link of a library alone: a program of the library's every object, with
# only the given libraries to resolve its calls and an empty main. Any call
# that leaves what it may use is an undefined symbol and fails the build.
# Extra sources (a planted call, see cmake/layer_probes.cmake) go in with
# EXTRA; EXCLUDE_FROM_ALL leaves the program out of the normal build.
set(vantoril_empty_main ${CMAKE_BINARY_DIR}/generated/empty_main.cpp)
file(CONFIGURE OUTPUT ${vantoril_empty_main} CONTENT "// The program of a library linked alone: nothing runs, every call must resolve.\nint main() { return 0; }\n")
function(vantoril_link_alone target library)
  cmake_parse_arguments(PARSE_ARGV 2 alone "EXCLUDE_FROM_ALL" "" "USES;EXTRA")
  set(exclude "")
  if(alone_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_executable(${target} ${exclude} ${vantoril_empty_main} ${alone_EXTRA})
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>" ${alone_USES})
endfunction()

if(NOT EMSCRIPTEN)
  foreach(layer ${VANTORIL_LAYERS})
    set(uses "")
    foreach(lower ${layer_uses_${layer}})
      list(APPEND uses vantoril_${lower})
    endforeach()
    vantoril_link_alone(layer_link_${layer} vantoril_${layer} USES ${uses})
  endforeach()
endif()

# What a host may see of the program (scripts/check_layers.py keeps the same
# lists): the host interface, the console's plain data it shows and the
# tables of keys, glyphs, colours and display size it translates with; a
# host's main.cpp also starts the program through shell/shell.h (the version
# it names comes from the build, VANTORIL_VERSION). The web
# page's host also wraps the file layer (its folder lives in the browser's
# storage). A host links only the console and the model, which hold what it
# may see; its main.cpp links the shell.
set(vantoril_host_visible console/host.h console/console_data.h console/keys.h console/font.h
    console/cp437.h console/palette.h model/layout.h)
set(vantoril_host_main_visible ${vantoril_host_visible} shell/shell.h)
vantoril_file_view(hosts vantoril_host_view ${vantoril_host_visible})
vantoril_file_view(host_mains vantoril_host_main_view ${vantoril_host_main_visible})
vantoril_file_view(web_host vantoril_web_host_view ${vantoril_host_visible} console/file_layer.h)
set(vantoril_host_uses vantoril_console vantoril_model)

# A host's library: its sources, what a host may see, the folder host/ for
# its own headers, and the console and the model to link.
function(vantoril_host_library target view)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PRIVATE ${view} PUBLIC ${CMAKE_SOURCE_DIR}/host)
  target_link_libraries(${target} PUBLIC ${vantoril_host_uses})
endfunction()

# A host's program: its main.cpp, which may also see the shell, and the shell.
function(vantoril_host_program target main)
  add_executable(${target} ${main})
  target_include_directories(${target} PRIVATE ${vantoril_host_main_view})
  target_link_libraries(${target} PRIVATE ${ARGN} vantoril_shell)
endfunction()

# The whole program for the tests, the fuzz targets and the benchmarks: the
# top layer (which brings every layer below it) and all of src/ to include.
add_library(vantoril_core INTERFACE)
target_include_directories(vantoril_core INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vantoril_core INTERFACE vantoril_shell)
target_compile_definitions(vantoril_core INTERFACE VANTORIL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
