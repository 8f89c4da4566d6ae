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
// The reader takes records as they are: whatever they hold is guarded where
// it is used.
#include "screens/screen_set_file.h"

#include <fcntl.h>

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

// A file that is not a regular file cannot be replaced; it gets the set
// written straight into it, and after a failure its header is corrected to
// count only the complete records and to name no current screen.
int16_t finishInPlace(FileReplacement& file, int count) {
    int16_t result = static_cast<int16_t>(count);
    if (count < screenCount) {
        const uint8_t corrected[2] = {static_cast<uint8_t>(count), 0};
        if (fileLayer().seek(file.fd, 0, SEEK_SET) != 0) result = -3;
        else if (!writeFully(file.fd, corrected, sizeof corrected)) result = -4;
    }
    abandonReplacement(file);
    return result;
}

}  // namespace

int16_t writeScreenSet(const char* fileName) {
    FileReplacement file;
    if (!beginReplacement(file, fileName)) return -1;

    uint8_t header[kHeaderSize];
    buildHeader(header);
    if (!writeFully(file.fd, header, sizeof header)) {
        abandonReplacement(file);
        return -2;
    }
    int count = 0;
    while (count < screenCount && writeFully(file.fd, &screenSlot(count + 1), kScreenRecordSize)) ++count;

    if (file.inPlace) return finishInPlace(file, count);
    if (count < screenCount) {
        abandonReplacement(file);
        return static_cast<int16_t>(count);
    }
    // Every record was written, but the set is not on the disk until the
    // new file has replaced the old one: none of its records reached it.
    if (!commitReplacement(file, kSetFileSize)) return 0;
    return static_cast<int16_t>(screenCount);
}

int16_t readScreenSet(const char* fileName) {
    const int fd = fileLayer().openFile(fileName, O_RDONLY, 0);
    if (fd < 0) return -1;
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
