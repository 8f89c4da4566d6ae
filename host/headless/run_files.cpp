#include "headless/run_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "console/host.h"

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
    if (options.keys && *options.keys != "-") {
        // Told to the program, so that no listing or save goes over it.
        std::error_code error;
        if (!chooseKeyScriptFile(std::filesystem::absolute(*options.keys, error).c_str()))
            return "the key script's path is too long: " + *options.keys;
    }

    if (options.out) {
        std::error_code error;
        std::filesystem::create_directories(*options.out, error);
        if (!std::filesystem::is_directory(*options.out, error)) return "cannot make the output directory " + *options.out;
        // Taken from where the command was given, whatever directory the
        // program then runs in.
        options.settings.outDirectory = std::filesystem::absolute(*options.out, error).string();
    }
    if (options.log) {
        std::error_code error;
        files.logPath = std::filesystem::absolute(*options.log, error).string();
        // Not emptied yet, and not made when it is there: it may be a file
        // the log must not destroy.
        int fd = open(files.logPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = open(files.logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            files.logMade = fd >= 0;
        }
        if (fd >= 0) files.log.reset(fdopen(fd, "a"));
        if (!files.log) {
            if (fd >= 0) close(fd);
            return "cannot write the log " + *options.log;
        }
        std::setvbuf(files.log.get(), nullptr, _IOLBF, 0);
        options.settings.log = files.log.get();
    }
    return {};
}

namespace {

// Whether two open files are one file on the disk (the script may have come
// through a link or on standard input).
bool sameFile(std::FILE* a, std::FILE* b) {
    struct stat first{}, second{};
    return fstat(fileno(a), &first) == 0 && fstat(fileno(b), &second) == 0 && S_ISREG(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

std::string takeLogPlace(RunFiles& files) {
    if (!files.log) return {};
    if (files.script && sameFile(files.script.get(), files.log.get())) {
        // Emptied, the log would take the keys the run has yet to read.
        files.log.reset();
        return "the log " + files.logPath + " is the key script: the log would destroy it";
    }
    if (!chooseLogFile(files.logPath.c_str())) return "the log's path is too long: " + files.logPath;
    if (const char* problem = logProblem(files.logPath.c_str())) {
        files.log.reset();
        if (files.logMade) unlink(files.logPath.c_str());
        chooseLogFile("");
        return problem;
    }
    if (ftruncate(fileno(files.log.get()), 0) != 0) return "cannot write the log " + files.logPath;
    return {};
}

namespace {

constexpr const char* probePrefix = ".vantoril-headless-";

// Removes the probes that runs killed between making and removing theirs
// left in the directory: those no running probe holds locked.
void removeLeftProbes(const std::string& directory) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind(probePrefix, 0) != 0) continue;
        const int fd = open(entry->path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(entry->path().c_str());
        close(fd);
    }
}

}  // namespace

// A file without a name is made there (nothing is left if the run is
// killed), or, where the file system knows no such files, a named one that
// is held locked while it exists and removed again; a start removes what a
// killed run left of those.
bool canWriteIn(const std::string& directory) {
    const int unnamed = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) return close(unnamed), true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    removeLeftProbes(directory);
    std::string pattern = directory + "/" + probePrefix + "XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    flock(fd, LOCK_EX | LOCK_NB);
    unlink(pattern.c_str());
    close(fd);
    return true;
}
