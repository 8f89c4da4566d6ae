// Where the documentation is, as the information and help screens name it.
#pragma once

#include <string>

// The folder of the installed documentation (the program's bin folder, then
// ../share/doc/vantoril) when the program runs from where it was installed;
// otherwise the docs folder of the source tree it was built from. Ends in '/'.
// A build that names the place itself (VANTORIL_DOCS_NAMED: the web page's
// "Guide > ") gives that text instead.
const std::string& documentationFolder();

// The text with each "docs/" put as the documentation folder.
std::string withDocumentationFolder(const char* text);
