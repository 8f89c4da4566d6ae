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

#include "screens/screen_set_file.h"
#include "screens_fixture.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

constexpr double naN = std::numeric_limits<double>::quiet_NaN();
constexpr double positiveInfinity = std::numeric_limits<double>::infinity();

struct Fault {
    const char* name;
    void (*spoil)(ScreenRecord& screen);
};

void everyDate(ScreenRecord& s, double dayNumber, double year) {
    for (DateRecord* date : {&s.targetDate, &s.startDate, &s.endDate, &s.zeroDate}) {
        date->dayNumber = dayNumber;
        date->year = year;
        date->valid = 1;
    }
}

const Fault faultTable[] = {
    {"number set 7", [](ScreenRecord& s) { s.numberSet = 7; }},
    {"number set -1", [](ScreenRecord& s) { s.numberSet = -1; }},
    {"number set 32767", [](ScreenRecord& s) { s.numberSet = 32767; }},
    {"graph type 5", [](ScreenRecord& s) { s.graphType = 5; }},
    {"graph type -1", [](ScreenRecord& s) { s.graphType = -1; }},
    {"calendar X", [](ScreenRecord& s) { s.calendar = Calendar{'X'}; }},
    {"calendar 0", [](ScreenRecord& s) { s.calendar = Calendar{}; }},
    {"title without its zero", [](ScreenRecord& s) { std::memset(s.title, 'T', sizeof s.title); s.titleIsDefault = 0; }},
    {"tick labels without their zero", [](ScreenRecord& s) { std::memset(s.tickLabels, 0xDB, sizeof s.tickLabels); }},
    {"target column 400", [](ScreenRecord& s) { s.targetColumn = 400; }},
    {"target column -3", [](ScreenRecord& s) { s.targetColumn = -3; }},
    {"target column 32767", [](ScreenRecord& s) { s.targetColumn = 32767; }},
    {"target column -32768", [](ScreenRecord& s) { s.targetColumn = -32768; }},
    {"curve far below", [](ScreenRecord& s) { for (int i = 0; i < 400; ++i) s.plotY[i] = 30000; }},
    {"curve far above", [](ScreenRecord& s) { for (int i = 0; i < 400; ++i) s.plotY[i] = -30000; }},
    {"curve from top to bottom", [](ScreenRecord& s) { for (int i = 0; i < 400; ++i) s.plotY[i] = static_cast<int16_t>(i % 2 ? 0 : 349); }},
    {"curve on the axis", [](ScreenRecord& s) { for (int i = 0; i < 400; ++i) s.plotY[i] = 203; }},
    {"x-axis unit 0", [](ScreenRecord& s) { s.xAxisUnit = 0; }},
    {"x-axis unit 99", [](ScreenRecord& s) { s.xAxisUnit = 99; }},
    {"x-axis unit -5", [](ScreenRecord& s) { s.xAxisUnit = -5; }},
    {"y decimals 100", [](ScreenRecord& s) { s.yDecimals = 100; }},
    {"y decimals -100", [](ScreenRecord& s) { s.yDecimals = -100; }},
    {"y decimals 32767", [](ScreenRecord& s) { s.yDecimals = 32767; }},
    {"marker top 30000", [](ScreenRecord& s) { s.markerTop = 30000; }},
    {"marker top -30000", [](ScreenRecord& s) { s.markerTop = -30000; }},
    {"dates NaN", [](ScreenRecord& s) { everyDate(s, naN, naN); }},
    {"dates infinite", [](ScreenRecord& s) { everyDate(s, -positiveInfinity, positiveInfinity); }},
    {"dates huge", [](ScreenRecord& s) { everyDate(s, -1.0e300, 1.0e300); }},
    {"dates far apart", [](ScreenRecord& s) { s.targetDate.dayNumber = -1.0e18; s.zeroDate.dayNumber = 1.0e18; }},
    {"timespan NaN", [](ScreenRecord& s) { s.timespan = naN; }},
    {"timespan infinite", [](ScreenRecord& s) { s.timespan = positiveInfinity; }},
    {"timespan huge", [](ScreenRecord& s) { s.timespan = 1.0e308; }},
    {"timespan tiny", [](ScreenRecord& s) { s.timespan = 1.0e-300; }},
    {"tick dates NaN", [](ScreenRecord& s) { for (int i = 0; i < 50; ++i) s.tickDates[i] = naN; }},
    {"tick dates huge", [](ScreenRecord& s) { for (int i = 0; i < 50; ++i) s.tickDates[i] = 1.0e300 * (i % 2 ? 1 : -1); }},
    {"y ticks NaN and infinite", [](ScreenRecord& s) { for (int i = 0; i < 20; ++i) s.yTickValues[i] = i % 2 ? naN : -positiveInfinity; }},
    {"y ticks huge", [](ScreenRecord& s) { for (int i = 0; i < 20; ++i) s.yTickValues[i] = 1.0e300; }},
    {"date fields out of range", [](ScreenRecord& s) {
         for (DateRecord* date : {&s.targetDate, &s.startDate, &s.endDate, &s.zeroDate}) {
             date->month = 13; date->day = 99; date->hour = -7; date->minute = 32767; date->valid = 1;
         }
     }},
    {"negative date fields", [](ScreenRecord& s) {
         for (DateRecord* date : {&s.targetDate, &s.startDate, &s.endDate, &s.zeroDate}) {
             date->month = -32768; date->day = -1; date->hour = 24; date->minute = 60; date->valid = -1;
         }
     }},
    {"wave factor 0", [](ScreenRecord& s) { s.waveFactor = 0; }},
    {"wave factor 65535", [](ScreenRecord& s) { s.waveFactor = 65535; }},
    {"no graph claimed", [](ScreenRecord& s) { s.graphDrawn = 0; }},
    {"graph flag 2", [](ScreenRecord& s) { s.graphDrawn.stored = 2; }},
    {"noise", [](ScreenRecord& s) {
         static uint32_t seed = 1;
         const Bytes bytes = noise(screenRecordSize, seed++);
         std::memcpy(&s, bytes.data(), screenRecordSize);
     }},
};

