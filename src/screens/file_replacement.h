// Replacing a file without ever destroying it: the new content goes into a
// temporary file in the same directory, is flushed to the disk and is then
// renamed over the old name in one step. A failure at any point before the
// rename leaves the old file exactly as it was and removes the temporary.
//
// The replacement keeps the old file's permissions (and its owner, where the
// program may set it), writes through a symbolic link to the file it names,
// and carries over the old file's bytes beyond the new content, so that the
// file reads as if the new content had been written over its start. Files
// that are not regular files (a device, a pipe) cannot be replaced by a
// rename; they are written directly.
#pragma once

#include <sys/types.h>

#include <climits>

struct FileReplacement {
    int fd = -1;                     // where the new content is written
    int oldFd = -1;                  // the file being replaced, -1 when there is none
    off_t oldSize = 0;
    bool inPlace = false;            // not a regular file: fd is the file itself
    char target[PATH_MAX] = {};      // the file the name finally leads to
    char temporary[PATH_MAX] = {};   // empty once renamed or removed
};

// Opens the file for replacement; false when the file cannot be opened for
// writing or no temporary can be made beside it (a directory that cannot be
// written): the old file is never written in place.
bool beginReplacement(FileReplacement& file, const char* fileName);
// Copies the old file's bytes from newLength on, flushes the new file to the
// disk and renames it over the target. False, with everything undone and the
// old file untouched, when any step fails.
bool commitReplacement(FileReplacement& file, off_t newLength);
// The same for content that is the whole new file (a listing): nothing of
// the old file carries over.
bool commitWholeReplacement(FileReplacement& file);
// Closes everything and removes the temporary; the old file stays.
void abandonReplacement(FileReplacement& file);
