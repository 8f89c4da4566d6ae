// The fixture of the screen tests: a fresh program state, a test host and a
// working directory of its own, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/state.h"
#include "support/program_test.h"

class ScreensTest : public ProgramInDirectoryTest {
protected:
    // Puts the real file system back after tests that replaced it.
    void TearDown() override;
    // The twelve default screens on the graphics display, with this one
    // current: where the screen commands run inside the program.
    static void startWithDefaultScreens(int current);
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
