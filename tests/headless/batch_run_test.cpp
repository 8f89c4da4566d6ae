// The whole program on the headless driver as batch work runs it: a known
// start, an exit status that tells where a script fell out of step, and
// scripts kept with comments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless/run_headless.h"
#include "support/program_test.h"

namespace {

namespace fs = std::filesystem;

using BatchRunTest = HeadlessProgramTest;

// Every file below a folder with its bytes, to see that a run left it as it was.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        contents[fs::relative(entry.path(), folder).string()] = fileBytes(entry.path());
    return contents;
}

// The target date line of the information panel in a text dump.
std::string targetLine(const std::vector<std::string>& dump) {
    for (const std::string& line : dump) {
        if (line.rfind("Target ", 0) == 0) return line.substr(0, 26);
    }
    return "";
}

TEST_F(BatchRunTest, AScriptThatRunsOutAwayFromTheMainDisplayEndsWith4AndNamesWhere) {
    struct Case {
        const char* script;
        int status;
        const char* where;  // after "waits at: "; nullptr: at the main display
    };
    const Case cases[] = {
        {"x", headlessScriptUsedUp, nullptr},
        {"", headlessScriptOutOfStep, "Press a key to continue ..."},
        {"xb", headlessScriptOutOfStep, "Zero date.  1=21.12.2012, 2=16.7.2055, 3=another date"},
        {"xb3", headlessScriptOutOfStep, "Zero date.  Day:"},
        {"xg", headlessScriptOutOfStep, "\"Copy to clipboard\" selected; [Enter] = confirm, [Escape] = cancel."},
        // Quit without the closing message's key: the set is saved first.
        {"xq<Enter>", headlessScriptOutOfStep, "Press a key ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all("data");
        EXPECT_EQ(runHeadlessScript(c.script, {"--data-dir", "data"}), c.status);
        if (c.where == nullptr) {
            EXPECT_NE(errors.find("used up at the main display"), std::string::npos) << errors;
        } else {
            EXPECT_NE(errors.find(std::string("waits at: ") + c.where + "; wrote"), std::string::npos) << errors;
        }
        EXPECT_TRUE(fs::exists("D/final.txt"));
        EXPECT_EQ(fs::exists("data/LASTR123.SCR"), std::string(c.script) == "xq<Enter>");
    }
}

// A date typed into the wrong field: --strict stops at the refused key
// instead of letting the keys after it fall out of step.
TEST_F(BatchRunTest, StrictEndsAtTheFirstRefusedAnswerWith5AndTheRowsText) {
    const std::string script = "xb3" "23.12.2026<Enter>" "<text after>q<Enter>x";
    EXPECT_EQ(runHeadlessScript(script, {"--strict"}), headlessStrictStop);
    EXPECT_NE(errors.find("--strict: a key was refused or an error reported at: Zero date.  Day: 23;"),
              std::string::npos)
        << errors;
    const std::vector<std::string> log = lines("L");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "tone 350 10");  // the '.' refused; nothing typed after it
    EXPECT_FALSE(fs::exists("D/after.txt"));
    EXPECT_FALSE(fs::exists("LASTR123.SCR"));

    // An error's long beep stops it too.
    EXPECT_EQ(runHeadlessScript("xb3" "31<Enter>2<Enter>2026<Enter>" "q<Enter>x", {"--strict"}), headlessStrictStop);
    EXPECT_NE(errors.find("Press a key ..."), std::string::npos) << errors;
    EXPECT_EQ(lines("L").back(), "tone 350 20");
}

