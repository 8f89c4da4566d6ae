// The file calls of a save, through a file layer that records them and can
// refuse temporaries: the order that makes a save survive a crash (the
// temporary written, flushed, named, closed, renamed, the directory
// flushed), and the saves written over the file itself when no temporary
// can be made or filled.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/file_layer.h"
#include "screens/screen_set_dialogs.h"
#include "screens/screen_set_file.h"
#include "screens_fixture.h"

namespace {

namespace fs = std::filesystem;


// What the recording layer does besides recording.
struct Disk {
    int refuseTemporaries = 0;     // errno for every file creation, 0: none
    int failTemporaryWrites = 0;   // errno for every write to a created file
    // The file itself takes this many bytes, then one write fails with EIO
    // (the ones after it, a corrected header, go through again); 0: none.
    std::size_t failFileAfterBytes = 0;
    bool fileWriteFailed = false;
    int failFileFlush = 0;         // errno for every flush of the file itself
    std::size_t fileBytes = 0;
    std::map<int, std::string> roles;  // open descriptors: "file", "temporary", "directory"
    std::vector<std::string> calls;
};
Disk disk;

const FileLayer& real() { return systemFiles(); }

std::string roleOf(int fd) {
    const auto found = disk.roles.find(fd);
    return found == disk.roles.end() ? "?" : found->second;
}

// Consecutive equal calls (the writes of one file) are recorded once.
void record(const std::string& call) {
    if (disk.calls.empty() || disk.calls.back() != call) disk.calls.push_back(call);
}

int recordOpen(const char* path, int flags, mode_t mode) {
    const bool temporary = (flags & O_TMPFILE) == O_TMPFILE || (flags & O_CREAT) != 0;
    if (temporary && disk.refuseTemporaries != 0) {
        errno = disk.refuseTemporaries;
        return -1;
    }
    const int fd = real().openFile(path, flags, mode);
    if (fd < 0) return fd;
    const std::string role = temporary ? "temporary" : (flags & O_DIRECTORY) != 0 ? "directory" : "file";
    disk.roles[fd] = role;
    record("open " + role);
    return fd;
}
ssize_t recordWrite(int fd, const void* buffer, size_t count) {
    if (roleOf(fd) == "temporary" && disk.failTemporaryWrites != 0) {
        errno = disk.failTemporaryWrites;
        return -1;
    }
    if (roleOf(fd) == "file" && disk.failFileAfterBytes != 0 && !disk.fileWriteFailed) {
        if (disk.fileBytes == disk.failFileAfterBytes) {
            disk.fileWriteFailed = true;
            errno = EIO;
            return -1;
        }
        count = std::min(count, disk.failFileAfterBytes - disk.fileBytes);
        disk.fileBytes += count;
    }
    record("write " + roleOf(fd));
    return real().writeBytes(fd, buffer, count);
}
int recordFlush(int fd) {
    if (roleOf(fd) == "file" && disk.failFileFlush != 0) {
        errno = disk.failFileFlush;
        return -1;
    }
    record("flush " + roleOf(fd));
    return real().flushToDisk(fd);
}
int recordClose(int fd) {
    record("close " + roleOf(fd));
    disk.roles.erase(fd);
    return real().closeFile(fd);
}
int recordRename(const char* from, const char* to) {
    record("rename");
    return real().renameFile(from, to);
}
int recordLink(const char* from, const char* to) {
    record("name temporary");
    return real().linkFile(from, to);
}
int recordRemove(const char* path) {
    record("remove");
    return real().removeFile(path);
}

// Puts the recording layer in place of the real one, with nothing refused.
void installRecorder() {
    disk = Disk{};
    FileLayer layer = systemFiles();
        layer.openFile = recordOpen;
        layer.writeBytes = recordWrite;
        layer.flushToDisk = recordFlush;
        layer.closeFile = recordClose;
        layer.renameFile = recordRename;
        layer.linkFile = recordLink;
    layer.removeFile = recordRemove;
    fileLayer() = layer;
}

// The complete set as the program holds it now, saved on the real disk.
Bytes currentSet() {
    useSystemFiles();
    writeScreenSet("EXPECTED");
    Bytes bytes = readFile("EXPECTED");
    fs::remove("EXPECTED");
    installRecorder();
    return bytes;
}

class SaveCallsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        fillScreensWithNoise(21);
        installRecorder();
    }
};

