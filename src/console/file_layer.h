// The program's one way to the system outside the host: the screen-set
// file, listing files, the printer, and what they need to know about the
// folders and the other programs working there. Every call goes through one
// table of function pointers, so that a test can put a disk that fills up,
// fails or writes short in place of the real one. Nothing else in the
// program calls the system (scripts/check_layers.py checks it).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

struct FileLayer {
    int (*openFile)(const char* path, int flags, mode_t mode);
    ssize_t (*readBytes)(int fd, void* buffer, size_t count);
    ssize_t (*writeBytes)(int fd, const void* buffer, size_t count);
    off_t (*seek)(int fd, off_t offset, int whence);
    int (*flushToDisk)(int fd);                        // fsync
    int (*closeFile)(int fd);
    int (*renameFile)(const char* from, const char* to);
    int (*linkFile)(const char* from, const char* to);  // linkat, following a /proc/self/fd link
    int (*removeFile)(const char* path);
    int (*fileStatus)(int fd, struct stat* status);    // fstat
    int (*linkStatus)(const char* path, struct stat* status);  // lstat
    ssize_t (*readLink)(const char* path, char* buffer, size_t size);
    int (*setMode)(int fd, mode_t mode);               // fchmod
    int (*setOwner)(int fd, uid_t owner, gid_t group); // fchown
    int (*truncateFile)(int fd, off_t length);         // ftruncate
    int (*pathStatus)(const char* path, struct stat* status);  // stat, following links
    // flock: LOCK_EX or LOCK_UN, with LOCK_NB not to wait. A lock lives as
    // long as the open file it was taken on, and ends with its process
    // however that ends: it tells a save at work from one that was killed.
    int (*lockFile)(int fd, int operation);
    // Calls each(name, context) for every entry of the folder but "." and
    // "..", until it returns false; -1 when the folder cannot be read.
    int (*listFolder)(const char* path, bool (*each)(const char* name, void* context), void* context);
    // poll for POLLOUT: >0 the descriptor takes bytes (or has an error the
    // next write reports), 0 the time ran out, -1 an error.
    int (*waitWritable)(int fd, int milliseconds);
};

// The table in use; tests replace entries and call useSystemFiles() after.
FileLayer& fileLayer();
// The table of the real system calls.
const FileLayer& systemFiles();
void useSystemFiles();

// Reads until count bytes arrived, the end of the file or an error; returns
// the bytes read (an error after some bytes counts as the end).
size_t readFully(int fd, void* buffer, size_t count);
// Writes until count bytes went out or a write fails; a short write is
// continued. Returns true when every byte was written.
bool writeFully(int fd, const void* buffer, size_t count);
// Whether both names lead to one file on the disk (the same device and
// inode), under any name or link; false when either is missing.
bool sameFileOnDisk(const char* a, const char* b);
// Whether both names are one file: the same file on the disk, or, while
// either does not exist, the same name in the same folder.
bool samePlace(const char* a, const char* b);
// Whether the open file and the name are one file on the disk.
bool sameFileAsOpen(int fd, const char* path);
// Makes an open file's reads and writes wait again (it was opened with
// O_NONBLOCK not to wait for the opening itself).
bool makeBlocking(int fd);
// Whether a file with this status belongs to this process's user and group.
bool ownedByThisUser(const struct stat& status);
// The absolute path with no symbolic link, "." or ".." in it of a file that
// exists; false when there is none or it does not fit.
bool canonicalPath(const char* path, char* canonical, size_t size);
// This process's number, which tells its files from another's of the same
// kind while both run.
long processNumber();
// Takes the lock of an open file without waiting; false when another open
// file (of this or another process) holds it. Where the file system keeps
// no locks, true: no one can be seen holding it.
bool tryLock(int fd);
