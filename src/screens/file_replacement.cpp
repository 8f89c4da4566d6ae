#include "screens/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/file_layer.h"

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
constexpr int kTemporaryAttempts = 100;

// Length of the directory part of path, the final '/' included (0: none).
size_t directoryLength(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
}

// Follows symbolic links from name to the file they lead to, which need not
// exist yet (a dangling link is written through to its target). False when
// the chain is too long or a path does not fit.
bool resolveLinks(const char* name, char* path, size_t size) {
    if (std::snprintf(path, size, "%s", name) >= static_cast<int>(size)) return false;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat status {};
        if (fileLayer().linkStatus(path, &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t length = fileLayer().readLink(path, link, sizeof link - 1);
        if (length < 0) return true;
        link[length] = '\0';
        char next[PATH_MAX];
        const int needed = link[0] == '/'
                               ? std::snprintf(next, sizeof next, "%s", link)
                               : std::snprintf(next, sizeof next, "%.*s%s", static_cast<int>(directoryLength(path)), path, link);
        if (needed >= static_cast<int>(sizeof next) || std::strlen(next) >= size) return false;
        std::memcpy(path, next, std::strlen(next) + 1);
    }
    return false;
}

// The directory part of target, "." when it has none.
void directoryOf(const char* target, char* directory, size_t size) {
    const size_t length = directoryLength(target);
    if (length == 0) std::snprintf(directory, size, ".");
    else std::snprintf(directory, size, "%.*s", static_cast<int>(length), target);
}

// The name of temporary number `attempt` of this process beside the target.
bool temporaryName(const FileReplacement& file, int attempt, char* name, size_t size) {
    const int directory = static_cast<int>(directoryLength(file.target));
    const int needed = std::snprintf(name, size, "%.*s.vantoril-%ld-%d.tmp", directory, file.target,
                                     static_cast<long>(getpid()), attempt);
    return needed < static_cast<int>(size);
}

// A temporary without a name where the file system makes one, else a named
// one; -1 with errno set when the directory refuses both.
int openTemporary(FileReplacement& file, mode_t mode) {
    char directory[PATH_MAX];
    directoryOf(file.target, directory, sizeof directory);
    const int unnamed = fileLayer().openFile(directory, O_TMPFILE | O_WRONLY, mode);
    if (unnamed >= 0) {
        file.unnamed = true;
        return unnamed;
    }
    // Older kernels and some file systems know no O_TMPFILE.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    // A temporary left behind by a crash only moves the next save on to the
    // next name.
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        if (!temporaryName(file, attempt, file.temporary, sizeof file.temporary)) break;
        const int fd = fileLayer().openFile(file.temporary, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            file.temporary[0] = '\0';
            return -1;
        }
    }
    file.temporary[0] = '\0';
    errno = EEXIST;
    return -1;
}

