// What a print tells the host once it is done: where it went, or that it
// did not get there and why, naming the file as it is on the disk.
#include "print_fixture.h"
#include "screens/screen_set_file.h"
#include "support/faulty_disk.h"

namespace {

namespace fs = std::filesystem;

class PrintAnnouncementsTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        setUpScreen(1, dateFields(2055, 7, 16), dateFields(2000, 1, 1), 1000);
    }
    // The announcements of one print command typed with these keys, with a
    // spare key for a message that may come.
    std::vector<std::string> announced(const std::string& keys) {
        host.announced.clear();
        host.keys.clear();
        host.typeKeys(keys);
        host.typeKeys("xx");
        (void)printCommand();
        return host.announced;
    }
};

using Texts = std::vector<std::string>;

TEST_F(PrintAnnouncementsTest, EachPrintSaysWhereItWent) {
    std::ofstream("LASTR123.SCR") << "the twelve screens";
    ASSERT_EQ(writeScreenSet("GOOD.SCR"), 12);  // a set saved earlier, not the one in use
    fs::create_directory("DIR");
    const struct {
        const char* keys;
        Texts expected;
    } cases[] = {
        {"vnnp", {"printed to PRINTER.TXT"}},
        {"rn", {"printed to PRINTER.TXT"}},
        {"sy", {"printed to PRINTER.TXT"}},
        {"vnnf" "my file.txt<Enter>", {"listing written to MYFILE.TXT"}},
        {"vyf" "été.csv<Enter>", {"listing written to \u00e9T\u00e9.CSV"}},
        {"vnnf" "lastr123.scr<Enter>", {"could not write the listing to LASTR123.SCR: that is the screen set in use"}},
        {"vnnf" "good.scr<Enter>", {"could not write the listing to GOOD.SCR: it holds a screen set"}},
        {"vnnf" "dir<Enter>", {"could not write the listing to DIR: the file cannot be made"}},
        // Nothing printed, nothing told.
        {"<Enter>", {}},
        {"vnn<Esc>", {}},
        {"sn", {}},
        {"r<Enter>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(announced(c.keys), c.expected);
    }
    EXPECT_TRUE(fs::exists("\u00e9T\u00e9.CSV"));
}

// Escape during a printed listing ends it where it stands; the title then
// says that only its first part went out, not that it was printed.
TEST_F(PrintAnnouncementsTest, AListingStoppedWithEscapeIsToldAsStopped) {
    int linesPolled = 0;
    host.onPoll = [&linesPolled](TestHost& h) {
        // Polled before each line once the listing runs; Escape after a few.
        if (trimmedTextRow(20).find("Escape") != std::string::npos && ++linesPolled == 5) h.typeAhead("<Esc>");
    };
    EXPECT_EQ(announced("vnnp"),
              Texts{"printing to PRINTER.TXT stopped with Escape: the listing's first part went out"});
    host.onPoll = nullptr;
    std::ifstream printed("PRINTER.TXT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty());
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 40);  // far fewer lines than the whole listing
    // The next listing that runs to its end is printed as before.
    EXPECT_EQ(announced("vnnp"), Texts{"printed to PRINTER.TXT"});
}

TEST_F(PrintAnnouncementsTest, APrinterThatCannotBeOpenedIsNamedAsItWasGiven) {
    fs::create_directory("DIR");
    const std::string printer = (fs::current_path() / "DIR").string();
    ASSERT_TRUE(setPrinterPath(printer.c_str()));
    const Texts cannotOpen = {"could not print to " + printer + ": it cannot be opened for appending"};
    for (const char* keys : {"vnnp", "rn", "sy"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(announced(keys), cannotOpen);
    }
    ASSERT_TRUE(setPrinterPath((fs::current_path() / "PRINTS.TXT").c_str()));
    EXPECT_EQ(announced("vnnp"), Texts{"printed to " + (fs::current_path() / "PRINTS.TXT").string()});
}

TEST_F(PrintAnnouncementsTest, AWriteThatFailsIsToldAsSuchAndNeverAsDone) {
    const Texts printed = {"printed to PRINTER.TXT"};
    const Texts printFailed = {"could not print to PRINTER.TXT: not all of the print could be written"};
    const Texts written = {"listing written to LIST.TXT"};
    const Texts notMade = {"could not write the listing to LIST.TXT: the file cannot be made"};
    const Texts listingFailed = {
        "could not write the listing to LIST.TXT: not all of it could be written; the file is as it was"};
    const struct {
        const char* keys;
        Texts done;
        std::vector<Texts> failures;  // what a failed run may say
    } prints[] = {
        {"vnnp", printed, {printFailed, {"could not print to PRINTER.TXT: it cannot be opened for appending"}}},
        {"vnnf" "list.txt<Enter>", written, {listingFailed, notMade}},
    };
    for (const auto& p : prints) {
        std::vector<bool> seen(p.failures.size(), false);
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE(std::string(p.keys) + ", full disk at operation " + std::to_string(failAt));
            Texts said;
            bool triggered = false;
            {
                FaultyDisk disk(Fault::shortWrite, failAt);
                said = announced(p.keys);
                triggered = disk.triggered();
            }
            if (!triggered) {
                EXPECT_EQ(said, p.done);
                break;
            }
            bool known = false;
            for (std::size_t k = 0; k < p.failures.size(); ++k) {
                if (said == p.failures[k]) seen[k] = known = true;
            }
            // A print that took everything may still be told as done.
            if (!known) {
                EXPECT_EQ(said, p.done);
            }
        }
        // The write that fails part-way is among the faults seen.
        EXPECT_TRUE(seen[0]) << p.keys;
    }
}

}  // namespace
