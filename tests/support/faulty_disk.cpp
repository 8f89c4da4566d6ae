/*
 * Swaps functions into the shared file layer so that code writing through it meets chosen failures
 * while other calls reach the system. Each faulty function first asks failsNow, which counts the
 * call and decides its fate, then forwards through real(). The state lives at file scope because
 * the replacement functions receive no object, so only one disk can be in force at a time.
 */
#include "support/faulty_disk.h"

#include <fcntl.h>

#include <cerrno>

#include "console/file_layer.h"

namespace {

struct Injection {
    Fault fault = Fault::ioError;
    int failAt = 0;
    int count = 0;
    bool triggered = false;
    bool wroteShort = false;
};

Injection injection;

enum class Kind { write, flush, create, other };

// Counts the operation; true when it must fail, with errno set.
bool failsNow(Kind kind) {
    const int n = ++injection.count;
    switch (injection.fault) {
        case Fault::ioError:
            if (n != injection.failAt) return false;
            errno = EIO;
            break;
        case Fault::fullDisk:
            // With failAt 3 and a read as operation 3, the failures start at the first write,
            // flush or creation after it; reads, closes and renames go on working.
            if (n < injection.failAt || kind == Kind::other) return false;
            errno = ENOSPC;
            break;
        case Fault::shortWrite:
            if (!injection.wroteShort || kind != Kind::write) return false;
            errno = ENOSPC;
            break;
    }
    injection.triggered = true;
    return true;
}

// Goes to systemFiles() and not fileLayer(), which holds the faulty functions while a disk is
// installed and would call them again without end.
const FileLayer& real() { return systemFiles(); }

int faultyOpen(const char* path, int flags, mode_t mode) {
    // O_TMPFILE shares a bit with O_DIRECTORY, so all its bits must match; otherwise opening a
    // folder would count as creating a file.
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    if (failsNow(creates ? Kind::create : Kind::other)) return -1;
    return real().openFile(path, flags, mode);
}
ssize_t faultyRead(int fd, void* buffer, size_t count) {
    if (failsNow(Kind::other)) return -1;
    return real().readBytes(fd, buffer, count);
}
ssize_t faultyWrite(int fd, const void* buffer, size_t count) {
    if (failsNow(Kind::write)) return -1;
    // The halving waits for a write that can be split: with failAt 3, a read as operation 3 and a
    // one-byte write as 4 pass whole, and a five-byte write as 5 passes on two bytes.
    if (injection.fault == Fault::shortWrite && !injection.wroteShort && injection.count >= injection.failAt &&
        count > 1) {
        injection.wroteShort = true;
        injection.triggered = true;
        return real().writeBytes(fd, buffer, count / 2);
    }
    return real().writeBytes(fd, buffer, count);
}
off_t faultySeek(int fd, off_t offset, int whence) {
    if (failsNow(Kind::other)) return -1;
    return real().seek(fd, offset, whence);
}
int faultyFlush(int fd) {
    if (failsNow(Kind::flush)) return -1;
    return real().flushToDisk(fd);
}
int faultyClose(int fd) {
    // A close that fails still releases the descriptor, as close(2) does.
    const bool fails = failsNow(Kind::other);
    const int result = real().closeFile(fd);
    return fails ? -1 : result;
}
int faultyRename(const char* from, const char* to) {
    if (failsNow(Kind::other)) return -1;
    return real().renameFile(from, to);
}
// A link makes a new directory entry, so it counts as a creation and fails on a full disk, unlike
// a rename.
int faultyLink(const char* from, const char* to) {
    if (failsNow(Kind::create)) return -1;
    return real().linkFile(from, to);
}
int faultyRemove(const char* path) {
    if (failsNow(Kind::other)) return -1;
    return real().removeFile(path);
}
int faultyStatus(int fd, struct stat* status) {
    if (failsNow(Kind::other)) return -1;
    return real().fileStatus(fd, status);
}
int faultyLinkStatus(const char* path, struct stat* status) {
    if (failsNow(Kind::other)) return -1;
    return real().linkStatus(path, status);
}
ssize_t faultyReadLink(const char* path, char* buffer, size_t size) {
    if (failsNow(Kind::other)) return -1;
    return real().readLink(path, buffer, size);
}
int faultySetMode(int fd, mode_t mode) {
    if (failsNow(Kind::other)) return -1;
    return real().setMode(fd, mode);
}
int faultySetOwner(int fd, uid_t owner, gid_t group) {
    if (failsNow(Kind::other)) return -1;
    return real().setOwner(fd, owner, group);
}

int faultyTruncate(int fd, off_t length) {
    if (failsNow(Kind::other)) return -1;
    return real().truncateFile(fd, length);
}

int faultyPathStatus(const char* path, struct stat* status) {
    if (failsNow(Kind::other)) return -1;
    return real().pathStatus(path, status);
}
int faultyLock(int fd, int operation) {
    if (failsNow(Kind::other)) return -1;
    return real().lockFile(fd, operation);
}
int faultyListFolder(const char* path, bool (*each)(const char* name, void* context), void* context) {
    if (failsNow(Kind::other)) return -1;
    return real().listFolder(path, each, context);
}

std::size_t roomLeft = 0;

ssize_t writeWhileRoom(int fd, const void* buffer, size_t count) {
    if (roomLeft == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With 10 bytes left, a write of 16 passes on 10; once those are taken, the next write gets
    // ENOSPC.
    const ssize_t written = real().writeBytes(fd, buffer, count < roomLeft ? count : roomLeft);
    // A failed write returns -1, which subtracted as a size_t would enlarge the room by one byte.
    if (written > 0) roomLeft -= static_cast<std::size_t>(written);
    return written;
}

}  // namespace

DiskWithRoom::DiskWithRoom(std::size_t bytes) {
    roomLeft = bytes;
    fileLayer() = systemFiles();
    fileLayer().writeBytes = writeWhileRoom;
}

DiskWithRoom::~DiskWithRoom() { useSystemFiles(); }

FaultyDisk::FaultyDisk(Fault fault, int failAt) {
    // Clears the count and both flags too, so operations are numbered from 1 for each disk.
    injection = Injection{fault, failAt};
    // The entries must follow the order of FileLayer's members; waitWritable stays the real one
    // and is not counted.
    fileLayer() = FileLayer{
        faultyOpen,   faultyRead,   faultyWrite,      faultySeek,     faultyFlush,   faultyClose,    faultyRename,
        faultyLink,   faultyRemove, faultyStatus,     faultyLinkStatus, faultyReadLink, faultySetMode, faultySetOwner,
        faultyTruncate, faultyPathStatus, faultyLock, faultyListFolder, real().waitWritable,
    };
}

FaultyDisk::~FaultyDisk() { useSystemFiles(); }

bool FaultyDisk::triggered() const { return injection.triggered; }

int FaultyDisk::operations() const { return injection.count; }

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::fullDisk: return "full disk";
        case Fault::ioError: return "I/O error";
        case Fault::shortWrite: return "short write";
    }
    return "?";
}
