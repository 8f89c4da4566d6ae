// Writing and reading the screen-set file: the byte image, the header's
// fields, short and foreign files, and saves that replace an existing file
// without ever destroying it.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "shell/shell.h"
#include "support/faulty_disk.h"
#include "screens/screen_set_file.h"
#include "screens_fixture.h"

namespace {

namespace fs = std::filesystem;

class ScreenSetFileTest : public ScreensTest {};

// A set read as the program reads one: the records into the slots, the
// header's settings adopted. Returns the records read.
int16_t loadSet(const char* name) {
    const SetFileRead read = readScreenSet(name);
    if (read.records >= 0) adoptSetFileHeader(read.header);
    return read.records;
}

// The zero date these tests give screen 12 before a save, and the header
// bytes 4 to 8 it makes, worked out by hand: 16 July 2055 (0x0807),
// Gregorian.
void giveKnownZeroDate() {
    Screen& present = screenSlot(12);
    present.zeroDate.day = 16;
    present.zeroDate.month = 7;
    present.zeroDate.year = 2055.0;
    present.calendar = Calendar::gregorian;
}
constexpr uint8_t knownZeroDateBytes[] = {16, 7, 0x08, 0x07, 'G'};

// Noise in every record, then the known zero date on screen 12.
void fillWithNoise(uint32_t seed) {
    fillScreensWithNoise(seed);
    giveKnownZeroDate();
}

// The image a complete save gives after giveKnownZeroDate: the header, then
// the twelve records as they are.
Bytes expectedImage() {
    Bytes image(setFileHeaderSize);
    image[0] = 12;
    image[1] = static_cast<uint8_t>(program.slots.currentScreen);
    image[2] = static_cast<uint8_t>(program.settings.dateFormat);
    image[3] = static_cast<uint8_t>(program.settings.cycleNameStyle);
    std::copy(std::begin(knownZeroDateBytes), std::end(knownZeroDateBytes), image.begin() + 4);
    for (int slot = 1; slot <= 12; ++slot) {
        const Bytes record = recordBytes(slot);
        image.insert(image.end(), record.begin(), record.end());
    }
    return image;
}

// Twelve records with a header that announces `announced` and names screen
// `current`, followed by `records` records of noise.
Bytes setFile(int announced, int current, int records, uint32_t seed) {
    Bytes bytes = {static_cast<uint8_t>(announced), static_cast<uint8_t>(current), 'A', 'G', 16, 7, 0x08, 0x07, 'G'};
    for (int k = 0; k < records; ++k) {
        const Bytes record = noise(screenRecordSize, seed + static_cast<uint32_t>(k));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

TEST_F(ScreenSetFileTest, SaveThenLoadRestoresEveryByteAndTheHeaderSettings) {
    // The header of each case is worked out by hand: byte 0 the twelve
    // records, 1 the current screen, 2 and 3 the letters, 4 and 5 the low
    // bytes of screen 12's zero day and month, 6 and 7 the whole year as a
    // 16-bit two's complement number, high byte first, 8 the calendar.
    struct Case {
        int16_t current;
        char dateFormat, cycleNameStyle;
        int16_t day, month;
        double year;
        Calendar calendar;
        uint8_t header[setFileHeaderSize];
    };
    const Case cases[] = {
        {7, 'A', 'G', 23, 11, 1987.75, Calendar::julian, {12, 7, 'A', 'G', 23, 11, 0x07, 0xC3, 'J'}},
        {12, 'E', 'A', 0x0117, -3, -4713.0, Calendar::gregorian, {12, 12, 'E', 'A', 0x17, 0xFD, 0xED, 0x97, 'G'}},
        {1, 'E', 'X', 1, 1, 0.5, Calendar{'Z'}, {12, 1, 'E', 'X', 1, 1, 0x00, 0x00, 'Z'}},
    };
    for (const Case& c : cases) {
        resetProgram();
        attachHost(&host);
        fillScreensWithNoise(7);
        program.slots.currentScreen = c.current;
        program.settings.dateFormat = c.dateFormat;
        program.settings.cycleNameStyle = c.cycleNameStyle;
        Screen& present = screenSlot(12);
        present.zeroDate.day = c.day;
        present.zeroDate.month = c.month;
        present.zeroDate.year = c.year;
        present.calendar = c.calendar;
        Bytes saved[13];
        for (int slot = 1; slot <= 12; ++slot) saved[slot] = recordBytes(slot);

        ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
        const Bytes file = readFile("SET.SCR");
        ASSERT_EQ(file.size(), setFileSize);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + setFileHeaderSize), Bytes(c.header, c.header + setFileHeaderSize)) << "year " << c.year;
        for (int slot = 1; slot <= 12; ++slot) {
            const auto start = file.begin() + static_cast<std::ptrdiff_t>(setFileRecordOffset(slot));
            EXPECT_EQ(Bytes(start, start + screenRecordSize), saved[slot]) << "screen " << slot;
        }

        resetProgram();
        attachHost(&host);
        ASSERT_EQ(loadSet("SET.SCR"), 12);
        for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(recordBytes(slot), saved[slot]) << "screen " << slot;
        EXPECT_EQ(program.slots.currentScreen, c.current);
        EXPECT_EQ(program.settings.dateFormat, c.dateFormat);
        EXPECT_EQ(program.settings.cycleNameStyle, c.cycleNameStyle);
    }
}

TEST_F(ScreenSetFileTest, HeaderCarriesScreenTwelvesZeroDateWithASignedYear) {
    Screen& present = screenSlot(12);
    present.zeroDate.year = -500.0;
    present.zeroDate.month = 3;
    present.zeroDate.day = 21;
    present.calendar = Calendar::julian;
    program.slots.currentScreen = 0;  // the information screen at exit
    ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
    const Bytes bytes = readFile("SET.SCR");
    ASSERT_EQ(bytes.size(), setFileSize);
    EXPECT_EQ(bytes[0], 12);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[4], 21);
    EXPECT_EQ(bytes[5], 3);
    EXPECT_EQ(bytes[6], 0xFE);
    EXPECT_EQ(bytes[7], 0x0C);
    EXPECT_EQ(bytes[8], 'J');

