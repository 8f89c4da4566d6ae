// Reading and writing the screen-set file: the 9-byte header and the twelve
// screen records of slots 1 to 12.
#pragma once

#include <cstdint>
#include <functional>

// Both return the number of records written or read (0 to 12), or a
// negative failure before the first record: -1 the file does not open, -2
// the header cannot be written or read; a write into the file itself (a
// device, or where no replacement can be made beside it) gives -3 or -4
// when the header cannot be corrected after a short write. The load and save dialogs show a result that falls short as
// "Error no. N". Only regular files and devices are read; anything else
// (a named pipe, a directory) does not open.
//
// The writer calls `opened`, when given, once the file is open and before
// the first byte goes out.
int16_t writeScreenSet(const char* fileName, const std::function<void()>& opened = {});
int16_t readScreenSet(const char* fileName);
// Whether the file holds a screen set, as its header and its size tell: a
// regular file with one to twelve complete records, a date format letter
// and a calendar letter where a save puts them.
bool holdsScreenSet(const char* fileName);
