// The screen-set file: the header of setFileHeaderLayout and the twelve
// screen records of slots 1 to 12.
//
// A save builds the whole set as one image, header and records, and hands
// it to replaceFileWithImage (console/file_replacement.h): written beside
// the old file and renamed over it only when it is complete, so a save that
// fails part-way leaves the last good set in place. Where that is refused
// the image goes over the file itself, through its journal, and after a
// write cut short the header counts only the complete records. A device is
// no place for a set: it keeps nothing.
// The reader takes the file through its journal, if a killed save left one,
// and only what the header shows to be a screen set; the records it takes
// as they are: whatever they hold is guarded where it is used.
#include "screens/screen_set_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "console/file_layer.h"
#include "console/own_files.h"
#include "model/screen_record.h"
#include "model/state.h"
#include "console/file_replacement.h"
#include "console/in_place_journal.h"

namespace {

using HeaderBytes = uint8_t[setFileHeaderSize];

// One header field into its bytes, high byte first, and back.
void putField(HeaderBytes& bytes, HeaderField field, unsigned value) {
    const FieldLayout& layout = setFileHeaderLayout[static_cast<int>(field)];
    for (std::size_t k = 0; k < layout.width; ++k)
        bytes[layout.offset + k] = static_cast<uint8_t>(value >> (8 * (layout.width - 1 - k)) & 0xFFu);
}

unsigned getField(const HeaderBytes& bytes, HeaderField field) {
    const FieldLayout& layout = setFileHeaderLayout[static_cast<int>(field)];
    unsigned value = 0;
    for (std::size_t k = 0; k < layout.width; ++k) value = value << 8 | bytes[layout.offset + k];
    return value;
}

// The year as the 16-bit two's-complement integer of the header: the whole
// part, wrapped to 16 bits. A year no integer holds (NaN, infinite, beyond
// 2^63 days) is written as 0.
int16_t yearAsInt16(double year) {
    if (!(std::fabs(year) < 9.0e18)) return 0;
    const auto whole = static_cast<int64_t>(year);
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(whole) & 0xFFFFu));
}

// The header of the program as it stands: day and month keep their low
// bytes, the year its 16 bits.
void buildHeader(HeaderBytes& bytes) {
    const Screen& present = screenSlot(12);
    putField(bytes, HeaderField::recordCount, screenCount);
    putField(bytes, HeaderField::currentScreen, static_cast<uint8_t>(program.slots.currentScreen));
    putField(bytes, HeaderField::dateFormat, static_cast<uint8_t>(program.settings.dateFormat));
    putField(bytes, HeaderField::cycleNameStyle, static_cast<uint8_t>(program.settings.cycleNameStyle));
    putField(bytes, HeaderField::zeroDay, static_cast<uint8_t>(present.zeroDate.day & 0xFF));
    putField(bytes, HeaderField::zeroMonth, static_cast<uint8_t>(present.zeroDate.month & 0xFF));
    putField(bytes, HeaderField::zeroYear, static_cast<uint16_t>(yearAsInt16(present.zeroDate.year)));
    putField(bytes, HeaderField::zeroCalendar, static_cast<uint8_t>(calendarLetter(present.calendar)));
}

SetFileHeader parseHeader(const HeaderBytes& bytes) {
    SetFileHeader header;
    header.recordCount = static_cast<uint8_t>(getField(bytes, HeaderField::recordCount));
    header.currentScreen = static_cast<uint8_t>(getField(bytes, HeaderField::currentScreen));
    header.dateFormat = static_cast<char>(getField(bytes, HeaderField::dateFormat));
    header.cycleNameStyle = static_cast<char>(getField(bytes, HeaderField::cycleNameStyle));
    header.zeroDay = static_cast<uint8_t>(getField(bytes, HeaderField::zeroDay));
    header.zeroMonth = static_cast<uint8_t>(getField(bytes, HeaderField::zeroMonth));
    header.zeroYear = static_cast<int16_t>(static_cast<uint16_t>(getField(bytes, HeaderField::zeroYear)));
    header.zeroCalendar = static_cast<char>(getField(bytes, HeaderField::zeroCalendar));
    return header;
}

// The set as it goes into the file: the header, then the records.
void buildImage(uint8_t (&image)[setFileSize]) {
    HeaderBytes header;
    buildHeader(header);
    std::memcpy(image, header, sizeof header);
    for (int slot = 1; slot <= screenCount; ++slot) {
        const ScreenRecord record = recordFromScreen(screenSlot(slot));
        std::memcpy(image + setFileRecordOffset(slot), &record, screenRecordSize);
    }
}

