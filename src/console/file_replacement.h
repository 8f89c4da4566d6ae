// Replacing a file without ever destroying it: the new content goes into a
// temporary file in the same directory, is flushed to the disk and is then
// renamed over the old name in one step. A failure at any point before the
// rename leaves the old file exactly as it was and removes the temporary.
//
// The temporary is made without a name (O_TMPFILE) where the file system
// allows it and gets one, ".vantoril-<pid>-<n>.tmp", only once it is
// complete, just before the rename: a save killed while it writes leaves
// nothing behind. Where a name is needed from the start, or a kill falls
// between the naming and the rename, the temporary is left behind;
// removeStaleTemporaries clears those. A save holds its temporary locked
// while it works, and the lock ends with its process: that, not the
// process's number, tells a killed save's temporary from a running one's.
//
// The replacement keeps the old file's permissions (and its owner, where the
// program may set it), writes through a symbolic link to the file it names,
// and carries over the old file's bytes beyond the new content, so that the
// file reads as if the new content had been written over its start (the
// holes of a sparse file are not read, and stay holes).
//
// Some files are written in place instead, flushed to the disk, their tail
// kept: a character device (a rename cannot replace it), and, when the
// caller allows it, a regular file with other hard links (a rename would
// split it from them) or one beside which no temporary can be made or
// filled (a directory the user cannot write, a disk without room for a
// second copy). Anything else that is not a regular file (a named pipe, a
// socket, a directory) is refused.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The one call a save makes: the file replaced by an image the caller has
// built whole. Where the replacement allows writing in place (see above),
// the image goes over the file itself through the file's journal
// (in_place_journal.h), and a journal a killed save left for the file is
// settled before the file is touched and dropped after a rename.
struct ImageReplacement {
    // The old file's bytes beyond the image stay, as if the image had been
    // written over the file's start; otherwise the image is the whole file
    // (a file written in place keeps them all the same).
    bool keepTail = false;
    // A regular file with other links, or one beside which no temporary can
    // be made or filled, is written in place, through its journal.
    bool mayWriteInPlace = false;
    // A character device takes no image: it keeps nothing.
    bool refuseDevices = false;
    // Called once the file is open, before the first byte goes out.
    std::function<void()> opened;
    // In place, after a write that stopped short of the whole image: the
    // bytes that go over the file's start so that it tells what it holds,
    // given how many bytes of the image reached it; none to leave it so.
    std::function<std::vector<uint8_t>(size_t written)> correction;
};

enum class ImageOutcome {
    replaced,        // the whole image is on the disk under the name
    notOpened,       // the file could not be opened, or is of a refused kind
    writtenShort,    // `written` bytes of the image reached the file, no more
    notReached,      // in place, after a short write: the file's start could not be reached again
    notCorrected,    // in place, after a short write: the correction was not written whole
    notOnDisk,       // every byte was written, but the file may not be on the disk
};

struct ImageWritten {
    ImageOutcome outcome = ImageOutcome::notOpened;
    size_t written = 0;   // bytes of the image that reached the new file or the file itself
    bool inPlace = false; // the image went over the file itself
};

ImageWritten replaceFileWithImage(const char* fileName, const uint8_t* image, size_t length,
                                  const ImageReplacement& how = {});

struct FileReplacement {
    int fd = -1;                     // where the new content is written
    int oldFd = -1;                  // the file being replaced, -1 when there is none
    off_t oldSize = 0;
    bool inPlace = false;            // fd is the file itself
    bool regular = false;            // the file itself is a regular file (flushed in place)
    bool device = false;             // the file itself is a character device
    bool unnamed = false;            // fd is a temporary without a name yet
    int error = 0;                   // errno of the step that failed; set by the writer too
    char target[PATH_MAX] = {};      // the file the name finally leads to
    char temporary[PATH_MAX] = {};   // the temporary's name; empty while it has none
};

// Opens the file for replacement; false, with errno set, when the file
// cannot be opened for writing, is of a kind that is refused, or no
// temporary can be made beside it and it is not to be written in place.
// inPlaceLength >= 0 allows writing an existing regular file in place (see
// above) with new content of that length; -1 never writes one in place.
bool beginReplacement(FileReplacement& file, const char* fileName, off_t inPlaceLength = -1);
// Copies the old file's bytes from newLength on, flushes the new file to the
// disk and renames it over the target; in place, flushes and closes the
// file. False when any step fails: the temporary is gone and the old file
// untouched, but still open, so that the caller can write it in place
// instead (replaceFileWithImage does) or abandonReplacement.
bool commitReplacement(FileReplacement& file, off_t newLength);
// The same for content that is the whole new file (a listing): nothing of
// the old file carries over.
bool commitWholeReplacement(FileReplacement& file);

// Closes everything and removes the temporary; the old file stays.
void abandonReplacement(FileReplacement& file);

// Removes the temporaries in the directory of the file `fileName` leads to
// that no running save holds: what saves killed before their end left
// behind.
void removeStaleTemporaries(const char* fileName);
