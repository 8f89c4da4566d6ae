// The whole program, driven through the test host: start-up, the main loop's
// key handling and the confirmed end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/screen_graph.h"
#include "console/keys.h"
#include "output/documentation_folder.h"
#include "shell/shell.h"
#include "console/console.h"
#include "model/state.h"
#include "support/program_test.h"
#include "display/panel.h"
#include "screens/screen_defaults.h"
#include "model/screen_record.h"
#include "screens/screen_set_file.h"

namespace {

namespace fs = std::filesystem;

class ProgramRunTest : public ProgramInDirectoryTest {
protected:
    std::uintmax_t savedSetSize() const {
        std::error_code error;
        const auto size = fs::file_size("LASTR123.SCR", error);
        return error ? 0 : size;
    }
};

// The program state and the console start zeroed; the reset alone gives
// them the values a fresh start has, and it must give all of them, also
// after a run has changed them.
TEST_F(ProgramRunTest, ResetGivesTheStartValues) {
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "after the fixture's reset" : "after a run and a reset");
        const Settings& settings = program.settings;
        EXPECT_EQ(settings.dateFormat, 'E');
        EXPECT_STREQ(settings.dateSeparator, ".");
        EXPECT_STREQ(settings.timeSeparator, ":");
        EXPECT_STREQ(settings.decimalPoint, ".");
        EXPECT_STREQ(settings.thousandsSeparator, ",");
        EXPECT_EQ(settings.cycleNameStyle, 'A');
        EXPECT_EQ(calendarLetter(settings.defaultCalendar), 'G');
        EXPECT_EQ(settings.defaultZeroYear, 2055);
        EXPECT_EQ(settings.defaultZeroMonth, 7);
        EXPECT_EQ(settings.defaultZeroDay, 16);
        EXPECT_EQ(settings.startTimespan, 15.0);
        EXPECT_EQ(settings.zoomFactor, 1.25);
        EXPECT_STREQ(settings.lastSetFile, "LASTR123.SCR");
        EXPECT_STREQ(settings.versionText, "1.23");
        EXPECT_EQ(program.run.daysPerYear, 365.2425);
        EXPECT_EQ(program.run.daysPerMonth, 365.2425 / 12);
        EXPECT_EQ(program.sampled.valueMax, -1000000000.0);
        EXPECT_EQ(program.sampled.valueMin, 1000000000.0);
        EXPECT_EQ(program.slots.currentScreen, 0);
        EXPECT_EQ(+screenSlot(12).zeroDate.valid, 0);
        EXPECT_EQ(+screenSlot(12).title[0], 0);

        EXPECT_EQ(consoleState.videoMode, textMode);
        EXPECT_EQ(consoleState.cursorStart, 6);
        EXPECT_EQ(consoleState.cursorEnd, 7);
        EXPECT_EQ(consoleState.textColour, 7);
        EXPECT_TRUE(consoleState.numLock);
        EXPECT_FALSE(consoleState.quitRequested);
        EXPECT_FALSE(consoleState.extendedReadChosen);
        EXPECT_EQ(consoleState.keyCount, 0);
        EXPECT_EQ(consoleState.cellChar[1][32], 0);

        if (pass == 0) {
            ASSERT_TRUE(run("x" "<F3>" "q<Enter>" "x"));
            resetProgram();
        }
    }
}

TEST_F(ProgramRunTest, InformationScreenWaitsForTheFirstKey) {
    EXPECT_FALSE(run(""));
    // "Vantoril, V1.23" is 15 characters: (79 - 15) / 2 = column 32.
    EXPECT_EQ(textRow(1).substr(32, 15), "Vantoril, V1.23");
    EXPECT_EQ(cellColourAt(32, 1), 14);
    // "Press a key to continue ..." is 27 characters: column 26.
    EXPECT_EQ(textRow(23).substr(26, 27), "Press a key to continue ...");
    EXPECT_EQ(trimmedTextRow(3), "Vantoril draws a fractal wave over calendar time.");
    EXPECT_EQ(cellColourAt(0, 3), 11);
}

TEST_F(ProgramRunTest, ConfirmedQuitSavesTheScreenSet) {
    EXPECT_TRUE(run("x" "q<Enter>" "x"));
    EXPECT_EQ(savedSetSize(), setFileSize);
    EXPECT_EQ(consoleState.videoMode, textMode);
}

TEST_F(ProgramRunTest, EscapeAsksForQuitAndEnterEnds) {
    EXPECT_TRUE(run("x" "<Esc><Enter>" "x"));
    EXPECT_EQ(savedSetSize(), setFileSize);
}