// Gives the unnamed temporary its name beside the target.
bool nameTemporary(FileReplacement& file) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", file.fd);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        char name[PATH_MAX];
        if (!temporaryName(file, attempt, name, sizeof name)) return false;
        if (fileLayer().linkFile(self, name) == 0) {
            std::memcpy(file.temporary, name, std::strlen(name) + 1);
            file.unnamed = false;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool noRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// Why a temporary could not be made, when writing in place is the way left.
bool refusesTemporaries(int error) { return error == EACCES || error == EPERM || error == EROFS || noRoom(error); }

// Makes the old file itself the file written, from where it stands.
void switchInPlace(FileReplacement& file) {
    file.fd = file.oldFd;
    file.oldFd = -1;
    file.inPlace = true;
}

bool copyTail(FileReplacement& file, off_t from) {
    if (file.oldFd < 0 || file.oldSize <= from) return true;
    if (fileLayer().seek(file.oldFd, from, SEEK_SET) != from) return false;
    off_t left = file.oldSize - from;
    unsigned char buffer[4096];
    while (left > 0) {
        const size_t chunk = left < static_cast<off_t>(sizeof buffer) ? static_cast<size_t>(left) : sizeof buffer;
        if (readFully(file.oldFd, buffer, chunk) != chunk) return false;
        if (!writeFully(file.fd, buffer, chunk)) return false;
        left -= static_cast<off_t>(chunk);
    }
    return true;
}

// Makes the rename itself durable; the new file is in place already, so a
// failure here changes nothing the program could act on.
void flushDirectory(const char* target) {
    char directory[PATH_MAX];
    directoryOf(target, directory, sizeof directory);
    const int fd = fileLayer().openFile(directory, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return;
    fileLayer().flushToDisk(fd);
    fileLayer().closeFile(fd);
}

// Closes and removes the temporary, keeping the old file open.
void dropTemporary(FileReplacement& file) {
    if (file.fd >= 0) fileLayer().closeFile(file.fd);
    file.fd = -1;
    if (file.temporary[0] != '\0') fileLayer().removeFile(file.temporary);
    file.temporary[0] = '\0';
    file.unnamed = false;
}

bool failWith(FileReplacement& file) {
    file.error = errno;
    dropTemporary(file);
    return false;
}

// Whether a name is one of our temporaries, ".vantoril-<pid>-<n>.tmp", and
// the process that made it.
bool isTemporaryName(const char* name, long& pid) {
    const auto digits = [](const char*& c) {
        const char* start = c;
        while (*c >= '0' && *c <= '9') ++c;
        return c != start;
    };
    const char* c = name + 10;
    if (std::strncmp(name, ".vantoril-", 10) != 0 || !digits(c) || *c != '-') return false;
    pid = std::strtol(name + 10, nullptr, 10);
    ++c;
    return digits(c) && std::strcmp(c, ".tmp") == 0 && pid > 0;
}

}  // namespace

bool beginReplacement(FileReplacement& file, const char* fileName, off_t inPlaceLength) {
    file = FileReplacement{};
    if (fileName[0] == '\0') return errno = ENOENT, false;
    if (!resolveLinks(fileName, file.target, sizeof file.target)) return errno = ELOOP, false;

    // The file must be writable where it is, as if it were written in place.
    // Without blocking: a named pipe with no reader would wait for ever.
    const int existing = fileLayer().openFile(file.target, O_RDWR | O_NONBLOCK, 0);
    if (existing < 0 && errno != ENOENT) return false;
    struct stat status {};
    if (existing >= 0) {
        if (fileLayer().fileStatus(existing, &status) != 0) {
            const int error = errno;
            fileLayer().closeFile(existing);
            return errno = error, false;
        }
        file.oldFd = existing;
        file.oldSize = status.st_size;
        file.regular = S_ISREG(status.st_mode);
        if (S_ISCHR(status.st_mode)) {
            // A device blocks as it always does.
            ::fcntl(existing, F_SETFL, ::fcntl(existing, F_GETFL) & ~O_NONBLOCK);
            switchInPlace(file);
            return true;
        }
        if (!file.regular) {
            abandonReplacement(file);
            return errno = EINVAL, false;
        }
        // A rename would leave the other names with the old content.
        if (inPlaceLength >= 0 && status.st_nlink > 1) {
            switchInPlace(file);
            return true;
        }
    }

    // A new file is readable and writable as far as the umask allows; a
    // replacement gets exactly the old file's permissions.
    file.fd = openTemporary(file, existing >= 0 ? S_IRUSR | S_IWUSR : 0666);
    if (file.fd < 0) {
        const int error = errno;
        const bool fits = inPlaceLength >= 0 && file.oldSize >= inPlaceLength;
        if (existing >= 0 && inPlaceLength >= 0 && refusesTemporaries(error) && (!noRoom(error) || fits)) {
            switchInPlace(file);
            return true;
        }
        abandonReplacement(file);
        return errno = error, false;
    }
    if (existing >= 0) {
        if (fileLayer().setMode(file.fd, status.st_mode & 07777) != 0) {
            const int error = errno;
            abandonReplacement(file);
            return errno = error, false;
        }
        // Only a privileged user can give a file away; for anyone else the
        // new file is theirs, as it would be after any other save.
        if (status.st_uid != geteuid() || status.st_gid != getegid())
            static_cast<void>(fileLayer().setOwner(file.fd, status.st_uid, status.st_gid));
    }
    return true;
}

bool commitReplacement(FileReplacement& file, off_t newLength) {
    if (file.inPlace) {
        // A device has nothing to flush; a regular file must reach the disk.
        const bool flushed = !file.regular || fileLayer().flushToDisk(file.fd) == 0;
        if (!flushed) file.error = errno;
        const bool closed = fileLayer().closeFile(file.fd) == 0;
        file.fd = -1;
        return flushed && closed;
    }
    if (!copyTail(file, newLength) || fileLayer().flushToDisk(file.fd) != 0) return failWith(file);
    if (file.unnamed && !nameTemporary(file)) return failWith(file);
    const int closed = fileLayer().closeFile(file.fd);
    file.fd = -1;
    if (closed != 0 || fileLayer().renameFile(file.temporary, file.target) != 0) return failWith(file);
    file.temporary[0] = '\0';
    flushDirectory(file.target);
    abandonReplacement(file);  // closes the old file; nothing is left to remove
    return true;
}

bool commitWholeReplacement(FileReplacement& file) {
    // The tail starts where the old file ends: there is none to copy.
    return commitReplacement(file, file.oldSize);
}

bool writeInPlaceInstead(FileReplacement& file, off_t length) {
    if (file.inPlace || file.oldFd < 0 || !noRoom(file.error) || file.oldSize < length) return false;
    dropTemporary(file);
    // The copy of the tail read the old file from the middle.
    if (fileLayer().seek(file.oldFd, 0, SEEK_SET) != 0) return false;
    switchInPlace(file);
    return true;
}

void abandonReplacement(FileReplacement& file) {
    if (file.fd >= 0) fileLayer().closeFile(file.fd);
    file.fd = -1;
    if (file.temporary[0] != '\0') fileLayer().removeFile(file.temporary);
    file.temporary[0] = '\0';
    if (file.oldFd >= 0) fileLayer().closeFile(file.oldFd);
    file.oldFd = -1;
}

void removeStaleTemporaries(const char* fileName) {
    char target[PATH_MAX];
    if (fileName[0] == '\0' || !resolveLinks(fileName, target, sizeof target)) return;
    char directory[PATH_MAX];
    directoryOf(target, directory, sizeof directory);
    DIR* listing = ::opendir(directory);
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        long pid = 0;
        if (!isTemporaryName(entry->d_name, pid)) continue;
        // Only a process that is gone cannot finish its save any more.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        char path[PATH_MAX];
        if (std::snprintf(path, sizeof path, "%.*s%s", static_cast<int>(directoryLength(target)), target,
                          entry->d_name) < static_cast<int>(sizeof path))
            fileLayer().removeFile(path);
    }
    ::closedir(listing);
}
