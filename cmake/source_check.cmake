# The source lists of cmake/sources.cmake are the whole build: a file of
# src/, host/, tests/ or bench/ (or a page or picture of docs/, a module of
# the page, a file of its guide) in no list would be left
# out without a word, so configuring stops and names it. The folders are
# looked through here only to compare; no target takes its sources from it.
set(listed "")
get_cmake_property(variables VARIABLES)
foreach(variable ${variables})
  if(variable MATCHES "^vantoril_.*_files$" OR variable STREQUAL "vantoril_doc_pages")
    list(APPEND listed ${${variable}})
  endif()
endforeach()
foreach(name ${vantoril_benchmarks})
  list(APPEND listed bench/${name}.cpp)
endforeach()
# Built by other means: each host's main.cpp (its program), the fuzz targets
# (tests/fuzz/CMakeLists.txt) and the tools that make the font and the icons.
list(APPEND listed host/headless/main.cpp host/sdl/main.cpp host/web/main.cpp)
file(GLOB_RECURSE present RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/host/*.cpp ${CMAKE_SOURCE_DIR}/host/*.h
     ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h
     ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.h
     ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/images/*
     ${CMAKE_SOURCE_DIR}/host/web/page/* ${CMAKE_SOURCE_DIR}/host/web/guide/*)
list(FILTER present EXCLUDE REGEX "^tests/fuzz/")
set(unlisted "")
foreach(file ${present})
  if(NOT file IN_LIST listed)
    string(APPEND unlisted "\n  ${file}")
  endif()
endforeach()
if(unlisted)
  message(FATAL_ERROR "Files in no source list of cmake/sources.cmake (add each to its list):${unlisted}")
endif()
