#include "output/documentation_folder.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

#ifdef VANTORIL_DOCS_NAMED
// A host that shows the documentation itself (the web page, in its guide)
// names the place there.
std::string findDocumentationFolder() {
    return VANTORIL_DOCS_NAMED;
}
#else
std::string findDocumentationFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = program.parent_path() / VANTORIL_DOCS_FROM_BIN;
        if (fs::is_regular_file(installed / "user-guide.md", error)) {
            const fs::path folder = fs::weakly_canonical(installed, error);
            if (!error) return folder.string() + "/";
        }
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
    static constexpr char kSourceFolder[] = "docs/";
    std::string result;
    const std::string_view rest(text);
    std::size_t start = 0;
    for (std::size_t at = rest.find(kSourceFolder); at != std::string_view::npos;
         at = rest.find(kSourceFolder, start)) {
        result.append(rest.substr(start, at - start));
        result.append(documentationFolder());
        start = at + sizeof kSourceFolder - 1;
    }
    result.append(rest.substr(start));
    return result;
}
