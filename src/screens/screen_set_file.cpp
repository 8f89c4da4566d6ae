// The screen-set file: a 9-byte header and the twelve screen records of
// slots 1 to 12, each the record's own 1854 bytes.
//
//   byte 0  records that follow (12)      byte 4  day of screen 12's zero date
//   byte 1  current screen (0 at exit)    byte 5  its month
//   byte 2  date format letter            byte 6  its year, high byte (signed 16 bits)
//   byte 3  cycle-name letter             byte 7  the year's low byte
//                                         byte 8  screen 12's calendar letter
//
// A save is written beside the old file and renamed over it only when it is
// complete, so a save that fails part-way leaves the last good set in place.
// Where that is refused (see file_replacement.h) the set is written over
// the file itself, as the header's count of complete records allows.
// The reader takes records as they are: whatever they hold is guarded where
// it is used.
#include "screens/screen_set_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include <cmath>
#include <cstring>

#include "console/file_layer.h"
#include "model/state.h"
#include "screens/file_replacement.h"

namespace {

constexpr int kHeaderSize = 9;
constexpr off_t kSetFileSize = kHeaderSize + screenCount * static_cast<off_t>(kScreenRecordSize);
static_assert(kSetFileSize == 22257);

// The year as the 16-bit two's-complement integer of the header: the whole
// part, wrapped to 16 bits. A year no integer holds (NaN, infinite, beyond
// 2^63 days) is written as 0.
int16_t yearAsInt16(double year) {
    if (!(std::fabs(year) < 9.0e18)) return 0;
    const auto whole = static_cast<int64_t>(year);
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(whole) & 0xFFFFu));
}

void buildHeader(uint8_t* header) {
    const ScreenRecord& present = screenSlot(12);
    const int16_t year = yearAsInt16(present.zeroDate.year);
    header[0] = static_cast<uint8_t>(screenCount);
    header[1] = static_cast<uint8_t>(program.slots.currentScreen);
    header[2] = static_cast<uint8_t>(program.settings.dateFormat);
    header[3] = static_cast<uint8_t>(program.settings.cycleNameStyle);
    header[4] = static_cast<uint8_t>(present.zeroDate.day & 0xFF);
    header[5] = static_cast<uint8_t>(present.zeroDate.month & 0xFF);
    header[6] = static_cast<uint8_t>(static_cast<uint16_t>(year) >> 8);
    header[7] = static_cast<uint8_t>(static_cast<uint16_t>(year) & 0xFF);
    header[8] = static_cast<uint8_t>(present.calendar);
}

void applyHeader(const uint8_t* header) {
    const int current = header[1];
    program.slots.currentScreen = static_cast<int16_t>(current >= 1 && current <= screenCount ? current : 1);
    program.settings.dateFormat = static_cast<char>(header[2]);
    program.settings.cycleNameStyle = static_cast<char>(header[3]);
    RunTime& run = program.run;
    run.loadedZeroDay = header[4];
    run.loadedZeroMonth = header[5];
    run.loadedZeroYear = static_cast<int16_t>(static_cast<uint16_t>(header[6] << 8 | header[7]));
    run.loadedZeroCalendar = static_cast<char>(header[8]);
}

// The header and the records into the file: the number of records written
// completely, or -2 when not even the header was.
int16_t writeSet(FileReplacement& file) {
    uint8_t header[kHeaderSize];
    buildHeader(header);
    if (!writeFully(file.fd, header, sizeof header)) {
        file.error = errno;
        return -2;
    }
    int count = 0;
    while (count < screenCount && writeFully(file.fd, &screenSlot(count + 1), kScreenRecordSize)) ++count;
    if (count < screenCount) file.error = errno;
    return static_cast<int16_t>(count);
}

// A set written into the file itself: after a failure its header is
// corrected to count only the complete records and to name no current
// screen; then the file is flushed to the disk.
int16_t finishInPlace(FileReplacement& file, int16_t count) {
    if (count == -2) {
        abandonReplacement(file);
        return count;
    }
    int16_t result = count;
    if (count < screenCount) {
        const uint8_t corrected[2] = {static_cast<uint8_t>(count), 0};
        if (fileLayer().seek(file.fd, 0, SEEK_SET) != 0) result = -3;
        else if (!writeFully(file.fd, corrected, sizeof corrected)) result = -4;
    }
    // A set that may not have reached the disk is no complete save.
    if (!commitReplacement(file, kSetFileSize) && result == screenCount) result = 0;
    abandonReplacement(file);
    return result;
}

// Whether an open file is one a set can be read from: a regular file or a
// device, not a named pipe, a socket or a directory.
bool readable(int fd) {
    struct stat status {};
    return fileLayer().fileStatus(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode));
}

}  // namespace

int16_t writeScreenSet(const char* fileName, const std::function<void()>& opened) {
    FileReplacement file;
    if (!beginReplacement(file, fileName, kSetFileSize)) return -1;
    if (opened) opened();
    int16_t result = writeSet(file);
    if (!file.inPlace) {
        if (result == screenCount && commitReplacement(file, kSetFileSize)) return screenCount;
        // No room for a second copy beside the file, but the set fits over
        // the file itself.
        if (!writeInPlaceInstead(file, kSetFileSize)) {
            abandonReplacement(file);
            // Every record was written, but the set is not on the disk until
            // the new file has replaced the old one: none of its records
            // reached it.
            return result == screenCount ? 0 : result;
        }
        result = writeSet(file);
    }
    return finishInPlace(file, result);
}

int16_t readScreenSet(const char* fileName) {
    // Without blocking: a named pipe opened for reading waits for a writer.
    const int fd = fileLayer().openFile(fileName, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (!readable(fd)) {
        fileLayer().closeFile(fd);
        return -1;
    }
    uint8_t header[kHeaderSize];
    if (readFully(fd, header, sizeof header) != sizeof header) {
        fileLayer().closeFile(fd);
        return -2;
    }
    applyHeader(header);

    const int announced = header[0] < screenCount ? header[0] : screenCount;
    // A record cut short by the end of the file leaves its slot as it was.
    ScreenRecord incoming;
    int count = 0;
    while (count < announced && readFully(fd, &incoming, kScreenRecordSize) == kScreenRecordSize) {
        std::memcpy(&screenSlot(count + 1), &incoming, kScreenRecordSize);
        ++count;
    }
    fileLayer().closeFile(fd);
    return static_cast<int16_t>(count);
}

bool holdsScreenSet(const char* fileName) {
    const int fd = fileLayer().openFile(fileName, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) return false;
    struct stat status {};
    uint8_t header[kHeaderSize];
    const bool read = fileLayer().fileStatus(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                      readFully(fd, header, sizeof header) == sizeof header;
    fileLayer().closeFile(fd);
    if (!read) return false;
    // What a save writes: one to twelve complete records behind the header
    // (fewer after a save that failed part-way), a date format letter and
    // screen 12's calendar letter.
    const int count = header[0];
    return count >= 1 && count <= screenCount && status.st_size >= kHeaderSize + count * off_t{kScreenRecordSize} &&
           (header[2] == 'A' || header[2] == 'E') && (header[8] == 'G' || header[8] == 'J');
}
