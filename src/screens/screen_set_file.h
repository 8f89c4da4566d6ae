// Reading and writing the screen-set file: the 9-byte header and the twelve
// screen records of slots 1 to 12, each the record's own 1854 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>

#include "console/own_files.h"
#include "model/layout.h"
#include "model/records.h"

// What the header holds. Written from the program as it stands, read back
// for the caller to adopt (adoptSetFileHeader, and the start-up's zero date).
struct SetFileHeader {
    uint8_t recordCount = 0;     // records that follow (12)
    uint8_t currentScreen = 0;   // 0 at exit
    char dateFormat = 0;         // 'A' or 'E'
    char cycleNameStyle = 0;
    uint8_t zeroDay = 0;         // screen 12's zero date
    uint8_t zeroMonth = 0;
    int16_t zeroYear = 0;        // the whole year wrapped to 16 bits, high byte first in the file
    char zeroCalendar = 0;       // screen 12's calendar letter
};

// The header as a table, in the file's byte order: each field's offset and
// width. Fields of more than one byte are big-endian.
enum class HeaderField { recordCount, currentScreen, dateFormat, cycleNameStyle, zeroDay, zeroMonth, zeroYear, zeroCalendar };

inline constexpr FieldLayout setFileHeaderLayout[] = {
    {"recordCount", 0, 1}, {"currentScreen", 1, 1}, {"dateFormat", 2, 1}, {"cycleNameStyle", 3, 1},
    {"zeroDay", 4, 1},     {"zeroMonth", 5, 1},     {"zeroYear", 6, 2},   {"zeroCalendar", 8, 1},
};

inline constexpr std::size_t setFileHeaderSize = 9;
inline constexpr std::size_t setFileSize = setFileHeaderSize + screenCount * screenRecordSize;

// Where the record of screen 1 to 12 starts in the file.
constexpr std::size_t setFileRecordOffset(int screen) {
    return setFileHeaderSize + static_cast<std::size_t>(screen - 1) * screenRecordSize;
}

static_assert(std::size(setFileHeaderLayout) == static_cast<std::size_t>(HeaderField::zeroCalendar) + 1);
static_assert(layoutIsContiguous(setFileHeaderLayout, std::size(setFileHeaderLayout), setFileHeaderSize));
static_assert(setFileHeaderLayout[static_cast<int>(HeaderField::zeroYear)].width == sizeof(SetFileHeader::zeroYear));
// The one test of a screen set looks where the table puts the date format.
static_assert(setFileHeaderLayout[static_cast<int>(HeaderField::dateFormat)].offset == screenSetDateFormatByte);
static_assert(setFileHeaderSize == screenSetHeaderBytes);
static_assert(setFileSize == 22257 && setFileRecordOffset(screenCount) + screenRecordSize == setFileSize);

// writeScreenSet returns the number of records written (0 to 12), or a
// negative failure before the first record: -1 the file does not open, -2
// the header cannot be written; a write into the file itself (one with other
// links, or where no replacement can be made beside it) gives -3 or -4 when
// the header cannot be corrected after a short write. The load and save dialogs show a
// result that falls short as "Error no. N". Only regular files and devices
// are read; anything else (a named pipe, a directory) does not open.
//
// The writer calls `opened`, when given, once the file is open and before
// the first byte goes out.
int16_t writeScreenSet(const char* fileName, const std::function<void()>& opened = {});

// What readScreenSet found: the records read into slots 1 to 12 (0 to 12),
// or -1 the file does not open, -2 the header cannot be read; and the
// header, when it is a screen set's (headerRead). A file that is not a
// screen set (isScreenSetStart, console/own_files.h) gives 0 records and no
// header. The file is
// read as it stands once a journal a killed save left is settled, but
// neither changes: a run that must leave the folder as it was may read.
struct SetFileRead {
    int16_t records = -1;
    bool headerRead = false;
    SetFileHeader header{};
};
SetFileRead readScreenSet(const char* fileName);


// The header's settings made the program's: the current screen (1 when the
// header names none), the date format and the cycle-name style.
void adoptSetFileHeader(const SetFileHeader& header);
