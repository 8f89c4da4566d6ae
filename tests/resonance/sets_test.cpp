// Sets of trigrammatic resonances and the similarity search: the keys after
// "I" are "y" (a set), the cycle, "n" or "y" (search) and the maximum
// divergence; a key after the closing message.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/screen_graph.h"
#include "resonance/candidate.h"
#include "resonance/resonance.h"
#include "resonance/similarity.h"
#include "resonance_fixture.h"
#include "model/screen_record.h"
#include "screens/screen_set_file.h"
#include "support/reference_model.h"

namespace {

const std::string defaultTitleText = "Vantoril, V1.23";

class SetsTest : public ResonanceTest {
protected:
    // Screen `slot` graphed, current, the target daysToZero before the zero date.
    Screen& graphedAt(int slot, double daysToZero, int16_t targetColumn = 184, double timespan = 15.0) {
        Screen& screen = screenAt(daysToZero, 64, slot, timespan);
        screen.targetColumn = targetColumn;
        setGraphSpan(screen);
        graphCommand();
        EXPECT_TRUE(graphIsCurrent(screen));
        return screen;
    }

    static double daysToZero(const Screen& screen) {
        return screen.zeroDate.dayNumber - screen.targetDate.dayNumber;
    }
    static std::string title(int slot) { return screenSlot(slot).title; }

    // The status row at every wait for a key.
    void watchWaits() {
        host.onWait = [this](TestHost&) { statusAtWaits.push_back(trimmedTextRow(statusRow)); };
    }
    // The counter of "Testing Higher/Lower trigrammatic resonance #j" at
    // every poll, per direction: the largest j seen and the number of polls.
    void watchCounters() {
        host.onPoll = [this](TestHost& h) {
            const std::string row = trimmedTextRow(statusRow);
            for (int higher = 0; higher < 2; ++higher) {
                const std::string head = std::string("Testing ") + (higher ? "Higher" : "Lower") + " trigrammatic resonance #";
                if (row.rfind(head, 0) != 0) continue;
                const int j = std::stoi(row.substr(head.size()));
                largestCounter[higher] = std::max(largestCounter[higher], j);
                if (escapeAt[higher] == j) {
                    h.typeAhead("<Esc>");
                    escapeAt[higher] = 0;
                }
            }
        };
    }

    std::vector<std::string> statusAtWaits;
    int largestCounter[2] = {0, 0};  // lower, higher
    int escapeAt[2] = {0, 0};        // type Escape when this counter is seen
};

TEST_F(SetsTest, WithoutSearchFromScreen12TheScreensBelowGetTheHigherResonances) {
    // The whole program: screen 12 shows the present moment.
    std::vector<bool> drawnWhenShown(13, false);
    host.onWait = [&](TestHost&) {
        statusAtWaits.push_back(trimmedTextRow(statusRow));
        drawnWhenShown[program.slots.currentScreen] = graphIsCurrent(currentRecord());
    };
    ASSERT_TRUE(run("x" "iy1n" "<Enter>" "<F11><F10><F9><F8><F7><F6><F5><F4><F3><F2><F1>" "q<Enter>" "x"));

    EXPECT_NE(std::find(statusAtWaits.begin(), statusAtWaits.end(),
                        "Set of 12 trigrammatic resonances on screens #1 through #12. Press a key ..."),
              statusAtWaits.end());
    EXPECT_GE(host.tonesOf(350, 10), 1);
    const Screen& present = screenSlot(12);
    for (int s = 1; s <= 11; ++s) {
        SCOPED_TRACE(s);
        const Screen& screen = screenSlot(s);
        const int j = 12 - s;
        EXPECT_EQ(daysToZero(screen), daysToZero(present) + 3 * 64 * j);
        EXPECT_EQ(field(screen.timespan), field(present.timespan));
        EXPECT_EQ(title(s).rfind("Higher tri. res. #" + std::to_string(j) + " (384-day) to scr. #12 (", 0), 0u) << title(s);
        EXPECT_EQ(field(screen.titleIsDefault), 0);
        EXPECT_TRUE(drawnWhenShown[s]);
    }
    EXPECT_EQ(title(12), defaultTitleText);
}

TEST_F(SetsTest, WithoutSearchFromScreen6BothDirectionsFillTheirScreens) {
    // Three trigram steps of 192 days from the zero date: the lower direction
    // places its third on the zero date itself and ends at the fourth.
    for (int s = 7; s <= 12; ++s) std::snprintf(screenSlot(s).title, sizeof Screen::title, "Mine %d", s);
    const Screen& current = graphedAt(6, 576.0);
    const Screen untouched11 = screenSlot(11);
    watchWaits();
    host.typeKeys("y1n" "<Enter>");
    (void)resonanceCommand();

    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(daysToZero(screenSlot(s)), 576.0 + 192 * (6 - s));
        EXPECT_EQ(title(s).rfind("Higher tri. res. #" + std::to_string(6 - s) + " (384-day) to scr. #6 (", 0), 0u);
    }
    for (int s = 7; s <= 9; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(daysToZero(screenSlot(s)), 576.0 - 192 * (s - 6));
        EXPECT_EQ(title(s).rfind("Lower tri. res. #" + std::to_string(s - 6) + " (384-day) to scr. #6 (", 0), 0u);
    }
    EXPECT_EQ(field(screenSlot(9).targetDate.dayNumber), field(current.zeroDate.dayNumber));
    // The screens the lower direction did not reach keep their contents,
    // with the default title.
    for (int s = 10; s <= 12; ++s) EXPECT_EQ(title(s), defaultTitleText);
    EXPECT_EQ(field(screenSlot(11).targetDate.valid), field(untouched11.targetDate.valid));
    EXPECT_EQ(field(screenSlot(11).titleIsDefault), field(untouched11.titleIsDefault));
    EXPECT_EQ(statusAtWaits.back(), "Set of 9 trigrammatic resonances on screens #1 through #9. Press a key ...");
    EXPECT_EQ(program.slots.currentScreen, 6);
    EXPECT_EQ(trimmedTextRow(statusRow), "");
    // The sampled columns describe the current screen again.
    EXPECT_EQ(field(program.sampled.columnValues[current.targetColumn]), currentWave(576.0));
}

