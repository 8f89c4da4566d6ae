// What printing must never do: overwrite the screen set in use, end a
// listing that could not be written as if it had succeeded, leave half a
// listing behind, or damage what the printer file already held.
#include <sys/mount.h>

#include <cerrno>
#include <optional>

#include "console/file_layer.h"
#include "console/host.h"
#include "print_fixture.h"
#include "screens/screen_set_file.h"
#include "support/faulty_disk.h"
#include "support/private_tmpfs.h"

namespace {

namespace fs = std::filesystem;

const char cannotOpenText[] = "Cannot open file!  Press a key ...";
const char cannotWriteText[] = "Cannot write file!  Press a key ...";
const char notReadyText[] = "Printer is not ready.  Press a key when it is ...";

// Directory iteration has no defined order, so the names are sorted before they are compared with
// a fixed list.
std::vector<std::string> namesHere() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Records what the status row shows each time the program waits for a key, so a test can check for
// a message that a later key has already dismissed.
class PrintFaultsTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        setUpScreen(1, dateFields(2055, 7, 16), dateFields(2000, 1, 1), 1000);
        // The hook runs at each wait. A row equal to the last one kept is skipped, so a prompt
        // that stays up over several waits is stored once.
        host.onWait = [this](TestHost&) {
            const std::string row = trimmedTextRow(statusRow);
            if (shown.empty() || shown.back() != row) shown.push_back(row);
        };
    }
    // Runs the print command with these keys and a spare key or two for
    // messages that may come; returns whether the row showed this text.
    bool printShowing(const char* keys, const char* text) {
        // Rows and keys from an earlier call are dropped first: an old message would count as a
        // match, and unused spare keys would be taken as this command's answers.
        shown.clear();
        host.keys.clear();
        host.typeKeys(keys);
        host.typeKeys("xx");
        (void)printCommand();
        // A substring is enough, so callers may pass a whole message or only its start.
        for (const std::string& row : shown)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> shown;
};

// Before the first exit save there is no LASTR123.SCR, but its place is
// taken: a listing of that name would be replaced by the exit save, or, in
// place, mixed into it.
TEST_F(PrintFaultsTest, AListingIsNotMadeWhereTheSetFileIsStillToCome) {
    ASSERT_TRUE(namesHere().empty());
    EXPECT_TRUE(printShowing("vnnf" "lastr123.scr<Enter>", cannotOpenText));
    EXPECT_TRUE(namesHere().empty());
    EXPECT_EQ(host.announced,
              std::vector<std::string>{"could not write the listing to LASTR123.SCR: that is the screen set in use"});
}

// A print is on paper only once the printer's file is on the disk: a flush
// that fails is a print not written, told so, and taken back.
TEST_F(PrintFaultsTest, APrintWhoseFlushFailsIsNotToldAsPrinted) {
    std::ofstream("PRINTER.TXT") << "earlier prints";
    fileLayer().flushToDisk = [](int) { return errno = EIO, -1; };
    host.announced.clear();
    EXPECT_TRUE(printShowing("vnnp", cannotWriteText));
    useSystemFiles();
    EXPECT_EQ(readText("PRINTER.TXT"), "earlier prints");
    EXPECT_EQ(host.announced,
              std::vector<std::string>{"could not print to PRINTER.TXT: not all of the print could be written"});
}

TEST_F(PrintFaultsTest, TheScreenSetInUseIsNeverOverwritten) {
    std::ofstream("LASTR123.SCR") << "the twelve screens";
    std::ofstream("MYSET.SCR") << "a set saved with L";
    fs::create_symlink("LASTR123.SCR", "ALIAS");
    std::snprintf(program.run.setFileInUse, sizeof program.run.setFileInUse, "%s", "MYSET.SCR");
    const char* const typed[] = {"lastr123.scr", "Lastr123.Scr", "myset.scr", "alias"};
    for (const char* name : typed) {
        SCOPED_TRACE(name);
        host.tones.clear();
        EXPECT_TRUE(printShowing(("vnnf" + std::string(name) + "<Enter>").c_str(), cannotOpenText));
        EXPECT_EQ(host.tonesOf(350, 20), 1);
        EXPECT_EQ(readText("LASTR123.SCR"), "the twelve screens");
        EXPECT_EQ(readText("MYSET.SCR"), "a set saved with L");
        EXPECT_EQ(namesHere(), (std::vector<std::string>{"ALIAS", "LASTR123.SCR", "MYSET.SCR"}));
    }
    // Any other name is written, over an older file too.
    std::ofstream("OTHER.SCR") << "an old listing";
    EXPECT_FALSE(printShowing("vnnf" "other.scr<Enter>", cannotOpenText));
    EXPECT_EQ(readText("OTHER.SCR").substr(0, 10), "\nVantoril\n");
}

