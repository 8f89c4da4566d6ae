# The guide of the page: each documentation page (and the README) made into
# an HTML page of OUT by pandoc, from the same Markdown as the documents of
# the source tree and the installed program, with the pictures of
# docs/images beside them.
#   cmake -DSOURCE=<tree> -DOUT=<dir> -DPANDOC=<pandoc> -DPAGES=<docs/a.md;...> -P build_guide.cmake
set(here ${CMAKE_CURRENT_LIST_DIR})
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(sources ${PAGES} README.md)
set(names "")
foreach(source ${sources})
  get_filename_component(name ${source} NAME_WE)
  string(TOLOWER ${name} name)
  list(APPEND names ${name})
endforeach()
set(ENV{VANTORIL_GUIDE_PAGES} "${names}")
foreach(source ${sources})
  get_filename_component(name ${source} NAME_WE)
  string(TOLOWER ${name} name)
  execute_process(
    COMMAND ${PANDOC} --from=gfm --to=html5 --standalone --no-highlight --template=${here}/page.html
            --lua-filter=${here}/links.lua --output=${OUT}/${name}.html ${SOURCE}/${source}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "pandoc could not make ${OUT}/${name}.html from ${source}")
  endif()
endforeach()
file(COPY ${here}/guide.css DESTINATION ${OUT})
file(COPY ${SOURCE}/docs/images DESTINATION ${OUT})