TEST_F(SetsTest, FlatCandidateIsNeverPlaced) {
    // With the target in column 0, the candidate on the zero date has a value
    // in column 0 alone: a flat curve. The direction goes on past it and ends
    // at the next, which passes the zero date.
    graphedAt(6, 384.0, 0);
    watchWaits();
    host.typeKeys("y1n" "<Enter>");
    (void)resonanceCommand();
    EXPECT_EQ(daysToZero(screenSlot(7)), 192.0);
    EXPECT_EQ(title(8), defaultTitleText);
    EXPECT_EQ(field(screenSlot(8).targetDate.valid), 0);
    EXPECT_EQ(statusAtWaits.back(), "Set of 7 trigrammatic resonances on screens #1 through #7. Press a key ...");
}

// A candidate is sampled on its own: with the powers of its own wave factor
// (its row may still hold another's), while the current screen, its
// number and the sampled columns stay as they were; the progress marks go
// to the cursor, which stays where it was.
TEST_F(SetsTest, CandidateIsSampledOnItsOwn) {
    Screen& current = graphedAt(12, 1000.0);
    const Screen currentBefore = current;
    const std::vector<double> valuesBefore(program.sampled.columnValues, program.sampled.columnValues + graphWidth);
    const double rangeBefore = program.sampled.valueRange;

    Screen& candidate = program.work.resonanceCandidate;
    candidate = current;
    candidate.waveFactor = 37;
    fillPowers(program.work.candidatePowers, 64.0);
    setCursor(40, statusRow);
    static SampledGraph candidateGraph;
    const CandidateCurve curve = sampleCandidate(candidateGraph);

    double powers37[powersPerRow];
    fillPowers(powers37, 37.0);
    static SampledGraph expected;
    sampleGraph(candidate, powers37, expected);
    EXPECT_EQ(std::memcmp(candidate.graph.plotY, expected.plotY, sizeof expected.plotY), 0);
    EXPECT_NE(std::memcmp(candidate.graph.plotY, current.graph.plotY, sizeof expected.plotY), 0);
    EXPECT_EQ(curve.valueRange, expected.valueRange);

    EXPECT_EQ(std::memcmp(&current, &currentBefore, sizeof current), 0);
    EXPECT_EQ(program.slots.currentScreen, 12);
    EXPECT_EQ(std::vector<double>(program.sampled.columnValues, program.sampled.columnValues + graphWidth),
              valuesBefore);
    EXPECT_EQ(program.sampled.valueRange, rangeBefore);
    const auto [column, row] = getCursor();
    EXPECT_EQ(column, 40);
    EXPECT_EQ(textRow(statusRow)[40], '*');  // the mark of the last column, 368
}

