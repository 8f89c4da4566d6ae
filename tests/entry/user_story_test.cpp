// A new user places a Julian screen in time through the headless program:
// zero date 1 January 1000 plus 500 days, target 12,345.5 days before it,
// a timespan of 2 years plus 3 months, wave factor 48, the upward-trending
// graph, the title "My screen", the graph; then Quit, and after a restart
// the screen shows the same.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "headless/run_headless.h"
#include "support/program_test.h"
#include "model/settings.h"
#include "model/state.h"
#include "shell/shell.h"
#include "model/screen_record.h"
#include "screens/screen_set_file.h"

namespace {

namespace fs = std::filesystem;

class UserStoryTest : public HeadlessProgramTest {
protected:
    // The 25 text rows of a <text> dump.
    static std::vector<std::string> rows(const std::string& name) {
        std::ifstream in("D/" + name + ".txt", std::ios::binary);
        std::vector<std::string> all;
        for (std::string line; all.size() < 25 && std::getline(in, line);) all.push_back(line);
        return all;
    }
    static std::string row(const std::string& name, int r) { return rows(name).at(r); }

    static Screen savedScreen7() {
        std::ifstream in("LASTR123.SCR", std::ios::binary);
        const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
        ScreenRecord record{};
        EXPECT_EQ(bytes.size(), setFileSize);
        if (bytes.size() == setFileSize) std::memcpy(&record, bytes.data() + setFileRecordOffset(7), sizeof record);
        return screenFromRecord(record);
    }
};

// The text from the panel's column of a row, trailing blanks dropped.
std::string panel(const std::string& line) {
    const std::string part = line.substr(57);
    return part.substr(0, part.find_last_not_of(' ') + 1);
}

TEST_F(UserStoryTest, AJulianScreenPlacedInTimeAndGraphedIsTheSameAfterARestart) {
    const std::string story =
        "x<F7>"
        "A<text calendar>"
        "B1<Enter>1<Enter>1000+500<Enter><text zero>"
        "CN12,345.5<Enter><text target>"
        "E2<Enter>3<Enter><Enter><text timespan>"
        "O48<text factor>"
        "H<text type>"
        "MMy screen<Enter><text title>"
        "F<text graph>"
        "q<Enter>x";
    ASSERT_EQ(runHeadlessScript(story), 0);

    EXPECT_EQ(panel(row("calendar", 1)), "A Calendar: Julian");
    // 1000 is a Julian leap year: 366 days to 1 January 1001, 134 more.
    EXPECT_EQ(panel(row("zero", 2)), "B Zero date: 15.05.1001");
    EXPECT_EQ(row("target", 23).substr(0, 39), "Target 27.07.967   18:00    12,345.5000");
    EXPECT_EQ(panel(row("timespan", 22)).substr(5), "2 years");
    EXPECT_EQ(panel(row("timespan", 23)).substr(5), "and 3 months");
    EXPECT_EQ(panel(row("factor", 15)), "O Wave factor: 48");
    EXPECT_EQ(panel(row("type", 8)), "H Graph type: upward");
    EXPECT_EQ(row("title", 0).substr(0, 10), "My screen ");

    const Screen saved = savedScreen7();
    EXPECT_EQ(calendarLetter(saved.calendar), 'J');
    EXPECT_EQ(+saved.zeroDate.dayNumber, -212353.0);
    EXPECT_EQ(+saved.targetDate.dayNumber, -212353.0 - 12345.5);
    EXPECT_EQ(+saved.targetDate.hour, 18);
    EXPECT_EQ(+saved.timespan, 2 * 365.25 + 3 * 30.4375);
    EXPECT_EQ(+saved.waveFactor, 48);
    EXPECT_EQ(+saved.graphType, 1);
    EXPECT_EQ(+saved.numberSet, 3);
    EXPECT_STREQ(saved.title, "My screen");
    EXPECT_EQ(+saved.titleIsDefault, 0);
    EXPECT_EQ(+saved.graph.startDate.dayNumber, saved.targetDate.dayNumber - saved.timespan / 2);
    DialogTestAccess::expectGraphOfTheModel(saved);

    // The restart shows the screen's inputs; graphed again, all of it.
    ASSERT_EQ(runHeadlessScript("x<F7><text again>F<text regraph>q<Enter>x"), 0);
    const std::vector<std::string> before = rows("graph"), again = rows("again"), regraph = rows("regraph");
    for (int r = 0; r < 25; ++r) {
        if (r >= 21) { EXPECT_EQ(again[r], before[r]) << "row " << r; }
        EXPECT_EQ(regraph[r], before[r]) << "row " << r;
    }
    for (int r = 0; r < 18; ++r) EXPECT_EQ(panel(again[r]), panel(before[r])) << "row " << r;
    const Screen restarted = savedScreen7();
    EXPECT_EQ(0, std::memcmp(restarted.graph.plotY, saved.graph.plotY, sizeof saved.graph.plotY));
    const ScreenRecord restartedRecord = recordFromScreen(restarted), savedRecord = recordFromScreen(saved);
    EXPECT_EQ(0, std::memcmp(&restartedRecord, &savedRecord, offsetof(ScreenRecord, commandCount)));
}

}  // namespace
