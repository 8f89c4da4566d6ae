// The --printer option of the headless program, run as a user runs it: the
// whole program with a key script, prints going where the option says.
#include <regex>

#include "console/host.h"
#include "headless/run_headless.h"
#include "model/settings.h"
#include "print_fixture.h"

namespace {

namespace fs = std::filesystem;

class PrinterOptionTest : public ProgramInDirectoryTest {
protected:
    // The printer named on a command line stays named for the process, as
    // the host keeps it across the program's resets; the next test's fresh
    // presentation prints to the usual file again.
    int runWith(const std::string& printer, const char* keys, const std::vector<std::string>& more = {}) {
        std::ofstream("keys.txt") << keys;
        std::vector<std::string> args = {"vantoril-headless", "--clock", "2026-12-23T14:50", "--keys", "keys.txt",
                                         "--out", "out", "--printer", printer};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        const int status = runHeadless(static_cast<int>(argv.size()), argv.data(), runVantoril, defaultSettings.versionText);
        ::testing::internal::GetCapturedStderr();
        return status;
    }
};

TEST_F(PrinterOptionTest, PrintsGoToTheNamedPrinter) {
    fs::create_directory("spool");
    EXPECT_EQ(runWith("spool/lp.txt", "x" "j<Enter>sy" "j<Enter>vnnp" "q<Enter>x"), 0);
    const std::string printed = readText("spool/lp.txt");
    EXPECT_TRUE(printed.starts_with("\r\nVantoril\r\n\r\nVersion = 1.23"));
    // The report, then the listing of screen 12 after it.
    EXPECT_NE(printed.find("\f\r\nVantoril\r\n\r\nScreen no. 12, calendar = Gregorian"), std::string::npos);
    EXPECT_TRUE(printed.ends_with("\f"));
    EXPECT_FALSE(fs::exists("PRINTER.TXT"));
}

TEST_F(PrinterOptionTest, APrinterInADirectoryThatCannotBeWrittenIsNotReady) {
    fs::create_directory("spool");
    const char* const printers[] = {"spool", "missing/lp.txt"};
    for (const char* printer : printers) {
        SCOPED_TRACE(printer);
        EXPECT_EQ(runWith(printer, "x" "j<Enter>sy" "<text waiting>k" "<text failed>k" "q<Enter>x"), 0);
        EXPECT_NE(readText("out/waiting.txt").find("Printer is not ready.  Press a key when it is ..."),
                  std::string::npos);
        EXPECT_NE(readText("out/failed.txt").find("Cannot write file!  Press a key ..."), std::string::npos);
        EXPECT_TRUE(fs::is_empty("spool"));
    }
}

// Escape pressed while the listing prints (a key after <poll>) ends it after
// the lines already out; without it all 369 columns are listed.
TEST_F(PrinterOptionTest, EscapeWhileTheListingPrintsEndsIt) {
    const auto valueLines = [](const std::string& printed) {
        int lines = 0;
        for (const std::string& line : splitLines(printed, "\r\n"))
            if (std::regex_search(line, std::regex("^ *[0-9]+  [0-9]{2}\\."))) ++lines;
        return lines;
    };
    EXPECT_EQ(runWith("full.txt", "x" "j<Enter>vnnp" "q<Enter>x"), 0);
    EXPECT_EQ(valueLines(readText("full.txt")), 369);
    EXPECT_EQ(runWith("cut.txt", "x" "j<Enter>vnnp<poll><Esc>" "q<Enter>x"), 0);
    EXPECT_LT(valueLines(readText("cut.txt")), 369);
    EXPECT_TRUE(readText("cut.txt").ends_with("\f"));
}

// Prints appended to the screen-set file would destroy the screens: the
// program does not start with such a printer, by whatever name it comes.
TEST_F(PrinterOptionTest, TheScreenSetFileIsRefusedAsThePrinter) {
    EXPECT_EQ(runWith("LASTR123.SCR", "x"), headlessBadUsage);
    EXPECT_FALSE(fs::exists("LASTR123.SCR"));
    std::ofstream("LASTR123.SCR") << "the saved screens";
    fs::create_directory("sub");
    fs::create_symlink("LASTR123.SCR", "alias");
    fs::create_hard_link("LASTR123.SCR", "sub/hard");
    for (const char* printer : {"LASTR123.SCR", "sub/../LASTR123.SCR", "alias", "sub/hard"}) {
        SCOPED_TRACE(printer);
        EXPECT_EQ(runWith(printer, "x" "j<Enter>sy" "q<Enter>x"), headlessBadUsage);
        EXPECT_EQ(readText("LASTR123.SCR"), "the saved screens");
    }
    // The set a run starts from is in use as well.
    fs::copy_file("LASTR123.SCR", "GIVEN.SCR");
    EXPECT_EQ(runWith("GIVEN.SCR", "x", {"--set", "GIVEN.SCR"}), headlessBadUsage);
    EXPECT_EQ(readText("GIVEN.SCR"), "the saved screens");
    EXPECT_EQ(runWith("sub/lp.txt", "x" "j<Enter>sy" "q<Enter>x"), 0);
    EXPECT_TRUE(fs::exists("sub/lp.txt"));
}

TEST_F(PrinterOptionTest, AnEmptyPrinterPathIsABadCommandLine) {
    EXPECT_EQ(runWith("", "x"), headlessBadUsage);
}

}  // namespace
