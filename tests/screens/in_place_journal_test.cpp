// Saves written in place over a file with other hard links go through a
// journal: a save killed at any write leaves, once the journal is
// recovered, the old set or the new one and never a mix; journals cut short
// are dropped, complete ones applied, those of running saves left alone.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/file_layer.h"
#include "screens/in_place_journal.h"
#include "screens/screen_set_file.h"
#include "screens/start_up_set.h"
#include "screens_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSetSize = 9 + 12 * kScreenRecordSize;

// The number of a process that has ended.
pid_t goneProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::vector<std::string> journalsHere() {
    std::vector<std::string> found;
    for (const std::string& name : directoryNames())
        if (name.find("-journal-") != std::string::npos) found.push_back(name);
    return found;
}

// The journal file as a save writes it, for a file in this directory.
Bytes journalOf(const Bytes& content) {
    Journal journal;
    EXPECT_TRUE(writeJournal(journal, "PROBE", content.data(), content.size()));
    const Bytes bytes = readFile(journal.path);
    removeJournal(journal);
    return bytes;
}

std::string journalNameFor(pid_t pid, const std::string& file) {
    return ".vantoril-" + std::to_string(pid) + "-journal-" + file;
}

class InPlaceJournalTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        fillScreensWithNoise(31);
    }
    // The set as a save writes it now, and an old file to save over, with a
    // second name, so that the save goes in place.
    Bytes newSet() {
        EXPECT_EQ(writeScreenSet("NEW"), 12);
        Bytes set = readFile("NEW");
        fs::remove("NEW");
        return set;
    }
    static void linkedOldFile(const Bytes& old) {
        fs::remove("SET.SCR");
        fs::remove("ALSO.SCR");
        writeFile("SET.SCR", old);
        fs::create_hard_link("SET.SCR", "ALSO.SCR");
    }
};

// The save is killed at its k-th write, for every k: the journal, then the
// header and each record over the file. What the next start finds is the
// old file or the new set, in both names, and no journal.
TEST_F(InPlaceJournalTest, ASaveKilledAtAnyWriteLeavesTheOldSetOrTheNew) {
    const Bytes old = noise(kSetSize + 300, 32);
    Bytes expected = newSet();
    expected.insert(expected.end(), old.begin() + kSetSize, old.end());
    int oldSeen = 0, newSeen = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        linkedOldFile(old);
        const pid_t save = fork();
        ASSERT_GE(save, 0);
        if (save == 0) {
            static int writes = 0;
            static int limit = 0;
            limit = killAt;
            fileLayer().writeBytes = [](int fd, const void* buffer, size_t count) -> ssize_t {
                if (++writes == limit) _exit(9);
                return systemFiles().writeBytes(fd, buffer, count);
            };
            _exit(writeScreenSet("SET.SCR") == 12 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(save, &status, 0), save);
        ASSERT_TRUE(WIFEXITED(status));
        const bool killed = WEXITSTATUS(status) == 9;
        if (!killed) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
        } else {
            EXPECT_EQ(journalsHere().size(), 1u);
        }

        loadStartUpScreenSet();
        fillScreensWithNoise(31);  // the start-up set up its demonstration screens
        const Bytes now = readFile("SET.SCR");
        EXPECT_TRUE(now == old || now == expected);
        oldSeen += now == old;
        newSeen += now == expected;
        EXPECT_EQ(readFile("ALSO.SCR"), now);
        EXPECT_EQ(fs::hard_link_count("SET.SCR"), 2u);
        EXPECT_TRUE(journalsHere().empty());
        if (!killed) break;
    }
    // Kills while the journal was written, and after it was complete.
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 1);
}

TEST_F(InPlaceJournalTest, OnlyACompleteJournalIsApplied) {
    const Bytes old = noise(kSetSize, 33);
    const Bytes content = noise(kSetSize, 34);
    const Bytes journal = journalOf(content);
    Bytes wrongSum = journal;
    wrongSum.back() ^= 1;
    Bytes longer = journal;
    longer.push_back(0);
    struct Case {
        const char* what;
        Bytes journal;
        bool applied;
    };
    const Case cases[] = {
        {"complete", journal, true},
        {"empty", {}, false},
        {"cut in its length", Bytes(journal.begin(), journal.begin() + 12), false},
        {"cut in the content", Bytes(journal.begin(), journal.begin() + 16 + 5000), false},
        {"without its checksum", Bytes(journal.begin(), journal.end() - 8), false},
        {"a checksum that does not match", wrongSum, false},
        {"longer than it says", longer, false},
    };
    const pid_t gone = goneProcess();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("SET.SCR", old);
        writeFile(journalNameFor(gone, "SET.SCR"), c.journal);
        recoverJournal("SET.SCR");
        EXPECT_EQ(readFile("SET.SCR"), c.applied ? content : old);
        EXPECT_TRUE(journalsHere().empty());
    }
}

// recoverJournal takes the journal of its file only, of a process that is
// gone; a journal whose file is gone is dropped.
TEST_F(InPlaceJournalTest, AJournalIsRecoveredForItsOwnFileOnceItsSaveIsGone) {
    const Bytes old = noise(kSetSize, 35);
    const Bytes content = noise(kSetSize, 36);
    const Bytes journal = journalOf(content);
    const pid_t gone = goneProcess();
    writeFile("SET.SCR", old);
    writeFile("OTHER.SCR", old);
    writeFile(journalNameFor(gone, "OTHER.SCR"), journal);
    writeFile(journalNameFor(getppid(), "SET.SCR"), journal);  // a save still running
    writeFile(journalNameFor(gone, "MISSING.SCR"), journal);

    recoverJournal("SET.SCR");
    EXPECT_EQ(readFile("SET.SCR"), old);
    EXPECT_EQ(journalsHere().size(), 3u);

    fs::create_symlink("OTHER.SCR", "LINK.SCR");
    recoverJournal("LINK.SCR");  // through a link, the journal beside its file
    EXPECT_EQ(readFile("OTHER.SCR"), content);
    EXPECT_EQ(journalsHere().size(), 2u);

    recoverJournalsBeside("SET.SCR");
    EXPECT_EQ(readFile("SET.SCR"), old);
    EXPECT_EQ(journalsHere(), std::vector<std::string>{journalNameFor(getppid(), "SET.SCR")});
    EXPECT_FALSE(fs::exists("MISSING.SCR"));
}

}  // namespace
