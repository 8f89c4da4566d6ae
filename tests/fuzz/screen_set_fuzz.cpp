// Fuzz target: arbitrary bytes as the screen-set file found at start-up and
// as a file loaded by the command, then the whole program on the headless
// host with a fixed key script that visits every screen: switch to it (its
// graph drawn from the record), move its target, graph it, let the panel be
// drawn; then copy and clear a screen, save the set and load it back, graph
// the reloaded screens, and quit, which saves the set again.
//
// Every run starts from a fresh program state in a working directory of
// its own; the program's files (the set, the printer file) stay there.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/file_layer.h"
#include "headless/headless_host.h"
#include "headless/key_script.h"
#include "model/state.h"
#include "shell/shell.h"

namespace {

std::string workDirectory;

std::string keyScript() {
    std::string keys = "x";  // past the information screen
    // The same bytes loaded by the command, which keeps the graphs the
    // records claim to have: switching to a screen draws its graph from
    // the record as it stands.
    keys += "L<Enter>LINPUT.SCR<Enter>x";
    for (int k = 1; k <= 12; ++k) {
        // The x after F is the key a validation message waits for, or else
        // a refused key: either way the script stays in step.
        keys += "<F" + std::to_string(k) + ">" "<Right><C-Right><Left><Home><End>+-" "Fx";
    }
    keys += "K1<Enter>y";                    // screen 12 over screen 1
    keys += "N<Enter>y";                     // clear screen 1, target date too
    keys += "L<Enter>Syx";                   // save to the set file
    keys += "L<Enter>LLASTR123.SCR<Enter>x"; // and load it back
    for (int k = 1; k <= 12; ++k) keys += "<F" + std::to_string(k) + ">" "Fx";
    // Quit; repeated in case a message took a key of the script.
    for (int k = 0; k < 4; ++k) keys += "q<Enter>x";
    return keys;
}

// The headless host without the files it writes when the script is used
// up: here that only means a message took more keys than the script has.
class FuzzHost : public HeadlessHost {
public:
    FuzzHost(std::string_view script, std::size_t keys, HeadlessSettings settings)
        : HeadlessHost(KeyScriptReader(script), std::move(settings)), keysLeft(keys) {}

    uint16_t waitKeystroke() override {
        if (keysLeft == 0) abandon({});
        --keysLeft;
        return HeadlessHost::waitKeystroke();
    }

private:
    std::size_t keysLeft;
};

void removeWorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(workDirectory, ignored);
}

// The program's files go to a folder of the run's own, entered at the first
// input: a run of parallel jobs starts them from where it was started, and
// their logs are written there, not into this folder that goes at the end.
void enterWorkDirectory() {
    char pattern[] = "/tmp/vantoril-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) {
        std::perror("vantoril fuzz: working directory");
        std::abort();
    }
    workDirectory = pattern;
    std::atexit(removeWorkDirectory);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // What is fuzzed is what the program makes of the file, not whether the
    // disk keeps it: saves skip the wait for the disk.
    fileLayer().flushToDisk = [](int) { return 0; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool entered = (enterWorkDirectory(), true);
    static_cast<void>(entered);
    static const std::string script = keyScript();
    static const std::size_t keys = parseKeyScript(script).size();

    for (const char* name : {"LASTR123.SCR", "INPUT.SCR"}) {
        FILE* file = std::fopen(name, "wb");
        if (file == nullptr) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        std::fclose(file);
    }

    resetProgram();
    HeadlessSettings settings;
    settings.outDirectory = workDirectory;
    settings.fixedClock = true;
    settings.clockStart = ClockReading{2026, 12, 23, 14, 50, 0, 0};
    FuzzHost host(script, keys, settings);
    try {
        runVantoril(host);
    } catch (const RunAbandoned&) {
    }
    attachHost(nullptr);
    return 0;
}
