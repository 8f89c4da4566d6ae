// "Load/save screen set": the choice, the typed names, the tests that the
// file opens, and what is reported when a load or save does not succeed.
#include <filesystem>
#include <string>

#include "console/prompts.h"
#include "support/faulty_disk.h"
#include "screens/screen_set_file.h"
#include "console/host.h"
#include "console/console.h"
#include "screens_fixture.h"
#include "shell/shell.h"
#include "screens/screen_set_dialogs.h"
#include "screens/screen_defaults.h"
#include "model/screen_graph.h"
#include "model/screen_record.h"

namespace {

namespace fs = std::filesystem;

class ScreenSetDialogsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        startWithDefaultScreens(4);
        // Record what the status row shows each time the program waits.
        host.onWait = [this](TestHost&) { shown.push_back(trimmedTextRow(statusRow)); };
    }

    LoadOrSave run(const char* keys) {
        host.typeKeys(keys);
        const LoadOrSave result = loadOrSaveScreenSet();
        EXPECT_EQ(host.keysLeft(), 0u) << "keys left over after " << keys;
        return result;
    }

    bool wasShown(const std::string& text) const {
        for (const std::string& row : shown)
            if (row == text) return true;
        return false;
    }

    std::vector<std::string> shown;
};

TEST_F(ScreenSetDialogsTest, EnterAtTheChoiceDoesNothing) {
    EXPECT_EQ(run("x<Enter>"), LoadOrSave::noLoad);
    EXPECT_EQ(shown.front(), "Load screen set or save screen set? (L/S)");
    EXPECT_EQ(host.tonesOf(350, 10), 1);  // the refused x
    EXPECT_EQ(directoryNames(), std::vector<std::string>{});
}

TEST_F(ScreenSetDialogsTest, SaveToTheSetFileOrToATypedName) {
    EXPECT_EQ(run("sy"), LoadOrSave::noLoad);
    EXPECT_TRUE(wasShown("Save screen set to LASTR123.SCR? (Y/N)"));
    EXPECT_EQ(fs::file_size("LASTR123.SCR"), setFileSize);
    EXPECT_EQ(readFile("LASTR123.SCR")[1], 4);

    // Upper case, blanks removed, no extension added.
    EXPECT_EQ(run("S<Enter>my set.scr<Enter>"), LoadOrSave::noLoad);
    EXPECT_TRUE(wasShown("Save screen set to which file? my set.scr"));
    EXPECT_EQ(trimmedTextRow(statusRow), "Now saving screen set to file MYSET.SCR ...");
    EXPECT_EQ(readFile("MYSET.SCR"), readFile("LASTR123.SCR"));
    EXPECT_EQ(run("Sn" "abc<Enter>"), LoadOrSave::noLoad);
    EXPECT_TRUE(fs::exists("ABC"));
    EXPECT_STREQ(program.settings.lastSetFile, "LASTR123.SCR");
}

TEST_F(ScreenSetDialogsTest, EmptyNameCancelsTheSave) {
    EXPECT_EQ(run("S<Enter>   <Enter>"), LoadOrSave::noLoad);
    EXPECT_EQ(run("S<Enter><Enter>"), LoadOrSave::noLoad);
    EXPECT_EQ(directoryNames(), std::vector<std::string>{});
}

