// The fixtures most tests start from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/host.h"
#include "shell/shell.h"
#include "model/state.h"
#include "support/test_host.h"

// A fresh program state and a test host.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPresentation();
        resetProgram();
        attachHost(&host);
    }

    TestHost host;
};

// A fresh program in a working directory of its own, removed afterwards, for
// tests that run the whole program or touch its files.
class ProgramInDirectoryTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the whole program on the test host with these keys: true when it
    // ended by itself, false when it waited for a key after the last one.
    bool run(const char* keys);

    std::filesystem::path directory;
    std::filesystem::path previous;
};

// The whole program on the headless driver, run as a command line runs it,
// in a working directory of its own: the key script is written to K, the
// driver's pictures and texts go to D and its log to L.
class HeadlessProgramTest : public ProgramInDirectoryTest {
protected:
    // Runs the script with the clock at 2026-12-23 14:50 (unless more gives
    // a --clock) and these further arguments; what the driver writes to standard error is kept in errors.
    // Returns the driver's exit status.
    int runHeadlessScript(const std::string& script, const std::vector<std::string>& more = {});
    // The lines of a file, without their line ends.
    static std::vector<std::string> lines(const std::string& file);

    std::string errors;
};
