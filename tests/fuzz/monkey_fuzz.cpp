// Fuzz target: the whole program on the headless host, driven by keys the
// fuzzer chooses, in a fresh directory each run. The input is split: its
// first two bytes (little-endian) give the length of the screen-set file
// found at start-up, which follows; every byte after it is one key, chosen
// from a table weighted toward the program's own commands (the menu
// letters, the screen keys, the arrows, the answers its questions take),
// and names for the "Load/save screen set" command that lead to a good set,
// a damaged one (with a second hard link, so that a save over it goes in
// place through its journal), none at all, a directory, a named pipe and
// links. The
// script always ends by quitting, so that most runs end with the exit save.
//
// Findings, beside what the sanitizers report: a run that ends with a
// status other than 0 (ended itself) or 3 (keys used up), a LASTR123.SCR
// that does not load after the program ended itself, and a temporary of a
// save (or a journal) left in the directory after the run.
//
// With VANTORIL_MONKEY_KEYS set, the target prints at its end how many keys
// the program read and how many of the table's keys it read at least once.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "headless/headless_host.h"
#include "headless/key_script.h"
#include "model/state.h"
#include "console/file_layer.h"
#include "screens/screen_set_file.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

// The keys, as the key script writes them. Commands come several times so
// that they are chosen more often than the rest.
const char* const monkeyKeys[] = {
    // The menu commands, twice over, in both cases once.
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "R",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "r",
    "F", "F", "L", "L", "K", "N", "M", "I", "J",
    // Screens, movement and zoom.
    "<F1>", "<F2>", "<F3>", "<F4>", "<F5>", "<F6>", "<F7>", "<F8>", "<F9>", "<F10>", "<F11>", "<F12>",
    "<PgUp>", "<PgDn>", "<Left>", "<Right>", "<C-Left>", "<C-Right>", "<Home>", "<End>", "<Up>", "<Down>",
    "<Left>", "<Right>", "<Up>", "<Down>", "+", "-",
    // Answers and typing.
    "<Enter>", "<Enter>", "<Enter>", "<Esc>", "<Esc>", "Y", "y", "N", "n", "S", "s", "x", "<BS>", "<Space>",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", ",", ":", "/", "<<", "é", "Q", "q",
    // The print question's values (V/R/S) and the resonance move's trigrammatic (M/T).
    "V", "v", "T", "t",
};
constexpr std::size_t monkeyKeyCount = std::size(monkeyKeys);

// Names for the load and save dialogs, each typed and then Enter.
const char* const monkeyKeyNames[] = {
    "GOOD.SCR", "BAD.SCR", "NONE.SCR", "SETS", "PIPE.SCR", "LINK.SCR", "DANGLE.SCR", "LASTR123.SCR",
    "SETS/IN.SCR", "éTÉ.SCR", "SHORT.SCR",
};
constexpr std::size_t monkeyKeyNameCount = std::size(monkeyKeyNames);
// Bytes from 256 - monkeyKeyNameCount * 2 on type a name; below, a key.
constexpr std::size_t firstNameByte = 256 - monkeyKeyNameCount * 2;
static_assert(monkeyKeyCount <= firstNameByte);

std::string root;       // the fuzzer's own directory; each run works in root/run
std::string goodSet;    // a complete set written by the program
uint64_t keysRead = 0;
std::set<uint16_t> codesRead;
bool countKeys = false;

// The headless host, which counts what the program reads. The script is
// all the keys a run has: used up, it ends the run as the headless driver
// does, without its final pictures.
class MonkeyHost : public HeadlessHost {
public:
    MonkeyHost(std::string_view script, HeadlessSettings settings)
        : HeadlessHost(KeyScriptReader(script), std::move(settings)) {}

    uint16_t waitKeystroke() override {
        const uint16_t code = HeadlessHost::waitKeystroke();
        ++keysRead;
        if (countKeys) codesRead.insert(code);
        return code;
    }
};

