// The "Copy to clipboard" view: reduced panel, the display inverted row by
// row, the instructions, the second inversion and the redraw.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "display/graph.h"
#include "display/graph_fixture.h"
#include "display/panel.h"

namespace {

class ClipboardViewTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        setUpScreen(dateFields(2055, 7, 16), dateFields(2026, 12, 23, 14, 50), 15.0);
        (void)redrawAll();
        drawPanel();
        sampleWave();
        plotGraph(currentRecord());
        showSwitchHint();
    }

    static bool invertedFrom(const Frame& before, int firstY, int lastY) {
        for (int y = firstY; y <= lastY; ++y) {
            for (int x = 0; x < displayWidth; ++x) {
                if (consoleState.frame[y][x] != (before.pixels[y][x] == 0 ? 15 : 0)) return false;
            }
        }
        return true;
    }
};

TEST_F(ClipboardViewTest, PanelReducedDisplayInvertedThenInstructionsThenTheBandThenRedrawn) {
    Frame beforeInversion{};
    bool captured = false;
    host.onPoll = [&](TestHost&) {
        if (!captured) beforeInversion = frameNow();
        captured = true;
    };
    Frame atInstructions{};
    host.onWait = [&](TestHost& h) {
        if (h.waitCount == 1) {
            // The panel keeps what describes the graph, without key letters.
            EXPECT_EQ(trimmedTextRow(0).substr(57), "  Screen no. 1 of 12");
            EXPECT_EQ(trimmedTextRow(1).substr(57), "  Calendar: Gregorian");
            EXPECT_EQ(trimmedTextRow(2).substr(57), "  Zero date: 16.07.2055");
            EXPECT_EQ(trimmedTextRow(4).substr(57), "  Number set: Belmaro");
            EXPECT_EQ(trimmedTextRow(15).substr(57), "  Wave factor: 64");
            EXPECT_EQ(trimmedTextRow(16).substr(57), "  Date format: U.K.");
            EXPECT_EQ(trimmedTextRow(6).substr(57), "  Target position:");
            EXPECT_EQ(trimmedTextRow(7).substr(57), "          50.0%");
            for (const int row : {3, 5, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19}) {
                EXPECT_EQ(textRow(row).substr(57), std::string(23, ' ')) << row;
            }
            // The two keys that save a picture in the window, where it goes,
            // and the key back.
            EXPECT_EQ(trimmedTextRow(20),
                      "    Press spacebar, then \"Print Screen\" or Ctrl+P, then spacebar to return.");
            EXPECT_EQ(trimmedTextRow(21),
                      "It is saved in the data directory as VANTnnnn.PNG, at 4:3 as VANTnnnn-4x3.PNG.");
            EXPECT_EQ(cellColourAt(4, 20), 14);
            EXPECT_TRUE(invertedFrom(beforeInversion, 0, 279));
            EXPECT_TRUE(invertedFrom(beforeInversion, 308, 349));
            atInstructions = frameNow();
        } else if (h.waitCount == 2) {
            EXPECT_EQ(trimmedTextRow(20), "");
            EXPECT_EQ(trimmedTextRow(21), "         Date               Days to zero date   Value         Timespan");
            // Dark text on white like the rest ("Date" in columns 9 to 12);
            // the rows above untouched.
            EXPECT_EQ(pixelAt(0, 285), 15);
            EXPECT_GT(countPixels(9 * 8, 21 * 14, 13 * 8 - 1, 22 * 14 - 1, 0), 0);
            EXPECT_EQ(countPixels(9 * 8, 21 * 14, 13 * 8 - 1, 22 * 14 - 1, 7), 0);
            for (int y = 0; y < 280; ++y) {
                ASSERT_EQ(std::memcmp(consoleState.frame[y], atInstructions.pixels[y], displayWidth), 0) << y;
            }
        }
    };
    host.typeKeys("  ");
    const Redraw redraw = copyToClipboardView();
    EXPECT_EQ(host.waitCount, 2);
    EXPECT_EQ(host.pollCount, 350);
    // Back to the normal display: cleared, title, menu and axes, and the
    // rest is left to the redraw of the main loop.
    EXPECT_EQ(trimmedTextRow(1).substr(57), "A Calendar");
    EXPECT_EQ(pixelAt(0, 300), 0);
    EXPECT_EQ(pixelAt(76, 100), axisColour);
    EXPECT_EQ(redraw, redrawEverything);
}

TEST_F(ClipboardViewTest, UpwardTrendingScreenKeepsItsGraphType) {
    screen().graphType = 1;
    drawPanelValues(currentRecord());
    host.onWait = [](TestHost& h) {
        if (h.waitCount == 1) {
            EXPECT_EQ(trimmedTextRow(8).substr(57), "  Graph type: upward");
        }
    };
    host.typeKeys("  ");
    (void)copyToClipboardView();
    EXPECT_EQ(host.waitCount, 2);
}

TEST_F(ClipboardViewTest, EscapeStopsTheInversionAndRedrawsAtOnce) {
    host.onPoll = [](TestHost& h) {
        if (h.pollCount == 100) h.typeAhead("<Esc>");
    };
    // A key other than Escape during the inversion is passed over.
    host.typeAhead("a");
    const Redraw redraw = copyToClipboardView();
    EXPECT_EQ(host.pollCount, 100);
    EXPECT_EQ(host.waitCount, 0);
    EXPECT_EQ(trimmedTextRow(20), "");
    EXPECT_EQ(trimmedTextRow(1).substr(57), "A Calendar");
    EXPECT_EQ(pixelAt(0, 300), 0);
    EXPECT_EQ(redraw, redrawEverything);
}

}  // namespace
