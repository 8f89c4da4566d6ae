// A file written over in place (one with other hard links, which a rename
// would split from them) can be left part new and part old by a kill in the
// middle of the writing. The journal makes that write all or nothing:
//
//   1. the new content goes into a journal beside the file,
//      ".vantoril-<pid>-journal-<file name>", which is flushed to the disk
//      with its directory;
//   2. only then is the file itself written and flushed;
//   3. the journal is removed.
//
// A journal left by a process that is gone is recovered: a complete one is
// written over its file again (which ends any half-done step 2), an
// incomplete one (a kill during step 1, the file untouched) is removed.
// Where no journal can be made (a directory that takes no new file, a full
// disk), the caller writes in place without one: a kill then can damage the
// file.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <cstdint>

struct Journal {
    char path[PATH_MAX] = {};  // empty: no journal
};

// Writes the journal of content for the file target (links already
// followed) and makes it durable. False, with nothing left behind, when it
// cannot be made.
bool writeJournal(Journal& journal, const char* target, const uint8_t* content, size_t length);
// The file has its new content on the disk: the journal goes.
void removeJournal(Journal& journal);

// Recovers the journal left for the file fileName leads to, if there is one.
void recoverJournal(const char* fileName);
// Recovers every journal left in the directory of the file fileName leads
// to: what saves killed in the middle left there.
void recoverJournalsBeside(const char* fileName);
