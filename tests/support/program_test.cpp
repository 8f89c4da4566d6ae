#include "support/program_test.h"

#include <stdlib.h>

#include "shell/shell.h"

namespace fs = std::filesystem;

void ProgramInDirectoryTest::SetUp() {
    ProgramTest::SetUp();
    char pattern[] = "/tmp/vantoril-test-XXXXXX";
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
