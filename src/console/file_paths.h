// Where a file name leads and what lies beside it: the common ground of
// replacing a file and of the journal of a save written in place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Length of the directory part of path, the final '/' included (0: none).
size_t directoryLength(const char* path);

// The directory part of target, "." when it has none.
void directoryOf(const char* target, char* directory, size_t size);

// Follows symbolic links from name to the file they lead to, which need not
// exist yet (a dangling link is written through to its target). False when
// the chain is too long or a path does not fit.
bool resolveLinks(const char* name, char* path, size_t size);

// Makes a rename, a new name or a removal in the directory of target
// durable; a failure changes nothing the program could act on.
void flushDirectory(const char* target);

// The names in directory that keep(name) accepts, read whole before the
// caller removes any of them (an unreadable directory: none).
std::vector<std::string> namesInFolder(const char* directory, bool (*keep)(const char* name));
