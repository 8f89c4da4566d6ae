#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/shell.h"
#include "console/console.h"
#include "console/host.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "headless/run_headless.h"
#include "model/settings.h"
#include "headless/snapshot.h"
#include "model/state.h"

namespace {

namespace fs = std::filesystem;

bool programFinished = false;  // set by the stand-in programs when they end themselves
ClockReading clockReadings[2];
TimeOfDay programTime{};

// Stand-in for the program: shows a title, answers each key with the short
// beep until Enter, then the long beep and one more key.
int beepUntilEnter(Host&) {
    setVideoMode(graphicsMode);
    putCentredInColour("Vantoril, V1.23", 1, 14);
    putCentred("Press a key to continue ...", 23);
    while (getKey() != key::enter) shortBeep();
    longBeep();
    host().announce("Enter typed");
    setCursor(0, 5);
    putText("after Enter \x18");
    waitAnyKey();
    programFinished = true;
    return 0;
}

// Stand-in that waits for a command at its main display, as the main loop
// does, until it reads 'q'.
int mainDisplayUntilQ(Host& h) {
    setVideoMode(graphicsMode);
    putText("main display");
    for (;;) {
        h.atMainDisplay(true);
        const uint16_t code = getKey();
        h.atMainDisplay(false);
        if (code == 'q') break;
    }
    programFinished = true;
    return 0;
}

// Stand-in that reads the clock around a delay of 1.5 seconds.
int readClockAroundADelay(Host& h) {
    clockReadings[0] = h.clock();
    tone(0, 150);
    tone(10, 500);  // no tone and no time
    clockReadings[1] = h.clock();
    programTime = timeOfDay();
    programFinished = true;
    return 0;
}

// Stand-in that polls the keyboard between steps, as long operations do,
// writing each step's number, and then waits for a key. The keys it read
// are kept in keysRead, a polled key in capitals.
std::string keysRead;
int pollThenWait(Host&) {
    setVideoMode(graphicsMode);
    putText("polling");
    for (int step = 1; step <= 3; ++step) {
        putChar(static_cast<char>('0' + step));
        if (keyWaiting()) keysRead += static_cast<char>(readKey() - 32);
    }
    putText(" waiting");
    keysRead += static_cast<char>(getKey());
    programFinished = true;
    return 0;
}

// Stand-in that leaves a file where it runs, as the program leaves its
// screens, and then waits for a key.
int leaveAFileHere(Host&) {
    std::ofstream("LASTR123.SCR") << "screens";
    setVideoMode(graphicsMode);
    getKey();
    programFinished = true;
    return 0;
}

// Runs runHeadless in a directory of its own with a stand-in for the program.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() / ("vantoril-headless-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        resetPresentation();
        resetProgram();
        programFinished = false;
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string path(const std::string& name) const { return (directory / name).string(); }