TEST_F(SaveCallsTest, ReplacementReachesTheDiskBeforeItsNameAndTheRenameAfter) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an old set" : "a new file");
        if (existing) writeFile("SET.SCR", noise(setFileSize, 3));
        else fs::remove("SET.SCR");
        disk.calls.clear();
        ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
        std::vector<std::string> expected = {
            "open temporary", "write temporary", "flush temporary", "name temporary", "close temporary", "rename",
            "open directory", "flush directory", "close directory"};
        // The old file is opened first, to be written as it would be in
        // place, and closed last.
        if (existing) {
            expected.insert(expected.begin(), "open file");
            expected.push_back("close file");
        }
        EXPECT_EQ(disk.calls, expected);
    }
}

// The journal (a file made beside it, "temporary" to the recorder) holds
// the new set on the disk, its name too, before the file is touched; it is
// removed only once the file is flushed, and closed (its lock, which marks
// the save as at work, ending with it) only after its removal.
TEST_F(SaveCallsTest, FileWithOtherLinksIsWrittenInPlaceAndFlushedBeforeItCloses) {
    const Bytes old = noise(setFileSize + 700, 4);
    writeFile("SET.SCR", old);
    fs::create_hard_link("SET.SCR", "OTHER.SCR");
    const Bytes expected = [&] {
        Bytes set = currentSet();
        set.insert(set.end(), old.begin() + setFileSize, old.end());
        return set;
    }();
    ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
    EXPECT_EQ(disk.calls, (std::vector<std::string>{
                              "open file",
                              "open temporary", "write temporary", "flush temporary",
                              "open directory", "flush directory", "close directory",
                              "write file", "flush file", "close file",
                              "remove", "open directory", "flush directory", "close directory",
                              "close temporary"}));
    // Both names lead to the one file, which kept its tail.
    EXPECT_EQ(fs::hard_link_count("SET.SCR"), 2u);
    EXPECT_EQ(readFile("OTHER.SCR"), expected);
}

// When the safe way is refused, the set goes over the file itself where
// that can save it: a directory that takes no new file, a disk without room
// for a second copy (when the set fits over the old file). Failures of
// another kind, or a set that would have to grow the file on a full disk,
// leave the old file as it was.
TEST_F(SaveCallsTest, RefusedTemporaryTurnsToWritingInPlace) {
    struct Case {
        const char* what;
        int refuseTemporaries, failTemporaryWrites;
        std::size_t oldSize;  // 0: no file
        int16_t result;
    };
    const Case cases[] = {
        {"directory the user cannot write", EACCES, 0, setFileSize, 12},
        {"directory the system refuses", EPERM, 0, 100, 12},
        {"read-only directory", EROFS, 0, setFileSize + 9000, 12},
        {"no room for a new file", ENOSPC, 0, setFileSize + 9000, 12},
        {"quota reached", EDQUOT, 0, setFileSize, 12},
        {"no room for a new file, a shorter old one", ENOSPC, 0, 100, -1},
        {"disk fault", EIO, 0, setFileSize, -1},
        {"directory the user cannot write, no file yet", EACCES, 0, 0, -1},
        {"no room to fill the temporary", 0, ENOSPC, setFileSize + 9000, 12},
        {"no room to fill the temporary, a shorter old one", 0, ENOSPC, 100, -2},
        {"a temporary that fails otherwise", 0, EIO, setFileSize, -2},
    };
    const Bytes expectedSet = currentSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installRecorder();
        const Bytes old = noise(c.oldSize, 5);
        if (c.oldSize > 0) writeFile("SET.SCR", old);
        disk.refuseTemporaries = c.refuseTemporaries;
        disk.failTemporaryWrites = c.failTemporaryWrites;
        disk.calls.clear();
        EXPECT_EQ(writeScreenSet("SET.SCR"), c.result);
        useSystemFiles();
        if (c.result == 12) {
            Bytes expected = expectedSet;
            if (old.size() > expected.size()) expected.insert(expected.end(), old.begin() + setFileSize, old.end());
            EXPECT_EQ(readFile("SET.SCR"), expected);
            // Flushed to the disk before it is closed.
            const auto flush = std::find(disk.calls.begin(), disk.calls.end(), "flush file");
            EXPECT_NE(flush, disk.calls.end());
            EXPECT_EQ(std::find(disk.calls.begin(), disk.calls.end(), "close file"), flush + 1);
        } else {
            EXPECT_EQ(fs::exists("SET.SCR"), c.oldSize > 0);
            if (c.oldSize > 0) {
                EXPECT_EQ(readFile("SET.SCR"), old);
            }
        }
        EXPECT_EQ(directoryNames(), c.oldSize > 0 ? std::vector<std::string>{"SET.SCR"} : std::vector<std::string>{});
        fs::remove("SET.SCR");
    }
}