    const SetFileRead read = readScreenSet("SET.SCR");
    ASSERT_EQ(read.records, 12);
    adoptSetFileHeader(read.header);
    EXPECT_EQ(read.header.zeroYear, -500);
    EXPECT_EQ(read.header.zeroMonth, 3);
    EXPECT_EQ(read.header.zeroDay, 21);
    EXPECT_EQ(read.header.zeroCalendar, 'J');
    EXPECT_EQ(program.slots.currentScreen, 1);
}

TEST_F(ScreenSetFileTest, YearsBeyondSixteenBitsAreWrappedAndNonNumbersWrittenAsZero) {
    struct Case {
        double year;
        uint8_t high, low;
    };
    const Case cases[] = {
        {2055.0, 0x08, 0x07}, {-1.0, 0xFF, 0xFF}, {32767.0, 0x7F, 0xFF}, {65536.0 + 2.0, 0x00, 0x02},
        {-7.0e9, static_cast<uint8_t>((static_cast<uint64_t>(-7000000000LL) >> 8) & 0xFF), static_cast<uint8_t>(static_cast<uint64_t>(-7000000000LL) & 0xFF)},
        {std::nan(""), 0, 0}, {1.0e300, 0, 0}, {-INFINITY, 0, 0},
    };
    for (const Case& c : cases) {
        screenSlot(12).zeroDate.year = c.year;
        ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
        const Bytes bytes = readFile("SET.SCR");
        EXPECT_EQ(bytes[6], c.high) << c.year;
        EXPECT_EQ(bytes[7], c.low) << c.year;
    }
}

TEST_F(ScreenSetFileTest, FileWithOneRecordOfTwelveLoadsScreenOneAlone) {
    writeFile("ONE.SCR", setFile(12, 5, 1, 100));
    fillScreensWithNoise(3);
    Bytes before[13];
    for (int slot = 1; slot <= 12; ++slot) before[slot] = recordBytes(slot);

    EXPECT_EQ(loadSet("ONE.SCR"), 1);
    EXPECT_EQ(recordBytes(1), noise(screenRecordSize, 100));
    for (int slot = 2; slot <= 12; ++slot) EXPECT_EQ(recordBytes(slot), before[slot]) << "screen " << slot;
    // The header is applied all the same.
    EXPECT_EQ(program.slots.currentScreen, 5);
    EXPECT_EQ(program.settings.dateFormat, 'A');
}

TEST_F(ScreenSetFileTest, RecordCutShortByTheEndOfTheFileLeavesItsSlot) {
    const Bytes whole = setFile(12, 1, 3, 200);
    writeFile("CUT.SCR", Bytes(whole.begin(), whole.end() - 100));
    fillScreensWithNoise(9);
    const Bytes third = recordBytes(3);
    EXPECT_EQ(loadSet("CUT.SCR"), 2);
    EXPECT_EQ(recordBytes(2), noise(screenRecordSize, 201));
    EXPECT_EQ(recordBytes(3), third);
}

