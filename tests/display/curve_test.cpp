// The axes, the curve and the target marker, read back from the framebuffer.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "model/screen_graph.h"
#include "display/graph.h"
#include "display/graph_fixture.h"

namespace {

class CurveTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        drawAxes();
        axesOnly = frameNow();
        recordGraphMade(screen());
        noCurve();
    }

    static void noCurve() {
        for (int i = 0; i < 400; ++i) screen().graph.plotY[i] = -1;
    }
    // Rows of columns 0, 1, 2, ...; the rest has no value.
    static void curve(std::initializer_list<int> rows) {
        noCurve();
        int i = 0;
        for (const int row : rows) screen().graph.plotY[i++] = static_cast<int16_t>(row);
    }
    // The rows of column x (pixel column) in the colour, top to bottom.
    static std::vector<int> rowsIn(int x, int colour) {
        std::vector<int> rows;
        for (int y = 0; y < displayHeight; ++y) {
            if (pixelAt(x, y) == colour) rows.push_back(y);
        }
        return rows;
    }
    static std::vector<int> span(int from, int to) {
        std::vector<int> rows;
        for (int y = from; y <= to; ++y) rows.push_back(y);
        return rows;
    }
    // Erases as a command does: the screen as its curve was drawn is kept
    // in program.work.
    static void eraseDrawnCurve() {
        program.work.drawnCurve = screen();
        eraseCurve(program.work.drawnCurve.graph, currentRecord());
    }

    Frame axesOnly;
};

TEST_F(CurveTest, AxesWithTheirTicks) {
    EXPECT_EQ(rowsIn(76, axisColour), span(21, 205));  // the axis and the first x tick
    // y ticks: two pixels left of the axis every 14 rows, 203 up to 21.
    for (int n = 0; n < 14; ++n) {
        EXPECT_EQ(pixelAt(75, 203 - 14 * n), axisColour);
        EXPECT_EQ(pixelAt(74, 203 - 14 * n), axisColour);
    }
    EXPECT_EQ(countPixels(74, 0, 75, displayHeight - 1, axisColour), 28);
    // The x axis reaches one pixel past the last graph column (444).
    EXPECT_EQ(countPixels(76, 203, displayWidth - 1, 203, axisColour), 445 - 76 + 1);
    EXPECT_EQ(pixelAt(445, 203), axisColour);
    for (int n = 0; n < 47; ++n) {
        EXPECT_EQ(pixelAt(76 + 8 * n, 204), axisColour);
        EXPECT_EQ(pixelAt(76 + 8 * n, 205), axisColour);
    }
    EXPECT_EQ(countPixels(0, 204, displayWidth - 1, 205, axisColour), 94);
}

TEST_F(CurveTest, LargeStepIsSplitBetweenTheTwoColumns) {
    // Row 30 up to graph column 10, then row 200 in column 11.
    curve({30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 200});
    plotGraph(currentRecord());
    std::vector<int> column86 = {30};
    for (int y = 31; y <= 115; ++y) column86.push_back(y);
    EXPECT_EQ(rowsIn(86, curveColour), column86);
    EXPECT_EQ(rowsIn(87, curveColour), span(116, 200));
    // And the rise back is split the same way, leaving out nothing.
    curve({100, 100, 100, 100, 100, 40});
    setVideoMode(graphicsMode);
    plotGraph(currentRecord());
    EXPECT_EQ(rowsIn(80, curveColour), span(70, 100));  // 100, then 99 down to 70
    EXPECT_EQ(rowsIn(81, curveColour), span(40, 69));
}

TEST_F(CurveTest, ColumnZeroIsNeverDrawnAndAStepIntoColumnOneStartsAtItsMiddle) {
    curve({100, 150, 150});
    plotGraph(currentRecord());
    EXPECT_EQ(rowsIn(76, curveColour), std::vector<int>{});
    EXPECT_EQ(rowsIn(77, curveColour), span(126, 150));
    EXPECT_EQ(rowsIn(78, curveColour), std::vector<int>{150});
    EXPECT_EQ(rowsIn(76, axisColour), span(21, 205));  // the axis and the first x tick
}

TEST_F(CurveTest, CurveEndsAtTheFirstColumnWithoutAValue) {
    curve({50, 51, 52, 53, -1, 60, 61});
    plotGraph(currentRecord());
    EXPECT_EQ(countPixels(0, 0, displayWidth - 1, displayHeight - 1, curveColour), 3);
    EXPECT_EQ(rowsIn(79, curveColour), std::vector<int>{53});
    // Nothing at all without a value in column 0.
    curve({-1, 60, 61});
    setVideoMode(graphicsMode);
    plotGraph(currentRecord());
    EXPECT_EQ(countPixels(0, 0, displayWidth - 1, displayHeight - 1, curveColour), 0);
}

TEST_F(CurveTest, AxisRowIsLeftAloneBySmallStepsAndRepaintedAfterErasing) {
    // Along the axis in steps of one row, then a steep descent onto it.
    curve({203, 203, 202, 203, 203, 150, 203, 203});
    screen().targetColumn = 3;
    plotGraph(currentRecord());
    EXPECT_EQ(pixelAt(76 + 1, 203), axisColour);
    EXPECT_EQ(pixelAt(76 + 2, 202), curveColour);
    EXPECT_EQ(pixelAt(76 + 3, 203), axisColour);
    EXPECT_EQ(pixelAt(76 + 4, 203), axisColour);
    EXPECT_EQ(pixelAt(76 + 6, 203), curveColour);  // the descent from 150
    EXPECT_EQ(pixelAt(76 + 7, 203), axisColour);

    eraseDrawnCurve();
    EXPECT_TRUE(sameFrame(axesOnly, frameNow()));
}

