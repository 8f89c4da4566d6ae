// The fixture most tests start from: a fresh program state and a test host.
#pragma once

#include <gtest/gtest.h>

#include "shell/state.h"
#include "support/test_host.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        attachHost(&host);
    }

    TestHost host;
};
