// Saves written in place over a file with other hard links go through a
// journal: a save killed at any write leaves, once the journal is settled,
// the old set or the new one and never a mix; journals cut short are
// dropped, complete ones applied, those a running save holds locked left
// alone, whatever process number their names carry; a later save never
// finds an older journal applied over it.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/file_layer.h"
#include "console/host.h"
#include "console/in_place_journal.h"
#include "screens/screen_set_file.h"
#include "screens/start_up_set.h"
#include "screens_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t setSize = 9 + 12 * screenRecordSize;

std::vector<std::string> journalsHere() {
    std::vector<std::string> found;
    for (const std::string& name : directoryNames())
        if (name.find("journal-") != std::string::npos) found.push_back(name);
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

std::string journalNameFor(const std::string& file) { return ".vantoril-journal-" + file; }
// The name an earlier version gave a journal: its process's number in it.
std::string numberedJournalNameFor(long pid, const std::string& file) {
    return ".vantoril-" + std::to_string(pid) + "-journal-" + file;
}

// A running save's hold on a journal: the file open and locked.
class HeldJournal {
public:
    explicit HeldJournal(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~HeldJournal() { ::close(fd_); }
    HeldJournal(const HeldJournal&) = delete;
    HeldJournal& operator=(const HeldJournal&) = delete;

private:
    int fd_;
};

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
    // A whole set that differs from newSet() in every record.
    static Bytes otherSet() {
        Bytes set = noise(setSize, 40);
        const uint8_t header[9] = {12, 3, 'E', 'A', 16, 7, 0x08, 0x07, 'G'};
        std::copy(std::begin(header), std::end(header), set.begin());
        return set;
    }
};

// The save is killed at its k-th write, for every k: the journal, then the
// header and each record over the file. What the next start finds is the
// old file or the new set, in both names, and no journal.
TEST_F(InPlaceJournalTest, ASaveKilledAtAnyWriteLeavesTheOldSetOrTheNew) {
    const Bytes old = noise(setSize + 300, 32);
    Bytes expected = newSet();
    expected.insert(expected.end(), old.begin() + setSize, old.end());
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
    const Bytes old = noise(setSize, 33);
    const Bytes content = noise(setSize, 34);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("SET.SCR", old);
        writeFile(journalNameFor("SET.SCR"), c.journal);
        settleJournalsOf("SET.SCR");
        EXPECT_EQ(readFile("SET.SCR"), c.applied ? content : old);
        EXPECT_TRUE(journalsHere().empty());
    }
}

// Whether a journal's save still runs is told by its lock alone. A number in
// its name (an earlier version's journals) means nothing: the number of a
// process that runs now (ours, our parent's, the first process's) is no
// save at work, and a journal held locked is one, whatever its name.
TEST_F(InPlaceJournalTest, TheLockNotTheProcessNumberTellsARunningSave) {
    const Bytes old = noise(setSize, 35);
    const Bytes content = noise(setSize, 36);
    const Bytes journal = journalOf(content);
    const std::string unheld[] = {
        numberedJournalNameFor(getpid(), "A.SCR"),
        numberedJournalNameFor(getppid(), "B.SCR"),
        numberedJournalNameFor(1, "C.SCR"),
        journalNameFor("D.SCR"),
    };
    for (const char* file : {"A.SCR", "B.SCR", "C.SCR", "D.SCR", "HELD.SCR"}) writeFile(file, old);
    for (const std::string& name : unheld) writeFile(name, journal);
    writeFile(journalNameFor("HELD.SCR"), journal);
    {
        HeldJournal running(journalNameFor("HELD.SCR"));
        settleJournalsBeside("A.SCR");
        for (const char* file : {"A.SCR", "B.SCR", "C.SCR", "D.SCR"}) EXPECT_EQ(readFile(file), content) << file;
        EXPECT_EQ(readFile("HELD.SCR"), old);
        EXPECT_EQ(journalsHere(), std::vector<std::string>{journalNameFor("HELD.SCR")});
    }
    // Its save has ended without removing it: a kill.
    settleJournalsOf("HELD.SCR");
    EXPECT_EQ(readFile("HELD.SCR"), content);
    EXPECT_TRUE(journalsHere().empty());
}

