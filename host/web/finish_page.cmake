# Puts the page, its manifest, its icons and its service worker beside the
# linked vantoril.js and vantoril.wasm; the service worker's cache is named
# after the build's fingerprint, so that a new build replaces the kept files.
file(COPY ${SOURCE}/index.html ${SOURCE}/manifest.webmanifest DESTINATION ${OUT})
foreach(size 32 48 128 256)
  if(EXISTS ${ICONS}/vantoril-${size}.png)
    file(COPY ${ICONS}/vantoril-${size}.png DESTINATION ${OUT})
  else()
    message(WARNING "no icon ${ICONS}/vantoril-${size}.png: build the native program's icons first")
  endif()
endforeach()
file(SHA256 ${OUT}/vantoril.wasm wasm_hash)
file(SHA256 ${OUT}/vantoril.js js_hash)
file(READ ${SOURCE}/index.html page)
string(SHA256 BUILD_ID "${wasm_hash}${js_hash}${page}")
string(SUBSTRING ${BUILD_ID} 0 16 BUILD_ID)
configure_file(${SOURCE}/sw.js.in ${OUT}/sw.js @ONLY)
