// Screen sets whose records hold what no screen of the program ever holds:
// every screen of the set carries the same fault, the set is restored at
// start-up and loaded again by the command (which keeps the graphs the
// records claim to have), and every screen is shown, moved, graphed, copied,
// cleared and saved. Nothing may read or write outside its tables or the
// display, and the program must end normally.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "model/screen_record.h"
#include "screens/screen_set_file.h"
#include "screens_fixture.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

// NaN compares false with everything, so a range check written as "below the minimum or above the
// maximum" lets it through.
constexpr double naN = std::numeric_limits<double>::quiet_NaN();
constexpr double positiveInfinity = std::numeric_limits<double>::infinity();

// One way to spoil a screen. The function is a plain pointer, so the lambdas in the table can
// capture nothing and change only the screen they are handed. The name also becomes the test's
// name.
struct Fault {
    const char* name;
    void (*spoil)(Screen& screen);
};

// Gives all four dates the same day number and marks them valid. The distance between two of them
// is therefore 0 for a finite number, but NaN for an infinite one, since infinity minus infinity
// has no value. Month, day, hour and minute stay as they were and no longer agree with the day
// number.
void everyDate(Screen& s, double dayNumber, double year) {
    for (DateRecord* date : {&s.targetDate, &s.graph.startDate, &s.graph.endDate, &s.zeroDate}) {
        date->dayNumber = dayNumber;
        date->year = year;
        date->valid = 1;
    }
}

// Each entry becomes a test of its own. Except for the noise, an entry changes only the fields it
// names and the rest keeps the real set's values, so a failure points to that fault.
const Fault faultTable[] = {
    {"number set 7", [](Screen& s) { s.numberSet = 7; }},
    {"number set -1", [](Screen& s) { s.numberSet = -1; }},
    {"number set 32767", [](Screen& s) { s.numberSet = 32767; }},
    {"graph type 5", [](Screen& s) { s.graphType = 5; }},
    {"graph type -1", [](Screen& s) { s.graphType = -1; }},
    {"calendar X", [](Screen& s) { s.calendar = Calendar{'X'}; }},
    {"calendar 0", [](Screen& s) { s.calendar = Calendar{}; }},
    {"title without its zero", [](Screen& s) { std::memset(s.title, 'T', sizeof s.title); s.titleIsDefault = 0; }},
    {"tick labels without their zero", [](Screen& s) { std::memset(s.graph.tickLabels, 0xDB, sizeof s.graph.tickLabels); }},
    {"target column 400", [](Screen& s) { s.targetColumn = 400; }},
    {"target column -3", [](Screen& s) { s.targetColumn = -3; }},
    {"target column 32767", [](Screen& s) { s.targetColumn = 32767; }},
    {"target column -32768", [](Screen& s) { s.targetColumn = -32768; }},
    {"curve far below", [](Screen& s) { for (int i = 0; i < 400; ++i) s.graph.plotY[i] = 30000; }},
    {"curve far above", [](Screen& s) { for (int i = 0; i < 400; ++i) s.graph.plotY[i] = -30000; }},
    {"curve from top to bottom", [](Screen& s) { for (int i = 0; i < 400; ++i) s.graph.plotY[i] = static_cast<int16_t>(i % 2 ? 0 : 349); }},
    {"curve on the axis", [](Screen& s) { for (int i = 0; i < 400; ++i) s.graph.plotY[i] = 203; }},
    {"x-axis unit 0", [](Screen& s) { s.graph.xAxisUnit = 0; }},
    {"x-axis unit 99", [](Screen& s) { s.graph.xAxisUnit = 99; }},
    {"x-axis unit -5", [](Screen& s) { s.graph.xAxisUnit = -5; }},
    {"y decimals 100", [](Screen& s) { s.graph.yDecimals = 100; }},
    {"y decimals -100", [](Screen& s) { s.graph.yDecimals = -100; }},
    {"y decimals 32767", [](Screen& s) { s.graph.yDecimals = 32767; }},
    {"marker top 30000", [](Screen& s) { s.graph.markerTop = 30000; }},
    {"marker top -30000", [](Screen& s) { s.graph.markerTop = -30000; }},
    {"dates NaN", [](Screen& s) { everyDate(s, naN, naN); }},
    {"dates infinite", [](Screen& s) { everyDate(s, -positiveInfinity, positiveInfinity); }},
    {"dates huge", [](Screen& s) { everyDate(s, -1.0e300, 1.0e300); }},
    {"dates far apart", [](Screen& s) { s.targetDate.dayNumber = -1.0e18; s.zeroDate.dayNumber = 1.0e18; }},
    {"timespan NaN", [](Screen& s) { s.timespan = naN; }},
    {"timespan infinite", [](Screen& s) { s.timespan = positiveInfinity; }},
    {"timespan huge", [](Screen& s) { s.timespan = 1.0e308; }},
    {"timespan tiny", [](Screen& s) { s.timespan = 1.0e-300; }},
    {"tick dates NaN", [](Screen& s) { for (int i = 0; i < 50; ++i) s.graph.tickDates[i] = naN; }},
    {"tick dates huge", [](Screen& s) { for (int i = 0; i < 50; ++i) s.graph.tickDates[i] = 1.0e300 * (i % 2 ? 1 : -1); }},
    {"y ticks NaN and infinite", [](Screen& s) { for (int i = 0; i < 20; ++i) s.graph.yTickValues[i] = i % 2 ? naN : -positiveInfinity; }},
    {"y ticks huge", [](Screen& s) { for (int i = 0; i < 20; ++i) s.graph.yTickValues[i] = 1.0e300; }},
    {"date fields out of range", [](Screen& s) {
         // The day numbers and years stay as they were here; only the calendar and clock fields
         // are out of range.
         for (DateRecord* date : {&s.targetDate, &s.graph.startDate, &s.graph.endDate, &s.zeroDate}) {
             date->month = 13; date->day = 99; date->hour = -7; date->minute = 32767; date->valid = 1;
         }
     }},
    {"negative date fields", [](Screen& s) {
         // Hour 24 and minute 60 are each one past the last proper value, and a valid flag of -1
         // is neither 0 nor 1.
         for (DateRecord* date : {&s.targetDate, &s.graph.startDate, &s.graph.endDate, &s.zeroDate}) {
             date->month = -32768; date->day = -1; date->hour = 24; date->minute = 60; date->valid = -1;
         }
     }},
    {"wave factor 0", [](Screen& s) { s.waveFactor = 0; }},
    {"wave factor 65535", [](Screen& s) { s.waveFactor = 65535; }},
    {"no graph claimed", [](Screen& s) { s.graph.drawn = 0; }},
    {"graph flag 2", [](Screen& s) { s.graph.drawn.stored = 2; }},
    {"noise", [](Screen& s) {
         // The seed lives on between calls, so the twelve screens of a set get twelve different
         // records, not one repeated.
         static uint32_t seed = 1;
         const Bytes bytes = noise(screenRecordSize, seed++);
         ScreenRecord record;
         std::memcpy(&record, bytes.data(), screenRecordSize);
         s = screenFromRecord(record);
     }},
};

