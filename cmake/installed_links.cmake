# cmake -DSOURCE=FILE.md -DTARGET=OUT.md -P installed_links.cmake
# Writes a document as it is installed: every document in one folder, so a
# link into docs/ (from the README) and a link up to ../README.md (from the
# documents) point beside the file instead.
file(READ ${SOURCE} text)
string(REPLACE "](docs/" "](" text "${text}")
string(REPLACE "](../README.md" "](README.md" text "${text}")
file(WRITE ${TARGET} "${text}")
