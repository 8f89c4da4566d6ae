/*
 * Finds the documentation folder once and puts it into texts that say "docs/". The first call of
 * documentationFolder takes the build's name or runs the search, and later calls,
 * withDocumentationFolder's among them, reuse that text.
 */
#include "output/documentation_folder.h"

#include <sys/stat.h>

#include <climits>

#include "console/file_layer.h"

namespace {

#ifdef VANTORIL_DOCS_NAMED
// A host that shows the documentation itself (the web page, in its guide)
// names the place there.
std::string findDocumentationFolder() {
    return VANTORIL_DOCS_NAMED;
}
#else
// The installed guide beside the program (VANTORIL_DOCS_FROM_BIN from its
// folder), else the source tree's.
std::string findDocumentationFolder() {
    char program[PATH_MAX];
    const ssize_t length = fileLayer().readLink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        const std::string path(program, static_cast<size_t>(length));
        // The cut keeps the last slash: "/opt/bin/prog" gives "/opt/bin/", to which the relative
        // path is joined.
        const std::string installed = path.substr(0, path.rfind('/') + 1) + VANTORIL_DOCS_FROM_BIN;
        struct stat status {};
        char folder[PATH_MAX];
        // The folder counts when its guide is a regular file and its path can be made canonical;
        // otherwise the source tree's is returned.
        if (fileLayer().pathStatus((installed + "/user-guide.md").c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            canonicalPath(installed.c_str(), folder, sizeof folder))
            return std::string(folder) + "/";
    }
    return std::string(VANTORIL_SOURCE_DIR) + "/docs/";
}
#endif

}  // namespace

const std::string& documentationFolder() {
    static const std::string folder = findDocumentationFolder();
    return folder;
}

std::string withDocumentationFolder(const char* text) {
    static constexpr char sourceFolder[] = "docs/";
    std::string result;
    const std::string_view rest(text);
    std::size_t start = 0;
    for (std::size_t at = rest.find(sourceFolder); at != std::string_view::npos;
         at = rest.find(sourceFolder, start)) {
        result.append(rest.substr(start, at - start));
        result.append(documentationFolder());
        // The search goes on in the original text, so a "docs/" inside the inserted folder is not
        // replaced again. sizeof counts the closing zero, hence the step of 5.
        start = at + sizeof sourceFolder - 1;
    }
    result.append(rest.substr(start));
    return result;
}
