// The screens through the whole program: the demonstration screens of a
// first start, the set restored at the next start, a set written by another
// program, and the exit save on a disk that takes nothing.
#include <filesystem>
#include <optional>
#include <string>

#include "console/console.h"
#include "support/faulty_disk.h"
#include "screens_fixture.h"
#include "shell/shell.h"
#include "screens/screen_set_file.h"

namespace {

namespace fs = std::filesystem;

struct Seen {
    int currentScreen;
    bool targetValid;
    bool graphDrawn;
    std::string panelNumber;   // row 0 from the panel's column
    std::string table[3];      // the data table's left, target and right lines
    std::string zeroDate;      // the menu's zero date line
};

class ProgramScreensTest : public ScreensTest {
protected:
    // Runs the program until it ends; false when the keys ran out first.
    bool run(const char* keys) {
        resetProgram();
        attachHost(&host);
        seen.clear();
        host.onWait = [this](TestHost&) {
            if (program.slots.currentScreen < 1 || program.slots.currentScreen > 12) return;
            const Screen& screen = currentRecord();
            seen.push_back({program.slots.currentScreen, screen.targetDate.valid == 1, screen.graph.drawn == 1,
                            trimmedTextRow(0).substr(std::min<std::size_t>(59, trimmedTextRow(0).size())),
                            {trimmedTextRow(22), trimmedTextRow(23), trimmedTextRow(24)},
                            trimmedTextRow(2).substr(57)});
        };
        return ProgramInDirectoryTest::run(keys);
    }

    std::vector<Seen> seen;
};

TEST_F(ProgramScreensTest, FirstStartShowsDemonstrationsAndTheNextRestoresThem) {
    host.now = ClockReading{2026, 12, 23, 14, 50, 0, 37};
    ASSERT_TRUE(run("x" "<F1><F2><F3><F4><F5><F6><F7><F8><F9><F10><F11>" "q<Enter>" "x"));
    // The first wait shows screen 12, then one wait after each key.
    ASSERT_GE(seen.size(), 12u);
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(testing::Message() << "F" << k);
        const Seen& s = seen[static_cast<std::size_t>(k)];
        EXPECT_EQ(s.currentScreen, k);
        EXPECT_EQ(s.panelNumber, "Screen no. " + std::to_string(k) + " of 12");
        EXPECT_EQ(s.targetValid, k <= 6);
        EXPECT_EQ(s.graphDrawn, k <= 6);
    }
    double targets[13] = {};
    for (int slot = 1; slot <= 12; ++slot) targets[slot] = screenSlot(slot).targetDate.dayNumber;
    EXPECT_EQ(fs::file_size("LASTR123.SCR"), setFileSize);

    host.now = ClockReading{2027, 3, 1, 9, 15, 0, 0};
    ASSERT_TRUE(run("x" "<F1><F6><F7>" "q<Enter>" "x"));
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(+screenSlot(slot).targetDate.dayNumber, targets[slot]) << slot;
    EXPECT_TRUE(seen[1].graphDrawn && seen[2].graphDrawn);
    EXPECT_FALSE(seen[3].targetValid);
    // Screen 12 shows the present moment again.
    const Screen& present = screenSlot(12);
    EXPECT_EQ(+present.targetDate.year, 2027.0);
    EXPECT_EQ(+present.targetDate.month, 3);
    EXPECT_EQ(+present.targetDate.day, 1);
    EXPECT_EQ(+present.targetDate.hour, 9);
    EXPECT_EQ(+present.targetDate.minute, 15);
}

TEST_F(ProgramScreensTest, SetWrittenByAnotherProgramShowsItsDates) {
    fs::copy_file(fs::path(VANTORIL_SOURCE_DIR) / "tests/screens/data/python_set.scr", "LASTR123.SCR");
    ASSERT_FALSE(run("x" "<F1>" "<F5>"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].currentScreen, 1);
    EXPECT_TRUE(seen[1].graphDrawn);
    EXPECT_STREQ(screenSlot(1).title, "Python 1");
    // Dates and days to the zero date as the file holds them.
    EXPECT_EQ(seen[1].zeroDate, "B Zero date: 16.07.2055");
    EXPECT_EQ(seen[1].table[0].substr(0, 18), "Left   18.12.1985 ");
    EXPECT_EQ(seen[1].table[1].substr(0, 39), "Target 01.01.1991           23,572.0000");
    EXPECT_EQ(seen[1].table[2].substr(0, 18), "Right  15.01.1996 ");
    EXPECT_EQ(seen[2].currentScreen, 5);
    EXPECT_EQ(seen[2].table[1].substr(0, 39), "Target 01.01.1995           22,111.0000");
}

TEST_F(ProgramScreensTest, ExitSaveThatFailsAnywhereSaysSoAndKeepsTheOldSet) {
    // Whichever file operation of the exit save fails, the closing message
    // tells the truth: either the old set stays and the user is told nothing
    // was saved, or the new set is complete. The program ends cleanly.
    ASSERT_TRUE(run("x" "q<Enter>" "x"));
    for (const Fault fault : {Fault::fullDisk, Fault::ioError, Fault::shortWrite}) {
        for (int failAt = 1;; ++failAt) {
            const Bytes old = readFile("LASTR123.SCR");
            std::string closing;
            std::optional<FaultyDisk> disk;
            resetProgram();
            attachHost(&host);
            // A clock of its own for every run makes every new set differ
            // from the one before it (screen 12 holds the present moment).
            host.now.hour = static_cast<int>(fault);
            host.now.minute = failAt % 60;
            host.typeKeys("x" "<F3>" "q<Enter>" "x");
            // The disk turns faulty at the Quit question, so that only the
            // exit save meets it.
            host.onWait = [&](TestHost& waiting) {
                if (waiting.keysLeft() == 2 && !disk) disk.emplace(fault, failAt);
                closing = trimmedTextRow(23);
            };
            runVantoril(host);
            host.onWait = nullptr;
            const bool triggered = disk && disk->triggered();
            disk.reset();
            if (!triggered) break;
            SCOPED_TRACE(std::string(faultName(fault)) + " at operation " + std::to_string(failAt));
            const Bytes now = readFile("LASTR123.SCR");
            if (closing.find("Error when saving data.") != std::string::npos) {
                EXPECT_EQ(now, old);
            } else {
                EXPECT_NE(closing.find("Press a key ..."), std::string::npos) << closing;
                EXPECT_EQ(now.size(), setFileSize);
                EXPECT_NE(now, old);
            }
            EXPECT_EQ(directoryNames(), std::vector<std::string>{"LASTR123.SCR"});
            EXPECT_EQ(consoleState.videoMode, textMode);
        }
    }
}

}  // namespace
