// The screen set and files that are not what a set file usually is: named
// pipes and directories under a set's name, names typed with letters beyond
// ASCII, temporaries left by saves that were killed, and a save to a new
// name that never got as far as the file.
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "console/prompts.h"
#include "console/file_layer.h"
#include "screens/screen_set_dialogs.h"
#include "screens/screen_set_file.h"
#include "screens/start_up_set.h"
#include "screens_fixture.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

class OddFilesTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        startWithDefaultScreens(4);
        host.onWait = [this](TestHost&) { shown.push_back(trimmedTextRow(statusRow)); };
        // A call that blocks fails the test instead of hanging it.
        alarm(20);
    }
    void TearDown() override {
        alarm(0);
        ScreensTest::TearDown();
    }

    LoadOrSave dialog(const char* keys) {
        shown.clear();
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

// A named pipe nobody writes to, a directory: neither holds a set, and
// neither may stop the program waiting, at start-up or in the dialog.
TEST_F(OddFilesTest, PipesAndDirectoriesAreFilesThatCannotBeOpened) {
    ASSERT_EQ(mkfifo("PIPE.SCR", 0600), 0);
    fs::create_directory("DIR.SCR");
    for (const char* name : {"PIPE.SCR", "DIR.SCR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readScreenSet(name).records, -1);
        EXPECT_EQ(writeScreenSet(name), -1);
        const std::string typed = std::string(name);
        EXPECT_EQ(dialog(("L" + typed + "<Enter>" "x").c_str()), LoadOrSave::loadNotCompleted);
        EXPECT_TRUE(wasShown("Load screen set from which file? " + typed + "  Cannot open file!  Press a key ..."));
        EXPECT_EQ(dialog(("Sn" + typed + "<Enter>" "x").c_str()), LoadOrSave::noLoad);
        EXPECT_TRUE(wasShown("Save screen set to which file? " + typed + "  Cannot open file!  Press a key ..."));
    }
    EXPECT_TRUE(fs::is_fifo("PIPE.SCR"));
    EXPECT_TRUE(fs::is_empty("DIR.SCR"));

    // At start-up a pipe is a set that cannot be read: the demonstrations.
    fs::rename("PIPE.SCR", "LASTR123.SCR");
    loadStartUpScreenSet();
    EXPECT_EQ(+screenSlot(1).targetColumn, 184);
    EXPECT_EQ(+screenSlot(6).targetDate.valid, 1);
}

// The typed name reaches the disk in UTF-8; only a to z become capitals.
TEST_F(OddFilesTest, TypedNamesBeyondAsciiAreWrittenInUtf8) {
    EXPECT_EQ(dialog("Sn" "été ü.scr<Enter>"), LoadOrSave::noLoad);
    // The console shows the name in its own character set.
    EXPECT_EQ(trimmedTextRow(statusRow), "Now saving screen set to file \x82T\x82\x81.SCR ...");
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"\xC3\xA9T\xC3\xA9\xC3\xBC.SCR"});
    EXPECT_EQ(fs::file_size("\xC3\xA9T\xC3\xA9\xC3\xBC.SCR"), setFileSize);

    program.slots.currentScreen = 2;
    EXPECT_EQ(dialog("L" "ÉtéÜ.scr<Enter>" "x"), LoadOrSave::loadNotCompleted);  // É and Ü are other letters
    EXPECT_EQ(dialog("L" "étéü.scr<Enter>"), LoadOrSave::loaded);
    EXPECT_EQ(program.slots.currentScreen, 4);
}

// A save to a new name puts nothing under that name before the set is
// complete: a kill at any of its file calls leaves either no file or the
// whole set, never an empty file that a later load takes for a set.
bool sawIncomplete = false;
void checkNewFile() {
    std::error_code error;
    const auto size = fs::file_size("NEW.SCR", error);
    if (!error && size != setFileSize) sawIncomplete = true;
}

TEST_F(OddFilesTest, SaveToANewNameLeavesNothingUntilTheSetIsComplete) {
    sawIncomplete = false;
    FileLayer& files = fileLayer();
    files.openFile = [](const char* path, int flags, mode_t mode) { return checkNewFile(), systemFiles().openFile(path, flags, mode); };
    files.writeBytes = [](int fd, const void* b, size_t n) { return checkNewFile(), systemFiles().writeBytes(fd, b, n); };
    files.closeFile = [](int fd) { return checkNewFile(), systemFiles().closeFile(fd); };
    files.removeFile = [](const char* path) { return checkNewFile(), systemFiles().removeFile(path); };
    files.renameFile = [](const char* from, const char* to) { return checkNewFile(), systemFiles().renameFile(from, to); };
    EXPECT_EQ(dialog("Sn" "new.scr<Enter>"), LoadOrSave::noLoad);
    EXPECT_FALSE(sawIncomplete);
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"NEW.SCR"});
    EXPECT_EQ(fs::file_size("NEW.SCR"), setFileSize);
}

// The temporaries in a folder, by name.
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name.rfind(".vantoril-", 0) == 0) names.push_back(name);
    }
    return names;
}

// What a killed save leaves behind goes at the next start; the temporary of
// a save still running (one it holds locked) stays, and so does anything
// that only looks alike. The temporaries are made by real saves: one in a
// process killed between naming its temporary and the rename, two in this
// process whose rename and cleanup both failed, one of them then held as a
// running save holds it. Our own process's number in a name tells nothing.
TEST_F(OddFilesTest, StartUpRemovesTheTemporariesOfSavesThatWereKilled) {
    fs::create_directory("sets");
    fs::create_symlink("sets/real.scr", "LASTR123.SCR");

    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        fileLayer().renameFile = [](const char*, const char*) -> int { _exit(0); };
        writeScreenSet("LASTR123.SCR");
        _exit(1);  // the save never reached its rename
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::vector<std::string> dead = temporariesIn("sets");
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].rfind(".vantoril-" + std::to_string(killed) + "-", 0), 0u) << dead[0];

    fileLayer().renameFile = [](const char*, const char*) -> int { return errno = EIO, -1; };
    fileLayer().removeFile = [](const char*) { return 0; };
    EXPECT_LT(writeScreenSet("LASTR123.SCR"), 12);
    EXPECT_LT(writeScreenSet("LASTR123.SCR"), 12);
    useSystemFiles();
    std::vector<std::string> ours = temporariesIn("sets");
    std::erase(ours, dead[0]);
    ASSERT_EQ(ours.size(), 2u);
    for (const std::string& name : ours)
        EXPECT_EQ(name.rfind(".vantoril-" + std::to_string(getpid()) + "-", 0), 0u) << name;
    const int running = ::open(("sets/" + ours[0]).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    const std::vector<std::string> lookAlike = {".vantoril-x-0.tmp", dead[0] + "x", dead[0].substr(1)};
    for (const std::string& name : lookAlike) writeFile("sets/" + name, noise(100, 1));

    loadStartUpScreenSet();
    ::close(running);
    EXPECT_FALSE(fs::exists("sets/" + dead[0]));
    EXPECT_TRUE(fs::exists("sets/" + ours[0]));
    EXPECT_FALSE(fs::exists("sets/" + ours[1]));
    for (const std::string& name : lookAlike) EXPECT_TRUE(fs::exists("sets/" + name)) << name;
}

}  // namespace