// A save goes over a set, never over the printer's file, the run's log, its
// key script or the set the run was given only to read (also when that is LASTR123.SCR).
TEST_F(ScreenSetDialogsTest, ASaveGoesOverNoneOfTheProgramsOtherFiles) {
    writeFile("P.TXT", Bytes{'p'});
    writeFile("RUN.LOG", Bytes{'l'});
    writeFile("LASTR123.SCR", Bytes{'s'});
    ASSERT_TRUE(setPrinterPath("P.TXT"));
    ASSERT_TRUE(chooseLogFile("RUN.LOG"));
    writeFile("KEYS.TXT", Bytes{'k'});
    ASSERT_TRUE(chooseKeyScriptFile("KEYS.TXT"));
    ASSERT_TRUE(chooseScreenSets(StartingSet::givenFile, "LASTR123.SCR", true));
    struct Case {
        const char* keys;
        const char* file;
        const char* announced;
    };
    const Case cases[] = {
        {"S<Enter>p.txt<Enter>" "x", "P.TXT", "could not save screen set P.TXT: that is the printer's file"},
        {"S<Enter>run.log<Enter>" "x", "RUN.LOG", "could not save screen set RUN.LOG: that is the run's log"},
        {"S<Enter>keys.txt<Enter>" "x", "KEYS.TXT", "could not save screen set KEYS.TXT: that is the run's key script"},
        {"Sy" "x", "LASTR123.SCR", "could not save screen set LASTR123.SCR: that is the screen set this run only reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Bytes before = readFile(c.file);
        host.announced.clear();
        shown.clear();
        EXPECT_EQ(run(c.keys), LoadOrSave::noLoad);
        EXPECT_EQ(readFile(c.file), before);
        EXPECT_EQ(host.announced, std::vector<std::string>{c.announced});
        EXPECT_NE(shown.back().find("Cannot open file!  Press a key ..."), std::string::npos) << shown.back();
    }
}

TEST_F(ScreenSetDialogsTest, SaveToAFileThatCannotBeOpened) {
    fs::create_directory("SETS");
    EXPECT_EQ(run("S<Enter>sets<Enter>" "x"), LoadOrSave::noLoad);
    EXPECT_TRUE(wasShown("Save screen set to which file? sets  Cannot open file!  Press a key ..."));
    EXPECT_EQ(host.tonesOf(350, 20), 1);
    EXPECT_EQ(run("S<Enter>none/x<Enter>" "x"), LoadOrSave::noLoad);
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"SETS"});
}

TEST_F(ScreenSetDialogsTest, FailedSaveShowsItsNumberAndKeepsTheOldFile) {
    ASSERT_EQ(writeScreenSet("LASTR123.SCR"), 12);
    // Cut short, so that the set does not fit over the old file and the
    // save cannot turn to writing in place.
    Bytes old = readFile("LASTR123.SCR");
    old.resize(setFileRecordOffset(4));
    fillScreensWithNoise(3);
    // Five records, or eleven, are as lost as none: the message shows
    // however many. The disk fills up in the middle of the next record.
    for (const int written : {5, 11}) {
        SCOPED_TRACE(written);
        writeFile("LASTR123.SCR", old);
        shown.clear();
        host.announced.clear();
        {
            DiskWithRoom disk(setFileRecordOffset(written + 1) + 100);
            EXPECT_EQ(run("SY" "x"), LoadOrSave::noLoad);
        }
        const std::string number = std::to_string(written);
        EXPECT_TRUE(wasShown("Error no. " + number + ".  Press a key ..."));
        EXPECT_EQ(host.announced, std::vector<std::string>{"could not save screen set LASTR123.SCR: error no. " + number});
        EXPECT_EQ(readFile("LASTR123.SCR"), old);
    }
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"LASTR123.SCR"});
}

TEST_F(ScreenSetDialogsTest, LoadByTypedNameInUpperCase) {
    fillScreensWithNoise(8);
    for (int slot = 1; slot <= 12; ++slot) screenSlot(slot).waveFactor = static_cast<uint16_t>(20 + 4 * slot);
    program.slots.currentScreen = 9;
    program.settings.dateFormat = 'A';
    ASSERT_EQ(writeScreenSet("SAVED.SCR"), 12);
    Bytes saved[13];
    for (int slot = 1; slot <= 12; ++slot) saved[slot] = recordBytes(slot);

    for (int slot = 1; slot <= 12; ++slot) resetScreen(slot);
    program.settings.dateFormat = 'E';
    setDateSeparators('E');
    program.slots.currentScreen = 2;
    EXPECT_EQ(run("Lsaved.scr<Enter>"), LoadOrSave::loaded);
    EXPECT_EQ(trimmedTextRow(statusRow), "Now loading screen set from file SAVED.SCR ...");
    EXPECT_EQ(program.slots.currentScreen, 9);
    EXPECT_STREQ(program.settings.dateSeparator, "/");
    // Every record as saved, but a wave factor outside 24 to 68 starts as
    // 64, and every powers row follows its factor.
    for (int slot = 1; slot <= 12; ++slot) {
        SCOPED_TRACE(testing::Message() << "screen " << slot);
        const int factor = 20 + 4 * slot;
        const int expected = factor >= 24 && factor <= 68 ? factor : 64;
        EXPECT_EQ(+screenSlot(slot).waveFactor, expected);
        EXPECT_EQ(program.powersTable.powers[slot][1], expected);
        if (expected == factor) {
            EXPECT_EQ(recordBytes(slot), saved[slot]);
        }
    }
}