// A listing does not replace a screen set saved earlier under another
// name, whatever part of it is there: what the reader takes as a set is a
// set; any other file it replaces.
TEST_F(PrintFaultsTest, AListingDoesNotReplaceAnotherScreenSet) {
    ASSERT_EQ(writeScreenSet("GOOD.SCR"), 12);
    const std::string set = readText("GOOD.SCR");
    ASSERT_EQ(set.size(), setFileSize);
    std::string cut = set;  // what a save that failed after five records leaves
    cut[0] = 5;
    cut[1] = 0;
    struct Case {
        const char* what;
        std::string content;
        bool refused;
    };
    const Case cases[] = {
        {"a saved set", set, true},
        {"a set in a longer file", set + std::string(5000, 'x'), true},
        {"a set whose save failed part-way", cut.substr(0, setFileRecordOffset(6)), true},
        {"a header announcing more records than follow", set.substr(0, setFileRecordOffset(4)), true},
        {"a set with no record", std::string(1, '\0') + set.substr(1, 8), true},
        {"a set but for its date format letter", set.substr(0, 2) + "X" + set.substr(3), false},
        {"a file of zero bytes as long as a set", std::string(setFileSize, '\0'), false},
        {"an old listing", "\nVantoril\n\nScreen no. 1", false},
        {"an empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("OLD.SCR", std::ios::binary) << c.content;
        host.tones.clear();
        EXPECT_EQ(printShowing("vnnf" "old.scr<Enter>", cannotOpenText), c.refused);
        if (c.refused) {
            EXPECT_EQ(host.tonesOf(350, 20), 1);
            EXPECT_EQ(readText("OLD.SCR"), c.content);
        } else {
            EXPECT_TRUE(readText("OLD.SCR").starts_with("\nVantoril\n"));
        }
    }
}

// Nor does a listing replace the printer's file, the run's log, its key
// script or the set the run was given only to read, under any name; nor
// does a print go into a screen set when the printer's name has come to
// lead to one (a pipe replaced by a link), and it is told so.
TEST_F(PrintFaultsTest, NoListingOrPrintGoesOverAnotherOfTheProgramsFiles) {
    std::ofstream("P.TXT") << "earlier prints";
    std::ofstream("RUN.LOG") << "log lines";
    std::ofstream("GIVEN.SCR") << "a set to read";
    fs::create_symlink("P.TXT", "PLINK");
    ASSERT_TRUE(setPrinterPath("P.TXT"));
    ASSERT_TRUE(chooseLogFile(fs::absolute("RUN.LOG").c_str()));
    std::ofstream("KEYS.TXT") << "keys";
    ASSERT_TRUE(chooseKeyScriptFile(fs::absolute("KEYS.TXT").c_str()));
    ASSERT_TRUE(chooseScreenSets(StartingSet::givenFile, "GIVEN.SCR", true));
    struct Case {
        const char* typed;
        const char* file;
        const char* before;
        const char* announced;
    };
    const Case cases[] = {
        {"p.txt", "P.TXT", "earlier prints", "could not write the listing to P.TXT: that is the printer's file"},
        {"plink", "P.TXT", "earlier prints", "could not write the listing to PLINK: that is the printer's file"},
        {"run.log", "RUN.LOG", "log lines", "could not write the listing to RUN.LOG: that is the run's log"},
        {"keys.txt", "KEYS.TXT", "keys", "could not write the listing to KEYS.TXT: that is the run's key script"},
        {"given.scr", "GIVEN.SCR", "a set to read",
         "could not write the listing to GIVEN.SCR: that is the screen set this run only reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        host.announced.clear();
        EXPECT_TRUE(printShowing(("vnnf" + std::string(c.typed) + "<Enter>").c_str(), cannotOpenText));
        EXPECT_EQ(readText(c.file), c.before);
        EXPECT_EQ(host.announced, std::vector<std::string>{c.announced});
    }
    chooseScreenSets(StartingSet::lastSaved, "", true);
    chooseLogFile("");

    ASSERT_EQ(writeScreenSet("LASTR123.SCR"), 12);
    const std::string set = readText("LASTR123.SCR");
    fs::remove("PLINK");
    fs::rename("P.TXT", "OLD.TXT");
    fs::create_symlink("LASTR123.SCR", "P.TXT");
    host.announced.clear();
    EXPECT_TRUE(printShowing("vnnp", cannotWriteText));
    EXPECT_EQ(readText("LASTR123.SCR"), set);
    EXPECT_EQ(host.announced, std::vector<std::string>{"could not print to P.TXT: it is a screen-set file"});
}

TEST_F(PrintFaultsTest, AListingFileIsWhollyWrittenOrNotAtAll) {
    ASSERT_FALSE(printShowing("vnnf" "list.txt<Enter>", cannotWriteText));
    const std::string complete = readText("LIST.TXT");
    for (Fault fault : {Fault::fullDisk, Fault::ioError, Fault::shortWrite}) {
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE(std::string(faultName(fault)) + " at operation " + std::to_string(failAt));
            std::ofstream("LIST.TXT") << "an old listing";
            bool triggered = false;
            bool reported = false;
            {
                FaultyDisk disk(fault, failAt);
                reported = printShowing("vnnf" "list.txt<Enter>", "Cannot");
                triggered = disk.triggered();
            }
            if (!triggered) break;
            EXPECT_EQ(namesHere(), std::vector<std::string>{"LIST.TXT"});
            const std::string now = readText("LIST.TXT");
            if (reported) EXPECT_EQ(now, "an old listing");
            else EXPECT_EQ(now, complete);
        }
    }
}

// Before the first print there is no printer file; after one that failed
// there is none either.
TEST_F(PrintFaultsTest, APrintThatFailsLeavesThePrinterFileAsItWas) {
    const std::optional<std::string> befores[] = {"an earlier print\r\n\f", std::nullopt};
    for (const std::optional<std::string>& earlier : befores) {
        for (const char* keys : {"vnnp", "sy"}) {
            for (Fault fault : {Fault::fullDisk, Fault::ioError, Fault::shortWrite}) {
                for (int failAt = 1;; ++failAt) {
                    SCOPED_TRACE(std::string(earlier ? "earlier print, " : "no printer file, ") + keys + ", " +
                                 faultName(fault) + " at operation " + std::to_string(failAt));
                    fs::remove("PRINTER.TXT");
                    if (earlier) std::ofstream("PRINTER.TXT", std::ios::binary) << *earlier;
                    bool triggered = false;
                    bool reported = false;
                    {
                        FaultyDisk disk(fault, failAt);
                        reported = printShowing(keys, cannotWriteText);
                        triggered = disk.triggered();
                    }
                    if (!triggered) break;
                    if (reported) {
                        if (earlier) EXPECT_EQ(readText("PRINTER.TXT"), *earlier);
                        else EXPECT_FALSE(fs::exists("PRINTER.TXT"));
                    } else {
                        const std::string now = readText("PRINTER.TXT");
                        EXPECT_TRUE(now.starts_with(earlier.value_or("") + "\r\nVantoril\r\n"));
                        EXPECT_TRUE(now.ends_with("\f"));
                    }
                }
            }
        }
    }
}

TEST_F(PrintFaultsTest, AFullTmpfsIsReportedAndLeavesNoPartOfTheListing) {
    fs::create_directory("DISK");
    const int status = runOnPrivateTmpfs("DISK", "size=16k", 0, [this] {
        std::ofstream("DISK/PRINTER.TXT", std::ios::binary) << "held\f";
        // A listing of 369 lines needs about 25,000 bytes.
        if (!setPrinterPath("DISK/PRINTER.TXT")) return 1;
        if (!printShowing("vnnf" "disk/l.txt<Enter>", cannotWriteText)) return 2;
        if (fs::exists("DISK/L.TXT")) return 3;
        if (std::distance(fs::directory_iterator("DISK"), fs::directory_iterator()) != 1) return 4;
        if (!printShowing("vnnp", cannotWriteText)) return 5;
        if (readText("DISK/PRINTER.TXT") != "held\f") return 6;
        return 0;
    });
    if (status == cannotMountStatus) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(status, 0);
}

TEST_F(PrintFaultsTest, APrinterThatCannotBeOpenedIsNotReadyAndItsPrintIsReported) {
    fs::create_directory("DIR");
    fs::create_directory("RO");
    const int status = runOnPrivateTmpfs("RO", "size=16k", MS_RDONLY, [this] {
        const char* const paths[] = {"DIR", "MISSING/PRINTER.TXT", "RO/PRINTER.TXT"};
        int failures = 0;
        for (const char* path : paths) {
            if (!setPrinterPath(path)) return 10;
            if (printerReady(1)) failures |= 1;
            if (!printShowing("sy", notReadyText) || !printShowing("sy", cannotWriteText)) failures |= 2;
            if (!printShowing("vnnp", notReadyText)) failures |= 4;
        }
        return failures;
    });
    if (status == cannotMountStatus) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(status, 0);
}

}  // namespace

// R hands the printer to the resonance listing, and a listing that cannot
// reach the printer ends with the same message as the other prints.
TEST_F(PrintFaultsTest, TheResonancePointsGoToThePrinterOrAreReportedAsNotWritten) {
    EXPECT_FALSE(printShowing("rn", cannotWriteText));
    const std::string printed = readText(defaultPrinterPath);
    EXPECT_NE(printed.find("***  Resonance Points  ***"), std::string::npos);
    EXPECT_NE(printed.find(" TD "), std::string::npos);

    fs::create_directory("DIR");
    ASSERT_TRUE(setPrinterPath("DIR"));
    host.tones.clear();
    EXPECT_TRUE(printShowing("rn", cannotWriteText));
    EXPECT_EQ(host.tonesOf(350, 20), 1);
    ASSERT_TRUE(setPrinterPath(defaultPrinterPath));
    EXPECT_EQ(readText(defaultPrinterPath), printed);
}