// Wherever the cursor stands, a candidate's sampling leaves the display as
// 369 marks written as text leave it: in the last column, each of them moves
// the cursor on, on the last row with a scroll.
TEST_F(SetsTest, CandidateLeavesTheDisplayAsItsMarksAsText) {
    graphedAt(12, 1000.0);
    program.work.resonanceCandidate = currentRecord();
    static SampledGraph candidateGraph;
    static Console before;
    static Console sampled;
    const struct {
        int column;
        int row;
    } cursors[] = {{40, statusRow}, {textColumns - 1, statusRow}, {textColumns - 1, textRows - 1}, {0, textRows - 1}};
    for (const auto& cursor : cursors) {
        SCOPED_TRACE(testing::Message() << "cursor at " << cursor.column << ", " << cursor.row);
        setCursor(cursor.column, cursor.row);
        before = consoleState;
        sampleCandidate(candidateGraph);
        sampled = consoleState;

        consoleState = before;
        for (int column = 0; column < graphWidth; ++column) putText(column % 2 == 0 ? "*\b" : "+\b");
        EXPECT_EQ(std::memcmp(sampled.frame, consoleState.frame, sizeof sampled.frame), 0);
        EXPECT_EQ(std::memcmp(sampled.cellChar, consoleState.cellChar, sizeof sampled.cellChar), 0);
        EXPECT_EQ(sampled.cursorColumn, consoleState.cursorColumn);
        EXPECT_EQ(sampled.cursorRow, consoleState.cursorRow);
    }
}

// The search against the reference model: the model tries the higher
// 384-day resonances j = 1, 2, ... of the screen in turn and places each one
// whose curve diverges by at most 9 on the next screen down. The program must
// place the same j with the same divergence and curve on every screen, and
// so leave out exactly the candidates the model finds dissimilar.
TEST_F(SetsTest, SearchPlacesOnlyCandidatesWithinTheMaximumDivergence) {
    graphedAt(12, 10431.6319);
    host.typeKeys("y1y" "9<Enter>" "<Enter>");
    (void)resonanceCommand();

    const double zero = reference::dayNumber(Calendar::gregorian, 2055, 7, 16);
    reference::Screen screen{.zero = zero, .target = zero - 10431.6319, .timespan = 15.0};
    const std::vector<int> currentRows = reference::graph(screen).rows;
    int j = 1;
    int placed = 0;
    for (int s = 11; s >= 1; --s) {
        SCOPED_TRACE("screen " + std::to_string(s));
        int divergence = 10;
        reference::Graph candidate;
        for (; j <= 999; ++j) {
            screen.target = zero - (10431.6319 + 3 * j * 64.0);
            candidate = reference::graph(screen);
            divergence = reference::divergence(currentRows, candidate.rows);
            if (divergence <= 9) break;
        }
        if (j > 999) {
            EXPECT_EQ(title(s), defaultTitleText);
            continue;
        }
        ++placed;
        EXPECT_EQ(title(s), "Higher tri. res. #" + std::to_string(j) + " (384-day) to scr. #12 (" +
                                std::to_string(divergence) + ")");
        const Screen& placedScreen = screenSlot(s);
        EXPECT_NEAR(field(placedScreen.targetDate.dayNumber), screen.target, 1e-9);
        EXPECT_TRUE(std::equal(candidate.rows.begin(), candidate.rows.end(), placedScreen.graph.plotY));
        EXPECT_FALSE(graphIsCurrent(placedScreen));
        ++j;
    }
    EXPECT_GT(placed, 0);
}

TEST(CompareCurves, DivergenceZeroOnlyBelow1476) {
    struct Case {
        const char* name;
        int column;       // the column changed in the candidate, -1 for all
        int change;       // rows added there
        bool similarAt0;
        int divergence;
    };
    // A flat current curve on row 100 against a candidate changed in places:
    // S = 369 |c| for a shift of every row, 4 h for column 0 alone (its
    // height and the slope to column 1), 7 h for an inner column.
    const Case cases[] = {
        {"same", -1, 0, true, 0},
        {"all 3 rows lower", -1, 3, true, 0},       // S = 1107
        {"all 4 rows lower", -1, 4, false, 1},      // S = 1476
        {"column 0 by 368", 0, 368, true, 0},       // S = 1472
        {"column 0 by 369", 0, 369, false, 1},      // S = 1476
        {"column 200 by 210", 200, 210, true, 0},   // S = 1470
        {"column 200 by 211", 200, 211, false, 1},  // S = 1477
        {"last column by 211", 368, 211, true, 0},  // S = 844: no slope after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t current[400], candidate[400];
        std::fill(std::begin(current), std::end(current), int16_t{100});
        std::fill(std::begin(candidate), std::end(candidate), int16_t{100});
        for (int i = 0; i < graphWidth; ++i)
            if (c.column == -1 || c.column == i) candidate[i] = static_cast<int16_t>(100 - c.change);
        const Similarity similarity = compareCurves(current, candidate, 1.0, 0);
        EXPECT_EQ(similarity.similar, c.similarAt0);
        EXPECT_EQ(similarity.divergence, c.divergence);
        EXPECT_FALSE(similarity.flat);
    }
    // Columns without a value count with their row -1, alike on both sides.
    int16_t current[400], candidate[400];
    std::fill(std::begin(current), std::end(current), int16_t{-1});
    std::fill(std::begin(candidate), std::end(candidate), int16_t{-1});
    current[0] = candidate[0] = 150;
    EXPECT_TRUE(compareCurves(current, candidate, 1.0, 0).similar);
    // A flat candidate is never similar, the same rows or not.
    const Similarity flat = compareCurves(current, candidate, 0.9e-11, 10000);
    EXPECT_FALSE(flat.similar);
    EXPECT_TRUE(flat.flat);
}

