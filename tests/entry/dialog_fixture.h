// The entry dialogs as a user meets them: the whole program on the test
// host, started afresh in a directory of its own, switched to a screen, the
// keys of a dialog typed and the program quit, so that the exit save holds
// what the dialog left. Every status row the program showed while waiting
// for a key is kept.
#pragma once

#include <string>
#include <vector>

#include "model/screen.h"
#include "support/program_test.h"

class DialogTest : public ProgramInDirectoryTest {
protected:
    struct Run {
        Screen screen{};             // the screen's record in the saved set
        std::vector<uint8_t> file;         // the saved set
        std::vector<std::string> statusRows;  // row 20 at every wait for a key
        char dateFormat = 0;               // from the saved set's header
        std::vector<std::string> tableRows;  // rows 21 to 24 when the quit key is read
    };

    // Starts the program on a fresh first start (screen 7 is a default
    // screen: Gregorian, zero date 16.07.2055, no target, no timespan,
    // number set 4, wave factor 64), presses the screen's function key,
    // types the keys, then quits.
    Run runOn(int screen, const std::string& keys);
    Run runOn7(const std::string& keys) { return runOn(7, keys); }

    // Whether some status row shown while waiting starts with the text.
    static bool showed(const Run& run, const std::string& text);
    // The saved sets of two runs, equal but for the screen's command count
    // (every key counts one).
    static void expectSameSavedSet(const Run& a, const Run& b, int screen);
    // The record's dates, curve rows and tick dates are what the reference
    // model gives for the record's own inputs.
    static void expectGraphOfTheModel(const Screen& saved);
};

// The comparison with the reference model for tests that run the program
// another way.
struct DialogTestAccess : DialogTest {
    using DialogTest::expectGraphOfTheModel;
};

// A key script of a typed date: the three fields each ended by Enter.
std::string typedDate(const std::string& first, const std::string& second, const std::string& year);