// settleJournalsOf takes the journals of its file only, under any of its
// names in its folder or through a symbolic link; a journal whose file is
// gone is dropped by the start's settling of all.
TEST_F(InPlaceJournalTest, AFilesJournalsAreFoundUnderEachOfItsNames) {
    const Bytes old = noise(setSize, 37);
    const Bytes content = noise(setSize, 38);
    const Bytes journal = journalOf(content);
    writeFile("SET.SCR", old);
    writeFile("OTHER.SCR", old);
    fs::create_hard_link("OTHER.SCR", "SECOND.SCR");
    writeFile(journalNameFor("SECOND.SCR"), journal);
    writeFile(journalNameFor("MISSING.SCR"), journal);

    settleJournalsOf("SET.SCR");
    EXPECT_EQ(readFile("SET.SCR"), old);
    EXPECT_EQ(journalsHere().size(), 2u);

    fs::create_symlink("OTHER.SCR", "LINK.SCR");
    settleJournalsOf("LINK.SCR");  // the file's other name's journal, through a link
    EXPECT_EQ(readFile("OTHER.SCR"), content);
    EXPECT_EQ(journalsHere(), std::vector<std::string>{journalNameFor("MISSING.SCR")});

    settleJournalsBeside("SET.SCR");
    EXPECT_TRUE(journalsHere().empty());
    EXPECT_FALSE(fs::exists("MISSING.SCR"));
}

// However many journals killed saves left, one start settles them all.
TEST_F(InPlaceJournalTest, AStartSettlesEveryJournalInTheFolder) {
    const Bytes old = noise(setSize, 39);
    const Bytes content = noise(setSize, 41);
    const Bytes journal = journalOf(content);
    constexpr int fileCount = 60;
    for (int k = 0; k < fileCount; ++k) {
        const std::string file = "S" + std::to_string(k) + ".SCR";
        writeFile(file, old);
        writeFile(journalNameFor(file), journal);
    }
    loadStartUpScreenSet();
    EXPECT_TRUE(journalsHere().empty());
    for (int k = 0; k < fileCount; ++k) EXPECT_EQ(readFile("S" + std::to_string(k) + ".SCR"), content) << k;
}

// A run that must leave the folder as it is (no save at its end, or a set it
// is given only to read) reads a file as its complete journal makes it,
// and changes neither.
TEST_F(InPlaceJournalTest, AReaderSeesTheFileThroughItsJournalAndChangesNothing) {
    const Bytes set = newSet();
    const Bytes half = [&] {
        Bytes mixed = otherSet();
        std::copy(set.begin(), set.begin() + 9 + 5 * screenRecordSize, mixed.begin());
        return mixed;
    }();
    const Bytes journal = journalOf(set);
    struct Case {
        const char* what;
        StartingSet start;
        bool saveAtExit;
    };
    const Case cases[] = {
        {"no save at exit", StartingSet::lastSaved, false},
        {"a given set", StartingSet::givenFile, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("LASTR123.SCR", half);
        writeFile(journalNameFor("LASTR123.SCR"), journal);
        ASSERT_TRUE(chooseScreenSets(c.start, "LASTR123.SCR", c.saveAtExit));
        fillScreensWithNoise(5);
        const SetFileHeader header = loadStartUpScreenSet();
        EXPECT_EQ(header.currentScreen, set[1]);
        for (int slot = 1; slot <= 12; ++slot)
            EXPECT_EQ(recordBytes(slot), Bytes(set.begin() + static_cast<long>(9 + (slot - 1) * screenRecordSize),
                                               set.begin() + static_cast<long>(9 + slot * screenRecordSize)))
                << slot;
        EXPECT_EQ(readFile("LASTR123.SCR"), half);
        EXPECT_EQ(journalsHere(), std::vector<std::string>{journalNameFor("LASTR123.SCR")});
    }
}

// A journal a killed save left is never applied over a later save: neither
// one by rename (the file without a second name) nor one in place.
TEST_F(InPlaceJournalTest, ALaterSaveIsNeverOverwrittenByAnOlderJournal) {
    const Bytes stale = journalOf(otherSet());
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "by rename");
        const Bytes expected = newSet();
        fs::remove("ALSO.SCR");
        writeFile("SET.SCR", noise(setSize, 42));
        if (inPlace) fs::create_hard_link("SET.SCR", "ALSO.SCR");
        writeFile(journalNameFor("SET.SCR"), stale);
        ASSERT_EQ(writeScreenSet("SET.SCR"), 12);
        EXPECT_EQ(readFile("SET.SCR"), expected);
        EXPECT_TRUE(journalsHere().empty());
        loadStartUpScreenSet();
        EXPECT_EQ(readFile("SET.SCR"), expected);
        fillScreensWithNoise(31);
    }
}

}  // namespace
