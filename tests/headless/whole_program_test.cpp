// The whole program on the headless driver, as automation runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "headless/run_headless.h"
#include "support/program_test.h"
#include "screens/screen_set_file.h"

namespace {

namespace fs = std::filesystem;

using WholeProgramTest = HeadlessProgramTest;

TEST_F(WholeProgramTest, QuitEndsWithStatus0AndTheSavedScreenSet) {
    EXPECT_EQ(runHeadlessScript("<text first>x\nq<Enter>x"), 0) << errors;
    EXPECT_EQ(fs::file_size("LASTR123.SCR"), setFileSize);
    const auto first = lines("D/first.txt");
    ASSERT_EQ(first.size(), 51u);
    EXPECT_EQ(first[1].substr(32, 15), "Vantoril, V1.23");
    EXPECT_EQ(first[1].find_first_not_of(' '), 32u);
    EXPECT_EQ(first[23].substr(26, 27), "Press a key to continue ...");
    EXPECT_EQ(first[23].find_first_not_of(' '), 26u);
    EXPECT_EQ(lines("L"), (std::vector<std::string>{"key 0078", "key 0071", "key 000d", "key 0078"}));
}

TEST_F(WholeProgramTest, RefusedKeysAndTheLongBeepShowInTheLog) {
    // 'S' is beyond the menu; F12 and PgUp on screen 12 go nowhere.
    EXPECT_EQ(runHeadlessScript("xs<F12><PgUp>"), headlessScriptUsedUp);
    EXPECT_EQ(lines("L"), (std::vector<std::string>{"key 0078", "key 0073", "tone 350 10", "key 8600",
                                                    "tone 350 20", "key 4900", "tone 350 20"}));
    // Used up while waiting: the final display is written, the set is not saved.
    EXPECT_TRUE(fs::exists("D/final.txt"));
    EXPECT_TRUE(fs::exists("D/final.png"));
    EXPECT_FALSE(fs::exists("LASTR123.SCR"));
    EXPECT_NE(errors.find("used up"), std::string::npos);
}

TEST_F(WholeProgramTest, ASetNamedBeyondAsciiIsAnnouncedByItsNameOnTheDisk) {
    // Saved under a typed name, loaded back, and a load of a name that is
    // not there: each announcement names the file as the disk has it, in
    // UTF-8 (the letters a to z upper-cased, é kept).
    EXPECT_EQ(runHeadlessScript("x" "l<Enter>sn" "été2<Enter>" "l<Enter>l" "été2<Enter>"
                                "l<Enter>l" "ñ<Enter>x" "q<Enter>x"),
              0)
        << errors;
    EXPECT_EQ(fs::file_size("\u00e9T\u00e92"), setFileSize);
    std::vector<std::string> announced;
    for (const std::string& line : lines("L"))
        if (line.starts_with("announce ")) announced.push_back(line.substr(9));
    EXPECT_EQ(announced, (std::vector<std::string>{"saved screen set \u00e9T\u00e92", "loaded screen set \u00e9T\u00e92",
                                                   "could not load screen set \u00f1: cannot open the file"}));
}

}  // namespace
