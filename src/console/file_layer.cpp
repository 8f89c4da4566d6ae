/*
 * Sends file calls through a replaceable table of function pointers that starts as a copy of the
 * real system calls. The helpers that read, write, compare and lock files use the table in force,
 * so a replaced entry changes their behaviour too. makeBlocking, canonicalPath and the user and
 * process queries call the system directly. The table is one plain global, so a change to it
 * reaches every later caller.
 */
#include "console/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// O_CLOEXEC keeps the descriptor out of a program started by exec, where it would hold a flock
// beyond this process's own close.
int systemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags | O_CLOEXEC, mode); }

// Gives a file opened without a name (O_TMPFILE) the name `to`: `from` is
// its /proc/self/fd entry, which linkat follows to the open file.
int systemLink(const char* from, const char* to) { return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW); }

int systemListFolder(const char* path, bool (*each)(const char* name, void* context), void* context) {
    DIR* folder = ::opendir(path);
    if (folder == nullptr) return -1;
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        // The name lies in readdir's own entry, which the next call may overwrite: each must copy
        // what it keeps. Stopping early still returns 0.
        if (!each(name, context)) break;
    }
    ::closedir(folder);
    return 0;
}

int systemWaitWritable(int fd, int milliseconds) {
    pollfd look{fd, POLLOUT, 0};
    return ::poll(&look, 1, milliseconds);
}

// The entries must stand in the order of the FileLayer fields. Several share a type, such as stat
// and lstat or fsync and close, so a swapped pair would still compile.
const FileLayer systemFileLayer = {
    systemOpen, ::read,   ::write, ::lseek, ::fsync,    ::close,  std::rename, systemLink,
    ::unlink,   ::fstat,  ::lstat, ::readlink, ::fchmod, ::fchown, ::ftruncate,
    ::stat,     ::flock,  systemListFolder, systemWaitWritable,
};

FileLayer current = systemFileLayer;

}  // namespace

FileLayer& fileLayer() { return current; }

const FileLayer& systemFiles() { return systemFileLayer; }

void useSystemFiles() { current = systemFileLayer; }

size_t readFully(int fd, void* buffer, size_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < count) {
        // After a short read the next call asks for the rest: with 100 wanted and 60 delivered, 40
        // more go to bytes + 60.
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
    return current.pathStatus(a, &first) == 0 && current.pathStatus(b, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool samePlace(const char* a, const char* b) {
    struct stat status {};
    // Device and inode decide when both names exist, since comparing paths would miss hard links.
    if (current.pathStatus(a, &status) == 0 && current.pathStatus(b, &status) == 0) return sameFileOnDisk(a, b);
    namespace fs = std::filesystem;
    std::error_code aError, bError;
    // weakly_canonical resolves the part that exists and normalises the rest, so ./new.txt and
    // new.txt match before the file is made.
    const fs::path first = fs::weakly_canonical(fs::absolute(a, aError), aError);
    const fs::path second = fs::weakly_canonical(fs::absolute(b, bError), bError);
    return !aError && !bError && first == second;
}

bool sameFileAsOpen(int fd, const char* path) {
    struct stat open {}, named {};
    return current.fileStatus(fd, &open) == 0 && current.pathStatus(path, &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool makeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK is taken out.
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

bool ownedByThisUser(const struct stat& status) { return status.st_uid == ::geteuid() && status.st_gid == ::getegid(); }

bool canonicalPath(const char* path, char* canonical, size_t size) {
    char resolved[PATH_MAX];
    // The terminator needs a byte too: size - 1 characters is the longest path that fits.
    if (::realpath(path, resolved) == nullptr || std::strlen(resolved) >= size) return false;
    std::memcpy(canonical, resolved, std::strlen(resolved) + 1);
    return true;
}

long processNumber() { return static_cast<long>(::getpid()); }

bool tryLock(int fd) {
    for (;;) {
        if (current.lockFile(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        // A file system that keeps no locks cannot tell a running save from
        // a killed one: the file counts as nobody's, and the save goes on.
        return errno != EWOULDBLOCK;
    }
}
