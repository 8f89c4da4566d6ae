// The fixtures most tests start from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/shell.h"
#include "model/state.h"
#include "support/test_host.h"

// A fresh program state and a test host.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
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
