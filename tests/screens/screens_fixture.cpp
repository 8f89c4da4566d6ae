/*
 * Supplies the screen tests with repeatable data and with views of the result that compare byte
 * for byte. Noise goes into the slots through ScreenRecord and comes back out the same way, so
 * tests compare screens in the form the set file stores.
 */
#include "screens_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "console/console.h"
#include "console/file_layer.h"
#include "model/screen_record.h"
#include "shell/shell.h"
#include "screens/screen_defaults.h"

namespace fs = std::filesystem;

void ScreensTest::TearDown() {
    useSystemFiles();
    ProgramInDirectoryTest::TearDown();
}

void ScreensTest::startWithDefaultScreens(int current) {
    initSettings();
    for (int slot = 1; slot <= 12; ++slot) resetScreen(slot);
    setVideoMode(graphicsMode);
    program.slots.currentScreen = static_cast<int16_t>(current);
}

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes noise(std::size_t count, uint32_t seed) {
    Bytes bytes(count);
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : bytes) {
        // Unsigned wrap-around is intended; seed 0 starts at state 1, steps to 1015568748 and
        // yields 60 as its first byte.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

void fillScreensWithNoise(uint32_t seed) {
    for (int slot = 1; slot <= screenCount; ++slot) {
        // Each slot has its own seed: with seed 7, slot 1 gets noise 8 and slot 12 noise 19.
        const Bytes bytes = noise(screenRecordSize, seed + static_cast<uint32_t>(slot));
        ScreenRecord record;
        std::memcpy(&record, bytes.data(), screenRecordSize);
        screenSlot(slot) = screenFromRecord(record);
    }
}

Bytes recordBytes(int slot) {
    Bytes bytes(screenRecordSize);
    const ScreenRecord record = recordFromScreen(screenSlot(slot));
    std::memcpy(bytes.data(), &record, screenRecordSize);
    return bytes;
}

std::vector<std::string> directoryNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) names.push_back(entry.path().filename());
    // Directory iteration has no specified order, so sorting makes whole-list comparisons
    // dependable.
    std::sort(names.begin(), names.end());
    return names;
}