// The keys for one whole run, from the first key press to the quit.
std::string keyScript() {
    // After "L" and Enter, the next letter picks the action and the file name follows it:
    // "LINPUT.SCR" is "L", then INPUT.SCR.
    std::string keys = "x" "L<Enter>LINPUT.SCR<Enter>x";
    for (int k = 1; k <= 12; ++k) keys += "<F" + std::to_string(k) + ">" "<Right><Left><Home><End>+-" "Fx";
    keys += "K1<Enter>y" "N<Enter>y" "L<Enter>Syx" "L<Enter>LLASTR123.SCR<Enter>x";
    // A second round over all twelve screens, now with the set that was just saved and loaded
    // back.
    for (int k = 1; k <= 12; ++k) keys += "<F" + std::to_string(k) + ">" "Fx";
    // The quit is typed four times, so the run can still end if a question left open takes some of
    // the keys. Keys left over do no harm, as the test does not count them.
    for (int k = 0; k < 4; ++k) keys += "q<Enter>x";
    return keys;
}

class HostileSetTest : public ScreensTest, public testing::WithParamInterface<Fault> {};

TEST_P(HostileSetTest, EveryScreenCanBeShownGraphedCopiedAndSaved) {
    // A real set with graphs on several screens, then the fault in all twelve.
    const Bytes real = readFile(fs::path(VANTORIL_SOURCE_DIR) / "tests/fuzz/corpus/graphs.scr");
    // The copies below read at fixed offsets, so a file of another size must stop the test here.
    ASSERT_EQ(real.size(), setFileSize);
    for (int slot = 1; slot <= 12; ++slot) {
        ScreenRecord record;
        std::memcpy(&record, real.data() + setFileRecordOffset(slot), screenRecordSize);
        screenSlot(slot) = screenFromRecord(record);
    }
    for (int slot = 1; slot <= 12; ++slot) GetParam().spoil(screenSlot(slot));
    program.slots.currentScreen = 5;
    ASSERT_EQ(writeScreenSet("INPUT.SCR"), 12);
    // The same spoiled set under both names: start-up restores LASTR123.SCR, and the load command
    // in the key script reads INPUT.SCR.
    fs::copy_file("INPUT.SCR", "LASTR123.SCR");

    // Clears the spoiled screens from memory, so that the run gets them from the files.
    resetProgram();
    attachHost(&host);
    host.typeKeys(keyScript());
    // Stays false if the keys run out before the program ends, or if it returns anything but 0.
    // Other exceptions are not caught and fail the test as well.
    bool ended = false;
    try {
        ended = runVantoril(host) == 0;
    } catch (const TestHost::KeysRunOut&) {
    }
    EXPECT_TRUE(ended);
    // A set has the same size whatever its records hold, so a file cut short shows here.
    EXPECT_EQ(fs::file_size("LASTR123.SCR"), setFileSize);
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileSetTest, testing::ValuesIn(faultTable),
                         [](const testing::TestParamInfo<Fault>& test) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique. "number set -1" becomes "number_set__1":
                             // the minus sign leaves a second underscore, which keeps names such
                             // as "y decimals 100" and "y decimals -100" apart.
                             std::string name;
                             for (const char* c = test.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
