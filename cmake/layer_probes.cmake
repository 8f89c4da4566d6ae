# The check that the layer order holds in the build (cmake/layers.cmake): for
# every layer, a source that includes a header of the next layer in the
# order, compiled as a file of the layer, must fail to build; a source that
# includes a header of its own and of each layer below it must build. A call
# that runs up, declared by hand so that no include gives it away, must fail
# to link: display/ calling the main loop, and the headless host resetting
# the program. Each probe is a target outside the normal build that a test
# builds.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/layer_probes)
set(previous "")
foreach(layer ${VANTORIL_LAYERS})
  set(own_headers ${vantoril_${layer}_files})
  list(FILTER own_headers INCLUDE REGEX "\\.h$")
  list(TRANSFORM own_headers REPLACE "^src/" "")
  list(SORT own_headers)
  list(GET own_headers 0 own_header)
  set(layer_header_${layer} ${own_header})
  if(previous)
    set(upward ${CMAKE_BINARY_DIR}/layer_probes/${previous}_includes_${layer}.cpp)
    file(CONFIGURE OUTPUT ${upward} CONTENT "// A file of ${previous}/ that includes a header of ${layer}/, the next layer in the order.\n#include \"${own_header}\"\n")
    add_library(layer_probe_${previous}_up OBJECT EXCLUDE_FROM_ALL ${upward})
    vantoril_layer_view(${previous} view)
    target_include_directories(layer_probe_${previous}_up PRIVATE ${view})
    add_test(NAME LayerOrder.${previous}CannotInclude_${layer}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${previous}_up)
    # Failing is not enough: it must fail for the header it cannot find.
    set_tests_properties(LayerOrder.${previous}CannotInclude_${layer} PROPERTIES
                         PASS_REGULAR_EXPRESSION "${own_header}(: No such file|' file not found)"
                         RESOURCE_LOCK layer_probes)
  endif()
  set(downward_content "// A file of ${layer}/ that includes a header of its own and of each layer below.\n")
  foreach(folder ${layer} ${layer_uses_${layer}})
    string(APPEND downward_content "#include \"${layer_header_${folder}}\"\n")
  endforeach()
  set(downward ${CMAKE_BINARY_DIR}/layer_probes/${layer}_includes_below.cpp)
  file(CONFIGURE OUTPUT ${downward} CONTENT "${downward_content}")
  add_library(layer_probe_${layer}_down OBJECT EXCLUDE_FROM_ALL ${downward})
  vantoril_layer_view(${layer} view)
  target_include_directories(layer_probe_${layer}_down PRIVATE ${view})
  add_test(NAME LayerOrder.${layer}IncludesItsOwnAndBelow
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${layer}_down)
  set_tests_properties(LayerOrder.${layer}IncludesItsOwnAndBelow PROPERTIES RESOURCE_LOCK layer_probes)
  set(previous ${layer})
endforeach()

# planted_call(name library uses declaration call expected): a source that
# declares a function of a higher layer by hand and calls it, linked with
# LIBRARY alone and USES; the test passes when the link fails on that symbol.
function(planted_call name library uses declaration call symbol)
  set(source ${CMAKE_BINARY_DIR}/layer_probes/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// A call that runs up the layers, declared by hand.\n${declaration}\nvoid plantedUpwardCall() { ${call}; }\n")
  vantoril_link_alone(layer_probe_${name} ${library} EXCLUDE_FROM_ALL USES ${uses} EXTRA ${source})
  add_test(NAME LayerOrder.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
  # GNU ld and lld name the symbol each in its own words.
  string(REPLACE "(" "\\(" pattern "${symbol}")
  string(REPLACE ")" "\\)" pattern "${pattern}")
  string(REPLACE "*" "\\*" pattern "${pattern}")
  set_tests_properties(LayerOrder.${name} PROPERTIES
                       PASS_REGULAR_EXPRESSION "undefined (reference to `|symbol: )${pattern}"
                       RESOURCE_LOCK layer_probes)
endfunction()

set(display_uses "")
foreach(lower ${layer_uses_display})
  list(APPEND display_uses vantoril_${lower})
endforeach()
# The main loop's own signature, so that the probe would link were the
# shell within reach of display/.
planted_call(displayCannotCallTheMainLoop vantoril_display "${display_uses}"
             "struct Screen;\nvoid mainLoop(const Screen* linked);" "mainLoop(nullptr)"
             "mainLoop(Screen const*)")
planted_call(hostCannotCallTheShell vantoril_headless_host "" "void resetProgram();" "resetProgram()"
             "resetProgram()")