// A set saved by an earlier run changes screen 12 of the next start (its
// date format here); --fresh starts as if there were none, and --fresh with
// --no-save leaves the data folder as it was.
TEST_F(BatchRunTest, FreshAndNoSaveLeaveTheDataFolderAsItWas) {
    ASSERT_EQ(runHeadlessScript("xpq<Enter>x", {"--data-dir", "data"}), 0) << errors;
    const auto before = folderContents("data");
    ASSERT_EQ(before.size(), 1u);

    ASSERT_EQ(runHeadlessScript("x<text us>", {"--data-dir", "data"}), headlessScriptUsedUp);
    EXPECT_EQ(targetLine(lines("D/us.txt")), "Target 12/23/2026  14:50  ");

    ASSERT_EQ(runHeadlessScript("x<text fresh>mMine<Enter>q<Enter>x", {"--data-dir", "data", "--fresh", "--no-save"}), 0)
        << errors;
    EXPECT_EQ(targetLine(lines("D/fresh.txt")), "Target 23.12.2026  14:50  ");
    EXPECT_EQ(folderContents("data"), before);

    // --no-save alone starts from the saved set and keeps it as it was,
    // though the run changed the date format back.
    ASSERT_EQ(runHeadlessScript("x<text kept>pq<Enter>x", {"--data-dir", "data", "--no-save"}), 0) << errors;
    EXPECT_EQ(targetLine(lines("D/kept.txt")), "Target 12/23/2026  14:50  ");
    EXPECT_EQ(folderContents("data"), before);

    // What the user saves with L is saved.
    ASSERT_EQ(runHeadlessScript("xpl<Enter>sy" "q<Enter>x", {"--data-dir", "data", "--no-save"}), 0) << errors;
    EXPECT_NE(folderContents("data"), before);
    ASSERT_EQ(runHeadlessScript("x<text saved>", {"--data-dir", "data"}), headlessScriptUsedUp);
    EXPECT_EQ(targetLine(lines("D/saved.txt")), "Target 23.12.2026  14:50  ");
}

TEST_F(BatchRunTest, SetStartsFromTheGivenFileAndLeavesItAsItWas) {
    ASSERT_EQ(runHeadlessScript("xpq<Enter>x", {"--data-dir", "earlier"}), 0) << errors;
    fs::rename("earlier/LASTR123.SCR", "given.scr");
    const std::string given = fileBytes("given.scr");

    ASSERT_EQ(runHeadlessScript("x<text given>pq<Enter>x", {"--data-dir", "data", "--set", "given.scr"}), 0) << errors;
    EXPECT_EQ(targetLine(lines("D/given.txt")), "Target 12/23/2026  14:50  ");
    EXPECT_EQ(fileBytes("given.scr"), given);
    // The end of the run saves to the data folder's own set, as always.
    EXPECT_TRUE(fs::exists("data/LASTR123.SCR"));
    EXPECT_NE(fileBytes("data/LASTR123.SCR"), given);

    // Given the data folder's own set, the run only reads it as well.
    const std::string saved = fileBytes("data/LASTR123.SCR");
    ASSERT_EQ(runHeadlessScript("xpq<Enter>x", {"--data-dir", "data", "--set", "data/LASTR123.SCR"}), 0) << errors;
    EXPECT_EQ(fileBytes("data/LASTR123.SCR"), saved);

    // A named pipe is no screen set; nothing writes into this one, so
    // reading it would wait for ever.
    ASSERT_EQ(mkfifo("pipe.scr", 0600), 0);
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--set", "missing.scr"},
                                                {"--set", "data"},
                                                {"--set", "pipe.scr"},
                                                {"--set", "given.scr", "--fresh"}}) {
        EXPECT_EQ(runHeadlessScript("x", bad), headlessBadUsage) << bad[1];
        EXPECT_NE(errors.find("Try 'vantoril-headless --help'"), std::string::npos) << errors;
    }
}

TEST_F(BatchRunTest, CommentsAndKeyNamesInAnyCaseReadAsWritten) {
    const std::string script =
        "# the information screen\r\n"
        "<ENTER>\r\n"
        "# not typed: q<Enter>x\r\n"
        "<pgup> <esc><enter>x\r\n";
    EXPECT_EQ(runHeadlessScript(script), 0) << errors;
    EXPECT_EQ(lines("L"), (std::vector<std::string>{"key 000d", "key 4900", "tone 350 20", "key 0020", "tone 350 10",
                                                    "key 001b", "key 000d", "key 0078"}));
}