    void writeScript(const std::string& text) const { std::ofstream(path("keys.txt"), std::ios::binary) << text; }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    int run(std::vector<std::string> args, int (*program)(Host&)) {
        args.insert(args.begin(), "vantoril-headless");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::testing::internal::CaptureStderr();
        const int status = runHeadless(static_cast<int>(args.size()), argv.data(), program, defaultSettings.versionText);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    std::vector<std::string> standardArgs() const {
        return {"--clock", "2026-12-23T14:50", "--keys", path("keys.txt"), "--out", path("out"), "--log", path("log.txt")};
    }

    fs::path directory;
    std::string errors;
};

TEST_F(HeadlessRunTest, LogsEveryKeyReadToneAndAnnouncementAndEndsWithTheProgramsStatus) {
    writeScript("x<Up>\n<Enter>q");
    EXPECT_EQ(run(standardArgs(), beepUntilEnter), 0);
    EXPECT_TRUE(programFinished);
    EXPECT_EQ(read(path("log.txt")), "key 0078\ntone 350 10\nkey 4800\ntone 350 10\nkey 000d\ntone 350 20\nannounce Enter typed\nkey 0071\n");
    EXPECT_EQ(errors, "");
}

// A script used up at the main display ends with 3, anywhere else with 4
// and the text the program waits at; both write the final display.
TEST_F(HeadlessRunTest, ScriptUsedUpTellsWhereTheProgramWaited) {
    writeScript("x");
    EXPECT_EQ(run(standardArgs(), mainDisplayUntilQ), headlessScriptUsedUp);
    EXPECT_NE(errors.find("used up at the main display"), std::string::npos) << errors;
    EXPECT_NE(read(path("out/final.txt")).find("main display"), std::string::npos);

    writeScript("<Enter>");
    EXPECT_EQ(run(standardArgs(), beepUntilEnter), headlessScriptOutOfStep);
    EXPECT_FALSE(programFinished);  // nothing after the last wait ran
    EXPECT_NE(errors.find("used up while the program waits at: Press a key to continue ..."), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("final.txt"), std::string::npos);
    EXPECT_TRUE(fs::exists(path("out/final.png")));
    const std::string text = read(path("out/final.txt"));
    EXPECT_NE(text.find("after Enter \u2191"), std::string::npos);
}

// --strict ends the run at the first beep, when the program next looks for
// a key, with the final display written; without it the beeps pass.
TEST_F(HeadlessRunTest, StrictEndsTheRunAtTheFirstBeep) {
    writeScript("x<Enter>k");
    std::vector<std::string> args = standardArgs();
    EXPECT_EQ(run(args, beepUntilEnter), 0);
    args.push_back("--strict");
    programFinished = false;
    EXPECT_EQ(run(args, beepUntilEnter), headlessStrictStop);
    EXPECT_FALSE(programFinished);
    EXPECT_NE(errors.find("--strict: a key was refused or an error reported at: Press a key to continue ..."),
              std::string::npos)
        << errors;
    EXPECT_EQ(read(path("log.txt")), "key 0078\ntone 350 10\n");  // Enter was never typed
    EXPECT_TRUE(fs::exists(path("out/final.txt")));
}

TEST_F(HeadlessRunTest, TextDirectiveShowsTheDisplayAsTheProgramWaits) {
    writeScript("<text start><shot start>x<Enter><text end>k");
    EXPECT_EQ(run(standardArgs(), beepUntilEnter), 0);
    const std::string start = read(path("out/start.txt"));
    // 25 rows of 80 characters, an empty line, 25 rows of 80 colour digits.
    std::vector<std::string> lines;
    std::stringstream in(start);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 51u);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(lines[row].size(), 80u) << row;
    EXPECT_EQ(lines[25], "");
    for (int row = 26; row < 51; ++row) EXPECT_EQ(lines[row].find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(lines[1], std::string(32, ' ') + "Vantoril, V1.23" + std::string(33, ' '));
    EXPECT_EQ(lines[23], std::string(26, ' ') + "Press a key to continue ..." + std::string(27, ' '));
    EXPECT_EQ(lines[26 + 1], std::string(32, '0') + std::string(15, 'e') + std::string(33, '0'));
    EXPECT_EQ(lines[26 + 23], std::string(26, '0') + std::string(27, '7') + std::string(27, '0'));
    // The end text was taken at the last wait, after the long beep.
    EXPECT_NE(read(path("out/end.txt")).find("after Enter \u2191"), std::string::npos);
    EXPECT_EQ(start.find("after Enter"), std::string::npos);

    // The picture: 640 x 350 in the display's palette.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path("out/start.png").c_str()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    int yellow = 0, other = 0;
    for (std::size_t k = 0; k < pixels.size(); k += 3) {
        const unsigned rgb = pixels[k] << 16 | pixels[k + 1] << 8 | pixels[k + 2];
        if (rgb == displayPalette[14]) ++yellow;
        else if (rgb != displayPalette[0] && rgb != displayPalette[7]) ++other;
    }
    EXPECT_GT(yellow, 100);  // the title's glyphs
    EXPECT_EQ(other, 0);
}

// The directives before a key are carried out where that key is typed: at
// the wait for it, or, after <poll>, at the poll that takes it; a <wait>
// holds those after it for the next wait. Polls see no other key.
TEST_F(HeadlessRunTest, DirectivesAreCarriedOutWhereTheirKeyIsTyped) {
    struct Case {
        const char* script;
        const char* keys;   // as pollThenWait read them, polled ones in capitals
        std::vector<std::pair<const char*, const char*>> texts;  // file, the display's start
    };
    const Case cases[] = {
        {"<text a>k", "k", {{"a", "polling123 waiting"}}},
        {"<text a><poll>k<text b>j", "Kj", {{"a", "polling1 "}, {"b", "polling123 waiting"}}},
        {"<poll><text a><wait><text b>k", "k", {{"a", "polling123 waiting"}, {"b", "polling123 waiting"}}},
        {"<text a><poll><wait>k", "k", {{"a", "polling123 waiting"}}},
        // At the end of the script the directives wait for the wait.
        {"<poll><text a>", "", {{"a", "polling123 waiting"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        writeScript(c.script);
        keysRead.clear();
        fs::remove_all(path("out"));
        run(standardArgs(), pollThenWait);
        EXPECT_EQ(keysRead, c.keys);
        for (const auto& [file, start] : c.texts) {
            const std::string text = read(path(std::string("out/") + file + ".txt"));
            EXPECT_EQ(text.substr(0, std::string(start).size()), start) << file;
        }
    }
}

TEST_F(HeadlessRunTest, TheFixedClockMovesOnlyByDelays) {
    writeScript("");
    EXPECT_EQ(run({"--clock", "2026-12-31T23:59:59.00", "--keys", path("keys.txt")}, readClockAroundADelay), 0);
    EXPECT_EQ(clockReadings[0].second, 59);
    EXPECT_EQ(clockReadings[0].hundredths, 0);
    EXPECT_EQ(clockReadings[1].year, 2027);
    EXPECT_EQ(clockReadings[1].hour, 0);
    EXPECT_EQ(clockReadings[1].second, 0);
    EXPECT_EQ(clockReadings[1].hundredths, 50);
    // The program's own clock call reads the same host clock.
    EXPECT_EQ(programTime.hundredths, 50);
}

TEST_F(HeadlessRunTest, BadCommandLinesAndScriptsEndWithStatus2) {
    writeScript("ok\n<Bogus>");
    fs::create_directories(path("scripts"));
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"--keys", path("keys.txt")}, "line 2"},
        {{"--keys", path("missing.txt")}, "missing.txt"},
        {{"--keys", path("scripts"), "--out", path("out")}, "scripts"},
        {{"--speed", "3"}, "--speed"},
        {{"--keys"}, "--keys"},
        {{"--clock", "2026-02-30T10:00"}, "2026-02-30T10:00"},
        {{"--out", "a", "--out", "b"}, "--out"},
        {{"--log", path("no/such/dir/log.txt")}, "log.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args, beepUntilEnter), headlessBadUsage) << c.named;
        EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
        EXPECT_FALSE(programFinished);
    }
    EXPECT_NE(errors.find("Try 'vantoril-headless --help' for more information."), std::string::npos);
}

TEST_F(HeadlessRunTest, OutputDirectoryThatCannotBeWrittenIsABadCommandLine) {
    writeScript("<Enter>");
    // Not even a privileged user makes files in /proc.
    EXPECT_EQ(run({"--keys", path("keys.txt"), "--out", "/proc"}, beepUntilEnter), headlessBadUsage);
    EXPECT_NE(errors.find("cannot write in the output directory /proc"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("wrote"), std::string::npos) << errors;
    EXPECT_FALSE(programFinished);
}

// The script is read as the program needs it: a script without an end
// (a pipe its writer keeps open) drives a program that ends after a few
// keys, and what follows is never read.
TEST_F(HeadlessRunTest, ScriptIsStreamedAsTheProgramReadsIt) {
    signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(mkfifo(path("keys").c_str(), 0600), 0);
    std::atomic<bool> stop = false;
    std::thread writer([this, &stop] {
        const int fd = open(path("keys").c_str(), O_WRONLY);
        if (fd < 0) return;
        const std::string start = "ab<Enter>k\n";
        const std::string more(4096, 'z');
        bool ok = write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size());
        while (ok && !stop) ok = write(fd, more.data(), more.size()) > 0;
        close(fd);
    });
    alarm(20);  // reading the whole script would wait for ever
    EXPECT_EQ(run({"--keys", path("keys"), "--out", path("out"), "--log", path("log.txt")}, beepUntilEnter), 0);
    alarm(0);
    stop = true;
    // A writer still waiting for the pipe to open gets its reader and, as
    // that reader is gone again at once, a broken pipe at its next write; a
    // reader kept open would let the writer fill the pipe and wait for ever.
    const int unblock = open(path("keys").c_str(), O_RDONLY | O_NONBLOCK);
    if (unblock >= 0) close(unblock);
    writer.join();
    EXPECT_TRUE(programFinished);
    EXPECT_EQ(read(path("log.txt")), "key 0061\ntone 350 10\nkey 0062\ntone 350 10\nkey 000d\ntone 350 20\nannounce Enter typed\nkey 006b\n");
}

TEST_F(HeadlessRunTest, TheOutputDirectoryIsMadeWhenMissing) {
    writeScript("<shot deep>");
    EXPECT_EQ(run({"--keys", path("keys.txt"), "--out", path("a/b")}, mainDisplayUntilQ), headlessScriptUsedUp);
    EXPECT_TRUE(fs::exists(path("a/b/deep.png")));
    EXPECT_TRUE(fs::exists(path("a/b/final.txt")));
}

// The data directory is made and entered before the program starts; names
// on the command line still count from where the command was given.
TEST_F(HeadlessRunTest, TheProgramRunsInItsDataDirectory) {
    writeScript("<text seen>k");
    const fs::path started = fs::current_path();
    fs::current_path(directory);
    const int status = run({"--keys", "keys.txt", "--out", "out", "--log", "log.txt", "--data-dir", "data/deeper"},
                           leaveAFileHere);
    const fs::path ranIn = fs::current_path();
    fs::current_path(started);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_TRUE(programFinished);
    EXPECT_EQ(ranIn, directory / "data/deeper");
    EXPECT_EQ(read(path("data/deeper/LASTR123.SCR")), "screens");
    EXPECT_TRUE(fs::exists(path("out/seen.txt")));
    EXPECT_NE(read(path("log.txt")).find("key 006b"), std::string::npos);
}

// The log is emptied only once it is known to be no other file of the
// program's: a log named like a screen set, the set the run is given, the
// printer's file or any file holding a set ends the run before it starts
// and leaves that file as it was (or not there, as it was not).
TEST_F(HeadlessRunTest, ALogThatWouldDestroyAnotherOfTheProgramsFilesIsRefused) {
    writeScript("q");
    const std::string set = std::string("\x0c\x00" "EA\x10\x07\x08\x07G", 9) + std::string(100, 's');
    struct Case {
        const char* what;
        std::vector<std::string> args;  // besides the key script and the data directory
        const char* file;               // the file the log names, in the data directory
        const char* before;             // its content; nullptr: there is none
        const char* complaint;          // nullptr: the run goes ahead
    };
    const Case cases[] = {
        {"the set saved at exit", {"--log", "data/LASTR123.SCR"}, "LASTR123.SCR", "old screens", "screen-set file"},
        {"the set saved at exit, not there yet", {"--log", "data/LASTR123.SCR"}, "LASTR123.SCR", nullptr,
         "screen-set file"},
        {"the set given to start from", {"--log", "data/S.SCR", "--set", "data/S.SCR"}, "S.SCR", "given", "screen-set file"},
        {"the printer's file", {"--log", "data/P.TXT", "--printer", "data/P.TXT"}, "P.TXT", "prints", "printer's file"},
        {"a file holding a set", {"--log", "data/OTHER.SCR"}, "OTHER.SCR", set.c_str(), "holds a screen set"},
        {"an old log", {"--log", "data/OLD.LOG"}, "OLD.LOG", "old lines\n", nullptr},
        {"a new log", {"--log", "data/NEW.LOG"}, "NEW.LOG", nullptr, nullptr},
    };
    const fs::path started = fs::current_path();
    fs::current_path(directory);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("data");
        fs::create_directory("data");
        const std::string before = c.before == nullptr ? "" : c.before == set.c_str() ? set : c.before;
        if (c.before != nullptr) std::ofstream("data/" + std::string(c.file), std::ios::binary) << before;
        std::vector<std::string> args = {"--keys", "keys.txt", "--out", "out", "--data-dir", "data"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        programFinished = false;
        const int status = run(args, mainDisplayUntilQ);
        fs::current_path(directory);
        const std::string file = "data/" + std::string(c.file);
        if (c.complaint != nullptr) {
            EXPECT_EQ(status, 2);
            EXPECT_FALSE(programFinished);
            EXPECT_NE(errors.find(c.complaint), std::string::npos) << errors;
            if (c.before != nullptr) EXPECT_EQ(read(file), before);
            else EXPECT_FALSE(fs::exists(file));
        } else {
            EXPECT_EQ(status, 0) << errors;
            EXPECT_EQ(read(file), "key 0071\n");
        }
        resetPresentation();
    }
    fs::current_path(started);
}

// Nor is a log the key script it would empty before the run reads it, by
// its own name or through a link.
TEST_F(HeadlessRunTest, ALogThatIsTheKeyScriptIsRefused) {
    writeScript("q");
    fs::create_symlink(path("keys.txt"), path("keys-link"));
    const std::vector<std::string> runs[] = {
        {"--keys", path("keys.txt"), "--log", path("keys.txt"), "--out", path("out")},
        {"--keys", path("keys-link"), "--log", path("keys.txt"), "--out", path("out")},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args[1]);
        programFinished = false;
        EXPECT_EQ(run(args, mainDisplayUntilQ), 2);
        EXPECT_FALSE(programFinished);
        EXPECT_NE(errors.find("is the key script"), std::string::npos) << errors;
        EXPECT_EQ(read(path("keys.txt")), "q");
        resetPresentation();
    }
}

TEST_F(HeadlessRunTest, ADataDirectoryThatCannotBeUsedEndsWithStatus1) {
    writeScript("k");
    std::ofstream(path("a-file")) << "not a directory";
    const fs::path started = fs::current_path();
    for (const std::string& dataDir : {path("a-file"), path("a-file/below"), std::string()}) {
        EXPECT_EQ(run({"--keys", path("keys.txt"), "--data-dir", dataDir}, leaveAFileHere), 1) << dataDir;
        EXPECT_FALSE(programFinished) << dataDir;
        EXPECT_NE(errors.find("data directory"), std::string::npos) << errors;
        if (dataDir.empty()) {
            EXPECT_NE(errors.find("is empty: it names no folder"), std::string::npos) << errors;
        }
        EXPECT_EQ(fs::current_path(), started);
    }
}

TEST_F(HeadlessRunTest, HelpAndVersionAnswerWithoutRunningTheProgram) {
    for (const char* option : {"--help", "--version"}) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(run({option}, leaveAFileHere), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(programFinished);
        if (std::string(option) == "--version") {
            EXPECT_EQ(out, "Vantoril 1.23\n");
            continue;
        }
        for (const char* listed : {"--clock", "--keys", "--out", "--log", "--fresh", "--set", "--no-save", "--strict",
                                   "--data-dir", "--printer", "--help", "--version"}) {
            EXPECT_NE(out.find(std::string("\n  ") + listed + " "), std::string::npos) << listed;
        }
    }
}

}  // namespace
