#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "model/layout.h"
#include "model/messages.h"
#include "model/records.h"

namespace {

TEST(ScreenRecord, FieldsLieWhereTheFileFormatPutsThem) {
    // A record built field by field must show each value at its file offset.
    ScreenRecord record{};
    record.calendar = 'J';
    record.targetDate.dayNumber = 157122.0;
    record.zeroDate.valid = 1;
    record.timespan = -1.0;
    record.targetColumn = 0x1234;
    record.tickLabels[1][0] = 'x';
    record.plotY[368] = -1;
    record.waveFactor = 0xBEEF;
    record.title[59] = 'z';

    unsigned char bytes[kScreenRecordSize];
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

TEST(ScreenRecord, AnyByteImageRoundTripsUnchanged) {
    // The reserved byte, the unused tails of the arrays and the bytes after
    // the title's terminator travel with the record.
    std::mt19937 random(1854);
    unsigned char image[kScreenRecordSize];
    for (unsigned char& byte : image) byte = static_cast<unsigned char>(random());
    ScreenRecord record{};
    std::memcpy(&record, image, sizeof image);
    ScreenRecord copy = record;
    unsigned char back[kScreenRecordSize];
    std::memcpy(back, &copy, sizeof back);
    EXPECT_EQ(std::memcmp(image, back, sizeof image), 0);
}

TEST(Layout, DerivedValues) {
    EXPECT_EQ(minTimespan, 46.0 / 720);
    EXPECT_EQ(graphBaseY, 203);
    EXPECT_EQ(graphOriginX, 76);
    EXPECT_EQ(graphHeight, 183);
    EXPECT_EQ(graphWidth, 369);
    EXPECT_EQ(xTickCount, 47);
    EXPECT_EQ(yTickCount, 14);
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