// The records that reached the file when a write stopped after `written`
// bytes of the set: -2 when not even the header did.
int16_t recordsWritten(size_t written) {
    if (written < setFileHeaderSize) return -2;
    const size_t records = (written - setFileHeaderSize) / screenRecordSize;
    return static_cast<int16_t>(records < static_cast<size_t>(screenCount) ? records : screenCount);
}

// Whether an open file is one a set can be read from: a regular file or a
// device, not a named pipe, a socket or a directory.
bool readable(int fd) {
    struct stat status {};
    return fileLayer().fileStatus(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode));
}

// The first bytes of the file as they stand once its journal is settled:
// the file's own, then a complete journal's content over them. The length
// read (up to a whole set), or -1 when the file does not open or is of a
// kind no set is read from. Nothing of the file or its journal changes.
long readSetImage(const char* fileName, uint8_t (&image)[setFileSize]) {
    // Without blocking: a named pipe opened for reading waits for a writer.
    const int fd = fileLayer().openFile(fileName, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (!readable(fd)) {
        fileLayer().closeFile(fd);
        return -1;
    }
    const size_t own = readFully(fd, image, sizeof image);
    fileLayer().closeFile(fd);
    const size_t journalled = journalledContent(fileName, image, sizeof image);
    return static_cast<long>(own > journalled ? own : journalled);
}

}  // namespace

int16_t writeScreenSet(const char* fileName, const std::function<void()>& opened) {
    uint8_t image[setFileSize];
    buildImage(image);
    ImageReplacement how;
    // A set written over a longer file leaves the rest of it as it was.
    how.keepTail = true;
    how.mayWriteInPlace = true;
    // A device keeps nothing the next start could load: no save goes there.
    how.refuseDevices = true;
    how.opened = opened;
    // A set cut short in the file itself counts only its complete records
    // and names no current screen: the header's first two bytes.
    how.correction = [](size_t written) {
        const int16_t records = recordsWritten(written);
        return records < 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>{static_cast<uint8_t>(records), 0};
    };
    const ImageWritten done = replaceFileWithImage(fileName, image, sizeof image, how);
    switch (done.outcome) {
        case ImageOutcome::replaced: return screenCount;
        case ImageOutcome::notOpened: return -1;
        case ImageOutcome::writtenShort: return recordsWritten(done.written);
        case ImageOutcome::notReached: return -3;
        case ImageOutcome::notCorrected: return -4;
        // Every record was written, but none of them is known to be on the
        // disk.
        case ImageOutcome::notOnDisk: return 0;
    }
    return -1;
}

SetFileRead readScreenSet(const char* fileName) {
    SetFileRead read;
    // The whole file first, into a scratch image: the slots change only
    // once it has been read, and only as far as it holds records.
    uint8_t image[setFileSize];
    const long length = readSetImage(fileName, image);
    if (length < 0) return read;
    if (length < static_cast<long>(setFileHeaderSize)) {
        read.records = -2;
        return read;
    }
    // A file of some other kind has no header to adopt and no records.
    read.records = 0;
    if (!isScreenSetStart(image, static_cast<size_t>(length))) return read;
    HeaderBytes bytes;
    std::memcpy(bytes, image, sizeof bytes);
    const SetFileHeader header = parseHeader(bytes);
    read.header = header;
    read.headerRead = true;

    const int announced = header.recordCount < screenCount ? header.recordCount : screenCount;
    // A record cut short by the end of the file leaves its slot as it was.
    const long whole = (length - static_cast<long>(setFileHeaderSize)) / static_cast<long>(screenRecordSize);
    const int count = whole < announced ? static_cast<int>(whole) : announced;
    for (int slot = 1; slot <= count; ++slot) {
        ScreenRecord record;
        std::memcpy(&record, image + setFileRecordOffset(slot), screenRecordSize);
        screenSlot(slot) = screenFromRecord(record);
    }
    read.records = static_cast<int16_t>(count);
    return read;
}

void adoptSetFileHeader(const SetFileHeader& header) {
    const int current = header.currentScreen;
    program.slots.currentScreen = static_cast<int16_t>(current >= 1 && current <= screenCount ? current : 1);
    program.settings.dateFormat = header.dateFormat;
    program.settings.cycleNameStyle = header.cycleNameStyle;
}