TEST_F(ProgramRunTest, EscapeAtTheQuestionReturnsWithTheStatusRowCleared) {
    EXPECT_FALSE(run("x" "<Esc><Esc>"));
    EXPECT_EQ(savedSetSize(), 0u);
    // The key-help line stands on the status row again: nothing of the question.
    EXPECT_EQ(textRow(statusRow).find("selected"), std::string::npos);
    EXPECT_EQ(textRow(statusRow).substr(0, 9), "Home End ");
}

TEST_F(ProgramRunTest, TheQuestionNamesTheCommand) {
    EXPECT_FALSE(run("x" "<Esc>"));
    EXPECT_NE(textRow(statusRow).find("\"Quit\" selected; [Enter] = confirm, [Escape] = cancel."), std::string::npos);
}

TEST_F(ProgramRunTest, LowerCaseLettersAreCommandsAndLettersBeyondRAreRefused) {
    const int shortBeepsBefore = host.tonesOf(350, 10);
    EXPECT_TRUE(run("x" "s" "z" "q<Enter>" "x"));
    EXPECT_EQ(host.tonesOf(350, 10) - shortBeepsBefore, 2);
}

TEST_F(ProgramRunTest, SwitchingBeyondTheLastScreenGivesTheLongBeep) {
    // Screen 12 is current after start-up: F12 names it, PgUp goes past it.
    EXPECT_TRUE(run("x" "<F12>" "<PgUp>" "q<Enter>" "x"));
    EXPECT_EQ(host.tonesOf(350, 20), 2);
    EXPECT_EQ(program.slots.currentScreen, 0);  // the information screen at the end
}

// PgUp on screen 12 is refused with the long beep; Escape typed while it
// sounds is the next command, so the Quit question comes and Enter ends.
TEST_F(ProgramRunTest, EscapeTypedDuringARefusedKeysBeepAsksForQuit) {
    bool escapeTyped = false;
    bool questionSeen = false;
    host.onTone = [&escapeTyped](TestHost& h) {
        if (!escapeTyped && h.tonesOf(350, 20) == 1) {
            h.typeAhead("<Esc>");
            escapeTyped = true;
        }
    };
    host.onWait = [&questionSeen](TestHost&) {
        if (textRow(statusRow).find("\"Quit\" selected") != std::string::npos) questionSeen = true;
    };
    EXPECT_TRUE(run("x" "<PgUp>" "<Enter>" "x"));
    EXPECT_TRUE(escapeTyped);
    EXPECT_TRUE(questionSeen);
    EXPECT_EQ(savedSetSize(), setFileSize);
}

TEST_F(ProgramRunTest, ScreenTwelveShowsThePresentMoment) {
    host.now = ClockReading{2012, 12, 21, 6, 0, 0, 0};
    EXPECT_FALSE(run("x"));
    const Screen& present = screenSlot(12);
    EXPECT_EQ(+present.targetDate.dayNumber, 157122.0);
    EXPECT_EQ(+present.timespan, 15.0);
    EXPECT_EQ(+present.targetColumn, 184);
    EXPECT_TRUE(graphIsCurrent(present));
    EXPECT_EQ(program.slots.currentScreen, 12);
}

TEST_F(ProgramRunTest, HelpFillsTheDisplayWithoutScrolling) {
    EXPECT_FALSE(run("x" "r"));
    EXPECT_EQ(trimmedTextRow(0), "              A Brief Guide to the Use of this Software");
    EXPECT_EQ(trimmedTextRow(1), "");
    EXPECT_EQ(trimmedTextRow(2).substr(0, 10), "Zero date:");
    EXPECT_EQ(trimmedTextRow(23), "How the program counts days and handles both calendars is described at");
    // The guide names where the documents really are, not the source tree's
    // docs/ wherever the program runs.
    EXPECT_EQ(trimmedTextRow(24), documentationFolder() + "calendars.md.");
    EXPECT_TRUE(fs::is_regular_file(documentationFolder() + "calendars.md"));
}

TEST_F(ProgramRunTest, InformationNamesDocumentsThatExist) {
    EXPECT_FALSE(run(""));
    const int intro = findTextRow("The documentation comes with the program, in");
    ASSERT_GT(intro, 0);
    const auto word = [](int row) {
        const std::string line = textRow(row);
        const std::size_t start = line.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : line.substr(start, line.find(' ', start) - start);
    };
    const std::string folder = word(intro + 1);
    EXPECT_EQ(folder, documentationFolder());
    // Every document the help screen points to, the guide to the resonances too.
    std::vector<std::string> names;
    for (int row = intro + 2; row <= intro + 5; ++row) {
        names.push_back(word(row));
        EXPECT_TRUE(fs::is_regular_file(folder + names.back())) << "row " << row << ": " << folder + names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"user-guide.md", "wave.md", "calendars.md", "resonances.md"}));
    EXPECT_EQ(trimmedTextRow(intro + 6), "");
}

