// A file written over in place (one with other hard links, which a rename
// would split from them) can be left part new and part old by a kill in the
// middle of the writing. The journal makes that write all or nothing:
//
//   1. the new content goes into the file's journal beside it,
//      ".vantoril-journal-<file name>", locked by the save for as long as it
//      is at work, and flushed to the disk with its directory;
//   2. only then is the file itself written and flushed;
//   3. the journal is removed, and its lock ends.
//
// A journal is settled before its file is read or written again: one that
// no save holds locked is left by a save that was killed, and a complete one
// is written over its file (which ends any half-done step 2), an incomplete
// one (a kill during step 1, the file untouched) is removed. The lock, not
// the number of the process that made the journal, tells a save at work from
// a killed one: a lock ends with its process, whatever number the system
// gives the next. A run that must leave the folder as it is reads the file
// through its complete journal instead (journalledContent).
//
// Where no journal can be made (a directory that takes no new file, a full
// disk), the caller writes in place without one: a kill then can damage the
// file.
//
// Journals of earlier versions, ".vantoril-<pid>-journal-<file name>", are
// settled the same way.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <cstdint>

struct Journal {
    int fd = -1;               // open and locked while the save is at work
    char path[PATH_MAX] = {};  // empty: no journal
};

// Writes the journal of content for the file target (links already
// followed), locked, and makes it durable. False, with nothing left behind,
// when it cannot be made (or another save of the same file is at work).
bool writeJournal(Journal& journal, const char* target, const uint8_t* content, size_t length);
// The file has its new content on the disk: the journal goes, then its lock.
void removeJournal(Journal& journal);

enum class Settle {
    apply,    // a complete journal is written over its file, then removed
    discard,  // the file has been replaced whole: its journals only go
};
// Settles the journals left for the file fileName leads to (under any of its
// names in its directory) that no running save holds.
void settleJournalsOf(const char* fileName, Settle how = Settle::apply);
// Settles every journal left in the directory of the file fileName leads
// to, however many there are: what saves killed in the middle left there.
void settleJournalsBeside(const char* fileName);

// The content of a complete journal of the file fileName leads to: what the
// file holds once its journal is settled, over its first bytes. Returns the
// length copied into buffer (at most capacity), or 0 when there is none.
size_t journalledContent(const char* fileName, uint8_t* buffer, size_t capacity);