TEST_F(ScreenSetFileTest, HeaderCountAndCurrentScreenAreKeptInRange) {
    struct Case {
        int announced, current, records;
        int16_t result, currentScreen;
    };
    const Case cases[] = {
        {12, 0, 12, 12, 1},   {200, 12, 13, 12, 12}, {13, 13, 13, 12, 1}, {255, 255, 12, 12, 1},
        {12, 4, 12, 12, 4},   {3, 1, 12, 3, 1},      {0, 2, 12, 0, 2},    {12, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "announced " << c.announced << ", current " << c.current);
        writeFile("SET.SCR", setFile(c.announced, c.current, c.records, 300));
        program.slots.currentScreen = 9;
        EXPECT_EQ(loadSet("SET.SCR"), c.result);
        EXPECT_EQ(program.slots.currentScreen, c.currentScreen);
    }
}

TEST_F(ScreenSetFileTest, MissingOrHeaderlessFileChangesNothing) {
    program.slots.currentScreen = 4;
    EXPECT_EQ(loadSet("NONE.SCR"), -1);
    writeFile("SHORT.SCR", Bytes{12, 2, 'A', 'G', 1, 1, 0, 0});
    EXPECT_EQ(loadSet("SHORT.SCR"), -2);
    EXPECT_EQ(program.slots.currentScreen, 4);
    EXPECT_EQ(program.settings.dateFormat, 'E');
    EXPECT_EQ(loadSet("."), -1);  // a directory holds no set
}

TEST_F(ScreenSetFileTest, LongerExistingFileKeepsItsLengthAndItsTail) {
    const Bytes old = noise(30000, 5);
    writeFile("LONG.SCR", old);
    fillWithNoise(11);
    ASSERT_EQ(writeScreenSet("LONG.SCR"), 12);
    const Bytes now = readFile("LONG.SCR");
    ASSERT_EQ(now.size(), old.size());
    EXPECT_EQ(Bytes(now.begin(), now.begin() + setFileSize), expectedImage());
    EXPECT_TRUE(std::equal(now.begin() + setFileSize, now.end(), old.begin() + setFileSize));
    // And the reader takes only what the header announces.
    EXPECT_EQ(loadSet("LONG.SCR"), 12);
}

TEST_F(ScreenSetFileTest, ShorterExistingFileIsReplacedWhole) {
    giveKnownZeroDate();
    writeFile("SET.SCR", noise(100, 1));
    ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
    EXPECT_EQ(readFile("SET.SCR"), expectedImage());
}

