#include "console/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int systemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags | O_CLOEXEC, mode); }

// Gives a file opened without a name (O_TMPFILE) the name `to`: `from` is
// its /proc/self/fd entry, which linkat follows to the open file.
int systemLink(const char* from, const char* to) { return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW); }

const FileLayer kSystemFiles = {
    systemOpen, ::read,   ::write, ::lseek, ::fsync,    ::close,  std::rename, systemLink,
    ::unlink,   ::fstat,  ::lstat, ::readlink, ::fchmod, ::fchown, ::ftruncate,
};

FileLayer current = kSystemFiles;

}  // namespace

FileLayer& fileLayer() { return current; }

const FileLayer& systemFiles() { return kSystemFiles; }

void useSystemFiles() { current = kSystemFiles; }

size_t readFully(int fd, void* buffer, size_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = current.readBytes(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

bool writeFully(int fd, const void* buffer, size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = current.writeBytes(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing would repeat for ever: the disk is full.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool sameFileOnDisk(const char* a, const char* b) {
    struct stat first {}, second {};
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