// Screen 12 starts at the clock's moment, also before year 1 and in the
// Julian calendar: the Ides of March of 44 BC (year -43) is 13 March -43 in
// the Gregorian calendar the screen shows at first.
TEST_F(BatchRunTest, TheClockPlacesScreen12AtAnyMoment) {
    struct Case {
        const char* clock;
        const char* gregorian;
        const char* julian;
    };
    const Case cases[] = {
        {"-0043-03-15T12:00", "Target 15.03.-43   12:00  ", "Target 17.03.-43   12:00  "},
        {"-0043-03-15T12:00J", "Target 13.03.-43   12:00  ", "Target 15.03.-43   12:00  "},
        {"2026-12-10T14:50J", "Target 23.12.2026  14:50  ", "Target 10.12.2026  14:50  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        ASSERT_EQ(runHeadlessScript("x<text g>a<text j>", {"--fresh", "--no-save", "--clock", c.clock}),
                  headlessScriptUsedUp)
            << errors;
        EXPECT_EQ(targetLine(lines("D/g.txt")), c.gregorian);
        EXPECT_EQ(targetLine(lines("D/j.txt")), c.julian);
    }
}

// A picture before a key is taken where the key is typed: the closing
// message of a set of resonances, after the work that builds the set. The
// message's beep is a notice, which a strict run lets pass.
TEST_F(BatchRunTest, APictureBeforeAKeyShowsTheWaitForIt) {
    ASSERT_EQ(runHeadlessScript("x" "iy1n" "<text set><shot set><Enter>", {"--fresh", "--no-save", "--strict"}),
              headlessScriptUsedUp)
        << errors;
    const std::vector<std::string> set = lines("D/set.txt");
    ASSERT_GT(set.size(), 20u);
    EXPECT_EQ(set[20].rfind("Set of 12 trigrammatic resonances on screens #1 through #12. Press a key ...", 0), 0u)
        << set[20];
    EXPECT_TRUE(fs::exists("D/set.png"));
}

// The driver's own pictures, text dumps and links go beside the run's other
// files, never over them: the prints, the log, the key script, the saved
// screens or any screen set, by whatever name.
TEST_F(BatchRunTest, APictureATextOrALinkNeverGoesOverAFileOfTheRun) {
    ASSERT_EQ(runHeadlessScript("x<Esc><Enter>x"), 0) << errors;  // makes LASTR123.SCR
    const std::string savedSet = fileBytes("LASTR123.SCR");
    fs::create_directory("D");
    std::ofstream("D/pr.txt") << "earlier prints\n";
    std::ofstream("D/copy.png", std::ios::binary) << savedSet;
    fs::create_symlink(fs::absolute("L"), "D/lg.txt");
    fs::create_symlink(fs::absolute("K"), "D/ks.png");
    fs::create_symlink(fs::absolute("LASTR123.SCR"), "D/last.txt");
    const std::string script = "x<text pr><link lg><shot ks><text last><shot copy><text fine>";
    EXPECT_EQ(runHeadlessScript(script, {"--printer", "D/pr.txt", "--no-save"}), 3) << errors;
    EXPECT_EQ(fileBytes("D/pr.txt"), "earlier prints\n");
    EXPECT_EQ(fileBytes("K"), script);
    EXPECT_TRUE(fileBytes("LASTR123.SCR") == savedSet) << "the saved screens were written over";
    EXPECT_TRUE(fileBytes("D/copy.png") == savedSet) << "a file holding a screen set was written over";
    EXPECT_NE(fileBytes("L").find("key "), std::string::npos) << "the log was written over";
    for (const char* said : {"is the printer's file", "is the log", "is the key script",
                             "is the screen-set file", "holds a screen set"})
        EXPECT_NE(errors.find(said), std::string::npos) << said << " in " << errors;
    EXPECT_TRUE(fs::exists("D/fine.txt"));
}

}  // namespace
