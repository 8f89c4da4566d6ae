/*
 * Gives each test a temporary working directory and runs the whole program there, either on the
 * test host or through the headless driver. The relative names K, D and L land in that directory,
 * so they vanish with it in TearDown.
 */
#include "support/program_test.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "headless/run_headless.h"
#include "model/settings.h"

#include "shell/shell.h"

namespace fs = std::filesystem;

void ProgramInDirectoryTest::SetUp() {
    ProgramTest::SetUp();
    char pattern[] = "/tmp/vantoril-test-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern is a writable array and not a literal.
    directory = mkdtemp(pattern);
    previous = fs::current_path();
    fs::current_path(directory);
}

void ProgramInDirectoryTest::TearDown() {
    fs::current_path(previous);
    fs::remove_all(directory);
}

bool ProgramInDirectoryTest::run(const char* keys) {
    host.typeKeys(keys);
    try {
        runVantoril(host);
        return true;
    } catch (const TestHost::KeysRunOut&) {
        return false;
    }
}

int HeadlessProgramTest::runHeadlessScript(const std::string& script, const std::vector<std::string>& more) {
    // The temporary stream closes at the end of this statement, so K is complete before the driver
    // reads it.
    std::ofstream("K", std::ios::binary) << script;
    std::vector<std::string> args = {"vantoril-headless", "--keys", "K", "--out", "D", "--log", "L"};
    if (std::find(more.begin(), more.end(), "--clock") == more.end()) {
        args.insert(args.end(), {"--clock", "2026-12-23T14:50"});
    }
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not grow from here on.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStderr();
    const fs::path startedIn = fs::current_path();
    const int status = runHeadless(static_cast<int>(args.size()), argv.data(), runVantoril, defaultSettings.versionText,
                                   chooseLinkedScreen);
    // A --data-dir run ends in its data directory; the next one starts here.
    fs::current_path(startedIn);
    errors = ::testing::internal::GetCapturedStderr();
    return status;
}

std::vector<std::string> HeadlessProgramTest::lines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> all;
    // A last line without a line end still counts, and a missing file gives an empty list.
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}
