// A printer that is a named pipe, as a spooler reads one: the whole program
// on the headless driver with --printer naming the pipe. A pipe without a
// reader is a printer that is not ready, a reader that goes away leaves a
// print not written, a reader that stops reading can be given up on with
// Escape, and in every case the program goes on to its exit save.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "console/host.h"
#include "headless/run_headless.h"
#include "print_fixture.h"
#include "screens/screen_set_file.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char cannotWriteText[] = "Cannot write file!  Press a key ...";
const char notReadyText[] = "Printer is not ready.  Press a key when it is ...";

// The smallest pipe the system makes: a print of a few thousand bytes fills it.
constexpr int smallPipe = 4096;

class PrinterPipeTest : public HeadlessProgramTest {
protected:
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        ASSERT_EQ(mkfifo("lp", 0600), 0);
    }
    int runPrinting(const std::string& keys) { return runHeadlessScript(keys, {"--printer", "lp"}); }
    static bool shows(const char* text, const char* shot) {
        return readText(std::string("D/") + shot + ".txt").find(text) != std::string::npos;
    }
    static bool setSavedAtExit() { return fs::exists("LASTR123.SCR") && fs::file_size("LASTR123.SCR") == setFileSize; }
    // The long beeps of the run, one for each print reported as not written.
    static int longBeeps() {
        const std::vector<std::string> log = lines("L");
        return static_cast<int>(std::count(log.begin(), log.end(), "tone 350 20"));
    }
};

// The reading end of the pipe, opened before the program starts and
// shrunk to the smallest pipe, so that a print does not fit into it.
int openSmallReader() {
    const int fd = ::open("lp", O_RDONLY | O_NONBLOCK);
    if (fd >= 0) ::fcntl(fd, F_SETPIPE_SZ, smallPipe);
    return fd;
}

// The value listing and the resonance points each outgrow the small pipe,
// so the write after the reader's going fails; the title says so, and not
// that the printer could not be opened (once the reader is gone, the pipe
// has none, but it had one when the print began).
TEST_F(PrinterPipeTest, AReaderThatGoesAwayLeavesAPrintNotWrittenAndTheProgramGoesOn) {
    const struct {
        const char* keys;
        const char* beginning;
    } prints[] = {{"j<Enter>vnnp", "\r\nVantoril\r\n"}, {"j<Enter>rn", "\r\n\r\n"}};
    for (const auto& [print, beginning] : prints) {
        SCOPED_TRACE(print);
        fs::remove("LASTR123.SCR");
        const int reader = openSmallReader();
        ASSERT_GE(reader, 0);
        // Takes the first 100 bytes of the print and goes away.
        std::string taken;
        std::thread spooler([&] {
            const auto end = std::chrono::steady_clock::now() + 20s;
            char buffer[100];
            while (taken.size() < sizeof buffer && std::chrono::steady_clock::now() < end) {
                const ssize_t n = ::read(reader, buffer, sizeof buffer - taken.size());
                if (n > 0) taken.append(buffer, static_cast<size_t>(n));
                else std::this_thread::sleep_for(1ms);
            }
            ::close(reader);
        });
        // "k" for the message; the listing looks at the keyboard while it
        // prints, so the message is counted by its beep.
        const int status = runPrinting(std::string("x") + print + "k" "q<Enter>x");
        spooler.join();
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(taken.starts_with(beginning));
        EXPECT_EQ(longBeeps(), 1);
        const std::vector<std::string> log = lines("L");
        const std::string printer = (fs::current_path() / "lp").string();
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "announce could not print to " + printer + ": not all of the print could be written"),
                  1);
        EXPECT_TRUE(setSavedAtExit());
    }
}

TEST_F(PrinterPipeTest, APipeWithoutAReaderIsNotReadyAndNothingWaitsForIt) {
    // The report and the value listing ask first; the resonance points go
    // straight to the printer.
    EXPECT_EQ(runPrinting("x" "j<Enter>sy" "<text report>k" "<text report-failed>k"
                          "j<Enter>vnnp" "<text listing>k" "k"
                          "j<Enter>rn" "<text resonances>k" "q<Enter>x"),
              0);
    EXPECT_TRUE(shows(notReadyText, "report"));
    EXPECT_TRUE(shows(cannotWriteText, "report-failed"));
    EXPECT_TRUE(shows(notReadyText, "listing"));
    EXPECT_TRUE(shows(cannotWriteText, "resonances"));
    EXPECT_EQ(longBeeps(), 3);
    EXPECT_TRUE(setSavedAtExit());
}

