#include "screens/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

int openTemporary(FileReplacement& file, mode_t mode) {
    const int directory = static_cast<int>(directoryLength(file.target));
    // A temporary left behind by a crash only moves the next save on to the
    // next name.
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const int needed = std::snprintf(file.temporary, sizeof file.temporary, "%.*s.vantoril-%ld-%d.tmp", directory,
                                         file.target, static_cast<long>(getpid()), attempt);
        if (needed >= static_cast<int>(sizeof file.temporary)) break;
        const int fd = fileLayer().openFile(file.temporary, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    file.temporary[0] = '\0';
    return -1;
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
    const size_t length = directoryLength(target);
    if (length == 0) std::snprintf(directory, sizeof directory, ".");
    else std::snprintf(directory, sizeof directory, "%.*s", static_cast<int>(length), target);
    const int fd = fileLayer().openFile(directory, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return;
    fileLayer().flushToDisk(fd);
    fileLayer().closeFile(fd);
}

}  // namespace

bool beginReplacement(FileReplacement& file, const char* fileName) {
    file = FileReplacement{};
    if (fileName[0] == '\0') return false;
    if (!resolveLinks(fileName, file.target, sizeof file.target)) return false;

    // The file must be writable where it is, as if it were written in place.
    const int existing = fileLayer().openFile(file.target, O_RDWR, 0);
    if (existing < 0 && errno != ENOENT) return false;
    struct stat status {};
    if (existing >= 0) {
        if (fileLayer().fileStatus(existing, &status) != 0) {
            fileLayer().closeFile(existing);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            file.fd = existing;
            file.inPlace = true;
            return true;
        }
        file.oldFd = existing;
        file.oldSize = status.st_size;
    }

    // A new file is readable and writable as far as the umask allows; a
    // replacement gets exactly the old file's permissions.
    file.fd = openTemporary(file, existing >= 0 ? S_IRUSR | S_IWUSR : 0666);
    if (file.fd < 0) {
        abandonReplacement(file);
        return false;
    }
    if (existing >= 0) {
        if (fileLayer().setMode(file.fd, status.st_mode & 07777) != 0) {
            abandonReplacement(file);
            return false;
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
        const bool closed = fileLayer().closeFile(file.fd) == 0;
        file.fd = -1;
        return closed;
    }
    if (!copyTail(file, newLength) || fileLayer().flushToDisk(file.fd) != 0) {
        abandonReplacement(file);
        return false;
    }
    const int closed = fileLayer().closeFile(file.fd);
    file.fd = -1;
    if (closed != 0 || fileLayer().renameFile(file.temporary, file.target) != 0) {
        abandonReplacement(file);
        return false;
    }
    file.temporary[0] = '\0';
    flushDirectory(file.target);
    abandonReplacement(file);  // closes the old file; nothing is left to remove
    return true;
}

bool commitWholeReplacement(FileReplacement& file) {
    // The tail starts where the old file ends: there is none to copy.
    return commitReplacement(file, file.oldSize);
}

void abandonReplacement(FileReplacement& file) {
    if (file.fd >= 0) fileLayer().closeFile(file.fd);
    file.fd = -1;
    if (file.temporary[0] != '\0') fileLayer().removeFile(file.temporary);
    file.temporary[0] = '\0';
    if (file.oldFd >= 0) fileLayer().closeFile(file.oldFd);
    file.oldFd = -1;
}
