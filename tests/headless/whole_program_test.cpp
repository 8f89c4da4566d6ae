// The whole program on the headless driver, as automation runs it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless/run_headless.h"
#include "model/settings.h"
#include "shell/shell.h"
#include "model/state.h"

namespace {

namespace fs = std::filesystem;

class WholeProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        directory = fs::temp_directory_path() / ("vantoril-whole-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        fs::current_path(directory);
        resetProgram();
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(directory);
    }

    int run(const std::string& script) {
        std::ofstream("K", std::ios::binary) << script;
        std::vector<std::string> args = {"vantoril-headless", "--clock", "2026-12-23T14:50", "--keys", "K",
                                         "--out", "D", "--log", "L"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::testing::internal::CaptureStderr();
        const int status = runHeadless(static_cast<int>(args.size()), argv.data(), runVantoril, defaultSettings.versionText);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    static std::vector<std::string> lines(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }

    fs::path previous, directory;
    std::string errors;
};

TEST_F(WholeProgramTest, QuitEndsWithStatus0AndTheSavedScreenSet) {
    EXPECT_EQ(run("<text first>x\nq<Enter>x"), 0) << errors;
    EXPECT_EQ(fs::file_size("LASTR123.SCR"), 22257u);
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
    EXPECT_EQ(run("xs<F12><PgUp>"), headlessScriptUsedUp);
    EXPECT_EQ(lines("L"), (std::vector<std::string>{"key 0078", "key 0073", "tone 350 10", "key 8600",
                                                    "tone 350 20", "key 4900", "tone 350 20"}));
    // Used up while waiting: the final display is written, the set is not saved.
    EXPECT_TRUE(fs::exists("D/final.txt"));
    EXPECT_TRUE(fs::exists("D/final.png"));
    EXPECT_FALSE(fs::exists("LASTR123.SCR"));
    EXPECT_NE(errors.find("used up"), std::string::npos);
}

}  // namespace
