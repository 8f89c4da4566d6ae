// The calendar (A), number set (D), graph type (H), title (M), wave factor
// (O) and date format (P) through key scripts: the saved screen after each,
// and the graph compared with the wave engine.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "dialog_fixture.h"
#include "model/state.h"

namespace {

// Screen 7 with a target on 1 January 2000, a 30-day timespan and its graph.
const std::string graphed = "CD" + typedDate("1", "1", "2000") + "E<Enter><Enter>30<Enter><Enter><Enter>F";

using CalendarTest = DialogTest;

// The B1N keys put the zero date on 21 December 2012, after the graph has been drawn. The two runs
// differ only by the final A, so a difference between them comes from the calendar switch.
TEST_F(CalendarTest, TheMomentsStayAndTheirDatesChange) {
    const Run gregorian = runOn7(graphed + "B1N");
    const Run julian = runOn7(graphed + "B1NA");
    EXPECT_EQ(calendarLetter(julian.screen.calendar), 'J');
    EXPECT_EQ(+julian.screen.zeroDate.day, 8);
    EXPECT_EQ(+julian.screen.zeroDate.month, 12);
    EXPECT_EQ(+julian.screen.zeroDate.dayNumber, 157122.0);
    EXPECT_EQ(+julian.screen.targetDate.day, 19);  // 1 January 2000 is 19 December 1999
    EXPECT_EQ(+julian.screen.targetDate.year, 1999.0);
    EXPECT_EQ(+julian.screen.graph.drawn, 1);
    EXPECT_EQ(+julian.screen.timespan, 30.0);
    // The x labels name the days of the Julian calendar: 13 days earlier.
    EXPECT_NE(std::string(julian.screen.graph.tickLabels[0]), std::string(gregorian.screen.graph.tickLabels[0]));

    // Twice: every date back in its fields, the day numbers never changed.
    const Run twice = runOn7(graphed + "B1NAA");
    EXPECT_EQ(calendarLetter(twice.screen.calendar), 'G');
    // The run with A pressed twice must leave the same saved set as the run without it, not just
    // the same dates.
    expectSameSavedSet(gregorian, twice, 7);
}

TEST_F(CalendarTest, AJulianTimespanOfMoreThan7000010000GregorianYearsStaysJulian) {
    // 6999865000 Julian years and 461175 days: 2556701152425 days, the limit.
    const std::string atLimit = "AE6999865000<Enter><Enter>461175<Enter>";
    // The first A in the keys makes the screen Julian before the timespan is typed, and this last
    // one asks for the way back. At exactly the limit it is granted: 6999865000 * 365.25 =
    // 2556700691250, plus 461175 gives 2556701152425.
    const Run allowed = runOn7(atLimit + "A");
    EXPECT_EQ(+allowed.screen.timespan, 2556701152425.0);
    EXPECT_EQ(calendarLetter(allowed.screen.calendar), 'G');

    const std::string beyond = "AE6999865000<Enter><Enter>461176<Enter>";
    const Run untouched = runOn7(beyond);
    EXPECT_EQ(+untouched.screen.timespan, 2556701152426.0);
    // One day more is refused. The x answers the message's wait for a key, and the saved set must
    // then equal that of the run that never tried to switch.
    const Run refused = runOn7(beyond + "Ax");
    EXPECT_EQ(calendarLetter(refused.screen.calendar), 'J');
    EXPECT_TRUE(showed(refused, "Timespan is too long.  Please press a key ..."));
    expectSameSavedSet(untouched, refused, 7);
}

using WaveFactorTest = DialogTest;

TEST_F(WaveFactorTest, StepsAndTwoDigitsWithinTheRange) {
    struct Case {
        const char* name;
        std::string keys;
        int factor;
    } cases[] = {
        {"increase", "OI", 65},       {"decrease", "OD", 63},         {"lower case", "Oi", 65},
        {"two digits", "O24", 24},    {"68", "O68", 68},              {"Enter", "O<Enter>", 64},
        {"to 68 and no further", "O68OIx", 68},
        {"to 24 and no further", "O24ODx", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(+runOn7(c.keys).screen.waveFactor, c.factor);
    }
}

TEST_F(WaveFactorTest, OutOfRangeAnswersAreRefusedWithTheRange) {
    const Run untouched = runOn7(graphed);
    // A single digit needs Enter to end it and then counts as 6 or 9, below the range. "69" and
    // "15" are complete with their second digit, so the next key already answers the message. The
    // graph is drawn first to show that a refusal leaves it alone too.
    for (const char* keys : {"O69x", "O6<Enter>x", "O9<Enter>x", "O15x"}) {
        SCOPED_TRACE(keys);
        const Run run = runOn7(graphed + keys);
        EXPECT_TRUE(showed(run, "Wave factor must be in the range 24 through 68.  Press a key ..."));
        expectSameSavedSet(untouched, run, 7);
    }
    const Run atTop = runOn7(graphed + "O68");
    const Run stepped = runOn7(graphed + "O68OIx");
    EXPECT_TRUE(showed(stepped, "Wave factor must be in the range 24 through 68."));
    EXPECT_EQ(+stepped.screen.waveFactor, 68);
    // Two commands more than the run it is compared with: the same set.
    EXPECT_EQ(0, std::memcmp(stepped.screen.graph.plotY, atTop.screen.graph.plotY, sizeof atTop.screen.graph.plotY));
}

TEST_F(WaveFactorTest, ANewFactorComputesTheGraphAgainAndTheSameFactorDoesNot) {
    // A mark in the sampled columns at the moment the dialog starts: a
    // sampling of the wave overwrites it.
    constexpr double mark = 12345.678;
    for (const char* keys : {"O64", "OI"}) {
        SCOPED_TRACE(keys);
        // Removed before the start so that nothing saved by an earlier run can carry over into
        // this one.
        std::filesystem::remove("LASTR123.SCR");
        resetProgram();
        attachHost(&host);
        bool marked = false;
        host.onWait = [&marked](TestHost& waiting) {
            // An O at the front of the queue means that the keys drawing the graph have been used
            // up and the command comes next. The flag lets the mark be set only once: setting it
            // again at a later wait would hide a new sampling.
            if (!marked && !waiting.keys.empty() && waiting.keys.front() == 'O') {
                program.sampled.valueMax = mark;
                marked = true;
            }
        };
        ASSERT_FALSE(run(("x<F7>" + graphed + keys).c_str()));
        // The hook holds a reference to the local variable marked, so it must not stay in the host
        // beyond this pass of the loop.
        host.onWait = nullptr;
        ASSERT_TRUE(marked);
        const Screen screen = screenSlot(7);
        if (std::string(keys) == "O64") {
            EXPECT_EQ(program.sampled.valueMax, mark) << "the curve was sampled again";
            EXPECT_EQ(+screen.waveFactor, 64);
        } else {
            EXPECT_NE(program.sampled.valueMax, mark);
            EXPECT_EQ(+screen.waveFactor, 65);
            expectGraphOfTheModel(screen);
        }
    }
}

// Two steps in a row lead from 64 to 66. The graph must fit the factor saved with it, so one left
// over from 65 would fail.
TEST_F(WaveFactorTest, TheFactorShowsInTheSavedSetAndTheGraphFollowsIt) {
    const Run run = runOn7(graphed + "OIOI");
    EXPECT_EQ(+run.screen.waveFactor, 66);
    expectGraphOfTheModel(run.screen);
}

// On a screen with a target and no graph, the wave value on the target's
// line follows the graph type and the number set at once: the same as on a
// screen that had them before the target was set.
using PanelValueTest = DialogTest;

// The same keys are given in both orders, the target before the setting and after it, and the
// whole table must come out equal. Screen 7 starts with the fourth set, so D1 and D with Enter
// both choose the first.
TEST_F(PanelValueTest, TheTargetsValueFollowsTheSettingWithoutAGraph) {
    const std::string target = "CN1000<Enter>";
    struct Case {
        const char* name;
        std::string change;
    } cases[] = {
        {"graph type", "H"},
        {"number set by its digit", "D1"},
        {"number set by Enter", "D<Enter>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run changedAfter = runOn7(target + c.change);
        const Run changedBefore = runOn7(c.change + target);
        // An assertion rather than an expectation, because the next line reads the third row.
        ASSERT_EQ(changedAfter.tableRows.size(), 4u);
        EXPECT_EQ(changedAfter.tableRows[2].substr(0, 7), "Target ");
        EXPECT_EQ(changedAfter.tableRows, changedBefore.tableRows);
        // Without this check the test would also pass if the setting had no effect on the table at
        // all.
        EXPECT_NE(changedAfter.tableRows, runOn7(target).tableRows);
    }
}

using GraphTypeTest = DialogTest;

// H switches between types 0 and 1. After each press the graph is checked against the saved type,
// so the way back has to compute it again as well.
TEST_F(GraphTypeTest, TheGraphIsComputedAgainInTheOtherForm) {
    const Run upward = runOn7(graphed + "H");
    EXPECT_EQ(+upward.screen.graphType, 1);
    expectGraphOfTheModel(upward.screen);
    const Run back = runOn7(graphed + "HH");
    EXPECT_EQ(+back.screen.graphType, 0);
    expectGraphOfTheModel(back.screen);
    // Without a graph only the setting changes.
    const Run bare = runOn7("H");
    EXPECT_EQ(+bare.screen.graphType, 1);
    EXPECT_EQ(+bare.screen.graph.drawn, 0);
}

using NumberSetTest = DialogTest;

// Digits count the sets from 1 and the saved field counts from 0, so D3 saves 2. Enter takes the
// set after the one in use, going round from the fourth to the first: 3 becomes 0, and after D1 it
// is 0 that becomes 1. Escape keeps the set, also from within the display.
TEST_F(NumberSetTest, TheChoiceWithItsCyclicDefault) {
    struct Case {
        const char* name;
        std::string keys;
        int set;
    } cases[] = {
        {"Enter after the fourth", "D<Enter>", 0},
        {"Enter after the first", "D1D<Enter>", 1},
        {"a digit", "D3", 2},
        {"the set in use", "D4", 3},
        {"Escape", "D<Esc>", 3},
        {"the display leaves the set", "DD<Esc>", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = runOn7(c.keys);
        EXPECT_EQ(+run.screen.numberSet, c.set);
    }
    // With the fourth set in use the prompt offers 1 as the choice for Enter.
    EXPECT_TRUE(showed(runOn7("D<Esc>"), "Number set? 1=Orvane, 2=Tessaly. 3=Quorina 4=Belmaro Enter=1 D=display"));
}

TEST_F(NumberSetTest, ANewSetComputesTheGraphAgain) {
    const Run before = runOn7(graphed);
    const Run after = runOn7(graphed + "D2");
    EXPECT_EQ(+after.screen.numberSet, 1);
    expectGraphOfTheModel(after.screen);
    // The two curves must differ; otherwise a graph that was never computed again could go
    // unnoticed.
    EXPECT_NE(0, std::memcmp(before.screen.graph.plotY, after.screen.graph.plotY, sizeof after.screen.graph.plotY));
}

TEST_F(NumberSetTest, TheSetInUseRecomputesNothing) {
    // A mark in the sampled columns when the command starts: a sampling of
    // the wave overwrites it. Screen 7 uses the fourth set.
    constexpr double mark = 12345.678;
    // D4 and Escape both keep the fourth set. D1 is the opposite case, in which the mark has to
    // disappear.
    for (const char* keys : {"D4", "D<Esc>", "D1"}) {
        SCOPED_TRACE(keys);
        std::filesystem::remove("LASTR123.SCR");
        resetProgram();
        attachHost(&host);
        bool marked = false;
        host.onWait = [&marked](TestHost& waiting) {
            // The keys that draw the graph contain a D of their own, right after the first C.
            // Waiting until a graph is drawn passes over that one; a mark set there would be
            // overwritten by the graph's first sampling, and the test would fail for the wrong
            // reason.
            if (!marked && !waiting.keys.empty() && waiting.keys.front() == 'D' && currentRecord().graph.drawn == 1) {
                program.sampled.valueMax = mark;
                marked = true;
            }
        };
        ASSERT_FALSE(run(("x<F7>" + graphed + keys).c_str()));
        host.onWait = nullptr;
        ASSERT_TRUE(marked);
        if (std::string(keys) == "D1") {
            EXPECT_NE(program.sampled.valueMax, mark);
            EXPECT_EQ(+screenSlot(7).numberSet, 0);
        } else {
            EXPECT_EQ(program.sampled.valueMax, mark) << "the curve was sampled again";
            EXPECT_EQ(+screenSlot(7).numberSet, 3);
        }
    }
}

TEST_F(NumberSetTest, TheDisplayShowsEachSetWithItsFrequencies) {
    std::vector<std::vector<std::string>> pages;
    resetProgram();
    attachHost(&host);
    // All 25 text rows are kept at every wait for a key, so each page of the display is recorded
    // before the key that leaves it.
    host.onWait = [&pages](TestHost&) {
        std::vector<std::string> rows;
        for (int row = 0; row < 25; ++row) rows.push_back(trimmedTextRow(row));
        pages.push_back(rows);
    };
    // The small d opens the display just as D does. Four keys then pass the pages of the four sets
    // and the last one passes the page with all the frequencies.
    ASSERT_FALSE(run("x<F7>Dd" "xxxx" "x"));
    host.onWait = nullptr;
    // Pages are found by the heading in row 1, not by their position. If none matches, the failure
    // is recorded and 25 empty rows are returned, so the row numbers used below still exist.
    auto page = [&pages](const std::string& heading) {
        for (const auto& rows : pages)
            if (rows[1] == heading) return rows;
        ADD_FAILURE() << "no page " << heading;
        return std::vector<std::string>(25);
    };
    const std::vector<std::string> third = page("Number set \"Quorina\":");
    EXPECT_EQ(third[1], "Number set \"Quorina\":");
    // Each value takes three columns, 24 values to a row.
    EXPECT_EQ(third[2], "  0  0  0  1  4  3  2  2  4  4  7  2  8 12 15 12 14 14  9 11 11 14 14 17");
    // A ruler with the last digit of each column number from 0 to 79. In the line below it, the
    // character in column n is the count of the value n.
    EXPECT_EQ(third[20], "01234567890123456789012345678901234567890123456789012345678901234567890123456789");
    // Value 26 occurs 24 times: "O"; the line ends at the highest value, 43.
    EXPECT_EQ(third[21].size(), 44u);
    EXPECT_EQ(third[21][26], 'O');
    EXPECT_EQ(third[23], "Press a key ...");
    const std::vector<std::string> all = page("Frequency data for all four sets:");
    EXPECT_EQ(all[1], "Frequency data for all four sets:");
    // The tens digits of the ruler: blank for columns 0 to 9, then ten times 1 for 10 to 19.
    EXPECT_EQ(all[3].substr(0, 20), "          1111111111");
    EXPECT_EQ(all[6], "Orvane:");
    EXPECT_NE(std::find(all.begin(), all.end(), "A=10, B=11, C=12, ..., L=21"), all.end());
    // After the last page the program screen is back.
    EXPECT_EQ(pages.back()[0].substr(59), "Screen no. 7 of 12");
}

TEST_F(NumberSetTest, EscapeEndsTheDisplayEarly) {
    int waits = 0;
    std::string after;
    resetProgram();
    attachHost(&host);
    host.onWait = [&](TestHost&) {
        ++waits;
        // Overwritten at each wait, so that what remains at the end is the top row of the last
        // screen shown.
        after = trimmedTextRow(0);
    };
    // One key turns a page and Escape then leaves with pages still to come. The top row must end
    // with the program screen's 18 characters, and the set must still be the fourth.
    ASSERT_FALSE(run("x<F7>DDx<Esc>"));
    host.onWait = nullptr;
    EXPECT_EQ(after.substr(after.size() - 18), "Screen no. 7 of 12");
    EXPECT_EQ(+screenSlot(7).numberSet, 3);
}

using TitleTest = DialogTest;

// Blanks at the end are cut before the title is judged, so a title of blanks alone counts as empty
// and brings back the default. An empty answer also replaces an earlier title instead of keeping
// it. Of 60 typed characters the last four are dropped.
TEST_F(TitleTest, TheTypedTitleOrTheDefaultThatFollowsTheScreen) {
    struct Case {
        const char* name;
        std::string keys;
        const char* title;
        int isDefault;
    } cases[] = {
        {"a title", "MMy screen<Enter>", "My screen", 0},
        {"trailing blanks go", "MMy screen   <Enter>", "My screen", 0},
        {"only blanks", "M   <Enter>", "Vantoril, V1.23", 1},
        {"empty", "MOld<Enter>M<Enter>", "Vantoril, V1.23", 1},
        {"56 characters at most", "M" + std::string(60, 'x') + "<Enter>", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run run = runOn7(c.keys);
        // The empty title in the table's last case stands for 56 times x, which is built here.
        const std::string expected = *c.title ? c.title : std::string(56, 'x');
        EXPECT_EQ(std::string(run.screen.title), expected);
        EXPECT_EQ(+run.screen.titleIsDefault, c.isDefault);
    }
}

using DateFormatTest = DialogTest;

TEST_F(DateFormatTest, TheFormatIsProgramWideAndSaved) {
    std::string zeroLine;
    resetProgram();
    attachHost(&host);
    // The zero date's row is copied at every wait, so the text kept is the one on the screen after
    // P has taken effect.
    host.onWait = [&zeroLine](TestHost&) { zeroLine = trimmedTextRow(2); };
    ASSERT_FALSE(run("x<F7>B1NP"));
    host.onWait = nullptr;
    EXPECT_EQ(zeroLine.substr(57), "B Zero date: 12/21/2012");
    // One press saves A and a second returns to E. The format is read from the run itself and not
    // from its screen, as it belongs to no single screen.
    EXPECT_EQ(runOn7("P").dateFormat, 'A');
    EXPECT_EQ(runOn7("PP").dateFormat, 'E');
}

}  // namespace