TEST_F(CurveTest, DrawnCurveAndMarkerAreErasedPixelForPixel) {
    targetOnZeroDate(20.0, 368);
    screen().targetColumn = 150;
    sampleWaveWithoutLabels();
    const Frame beforeCurve = frameNow();  // with the progress mark at the cursor
    plotGraph(currentRecord());
    EXPECT_GT(countPixels(77, 20, 444, 203, curveColour), 368);
    EXPECT_GT(countPixels(226, 20, 226, 202, markerColour), 0);
    eraseDrawnCurve();
    EXPECT_TRUE(sameFrame(beforeCurve, frameNow()));
}

TEST_F(CurveTest, MarkerHangsFromOnePixelBelowWhatItFindsAbove) {
    curve({});
    for (int i = 0; i < graphWidth; ++i) screen().graph.plotY[i] = 100;
    screen().targetColumn = 50;
    plotGraph(currentRecord());
    // Column 126: the curve on row 100, the marker from 102 for 56 rows.
    EXPECT_EQ(field(screen().graph.markerTop), 102);
    std::vector<int> marker = span(102, 157);
    EXPECT_EQ(rowsIn(126, markerColour), marker);

    // Something lit in a neighbouring column below the curve stops the
    // search there.
    eraseTargetMarker(currentRecord());
    EXPECT_EQ(rowsIn(126, markerColour), std::vector<int>{});
    putPixel(127, 170, 9);
    drawTargetMarker(currentRecord());
    EXPECT_EQ(field(screen().graph.markerTop), 172);
    EXPECT_EQ(rowsIn(126, markerColour), span(172, 202));  // cut off above the axis
    eraseTargetMarker(currentRecord());
    EXPECT_EQ(rowsIn(126, markerColour), std::vector<int>{});
    EXPECT_EQ(pixelAt(127, 170), 9);
}

TEST_F(CurveTest, NoMarkerWhereTheTargetHasNoCurvePoint) {
    for (const int row : {-1, 203}) {
        curve({});
        for (int i = 0; i < graphWidth; ++i) screen().graph.plotY[i] = 120;
        screen().graph.plotY[200] = static_cast<int16_t>(row);
        if (row == -1) {
            for (int i = 200; i < graphWidth; ++i) screen().graph.plotY[i] = -1;
        }
        screen().targetColumn = 200;
        setVideoMode(graphicsMode);
        plotGraph(currentRecord());
        EXPECT_EQ(field(screen().graph.markerTop), 203);
        EXPECT_EQ(countPixels(0, 0, displayWidth - 1, displayHeight - 1, markerColour), 0) << row;
    }
}

TEST_F(CurveTest, WithoutAGraphTheMarkerStandsAboveTheAxisWithThePercentageBelow) {
    dropGraph(screen());
    screen().targetColumn = 184;
    drawTargetMarker(currentRecord());
    EXPECT_EQ(rowsIn(260, markerColour), span(175, 202));
    EXPECT_EQ(textRow(15).substr(28, 5), "50.0%");
    eraseTargetMarker(currentRecord());
    EXPECT_TRUE(std::string(textRow(15)).find_first_not_of(' ') == std::string::npos);
    EXPECT_EQ(rowsIn(260, markerColour), std::vector<int>{});

    // On the y axis the erased marker gives the axis back.
    screen().targetColumn = 0;
    drawTargetMarker(currentRecord());
    EXPECT_EQ(rowsIn(76, markerColour), span(175, 202));
    eraseTargetMarker(currentRecord());
    setCursor(0, 15);
    putBlanks(80);
    EXPECT_TRUE(sameFrame(axesOnly, frameNow()));
}

TEST_F(CurveTest, TargetPercentageStandsUnderItsColumn) {
    struct Case {
        int column;
        int textColumn;
        const char* text;
    };
    for (const Case c : {Case{0, 5, " 0.0%"}, Case{184, 28, "50.0%"}, Case{368, 51, "100.0%"}}) {
        screen().targetColumn = static_cast<int16_t>(c.column);
        showTargetPercent(currentRecord(), true);
        EXPECT_EQ(trimmedTextRow(15), std::string(c.textColumn, ' ') + c.text) << c.column;
        showTargetPercent(currentRecord(), false);
        EXPECT_EQ(trimmedTextRow(15), "") << c.column;
    }
}

TEST_F(CurveTest, RecordContentsFromAFileStayInsideTheGraph) {
    // Rows far off the graph, a target column off it, a marker top far above.
    curve({});
    const int16_t rows[] = {32767, -20000, 5, 400, 0, 19, 204, 1000};
    for (int i = 0; i < graphWidth; ++i) screen().graph.plotY[i] = rows[i % 8] == -20000 ? 100 : rows[i % 8];
    screen().targetColumn = 1000;
    screen().graph.markerTop = -30000;
    plotGraph(currentRecord());
    eraseTargetMarker(currentRecord());
    screen().graph.markerTop = 30000;
    eraseTargetMarker(currentRecord());
    screen().targetColumn = -7;
    dropGraph(screen());
    drawTargetMarker(currentRecord());
    // Everything drawn lies in the graph's rows 20 to 203 and columns 76 to
    // 445, apart from the percentage text on row 15.
    Frame frame = frameNow();
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; ++x) {
            const bool inGraph = y >= 20 && y <= 205 && x >= 74 && x <= 445;
            const bool percentRow = y >= 15 * 14 && y < 16 * 14;
            if (!inGraph && !percentRow) {
                ASSERT_EQ(frame.pixels[y][x], axesOnly.pixels[y][x]) << x << "," << y;
            }
        }
    }
}

}  // namespace
