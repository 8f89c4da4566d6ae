// Reading and writing the screen-set file: the 9-byte header and the twelve
// screen records of slots 1 to 12.
#pragma once

#include <cstdint>

// Both return the number of records written or read (0 to 12), or a
// negative failure before the first record: -1 the file does not open, -2
// the header cannot be written or read; a write into a file that is not a
// regular file gives -3 or -4 when the header cannot be corrected after a
// short write. The load and save dialogs show a result that falls short as
// "Error no. N".
int16_t writeScreenSet(const char* fileName);
int16_t readScreenSet(const char* fileName);