TEST_F(ProgramRunTest, AnyKeyLeavesHelpAndTheGraphReturnsWithoutSampling) {
    EXPECT_FALSE(run("x" "r" "<F3>"));
    EXPECT_EQ(program.slots.currentScreen, 12);
    EXPECT_TRUE(graphIsCurrent(screenSlot(12)));
    EXPECT_FALSE(sampledValuesCurrent());  // drawn from the screen
    EXPECT_EQ(findTextRow("A Brief Guide"), -1);
}

TEST_F(ProgramRunTest, ResetScreensHaveTheirDefaults) {
    EXPECT_FALSE(run("x"));
    for (int slot = 7; slot <= 11; ++slot) {
        const Screen& screen = screenSlot(slot);
        EXPECT_EQ(+screen.numberSet, 3);
        EXPECT_EQ(+screen.waveFactor, 64);
        EXPECT_EQ(+screen.graphType, 0);
        EXPECT_EQ(+screen.timespan, -1.0);
        EXPECT_EQ(+screen.targetColumn, 184);
        EXPECT_EQ(+screen.targetDate.valid, 0);
        EXPECT_EQ(calendarLetter(screen.calendar), 'G');
        EXPECT_EQ(+screen.zeroDate.dayNumber, 172669.0);  // 16 July 2055, 06:00
        EXPECT_EQ(+screen.zeroDate.valid, 1);
        EXPECT_STREQ(screen.title, "Vantoril, V1.23");
        EXPECT_EQ(+screen.titleIsDefault, 1);
        EXPECT_EQ(program.powersTable.powers[slot][3], 262144.0);
    }
    EXPECT_STREQ(program.settings.lastSetFile, "LASTR123.SCR");
}

// The two contradictions between target and zero date are told on the pass
// after the command that made them, and the screen's data go, target too.
TEST_F(ProgramRunTest, ContradictingDatesAreToldAndTheScreenCleared) {
    struct Case {
        const char* name;
        const char* keys;  // after the information screen; the last key makes the contradiction
        int screen;
        const char* message;
    };
    const Case cases[] = {
        // The marker at column 1, then the zero date itself as the target.
        {"TargetOnTheZeroDateAtTheLeftEdge", "<F7><Home><Right>" "cd0<Enter>", 7,
         "Combination of data is invalid.  Press a key ... "},
        // A zero date before the present moment on screen 12.
        {"TargetAfterTheZeroDate", "b3" "1<Enter>1<Enter>2000<Enter>", 12,
         "Target date is later than zero date.   Press a key ... "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgram();
        attachHost(&host);
        host.tones.clear();
        std::vector<std::string> told;
        host.onWait = [&](TestHost&) {
            if (textRow(statusRow).find("Press a key") != std::string::npos) told.push_back(textRow(statusRow));
        };
        EXPECT_FALSE(run((std::string("x") + c.keys + "z").c_str()));
        host.onWait = nullptr;
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], c.message + std::string(80 - std::strlen(c.message), ' '));
        EXPECT_EQ(host.tonesOf(350, 20), 1);
        const Screen& cleared = screenSlot(c.screen);
        EXPECT_EQ(program.slots.currentScreen, c.screen);
        EXPECT_EQ(+cleared.targetDate.valid, 0);
        EXPECT_EQ(+cleared.targetColumn, 184);
        EXPECT_EQ(+cleared.timespan, -1.0);
        EXPECT_FALSE(graphIsCurrent(cleared));
        EXPECT_EQ(+cleared.zeroDate.valid, 1);
        EXPECT_EQ(trimmedTextRow(statusRow).substr(0, 9), "Home End ");
    }
}

