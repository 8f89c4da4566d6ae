#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "display/panel.h"
#include "model/layout.h"
#include "model/messages.h"
#include "model/records.h"
#include "model/screen_record.h"
#include "model/state.h"
#include "support/program_test.h"
#include "console/console.h"

namespace {

// A fresh program on the graphics display.
class AxesOnTheDisplay : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setVideoMode(graphicsMode);
    }
};

TEST(ScreenRecord, FieldsLieWhereTheFileFormatPutsThem) {
    // A record built field by field must show each value at its file offset.
    ScreenRecord record{};
    record.calendar = Calendar::julian;
    record.targetDate.dayNumber = 157122.0;
    record.zeroDate.valid = 1;
    record.timespan = -1.0;
    record.targetColumn = 0x1234;
    record.tickLabels[1][0] = 'x';
    record.plotY[368] = -1;
    record.waveFactor = 0xBEEF;
    record.title[59] = 'z';

    unsigned char bytes[screenRecordSize];
    std::memcpy(bytes, &record, sizeof bytes);
    EXPECT_EQ(bytes[0], 'J');
    double target = 0;
    std::memcpy(&target, bytes + 2, 8);
    EXPECT_EQ(target, 157122.0);
    EXPECT_EQ(bytes[80 + 24], 1);           // zeroDate.valid, low byte
    EXPECT_EQ(bytes[114], 0x34);             // targetColumn, little-endian
    EXPECT_EQ(bytes[115], 0x12);
    EXPECT_EQ(bytes[518 + 6], 'x');          // tickLabels[1]
    EXPECT_EQ(bytes[982 + 2 * 368], 0xFF);   // plotY[368] = -1
    EXPECT_EQ(bytes[1784], 0xEF);
    EXPECT_EQ(bytes[1785], 0xBE);
    EXPECT_EQ(bytes[1853], 'z');
}

TEST(ScreenRecord, AnyByteImageRoundTripsThroughTheScreenUnchanged) {
    // A record read from a file becomes a screen in memory and a record
    // again when it is saved: the reserved byte, the unused tails of the
    // arrays, the bytes after the title's terminator and a graph flag that
    // is neither 0 nor 1 travel with it.
    std::mt19937 random(1854);
    unsigned char image[screenRecordSize];
    for (unsigned char& byte : image) byte = static_cast<unsigned char>(random());
    ScreenRecord record{};
    std::memcpy(&record, image, sizeof image);
    const ScreenRecord copy = recordFromScreen(screenFromRecord(record));
    unsigned char back[screenRecordSize];
    std::memcpy(back, &copy, sizeof back);
    EXPECT_EQ(std::memcmp(image, back, sizeof image), 0);
}

// Where the axes are drawn, read from the display: the y axis in the middle
// of text column 9 from the middle of row 1 down to the middle of row 14,
// the x axis along that row for the 369 graph columns and one beyond, a
// tick under the middle of every text column from 9 to 55 (where the x
// labels go) and one left of the axis every text row.
TEST_F(AxesOnTheDisplay, StandInTheMiddleOfTheirTextCells) {
    static_cast<void>(redrawAll());  // draws at once; what it leaves to redraw is not needed here
    auto axis = [](int x, int y) { return readPixel(x, y) == axisColour; };
    // The one column with a long vertical run is the y axis.
    std::vector<int> axisColumns;
    for (int x = 0; x < 640; ++x) {
        int run = 0;
        for (int y = 0; y < 350; ++y) run += axis(x, y);
        if (run > 100) axisColumns.push_back(x);
    }
    ASSERT_EQ(axisColumns, std::vector<int>{9 * 8 + 4});
    const int originX = axisColumns[0];
    // The one row with a long horizontal run is the x axis.
    std::vector<int> axisRows;
    for (int y = 0; y < 350; ++y) {
        int run = 0;
        for (int x = 0; x < 640; ++x) run += axis(x, y);
        if (run > 300) axisRows.push_back(y);
    }
    ASSERT_EQ(axisRows, std::vector<int>{14 * 14 + 7});
    const int baseY = axisRows[0];
    int top = 0;
    while (!axis(originX, top)) ++top;
    EXPECT_EQ(top, 1 * 14 + 7);
    for (int y = top; y <= baseY; ++y) EXPECT_TRUE(axis(originX, y)) << y;
    // The x axis: the graph's columns 0 to 368, and one more.
    int right = originX;
    while (axis(right + 1, baseY)) ++right;
    EXPECT_EQ(right - originX, 369);
    EXPECT_FALSE(axis(originX - 1, baseY - 1));

    std::vector<int> ticksBelow, ticksLeft;
    for (int x = 0; x < 640; ++x)
        if (axis(x, baseY + 1) && axis(x, baseY + 2)) ticksBelow.push_back(x);
    for (int y = 0; y < 350; ++y)
        if (axis(originX - 1, y) && axis(originX - 2, y)) ticksLeft.push_back(y);
    std::vector<int> textColumnMiddles, textRowMiddles;
    for (int column = 9; column <= 55; ++column) textColumnMiddles.push_back(column * 8 + 4);
    for (int row = 1; row <= 14; ++row) textRowMiddles.push_back(row * 14 + 7);
    EXPECT_EQ(ticksBelow, textColumnMiddles);
    EXPECT_EQ(ticksLeft, textRowMiddles);
    // The last tick stands on the graph's last column, 368 columns right of the axis.
    EXPECT_EQ(ticksBelow.back() - originX, 368);
}

TEST(MessageTable, IndexedEntries) {
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "Calendar"},        {5, "Graph the wave"},  {11, "Load/save screen set"},
        {16, "Quit"},           {17, ""},               {18, "Help"},
        {249, "U.K."},          {250, "U.S."},          {254, "Orvane"},
        {255, "Tessaly"},       {256, "Quorina"},       {257, "Belmaro"},
        {258, "Number set"},    {274, ""},              {293, ""},
        {298, "END_OF_HELP"},   {301, "384-day"},       {302, "67-year"},
        {303, "4306-year"},     {304, "275607-year"},   {313, "END_OF_TEXT"},
    };
    for (const Case& c : cases) EXPECT_STREQ(message(c.number), c.text) << "entry " << c.number;
    EXPECT_STREQ(message(-1), "");
    EXPECT_STREQ(message(messageCount), "");
}

TEST(MessageTable, EmptyEntriesAreExactlyTheListedOnes) {
    const int empty[] = {17,  19,  20,  24,  26,  34,  35,  37,  49,  97,  109, 194,
                         251, 263, 264, 265, 266, 267, 268, 269, 274, 293, 299, 300,
                         // the blank rows of the information screen
                         318, 323, 328};
    int next = 0;
    for (int k = 0; k < messageCount; ++k) {
        const bool listed = next < static_cast<int>(std::size(empty)) && empty[next] == k;
        EXPECT_EQ(message(k)[0] == '\0', listed) << "entry " << k;
        if (listed) ++next;
    }
}

TEST(MessageTable, HelpLinesFitTheirRows) {
    // 25 lines on rows 0 to 24: a line of 80 characters would wrap and
    // scroll the heading away.
    int lines = 0;
    for (int k = 273; std::strcmp(message(k), "END_OF_HELP") != 0; ++k) {
        EXPECT_LE(std::strlen(message(k)), 79u) << "entry " << k;
        ++lines;
    }
    EXPECT_EQ(lines, 25);
}

}  // namespace