// A save by the dialog over a file with another link, so written in place,
// against a file worked out by hand: the header names the current screen
// and screen 12's zero date byte for byte; after a failed record it counts
// the records that reached the file and names no screen (what reached the
// file of a record cut short stays there); a set whose last
// flush fails may not be on the disk and is reported as an error, not as
// saved.
TEST_F(SaveCallsTest, SaveWrittenInPlaceReportsWhatReachedTheFile) {
    struct Case {
        const char* what;
        std::size_t failFileAfterBytes;
        int failFileFlush;
        std::size_t bytesWritten;  // of the new set, at the start of the file
        uint8_t headerCount, headerScreen;
        const char* shown;    // on the status row after the save; "" for nothing
        const char* announced;
    };
    const Case cases[] = {
        {"complete", 0, 0, setFileSize, 12, 7, "", "saved screen set SET.SCR"},
        {"the twelfth record not written", setFileRecordOffset(12), 0, setFileRecordOffset(12), 11, 0,
         "Error no. 11.  Press a key ...", "could not save screen set SET.SCR: error no. 11"},
        {"the twelfth record cut short", setFileRecordOffset(12) + 1000, 0, setFileRecordOffset(12) + 1000, 11, 0,
         "Error no. 11.  Press a key ...", "could not save screen set SET.SCR: error no. 11"},
        {"the first record not written", setFileHeaderSize, 0, setFileHeaderSize, 0, 0,
         "Error no. 0.  Press a key ...", "could not save screen set SET.SCR: error no. 0"},
        {"the last flush fails", 0, EIO, setFileSize, 12, 7, "Error no. 0.  Press a key ...",
         "could not save screen set SET.SCR: error no. 0"},
    };
    program.slots.currentScreen = 7;
    program.settings.dateFormat = 'E';
    program.settings.cycleNameStyle = 'A';
    Screen& present = screenSlot(12);
    present.calendar = Calendar::julian;
    present.zeroDate.day = 16;
    present.zeroDate.month = 7;
    present.zeroDate.year = 2055;  // 0x0807
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSystemFiles();
        fs::remove("SET.SCR");
        fs::remove("OTHER.SCR");
        const Bytes old = noise(setFileSize + 100, 8);
        writeFile("SET.SCR", old);
        fs::create_hard_link("SET.SCR", "OTHER.SCR");
        installRecorder();
        disk.failFileAfterBytes = c.failFileAfterBytes;
        disk.failFileFlush = c.failFileFlush;
        std::vector<std::string> shown;
        host.onWait = [&](TestHost&) { shown.push_back(trimmedTextRow(statusRow)); };
        host.announced.clear();
        host.typeKeys(c.shown[0] != '\0' ? "Sn" "set.scr<Enter>" "x" : "Sn" "set.scr<Enter>");
        loadOrSaveScreenSet();
        host.onWait = nullptr;
        useSystemFiles();
        EXPECT_EQ(host.keysLeft(), 0u);
        EXPECT_EQ(host.announced, std::vector<std::string>{c.announced});
        if (c.shown[0] != '\0') {
            EXPECT_EQ(shown.back(), c.shown);
        }

        Bytes expected = old;
        const uint8_t header[9] = {c.headerCount, c.headerScreen, 'E', 'A', 16, 7, 0x08, 0x07, 'J'};
        std::copy(std::begin(header), std::end(header), expected.begin());
        for (int k = 1; k <= 12 && setFileRecordOffset(k) < c.bytesWritten; ++k) {
            const Bytes record = recordBytes(k);
            const std::size_t reached = std::min(screenRecordSize, c.bytesWritten - setFileRecordOffset(k));
            std::copy(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(reached),
                      expected.begin() + static_cast<std::ptrdiff_t>(setFileRecordOffset(k)));
        }
        EXPECT_EQ(readFile("SET.SCR"), expected);
        EXPECT_EQ(fs::hard_link_count("SET.SCR"), 2u);
    }
}

}  // namespace
