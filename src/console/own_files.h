// The program's own files, told apart wherever they are named, so that no
// file the program writes destroys another of them: the screen-set file it
// saves at exit and the one last loaded or saved, the set a run was given
// only to read, any file that holds a screen set, the printer's file, the
// run's log and its key script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// A screen set's header: the date format letter stands at this byte, 'A' or
// 'E' in every set the program writes (the set file's header table says
// the same).
inline constexpr std::size_t screenSetHeaderBytes = 9;
inline constexpr std::size_t screenSetDateFormatByte = 2;

// What makes the first bytes of a file a screen set's, for the reader and
// for every write that must not destroy one.
bool isScreenSetStart(const uint8_t* bytes, std::size_t length);
// Whether the file is a regular file that holds a screen set, read as the
// set's reader reads it (through a journal a killed save left).
bool holdsScreenSet(const char* path);

enum class OwnFile {
    none,
    setFile,    // LASTR123.SCR, or the set last loaded or saved
    givenSet,   // the set the run was given to start from, only to be read
    screenSet,  // any other file that holds a screen set
    printer,    // the printer's file
    log,        // the run's log
    keyScript,  // the file the run reads its keys from
};

// Which of the program's own files the path is (under any name or link, or,
// while either does not exist yet, by the same place), the first of the
// kinds above that it is and the caller does not name in mayBe; none when
// it is none of them.
OwnFile ownFileAt(const char* path, std::initializer_list<OwnFile> mayBe = {});

// The text that says why a file of the given role (its name for the user,
// "the printer") cannot be the file at path, which is of the kind found,
// and that what it writes (destroys) would destroy that file; nullptr for
// OwnFile::none.
const char* ownFileProblem(const char* role, const char* path, OwnFile kind, const char* destroys);

// What the user is told the file is, for the kinds a screen set is not:
// "the printer's file", "the run's log", "the screen set this run only
// reads"; empty for the others.
const char* ownFileName(OwnFile kind);