TEST_F(SetsTest, EscapeEndsTheHigherDirectionOnly) {
    // Over 20,000 days, no candidate of the 384-day cycle diverges by less
    // than 15 from this screen; the lower direction runs on until its 55th
    // candidate passes the zero date.
    graphedAt(6, 10431.6319, 184, 20000.0);
    watchCounters();
    escapeAt[1] = 3;
    host.typeKeys("y1y" "0<Enter>" "<Enter>");
    (void)resonanceCommand();
    EXPECT_EQ(largestCounter[1], 3);
    EXPECT_EQ(largestCounter[0], 54);
    for (int s = 1; s <= 12; ++s)
        if (s != 6) {
            EXPECT_EQ(title(s), defaultTitleText) << s;
        }
    EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(SetsTest, ThousandthTryIsNotMade) {
    // As above: no candidate is similar.
    graphedAt(12, 10431.6319, 184, 20000.0);
    watchCounters();
    watchWaits();
    host.typeKeys("y1y" "0<Enter>" "<Enter>");
    (void)resonanceCommand();
    // The poll before try j sees the counter of try j - 1: try 999 is polled,
    // try 1000 is not.
    EXPECT_EQ(largestCounter[1], 998);
    EXPECT_EQ(statusAtWaits.back(), "No similar resonances found. Press a key ...");
}

TEST_F(SetsTest, CancellingAtTheDivergenceQuestionKeepsTheResetTitles) {
    graphedAt(5, 1000.0);
    std::snprintf(screenSlot(3).title, sizeof Screen::title, "The Renaissance");
    screenSlot(3).titleIsDefault = 0;
    const Screen before3 = screenSlot(3);
    std::snprintf(screenSlot(5).title, sizeof Screen::title, "Current");
    host.typeKeys("y2y" "<Enter>");
    (void)resonanceCommand();
    EXPECT_EQ(title(3), defaultTitleText);
    EXPECT_EQ(field(screenSlot(3).titleIsDefault), 0);
    EXPECT_EQ(field(screenSlot(3).targetDate.valid), field(before3.targetDate.valid));
    EXPECT_EQ(title(5), "Current");
    EXPECT_EQ(host.keysLeft(), 0u);

    // An answer without a digit is no answer, also a lone "-": it does not
    // read as a maximum of 0, no search runs and nothing is placed.
    for (const char* answer : {"-<Enter>", "x<Enter>"}) {
        SCOPED_TRACE(answer);
        const Screen before6 = screenSlot(6);
        watchWaits();
        host.typeKeys((std::string("y2y") + answer).c_str());
        (void)resonanceCommand();
        host.onWait = nullptr;
        const ScreenRecord was = recordFromScreen(before6);
        const ScreenRecord is = recordFromScreen(screenSlot(6));
        EXPECT_EQ(std::memcmp(&was, &is, sizeof was), 0);
        for (const std::string& row : statusAtWaits) {
            EXPECT_EQ(row.find("resonances found"), std::string::npos) << row;
            EXPECT_EQ(row.find("Set of"), std::string::npos) << row;
        }
        EXPECT_EQ(host.keysLeft(), 0u);
        statusAtWaits.clear();
    }

    // Enter at the first three questions ends before the titles are touched.
    for (const char* keys : {"<Enter>", "y<Enter>", "y3<Enter>"}) {
        SCOPED_TRACE(keys);
        std::snprintf(screenSlot(3).title, sizeof Screen::title, "The Renaissance");
        host.typeKeys(keys);
        (void)resonanceCommand();
        EXPECT_EQ(title(3), "The Renaissance");
    }
}

}  // namespace

namespace {

// The window closed while a search runs: the program ends from between two
// tries and saves the screens as a Quit does, the placed ones among them.
TEST_F(SetsTest, ClosingTheWindowDuringASearchSavesTheScreens) {
    int testingPolls = 0;
    host.onPoll = [&](TestHost&) {
        if (trimmedTextRow(statusRow).rfind("Testing Higher trigrammatic resonance #", 0) != 0) return;
        if (++testingPolls == 5) throw QuitRequested();
    };
    // Screen 12 of a start: its first candidates diverge by more than 0.
    ASSERT_TRUE(run("x" "iy1y" "0<Enter>"));
    EXPECT_EQ(testingPolls, 5);
    EXPECT_TRUE(std::filesystem::exists("LASTR123.SCR"));
    EXPECT_EQ(std::filesystem::file_size("LASTR123.SCR"), setFileSize);
}

}  // namespace
