/*
 * Splits paths at the last slash, follows symbolic links step by step, flushes a folder and
 * collects names from it. The directory part keeps its slash, so a name can be appended straight
 * to it, as resolveLinks does for relative links. Disk access goes through fileLayer(), so
 * replaced entries take effect here too.
 */
#include "console/file_paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "console/file_layer.h"

namespace {

// As many links as the system itself follows before it gives up.
constexpr int maxLinks = 40;

}  // namespace

size_t directoryLength(const char* path) {
    const char* slash = std::strrchr(path, '/');
    // "/tmp/a" gives 5, "/a" gives 1 and "a" gives 0.
    return slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
}

void directoryOf(const char* target, char* directory, size_t size) {
    const size_t length = directoryLength(target);
    if (length == 0) std::snprintf(directory, size, ".");
    else std::snprintf(directory, size, "%.*s", static_cast<int>(length), target);
}

bool resolveLinks(const char* name, char* path, size_t size) {
    if (std::snprintf(path, size, "%s", name) >= static_cast<int>(size)) return false;
    for (int links = 0; links < maxLinks; ++links) {
        struct stat status {};
        if (fileLayer().linkStatus(path, &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        char link[PATH_MAX];
        // readlink adds no terminator, so one byte is kept back for it.
        const ssize_t length = fileLayer().readLink(path, link, sizeof link - 1);
        if (length < 0) return true;
        link[length] = '\0';
        char next[PATH_MAX];
        // A relative link counts from the folder the link lies in: /a/b pointing to c leads to
        // /a/c.
        const int needed = link[0] == '/'
                               ? std::snprintf(next, sizeof next, "%s", link)
                               : std::snprintf(next, sizeof next, "%.*s%s", static_cast<int>(directoryLength(path)), path, link);
        if (needed >= static_cast<int>(sizeof next) || std::strlen(next) >= size) return false;
        std::memcpy(path, next, std::strlen(next) + 1);
    }
    return false;
}

void flushDirectory(const char* target) {
    char directory[PATH_MAX];
    directoryOf(target, directory, sizeof directory);
    const int fd = fileLayer().openFile(directory, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return;
    fileLayer().flushToDisk(fd);
    fileLayer().closeFile(fd);
}

std::vector<std::string> namesInFolder(const char* directory, bool (*keep)(const char* name)) {
    struct Collected {
        bool (*keep)(const char*);
        std::vector<std::string> names;
    } collected{keep, {}};
    // A plain function pointer takes no captures, so keep and the list travel through context.
    fileLayer().listFolder(
        directory,
        [](const char* name, void* context) {
            auto& into = *static_cast<Collected*>(context);
            if (into.keep(name)) into.names.push_back(name);
            return true;
        },
        &collected);
    return collected.names;
}
