#include "console/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/file_layer.h"
#include "console/file_paths.h"
#include "console/in_place_journal.h"

namespace {

constexpr int temporaryAttempts = 100;

// The name of temporary number `attempt` of this process beside the target.
bool temporaryName(const FileReplacement& file, int attempt, char* name, size_t size) {
    const int directory = static_cast<int>(directoryLength(file.target));
    const int needed = std::snprintf(name, size, "%.*s.vantoril-%ld-%d.tmp", directory, file.target,
                                     processNumber(), attempt);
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
        // Locked from the start, so that the name it gets at its end marks
        // it as at work.
        static_cast<void>(tryLock(unnamed));
        return unnamed;
    }
    // Older kernels and some file systems know no O_TMPFILE.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    // A temporary left behind by a crash only moves the next save on to the
    // next name.
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        if (!temporaryName(file, attempt, file.temporary, sizeof file.temporary)) break;
        const int fd = fileLayer().openFile(file.temporary, O_WRONLY | O_CREAT | O_EXCL, mode);
        // Locked while the save is at work; a start that clears what killed
        // saves left may take it away between its making and its lock, and
        // the next name is tried then.
        if (fd >= 0 && tryLock(fd) && sameFileAsOpen(fd, file.temporary)) return fd;
        if (fd >= 0) {
            fileLayer().closeFile(fd);
            continue;
        }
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
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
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

// Copies length bytes at from of the old file to the same place in the new.
bool copyBytes(FileReplacement& file, off_t from, off_t length) {
    if (fileLayer().seek(file.oldFd, from, SEEK_SET) != from || fileLayer().seek(file.fd, from, SEEK_SET) != from)
        return false;
    unsigned char buffer[65536];
    while (length > 0) {
        const size_t chunk = length < static_cast<off_t>(sizeof buffer) ? static_cast<size_t>(length) : sizeof buffer;
        if (readFully(file.oldFd, buffer, chunk) != chunk) return false;
        if (!writeFully(file.fd, buffer, chunk)) return false;
        length -= static_cast<off_t>(chunk);
    }
    return true;
}

// Carries the old file's bytes from `from` on into the new file. Only the
// parts that hold data are read and written: the holes of a sparse file stay
// holes (the new file's length is set at the end), so a set in front of a
// huge sparse file costs what the set costs. A file system that tells no
// holes reports all of the file as data.
bool copyTail(FileReplacement& file, off_t from) {
    if (file.oldFd < 0 || file.oldSize <= from) return true;
#if !defined(SEEK_DATA) || !defined(SEEK_HOLE)
    // A system that cannot tell data from holes copies all of the tail.
    if (!copyBytes(file, from, file.oldSize - from)) return false;
#else
    for (off_t at = from; at < file.oldSize;) {
        off_t data = fileLayer().seek(file.oldFd, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole to the end
        if (data < 0) data = at;                // no answer: copy it all
        if (data >= file.oldSize) break;
        off_t hole = fileLayer().seek(file.oldFd, data, SEEK_HOLE);
        if (hole < 0 || hole > file.oldSize) hole = file.oldSize;
        if (!copyBytes(file, data, hole - data)) return false;
        at = hole;
    }
#endif
    return fileLayer().truncateFile(file.fd, file.oldSize) == 0;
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

// Whether a name is one of our temporaries, ".vantoril-<number>-<n>.tmp".
bool isTemporaryName(const char* name) {
    const auto digits = [](const char*& c) {
        const char* start = c;
        while (*c >= '0' && *c <= '9') ++c;
        return c != start;
    };
    const char* c = name + 10;
    if (std::strncmp(name, ".vantoril-", 10) != 0 || !digits(c) || *c != '-') return false;
    ++c;
    return digits(c) && std::strcmp(c, ".tmp") == 0;
}

// Opens the file the name leads to, if it exists, as it would be written
// in place, and learns its kind and size. Without blocking: a named pipe
// with no reader would wait for ever. False, with errno set, when it exists
// but cannot be opened for writing.
bool openOldFile(FileReplacement& file, struct stat& status) {
    const int existing = fileLayer().openFile(file.target, O_RDWR | O_NONBLOCK, 0);
    if (existing < 0) return errno == ENOENT;
    if (fileLayer().fileStatus(existing, &status) != 0) {
        const int error = errno;
        fileLayer().closeFile(existing);
        return errno = error, false;
    }
    file.oldFd = existing;
    file.oldSize = status.st_size;
    file.regular = S_ISREG(status.st_mode);
    file.device = S_ISCHR(status.st_mode);
    if (file.device) {
        // A device blocks as it always does.
        makeBlocking(existing);
    }
    return true;
}

// Whether the old file must be written where it is: a device (a rename
// cannot replace it) or, when the caller allows it, a regular file with
// other names (a rename would leave them with the old content).
bool mustWriteInPlace(const FileReplacement& file, const struct stat& status, off_t inPlaceLength) {
    return file.device || (file.regular && inPlaceLength >= 0 && status.st_nlink > 1);
}

// Gives the new file the old one's permissions and, where the program may
// set it, its owner. False, with errno set, when the permissions cannot be
// set.
bool takeOverOwnership(FileReplacement& file, const struct stat& status) {
    if (fileLayer().setMode(file.fd, status.st_mode & 07777) != 0) return false;
    // Only a privileged user can give a file away; for anyone else the new
    // file is theirs, as it would be after any other save.
    if (!ownedByThisUser(status))
        static_cast<void>(fileLayer().setOwner(file.fd, status.st_uid, status.st_gid));
    return true;
}

// Makes the temporary the new content goes into. Where the directory
// refuses one and the caller allows it, the old file is written in place
// instead; a full disk allows that only when the new content fits over it.
bool openNewFile(FileReplacement& file, const struct stat& status, off_t inPlaceLength) {
    const bool existing = file.oldFd >= 0;
    // A new file is readable and writable as far as the umask allows; a
    // replacement gets exactly the old file's permissions.
    file.fd = openTemporary(file, existing ? S_IRUSR | S_IWUSR : 0666);
    if (file.fd < 0) {
        const int error = errno;
        const bool fits = inPlaceLength >= 0 && file.oldSize >= inPlaceLength;
        if (existing && inPlaceLength >= 0 && refusesTemporaries(error) && (!noRoom(error) || fits)) {
            switchInPlace(file);
            return true;
        }
        return errno = error, false;
    }
    return !existing || takeOverOwnership(file, status);
}

}  // namespace

bool beginReplacement(FileReplacement& file, const char* fileName, off_t inPlaceLength) {
    file = FileReplacement{};
    if (fileName[0] == '\0') return errno = ENOENT, false;
    if (!resolveLinks(fileName, file.target, sizeof file.target)) return errno = ELOOP, false;

    struct stat status {};
    if (!openOldFile(file, status)) return false;
    // Anything else but a regular file or a device (a named pipe, a socket,
    // a directory) is refused.
    if (file.oldFd >= 0 && !file.regular && !file.device) {
        abandonReplacement(file);
        return errno = EINVAL, false;
    }
    if (file.oldFd >= 0 && mustWriteInPlace(file, status, inPlaceLength)) {
        switchInPlace(file);
        return true;
    }
    if (openNewFile(file, status, inPlaceLength)) return true;
    const int error = errno;
    abandonReplacement(file);
    return errno = error, false;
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

void abandonReplacement(FileReplacement& file) {
    if (file.fd >= 0) fileLayer().closeFile(file.fd);
    file.fd = -1;
    if (file.temporary[0] != '\0') fileLayer().removeFile(file.temporary);
    file.temporary[0] = '\0';
    if (file.oldFd >= 0) fileLayer().closeFile(file.oldFd);
    file.oldFd = -1;
}

namespace {

// Writes until every byte went out or a write fails, continuing a short
// write; the number of bytes written.
size_t writeAsFarAsItGoes(int fd, const uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = fileLayer().writeBytes(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing would repeat for ever: the disk is full.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// After a write to the temporary or its commit failed for want of room:
// drops the temporary and makes fd the old file itself, at its start, when
// new content of this length fits over it. False otherwise.
bool writeInPlaceInstead(FileReplacement& file, off_t length) {
    if (file.inPlace || file.oldFd < 0 || !noRoom(file.error) || file.oldSize < length) return false;
    dropTemporary(file);
    // The copy of the tail read the old file from the middle.
    if (fileLayer().seek(file.oldFd, 0, SEEK_SET) != 0) return false;
    switchInPlace(file);
    return true;
}

// The image over the file itself, open at its start. A regular file gets
// the image in its journal first, so that a kill in the middle leaves the
// old content or the new once the journal is settled; without a journal (no
// room, a directory that takes no new file) the image goes in place all the
// same: that is the last way left to write it.
ImageWritten writeImageInPlace(FileReplacement& file, const uint8_t* image, size_t length,
                               const ImageReplacement& how) {
    ImageWritten done;
    done.inPlace = true;
    Journal journal;
    if (file.regular) writeJournal(journal, file.target, image, length);
    done.written = writeAsFarAsItGoes(file.fd, image, length);
    if (done.written == length) {
        done.outcome = ImageOutcome::replaced;
    } else {
        file.error = errno;
        done.outcome = ImageOutcome::writtenShort;
        const std::vector<uint8_t> correction = how.correction ? how.correction(done.written) : std::vector<uint8_t>{};
        if (!correction.empty()) {
            if (fileLayer().seek(file.fd, 0, SEEK_SET) != 0) done.outcome = ImageOutcome::notReached;
            else if (!writeFully(file.fd, correction.data(), correction.size())) done.outcome = ImageOutcome::notCorrected;
        }
    }
    // An image that may not have reached the disk is not written.
    if (!commitReplacement(file, static_cast<off_t>(length)) && done.outcome == ImageOutcome::replaced)
        done.outcome = ImageOutcome::notOnDisk;
    abandonReplacement(file);
    // The file holds what it will hold: the journal has done its work.
    removeJournal(journal);
    return done;
}

}  // namespace

ImageWritten replaceFileWithImage(const char* fileName, const uint8_t* image, size_t length,
                                  const ImageReplacement& how) {
    ImageWritten done;
    // What a write of this file killed in the middle left is settled before
    // the file is touched: the write below may fail, and the file must then
    // be whole.
    if (how.mayWriteInPlace) settleJournalsOf(fileName);
    const off_t inPlaceLength = how.mayWriteInPlace ? static_cast<off_t>(length) : -1;
    FileReplacement file;
    if (!beginReplacement(file, fileName, inPlaceLength)) return done;
    if (file.device && how.refuseDevices) {
        abandonReplacement(file);
        return done;
    }
    if (how.opened) how.opened();
    if (file.inPlace) return writeImageInPlace(file, image, length, how);

    done.written = writeAsFarAsItGoes(file.fd, image, length);
    if (done.written < length) file.error = errno;
    // Without the tail, the copy starts where the old file ends: there is
    // nothing to carry over.
    const off_t keptFrom = how.keepTail ? static_cast<off_t>(length) : file.oldSize;
    if (done.written == length && commitReplacement(file, keptFrom)) {
        // A journal still beside the file (one the settling could not
        // apply) is older than what is there now: it must never be applied.
        if (how.mayWriteInPlace) settleJournalsOf(file.target, Settle::discard);
        done.outcome = ImageOutcome::replaced;
        return done;
    }
    // No room for a second copy beside the file, but the image fits over
    // the file itself.
    if (!how.mayWriteInPlace || !writeInPlaceInstead(file, inPlaceLength)) {
        abandonReplacement(file);
        // Every byte was written, but nothing is on the disk until the new
        // file has replaced the old one.
        done.outcome = done.written == length ? ImageOutcome::notOnDisk : ImageOutcome::writtenShort;
        return done;
    }
    return writeImageInPlace(file, image, length, how);
}

void removeStaleTemporaries(const char* fileName) {
    char target[PATH_MAX];
    if (fileName[0] == '\0' || !resolveLinks(fileName, target, sizeof target)) return;
    char directory[PATH_MAX];
    directoryOf(target, directory, sizeof directory);
    for (const std::string& name : namesInFolder(directory, isTemporaryName)) {
        char path[PATH_MAX];
        if (std::snprintf(path, sizeof path, "%.*s%s", static_cast<int>(directoryLength(target)), target,
                          name.c_str()) >= static_cast<int>(sizeof path))
            continue;
        // A save at work holds its temporary locked; one that was killed,
        // whatever number its process had, holds nothing.
        const int fd = fileLayer().openFile(path, O_RDONLY | O_NONBLOCK, 0);
        if (fd < 0) continue;
        if (tryLock(fd) && sameFileAsOpen(fd, path)) fileLayer().removeFile(path);
        fileLayer().closeFile(fd);
    }
}
