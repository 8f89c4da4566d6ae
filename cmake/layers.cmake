# The program below the hosts: one static library per folder of src/, each
# compiled with a view of the sources that holds only its own folder and the
# folders below it, and linked (PRIVATE) only to the layers below it. An
# include that runs up a layer finds no such file, and a call that runs up
# finds no definition: both fail to build. scripts/check_layers.py is the
# quick check of the same order, without a build.
#
# Each layer, bottom first, with the layers it may use.
set(VANTORIL_LAYERS model console calendar wave display screens entry resonance output shell)
set(layer_uses_model "")
set(layer_uses_console model)
set(layer_uses_calendar model)
set(layer_uses_wave model calendar)
set(layer_uses_display model console calendar wave)
set(layer_uses_screens model console calendar wave display)
set(layer_uses_entry model console calendar wave display screens)
set(layer_uses_resonance model console calendar wave display screens entry)
set(layer_uses_output model console calendar wave display screens entry resonance)
set(layer_uses_shell model console calendar wave display screens entry resonance output)

# A folder of links to the given folders of src/, under the name of what
# sees them: the include path of a layer or a host.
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

# A layer sees its own folder and the folders below it.
function(vantoril_layer_view layer out)
  vantoril_view(${layer} view ${layer} ${layer_uses_${layer}})
  set(${out} ${view} PARENT_SCOPE)
endfunction()

foreach(layer ${VANTORIL_LAYERS})
  file(GLOB layer_sources CONFIGURE_DEPENDS src/${layer}/*.cpp)
  if(layer STREQUAL "console")
    list(APPEND layer_sources ${font_source})
  endif()
  add_library(vantoril_${layer} STATIC ${layer_sources})
  vantoril_layer_view(${layer} view)
  target_include_directories(vantoril_${layer} PRIVATE ${view})
  foreach(lower ${layer_uses_${layer}})
    target_link_libraries(vantoril_${layer} PRIVATE vantoril_${lower})
  endforeach()
endforeach()
target_compile_definitions(vantoril_output PRIVATE VANTORIL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           VANTORIL_DOCS_FROM_BIN="${docs_from_bin}")

# The whole program for the hosts, the tests and the benchmarks: the top
# layer (which brings every layer below it) and all of src/ to include.
add_library(vantoril_core INTERFACE)
target_include_directories(vantoril_core INTERFACE src)
target_link_libraries(vantoril_core INTERFACE vantoril_shell)
target_compile_definitions(vantoril_core INTERFACE VANTORIL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