std::string keyScript() {
    std::string keys = "x" "L<Enter>LINPUT.SCR<Enter>x";
    for (int k = 1; k <= 12; ++k) keys += "<F" + std::to_string(k) + ">" "<Right><Left><Home><End>+-" "Fx";
    keys += "K1<Enter>y" "N<Enter>y" "L<Enter>Syx" "L<Enter>LLASTR123.SCR<Enter>x";
    for (int k = 1; k <= 12; ++k) keys += "<F" + std::to_string(k) + ">" "Fx";
    for (int k = 0; k < 4; ++k) keys += "q<Enter>x";
    return keys;
}

class HostileSetTest : public ScreensTest, public testing::WithParamInterface<Fault> {};

TEST_P(HostileSetTest, EveryScreenCanBeShownGraphedCopiedAndSaved) {
    // A real set with graphs on several screens, then the fault in all twelve.
    const Bytes real = readFile(fs::path(VANTORIL_SOURCE_DIR) / "tests/fuzz/corpus/graphs.scr");
    ASSERT_EQ(real.size(), setFileSize);
    std::memcpy(&screenSlot(1), real.data() + setFileRecordOffset(1), 12 * screenRecordSize);
    for (int slot = 1; slot <= 12; ++slot) GetParam().spoil(screenSlot(slot));
    program.slots.currentScreen = 5;
    ASSERT_EQ(writeScreenSet("INPUT.SCR"), 12);
    fs::copy_file("INPUT.SCR", "LASTR123.SCR");

    resetProgram();
    attachHost(&host);
    host.typeKeys(keyScript());
    bool ended = false;
    try {
        ended = runVantoril(host) == 0;
    } catch (const TestHost::KeysRunOut&) {
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(fs::file_size("LASTR123.SCR"), setFileSize);
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileSetTest, testing::ValuesIn(faultTable),
                         [](const testing::TestParamInfo<Fault>& test) {
                             std::string name;
                             for (const char* c = test.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
