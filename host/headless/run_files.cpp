#include "headless/run_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// Opens the key script for streaming; null when it cannot be read.
std::FILE* openScript(const std::optional<std::string>& path) {
    if (!path || *path == "-") return stdin;
    // A directory opens like a file but reads as nothing: it is no script.
    std::error_code error;
    if (std::filesystem::is_directory(*path, error)) return nullptr;
    return std::fopen(path->c_str(), "rb");
}

}  // namespace

void FileCloser::operator()(std::FILE* file) const {
    if (file != stdin) std::fclose(file);
}

std::string openRunFiles(HeadlessOptions& options, RunFiles& files) {
    files.script.reset(openScript(options.keys));
    if (!files.script) return "cannot read the key script " + options.keys.value_or("from standard input");
    files.scriptName = options.keys && *options.keys != "-" ? *options.keys : "standard input";

    if (options.out) {
        std::error_code error;
        std::filesystem::create_directories(*options.out, error);
        if (!std::filesystem::is_directory(*options.out, error)) return "cannot make the output directory " + *options.out;
        // Taken from where the command was given, whatever directory the
        // program then runs in.
        options.settings.outDirectory = std::filesystem::absolute(*options.out, error).string();
    }
    if (options.log) {
        files.log.reset(std::fopen(options.log->c_str(), "w"));
        if (!files.log) return "cannot write the log " + *options.log;
        std::setvbuf(files.log.get(), nullptr, _IOLBF, 0);
        options.settings.log = files.log.get();
    }
    return {};
}

// A file without a name is made there (nothing is left if the run is
// killed), or, where the file system knows no such files, a named one that
// is removed again.
bool canWriteIn(const std::string& directory) {
    const int unnamed = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) return close(unnamed), true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    std::string pattern = directory + "/.vantoril-headless-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    close(fd);
    unlink(pattern.c_str());
    return true;
}