TEST_F(ScreenSetFileTest, ReplacementKeepsThePermissionsOfTheOldFile) {
    writeFile("SET.SCR", noise(10, 1));
    fs::permissions("SET.SCR", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
    EXPECT_EQ(fs::status("SET.SCR").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A new file is readable and writable as far as the umask allows.
    const mode_t mask = umask(022);
    ASSERT_EQ(writeScreenSet("NEW.SCR"), 12);
    umask(mask);
    EXPECT_EQ(fs::status("NEW.SCR").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(ScreenSetFileTest, SymbolicLinkIsWrittenThroughToItsTarget) {
    giveKnownZeroDate();
    fs::create_directory("sets");
    writeFile("sets/real.scr", noise(10, 1));
    fs::create_symlink("sets/real.scr", "LINK.SCR");
    fs::create_symlink("LINK.SCR", "CHAIN.SCR");
    fs::create_symlink("sets/new.scr", "DANGLING.SCR");
    for (const char* name : {"LINK.SCR", "CHAIN.SCR", "DANGLING.SCR"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(writeScreenSet(name), 12);
        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_EQ(readFile(name), expectedImage());
    }
    EXPECT_EQ(readFile("sets/real.scr"), expectedImage());
    EXPECT_EQ(readFile("sets/new.scr"), expectedImage());
    fs::create_symlink("LOOP.SCR", "LOOP.SCR");
    EXPECT_EQ(writeScreenSet("LOOP.SCR"), -1);
}

TEST_F(ScreenSetFileTest, FilesThatCannotBeOpenedGiveMinusOne) {
    EXPECT_EQ(writeScreenSet("no/such/dir/SET.SCR"), -1);
    fs::create_directory("DIR.SCR");
    EXPECT_EQ(writeScreenSet("DIR.SCR"), -1);
    EXPECT_EQ(writeScreenSet(""), -1);
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"DIR.SCR"});
}

// A device keeps nothing the next start could load: a save to it, or
// through a link to it, is no save.
TEST_F(ScreenSetFileTest, ADeviceIsNoPlaceForASet) {
    fs::create_symlink("/dev/zero", "LASTR123.SCR");
    for (const char* name : {"/dev/null", "/dev/full", "/dev/zero", "LASTR123.SCR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(writeScreenSet(name), -1);
    }
    EXPECT_TRUE(fs::is_symlink("LASTR123.SCR"));
}

// A save that fails at any operation, in any of the ways a disk fails,
// leaves either the complete new set or the old file exactly as it was, with
// no temporary file beside it, and only a complete save reports 12. Every
// operation of the save is failed in turn: with an I/O error, as many runs
// fail as a save that meets no fault makes operations.
TEST_F(ScreenSetFileTest, FailingDiskNeverDestroysTheOldFile) {
    struct Start {
        const char* name;
        Bytes content;  // empty: no file before the save
    };
    const Start starts[] = {
        {"old set", setFile(12, 3, 12, 900)},
        {"longer old file", noise(setFileSize + 5000, 901)},
        {"no file", {}},
    };
    for (const Fault fault : {Fault::fullDisk, Fault::ioError, Fault::shortWrite}) {
        for (const Start& start : starts) {
            const int operations = [&] {
                if (!start.content.empty()) writeFile("SET.SCR", start.content);
                else fs::remove("SET.SCR");
                FaultyDisk counting(Fault::ioError, 1 << 30);
                EXPECT_EQ(writeScreenSet("SET.SCR"), 12);
                return counting.operations();
            }();
            int runs = 0;
            for (int failAt = 1;; ++failAt) {
                SCOPED_TRACE(testing::Message() << faultName(fault) << " at operation " << failAt << ", " << start.name);
                if (!start.content.empty()) writeFile("SET.SCR", start.content);
                else fs::remove("SET.SCR");
                fillWithNoise(static_cast<uint32_t>(failAt));
                Bytes image = expectedImage();
                if (start.content.size() > image.size())
                    image.insert(image.end(), start.content.begin() + static_cast<long>(image.size()), start.content.end());

                int16_t result = 0;
                bool triggered = false;
                {
                    FaultyDisk disk(fault, failAt);
                    result = writeScreenSet("SET.SCR");
                    triggered = disk.triggered();
                }
                if (!triggered) break;
                ++runs;
                const bool exists = fs::exists("SET.SCR");
                if (result == 12) {
                    EXPECT_EQ(readFile("SET.SCR"), image);
                } else {
                    EXPECT_TRUE(result >= -2 && result <= 11) << result;
                    EXPECT_EQ(exists, !start.content.empty());
                    if (exists) {
                        EXPECT_EQ(readFile("SET.SCR"), start.content);
                    }
                }
                const std::vector<std::string> expected = exists ? std::vector<std::string>{"SET.SCR"}
                                                                 : std::vector<std::string>{};
                EXPECT_EQ(directoryNames(), expected);
            }
            if (fault == Fault::ioError) {
                EXPECT_EQ(runs, operations) << start.name;
            } else {
                // Only the writes, flushes and creations of files can fail
                // so; the first is the temporary's making.
                EXPECT_GT(runs, 0) << faultName(fault) << ", " << start.name;
            }
            EXPECT_GT(operations, 0) << start.name;
        }
    }
}

TEST_F(ScreenSetFileTest, FullDiskReportsTheRecordsWrittenCompletely) {
    // An old file shorter than a set: the save cannot fall back to writing
    // over it, so the count of the records that reached the temporary is
    // what comes back, whatever part of the next one did too.
    const Bytes old = setFile(12, 3, 5, 900);
    writeFile("SET.SCR", old);
    const std::size_t record = screenRecordSize;
    const struct {
        std::size_t room;
        int16_t result;
    } cases[] = {
        {0, -2}, {8, -2}, {9, 0}, {9 + record - 1, 0}, {9 + record, 1}, {9 + 5 * record + 7, 5},
        {9 + 11 * record, 11}, {setFileSize - 1, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "room for " << c.room << " bytes");
        {
            DiskWithRoom disk(c.room);
            EXPECT_EQ(writeScreenSet("SET.SCR"), c.result);
        }
        EXPECT_EQ(readFile("SET.SCR"), old);
        EXPECT_EQ(directoryNames(), std::vector<std::string>{"SET.SCR"});
    }
}

TEST_F(ScreenSetFileTest, DirectoryThatRefusesNewFilesGivesMinusOne) {
    // As if the directory were not writable: creating the temporary fails,
    // which even a privileged user meets on a full or read-only disk.
    FaultyDisk disk(Fault::fullDisk, 1);
    EXPECT_EQ(writeScreenSet("SET.SCR"), -1);
}

}  // namespace
