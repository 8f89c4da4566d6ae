#include "common/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

std::string defaultDataDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/vantoril";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == 0) {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == 0) {
        return {};
    }
    return std::string(home) + "/.local/share/vantoril";
}

std::string enterDataDirectory(const std::string& directory, bool named) {
    if (directory.empty()) {
        return named ? "the data directory given with --data-dir is empty: it names no folder"
                     : "no data directory given, and the home folder is not known";
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // A file of that name, or a parent that cannot be written, shows as a
    // failure to create; chdir then says what stands in the way.
    if (chdir(directory.c_str()) != 0) {
        const int reason = errno;
        const std::string why = error ? error.message() : std::strerror(reason);
        return "cannot use " + directory + " as the data directory: " + why;
    }
    return {};
}