void finding(const char* what) {
    std::fprintf(stderr, "monkey finding: %s\n", what);
    std::abort();
}

void writeBytes(const char* name, const void* data, size_t size) {
    FILE* file = std::fopen(name, "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) finding("cannot set up the directory");
    std::fclose(file);
}

// The files the names lead to.
void setUpDirectory(const uint8_t* startUp, size_t size) {
    fs::remove_all(root + "/run");
    fs::create_directory(root + "/run");
    if (chdir((root + "/run").c_str()) != 0) finding("cannot enter the run directory");
    writeBytes("LASTR123.SCR", startUp, size);
    writeBytes("GOOD.SCR", goodSet.data(), goodSet.size());
    writeBytes("BAD.SCR", goodSet.data(), goodSet.size() / 3);
    writeBytes("SHORT.SCR", goodSet.data(), 5);
    fs::create_directory("SETS");
    fs::create_hard_link("BAD.SCR", "SETS/BAD.LNK");
    mkfifo("PIPE.SCR", 0600);
    fs::create_symlink("GOOD.SCR", "LINK.SCR");
    fs::create_symlink("SETS/NOWHERE/X.SCR", "DANGLE.SCR");
}

std::string keyScript(const uint8_t* keys, size_t size) {
    std::string script;
    for (size_t k = 0; k < size; ++k) {
        if (keys[k] < firstNameByte) {
            script += monkeyKeys[keys[k] % monkeyKeyCount];
        } else {
            script += monkeyKeyNames[(keys[k] - firstNameByte) / 2];
            script += "<Enter>";
        }
    }
    // Quit, repeated in case a question or a message takes the keys.
    for (int k = 0; k < 6; ++k) script += "<Esc><Esc>q<Enter>x";
    return script;
}

// Any temporary of a save, anywhere in the run's directory.
bool temporaryLeft(const std::string& directory) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().filename().string().rfind(".vantoril-", 0) == 0) return true;
    }
    return false;
}

void report() {
    if (!countKeys) return;
    std::fprintf(stderr, "monkey: %llu keys read, %zu different key codes of the table's keys\n",
                 static_cast<unsigned long long>(keysRead), codesRead.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/vantoril-monkey-XXXXXX";
    if (mkdtemp(pattern) == nullptr) finding("no working directory");
    root = pattern;
    std::atexit([] {
        report();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    countKeys = std::getenv("VANTORIL_MONKEY_KEYS") != nullptr;
    // What is fuzzed is what the program does, not whether the disk keeps
    // it: saves skip the wait for the disk.
    fileLayer().flushToDisk = [](int) { return 0; };

    // The good set: one the program saved, with graphs on its screens.
    std::ifstream in(std::string(VANTORIL_SOURCE_DIR) + "/tests/fuzz/corpus/graphs.scr", std::ios::binary);
    goodSet.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (goodSet.size() != setFileSize) finding("the good set is missing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return -1;
    const size_t length = std::min<size_t>(data[0] | data[1] << 8, size - 2);
    setUpDirectory(data + 2, length);
    const std::string script = keyScript(data + 2 + length, size - 2 - length);

    HeadlessSettings settings;
    settings.outDirectory = root + "/run";
    settings.fixedClock = true;
    settings.clockStart = ClockReading{2026, 12, 23, 14, 50, 0, 0};
    MonkeyHost host(script, settings);
    int status = 0;
    try {
        status = runVantoril(host);
    } catch (const RunAbandoned&) {
        status = 3;
        if (host.stop().kind == HeadlessStop::scriptBroken) {
            std::fprintf(stderr, "%s\n", host.stop().where.c_str());
            status = 2;
        }
    }
    attachHost(nullptr);

    if (status != 0 && status != 3) finding("the run ended with a status other than 0 or 3");
    if (status == 0 && readScreenSet("LASTR123.SCR").records != 12) finding("the set saved at exit does not load");
    if (temporaryLeft(root + "/run")) finding("a temporary was left after the run");
    return 0;
}