// While a command asks its question, the screen-switching hint stands only
// when the key moves the target.
TEST_F(ProgramRunTest, OnlyTheMovingKeysLeaveTheSwitchHint) {
    struct Case {
        const char* keys;
        const char* question;
        bool hintStays;
    };
    const Case cases[] = {
        {"<Home><Left>", "Display prior segment of wave?", true},
        {"<End><Right>", "Display next segment of wave?", true},
        {"<Up>", "Zoom? ", false},
        {"k", "Screens with target date: ", false},
        {"n", "\"Remove screen\" selected;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetProgram();
        attachHost(&host);
        EXPECT_FALSE(run((std::string("x") + c.keys).c_str()));
        EXPECT_NE(textRow(statusRow).find(c.question), std::string::npos) << textRow(statusRow);
        EXPECT_EQ(textRow(18).substr(57), c.hintStays ? "Use function keys or   " : std::string(23, ' '));
        EXPECT_EQ(textRow(19).substr(57), c.hintStays ? "PgUp/Dn for new screen " : std::string(23, ' '));
    }
}

// A saved set whose header names 21 December 2012 as the zero date, with
// screen 5's wave factor out of range.
void writeSet(const char* name, uint16_t waveFactorOfScreen5) {
    unsigned char header[setFileHeaderSize] = {12, 0, 'E', 'A', 21, 12, 0x07, 0xDC, 'G'};  // year 2012 = 0x07DC
    std::ofstream file(name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int slot = 1; slot <= 12; ++slot) {
        Screen record{};
        record.calendar = Calendar::gregorian;
        record.waveFactor = slot == 5 ? waveFactorOfScreen5 : 64;
        record.numberSet = 1;
        record.timespan = -1.0;
        record.targetColumn = 184;
        record.zeroDate.year = 2000;
        record.zeroDate.month = 1;
        record.zeroDate.day = 1;
        record.zeroDate.valid = 1;
        recordGraphMade(record);
        record.commandCount = 9;
        std::snprintf(record.title, sizeof record.title, "saved %d", slot);
        const ScreenRecord stored = recordFromScreen(record);
        file.write(reinterpret_cast<const char*>(&stored), sizeof stored);
    }
}

TEST_F(ProgramRunTest, RestoredSetIsRepairedForTheNewRun) {
    writeSet("LASTR123.SCR", 100);
    EXPECT_FALSE(run("x"));
    // The header's zero date becomes screen 12's zero date at 06:00.
    EXPECT_EQ(+screenSlot(12).zeroDate.dayNumber, 157122.0);
    EXPECT_EQ(program.settings.defaultZeroYear, 2012);
    // The other screens keep their own zero dates; no graph carries over.
    EXPECT_EQ(+screenSlot(3).zeroDate.year, 2000.0);
    EXPECT_FALSE(graphIsCurrent(screenSlot(3)));
    EXPECT_EQ(+screenSlot(3).commandCount, 0);
    EXPECT_STREQ(screenSlot(3).title, "saved 3");
    // A wave factor out of range starts as 64, with its powers.
    EXPECT_EQ(+screenSlot(5).waveFactor, 64);
    EXPECT_EQ(program.powersTable.powers[5][2], 4096.0);
    EXPECT_STREQ(screenSlot(12).title, "Vantoril, V1.23");
}

TEST_F(ProgramRunTest, QuitFromOutsideSavesWithoutWaiting) {
    struct StoppingHost : TestHost {
        int keysBeforeStop = 2;
        uint16_t waitKeystroke() override {
            if (keysBeforeStop-- == 0) throw QuitRequested();
            return TestHost::waitKeystroke();
        }
    } stopping;
    stopping.typeKeys("xx");
    EXPECT_EQ(runVantoril(stopping), 0);
    EXPECT_EQ(savedSetSize(), setFileSize);
    attachHost(&host);
}

TEST_F(ProgramRunTest, QuitFromOutsideBeforeTheSetIsLoadedKeepsTheOldFile) {
    writeSet("LASTR123.SCR", 64);
    const auto before = fs::last_write_time("LASTR123.SCR");
    struct StoppingHost : TestHost {
        uint16_t waitKeystroke() override { throw QuitRequested(); }
    } stopping;
    EXPECT_EQ(runVantoril(stopping), 0);
    EXPECT_EQ(fs::last_write_time("LASTR123.SCR"), before);
    attachHost(&host);
}

TEST_F(ProgramRunTest, LoadOfAHeaderAloneShowsTheScreenItNames) {
    // Nine bytes naming screen 5 as current: the load reports too few
    // records, and the display then shows screen 5, not screen 12's curve.
    const unsigned char header[setFileHeaderSize] = {12, 5, 'E', 'A', 16, 7, 0x08, 0x07, 'G'};
    std::ofstream("HEADER.SCR", std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    EXPECT_FALSE(run("x" "l<Enter>" "l" "header.scr<Enter>" "x"));
    EXPECT_EQ(program.slots.currentScreen, 5);
    EXPECT_NE(textRow(0).find("Screen no. 5 of 12"), std::string::npos);
    EXPECT_EQ(countPixels(graphOriginX + 1, 20, graphOriginX + graphWidth, graphBaseY - 1, curveColour), 0);
}

// A screen whose title fills its 60 bytes without a zero byte, as a loaded
// file may hold it, followed by a record of nothing but letters.
class RedrawTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        initSettings();
        for (int slot = 1; slot <= screenCount; ++slot) resetScreen(slot);
        std::memset(screenSlot(5).title, 'A', sizeof screenSlot(5).title);
        screenSlot(5).titleIsDefault = 0;
        std::memset(static_cast<void*>(&screenSlot(6)), 'B', sizeof(Screen));
        program.slots.currentScreen = 5;
    }
};

TEST_F(RedrawTest, AFullRedrawWritesNoMoreThanTheTitleField) {
    (void)redrawAll();
    EXPECT_EQ(textRow(0).substr(0, 61), std::string(60, 'A') + " ");
    EXPECT_EQ(findTextRow("BB"), -1);
}

}  // namespace