// A spooler takes one job from each opening of the pipe to its closing. The
// readiness check keeps the pipe open for the print that follows, so the
// reader sees no job end (an empty job) before the print's own.
TEST_F(PrinterPipeTest, TheReadinessCheckHandsTheReaderNoEmptyJob) {
    const int reader = ::open("lp", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(setPrinterPath("lp"));
    char buffer[64];
    ASSERT_TRUE(printerReady(1));
    ASSERT_TRUE(printerReady(1));
    // Nothing to read, and the writer still there: no job has ended.
    errno = 0;
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), -1);
    EXPECT_EQ(errno, EAGAIN);
    TextStream stream;
    ASSERT_TRUE(openPrinterStream(stream));
    streamWrite(stream, "the job\n");
    EXPECT_TRUE(closeStream(stream));
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 9);
    EXPECT_EQ(std::string(buffer, 9), "the job\r\n");
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 0);  // the job's end
    ::close(reader);
}

// Two reports do not fit into the pipe its reader never empties; Escape,
// pressed while the second waits, ends it, and other keys are passed over.
TEST_F(PrinterPipeTest, EscapeEndsAPrintThatTheReaderHoldsUp) {
    const int reader = openSmallReader();
    ASSERT_GE(reader, 0);
    const int status = runPrinting("x" "j<Enter>sy" "j<Enter>sy<poll>a<poll>b<poll><Esc>" "<text ended>" "q<Enter>x");
    std::string held;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) held.append(buffer, static_cast<size_t>(n));
    ::close(reader);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(shows(cannotWriteText, "ended"));
    EXPECT_EQ(longBeeps(), 0);
    EXPECT_TRUE(held.starts_with("\r\nVantoril\r\n"));
    EXPECT_GE(held.size(), static_cast<size_t>(smallPipe) - 256);
    EXPECT_TRUE(setSavedAtExit());
}

// A reader that stops reading holds the print up for ever; when the script
// has run out, no Escape can come, so the print is given up as on Escape and
// the run ends where the script did, instead of waiting for ever.
TEST_F(PrinterPipeTest, AScriptThatRunsOutDuringAHeldUpPrintEndsTheRun) {
    const int reader = openSmallReader();
    ASSERT_GE(reader, 0);
    const int status = runPrinting("x" "j<Enter>vnnp");
    ::close(reader);
    EXPECT_EQ(status, headlessScriptUsedUp);
    EXPECT_FALSE(fs::exists("LASTR123.SCR"));  // a script used up saves nothing
}

}  // namespace

namespace {

// Keys the script holds for later waits (no <poll> before them) cannot end
// a held-up print either: it is given up, told so, and the run goes on to
// those keys.
TEST_F(PrinterPipeTest, AHeldUpPrintThatNoKeyCanReachIsGivenUpAndToldSo) {
    const int reader = openSmallReader();
    ASSERT_GE(reader, 0);
    const int status = runPrinting("x" "j<Enter>vnnp" "<text after>" "q<Enter>x");
    ::close(reader);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(shows(cannotWriteText, "after"));
    const std::vector<std::string> log = lines("L");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("announce printing to ") &&
               line.ends_with("/lp given up: the printer took no more; its first part went out");
    })) << ::testing::PrintToString(log);
    EXPECT_TRUE(setSavedAtExit());
}

}  // namespace

namespace {

// A host told to end while the printer holds a print up: its wait for the
// printer says so, as the window's does on SIGTERM, SIGHUP or its closing.
class EndedDuringPrintHost : public TestHost {
public:
    int waitWritable(int, int) override {
        ++waits;
        throw QuitRequested();
    }
    int waits = 0;
};

class QuitDuringPrintTest : public ProgramInDirectoryTest {};

// The quit gives the print up and the program saves and ends, also though
// the print's last bytes are still to go out when the print is closed.
TEST_F(QuitDuringPrintTest, AQuitWhileThePrinterHoldsAPrintUpSavesAndEnds) {
    ASSERT_EQ(mkfifo("lp", 0600), 0);
    const int reader = openSmallReader();
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(setPrinterPath("lp"));
    EndedDuringPrintHost ending;
    ending.typeKeys("x" "j<Enter>vnnp");
    runVantoril(ending);
    attachHost(&host);
    ::close(reader);
    EXPECT_EQ(ending.waits, 1);
    EXPECT_TRUE(fs::exists("LASTR123.SCR") && fs::file_size("LASTR123.SCR") == setFileSize);
}

}  // namespace
