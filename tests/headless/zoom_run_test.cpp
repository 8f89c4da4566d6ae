// A continuous zoom on the headless driver: its pauses in the log, pictures
// held for a pause, and the saved screen checked against the reference model.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless/key_script.h"
#include "headless/run_headless.h"
#include "support/builders.h"
#include "support/program_test.h"
#include "support/reference_checks.h"
#include "model/settings.h"
#include "shell/shell.h"
#include "model/screen_record.h"
#include "screens/screen_set_file.h"

namespace {

namespace fs = std::filesystem;

class ZoomRunTest : public HeadlessProgramTest {
protected:
    // Screen 12 as saved in LASTR123.SCR: the twelfth record after the header.
    static Screen savedScreenTwelve() {
        ScreenRecord record{};
        std::ifstream in("LASTR123.SCR", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(setFileRecordOffset(12)));
        in.read(reinterpret_cast<char*>(&record), sizeof record);
        EXPECT_TRUE(in.good());
        return screenFromRecord(record);
    }
};

TEST_F(ZoomRunTest, ContinuousApproachFromFifteenDaysPausesOncePerStep) {
    EXPECT_EQ(runHeadlessScript("x<Up>y2<Enter>q<Enter>x"), 0) << errors;
    const std::vector<std::string> log = lines("L");
    const auto enter = std::find(log.begin(), log.end(), "key 000d");
    const auto quit = std::find(log.begin(), log.end(), "key 0071");
    ASSERT_TRUE(enter < quit);
    // 15 days halved eight times reaches 92 minutes: one pause after each step.
    EXPECT_EQ(std::vector<std::string>(enter + 1, quit), std::vector<std::string>(8, "wait 110"));

    // The saved screen against the reference model: the target stays on the
    // clock's moment, the timespan ends on 92 minutes.
    const Screen saved = savedScreenTwelve();
    EXPECT_EQ(field(saved.timespan), 92.0 / 1440);
    EXPECT_EQ(field(saved.targetColumn), 184);
    EXPECT_EQ(field(saved.targetDate.year), 2026);
    EXPECT_EQ(field(saved.targetDate.month), 12);
    EXPECT_EQ(field(saved.targetDate.day), 23);
    EXPECT_EQ(field(saved.targetDate.hour), 14);
    EXPECT_EQ(field(saved.targetDate.minute), 50);
    reference::expectGraphOfTheModel(saved);
    EXPECT_EQ(field(saved.graph.drawn), 1);
}

TEST_F(ZoomRunTest, PauseHoldsAPictureForTheZoomsPause) {
    EXPECT_EQ(runHeadlessScript("x<Up>y2<Enter><pause><pause><pause><text step3>q<Enter>x"), 0) << errors;
    const std::vector<std::string> step3 = lines("D/step3.txt");
    ASSERT_GE(step3.size(), 25u);
    EXPECT_EQ(step3[19].substr(0, 49), "Zoom: approach factor = 2.  Press Escape to quit.");
    // The third step: 15 days / 8.
    EXPECT_NE(step3[22].find("1 day"), std::string::npos);
    EXPECT_NE(step3[23].find("and 21 hours"), std::string::npos);
}

TEST_F(ZoomRunTest, RefusedMovesGiveTheLongBeep) {
    // End, End again at the right edge, Home, Home again at the left edge.
    EXPECT_EQ(runHeadlessScript("x<End><End><Home><Home>"), headlessScriptUsedUp);
    EXPECT_EQ(lines("L"), (std::vector<std::string>{"key 0078", "key 4f00", "key 4f00", "tone 350 20", "key 4700",
                                                    "key 4700", "tone 350 20"}));
}

TEST(KeyScriptPause, PauseIsADirectiveWithoutAName) {
    const auto events = parseKeyScript("a<pause><text t>");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::pause);
    EXPECT_THROW(parseKeyScript("<pause now>"), ScriptError);
}

}  // namespace

namespace {

// A key after <poll> is pressed while the program works: Escape at the look
// at the keyboard after the second pause ends the zoom with two steps done.
TEST_F(ZoomRunTest, EscapeAfterPollStopsTheZoomAtThatStep) {
    const struct {
        const char* keys;
        double timespanDays;
    } cases[] = {
        {"x<Up>y2<Enter>q<Enter>x", 92.0 / 1440},
        {"x<Up>y2<Enter><pause><pause><poll><Esc>q<Enter>x", 15.0 / 4},
        {"x<Up>y2<Enter><poll><Esc>q<Enter>x", 15.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fs::remove("LASTR123.SCR");
        resetProgram();
        ASSERT_EQ(runHeadlessScript(c.keys), 0) << errors;
        EXPECT_NEAR(field(savedScreenTwelve().timespan), c.timespanDays, 1e-9);
    }
}

}  // namespace
