// The fixture of the screen tests: a fresh program state, a test host and a
// working directory of its own, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/state.h"
#include "support/test_host.h"

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestHost host;
    std::filesystem::path directory;
    std::filesystem::path previous;
};

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);
// Bytes from a fixed pseudo-random sequence.
Bytes noise(std::size_t count, uint32_t seed);
// Fills every byte of slots 1 to 12 with noise.
void fillScreensWithNoise(uint32_t seed);
Bytes recordBytes(int slot);
// The names in the working directory, sorted.
std::vector<std::string> directoryNames();
