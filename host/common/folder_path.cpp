/*
 * Splits both paths at '/' and accepts the name only when the folder's parts begin the path's
 * resolved parts and at least one more follows.
 */
#include "common/folder_path.h"

#include <string>
#include <vector>

bool staysInFolder(std::string_view folder, std::string_view path) {
    std::string whole = path.starts_with('/') ? std::string(path) : std::string(folder) + "/" + std::string(path);
    // The parts of the path as they lead, ".." taking one back.
    std::vector<std::string_view> parts;
    // The parts are views into whole, so it must stay unchanged while they are used.
    const std::string_view all(whole);
    for (std::size_t at = 0; at <= all.size();) {
        const std::size_t slash = all.find('/', at);
        const std::size_t end = slash == std::string_view::npos ? all.size() : slash;
        const std::string_view part = all.substr(at, end - at);
        if (part == "..") {
            // At the root, ".." stays there.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    // The folder's own "." or ".." would not be resolved here.
    std::vector<std::string_view> inside;
    for (std::size_t at = 1; at <= folder.size();) {
        const std::size_t slash = folder.find('/', at);
        const std::size_t end = slash == std::string_view::npos ? folder.size() : slash;
        if (end > at) inside.push_back(folder.substr(at, end - at));
        at = end + 1;
    }
    if (parts.size() <= inside.size()) return false;
    // Comparing whole parts keeps /a/bc/d out of /a/b, since "bc" differs from "b".
    for (std::size_t k = 0; k < inside.size(); ++k)
        if (parts[k] != inside[k]) return false;
    return true;
}