// A graph the file holds stays the screen's graph when the load brings its
// wave factor into range, and the screen is saved again with its graph.
TEST_F(ScreenSetDialogsTest, ALoadedGraphStaysWhenItsFactorIsBroughtIntoRange) {
    fillScreensWithNoise(9);
    Screen& screen = screenSlot(5);
    screen.waveFactor = 99;
    recordGraphMade(screen);
    ASSERT_EQ(writeScreenSet("SAVED.SCR"), 12);
    for (int slot = 1; slot <= 12; ++slot) resetScreen(slot);
    EXPECT_EQ(run("Lsaved.scr<Enter>"), LoadOrSave::loaded);
    EXPECT_EQ(+screenSlot(5).waveFactor, 64);
    EXPECT_TRUE(graphIsCurrent(screenSlot(5)));
    EXPECT_EQ(recordFromScreen(screenSlot(5)).graphDrawn.stored, 1);
}

TEST_F(ScreenSetDialogsTest, LoadThatFindsNoUsableSet) {
    fillScreensWithNoise(2);
    for (int slot = 1; slot <= 12; ++slot) screenSlot(slot).waveFactor = 64;
    Bytes before[13];
    for (int slot = 1; slot <= 12; ++slot) before[slot] = recordBytes(slot);

    // Blanks are kept in a name to load.
    writeFile("MYSET.SCR", noise(setFileSize, 1));
    EXPECT_EQ(run("Lmy set.scr<Enter>" "x"), LoadOrSave::loadNotCompleted);
    EXPECT_TRUE(wasShown("Load screen set from which file? my set.scr  Cannot open file!  Press a key ..."));
    EXPECT_EQ(host.tonesOf(350, 20), 1);
    EXPECT_EQ(run("L<Enter>"), LoadOrSave::loadNotCompleted);

    // One record where the header announces twelve.
    Bytes one = {12, 6, 'E', 'A', 16, 7, 0x08, 0x07, 'G'};
    const Bytes record = noise(screenRecordSize, 77);
    one.insert(one.end(), record.begin(), record.end());
    writeFile("ONE.SCR", one);
    EXPECT_EQ(run("Lone.scr<Enter>" "x"), LoadOrSave::loadNotCompleted);
    EXPECT_TRUE(wasShown("Error no. 1.  Press a key ..."));
    for (int slot = 2; slot <= 12; ++slot) EXPECT_EQ(recordBytes(slot), before[slot]) << "screen " << slot;

    writeFile("SHORT.SCR", Bytes{1, 2, 3});
    EXPECT_EQ(run("Lshort.scr<Enter>" "x"), LoadOrSave::loadNotCompleted);
    EXPECT_TRUE(wasShown("Error no. -2.  Press a key ..."));
}

// The status row is cleared after every outcome; the host is told of each
// one, and of nothing when the dialog was left without a file.
TEST_F(ScreenSetDialogsTest, EveryLoadAndSaveIsAnnouncedToTheHost) {
    fs::create_directory("SETS");
    ASSERT_EQ(writeScreenSet("SAVED.SCR"), 12);
    Bytes one = {12, 6, 'E', 'A', 16, 7, 0x08, 0x07, 'G'};
    const Bytes record = noise(screenRecordSize, 77);
    one.insert(one.end(), record.begin(), record.end());
    writeFile("ONE.SCR", one);
    writeFile("SHORT.SCR", Bytes{1, 2, 3});
    struct Case {
        const char* keys;
        const char* announcement;  // nullptr: none
    };
    const Case cases[] = {
        {"sy", "saved screen set LASTR123.SCR"},
        {"Sn" "new set<Enter>", "saved screen set NEWSET"},
        {"S<Enter>sets<Enter>" "x", "could not save screen set SETS: cannot open the file"},
        {"Lsaved.scr<Enter>", "loaded screen set SAVED.SCR"},
        {"Lmy set.scr<Enter>" "x", "could not load screen set MY SET.SCR: cannot open the file"},
        {"Lone.scr<Enter>" "x", "loaded only screen 1 of screen set ONE.SCR: error no. 1"},
        {"Lshort.scr<Enter>" "x", "could not load screen set SHORT.SCR: error no. -2"},
        {"S<Enter><Enter>", nullptr},
        {"L<Enter>", nullptr},
        {"<Enter>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        host.announced.clear();
        run(c.keys);
        if (c.announcement == nullptr) {
            EXPECT_TRUE(host.announced.empty()) << host.announced.front();
        } else {
            EXPECT_EQ(host.announced, std::vector<std::string>{c.announcement});
        }
    }
}

}  // namespace
