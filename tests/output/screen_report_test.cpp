// The report of all twelve screens on the printer, compared with the whole
// text it must give, and the S answer's question.
#include <cstdio>
#include <cstring>

#include "output/screen_report.h"
#include "print_fixture.h"

namespace {

namespace fs = std::filesystem;

class ScreenReportTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // 1: a graph with its own title. 2: a generated title, reaching past
        // the zero date. 3: a Julian screen without a graph. 4: a calendar
        // that is neither. 9: no target date, like 5 to 8 and 10 to 12.
        setUpScreen(1, dateFields(2055, 7, 16), dateFields(2000, 1, 1), 1000);
        setTitle(1, "The Renaissance");
        setUpScreen(2, dateFields(2055, 7, 16), dateFields(2055, 7, 16), 100, 184, false);
        setTitle(2, "Higher TRP #1 of screen 1");
        screenSlot(3).calendar = Calendar::julian;
        setUpScreen(3, dateFields(2012, 12, 21), dateFields(1900, 3, 1, 18, 30), 400, 10, false);
        screenSlot(3).waveFactor = 24;
        screenSlot(3).graphType = 1;
        screenSlot(3).numberSet = 0;
        setUpScreen(4, dateFields(2055, 7, 16), dateFields(2000, 1, 1), 1000, 184, false);
        screenSlot(4).calendar = Calendar{'X'};
    }
    static void setTitle(int slot, const char* title) {
        std::snprintf(screenSlot(slot).title, sizeof screenSlot(slot).title, "%s", title);
        screenSlot(slot).titleIsDefault = 0;
    }
};

const char* const reportTail = "target position: 50.0% (pixel 184)     Wave factor: 64\r\n"
                          "Type of graph: downward-trending\r\n"
                          "Number set: Belmaro\r\n";

std::string unspecified(int screen) {
    return "\r\nScreen no. " + std::to_string(screen) + (screen < 9 ? "     " : "    ") +
           "Target date is unspecified.\r\n" + reportTail;
}

TEST_F(ScreenReportTest, TheReportHoldsEveryScreensBlock) {
    program.settings.dateFormat = 'A';
    setDateSeparators('A');
    std::string expected =
        "\r\nVantoril\r\n"
        "\r\nVersion = 1.23, date format = U.S."
        "\r\nSavefile = LASTR123.SCR\r\n"
        "\r\nScreen no. 1, calendar = Gregorian"
        "\r\nThe Renaissance"
        "\r\n start date: 08/19/1998             days to zero date = 20,785.000"
        "\r\ntarget date: 01/01/2000             days to zero date = 20,285.000"
        "\r\n   end date: 05/15/2001             days to zero date = 19,785.000"
        "\r\n  zero date: 07/16/2055"
        "\r\n   timespan:  2 years and 8 months and 26 days"
        "\r\n" + std::string(reportTail) +
        "\r\nScreen no. 2, calendar = Gregorian"
        "\r\nHigher TRP #1 of screen 1"
        "\r\n start date: 05/27/2055             days to zero date = 50.000"
        "\r\ntarget date: 07/16/2055             days to zero date = 0.000"
        "\r\n   end date: 09/04/2055             date is beyond zero date"
        "\r\n  zero date: 07/16/2055"
        "\r\n   timespan:  3 months and 8 days and 16 hours"
        "\r\n" + reportTail +
        "\r\nScreen no. 3, calendar = Julian"
        "\r\n start date: 02/19/1900             days to zero date = 41,213.348"
        "\r\ntarget date: 03/01/1900             days to zero date = 41,202.479"
        "\r\n   end date: 03/25/1901             days to zero date = 40,813.348"
        "\r\n  zero date: 12/21/2012"
        "\r\n   timespan:  1 year and 1 month and 4 days"
        "\r\ntarget position:  2.7% (pixel 10)     Wave factor: 24\r\n"
        "Type of graph: upward-trending\r\n"
        "Number set: Orvane\r\n"
        "\r\nScreen no. 4, calendar not specified.";
    for (int s = 5; s <= 12; ++s) expected += unspecified(s);
    expected += "\f";

    host.typeKeys("sy");
    const Redraw redraw = printCommand();
    EXPECT_EQ(readText("PRINTER.TXT"), expected);
    // The table's heading stands again under the question's second row.
    EXPECT_EQ(textRow(tableRow).substr(9, 4), "Date");
    EXPECT_NE(textRow(statusRow).find("Now printing ..."), std::string::npos);
    EXPECT_EQ(redraw, redrawPanelOnly);
}

// Two years of each calendar: the other calendar's years would make them a
// little more or a little less than two.
TEST_F(ScreenReportTest, EachScreensTimespanIsCountedInItsOwnCalendarsYears) {
    struct Case {
        int current;   // the screen whose panel is shown
        int printed;
        double timespan;
    };
    const Case cases[] = {
        {1, 3, 2 * 365.25},    // a Julian block while a Gregorian screen is current
        {3, 1, 2 * 365.2425},  // and the other way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        program.slots.currentScreen = static_cast<int16_t>(c.current);
        screenSlot(c.printed).timespan = c.timespan;
        std::FILE* file = std::tmpfile();
        TextStream stream;
        attachStream(stream, fileno(file), false);
        printScreenData(c.printed, stream);
        ASSERT_TRUE(closeStream(stream));
        std::rewind(file);
        char text[2048] = {};
        const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        EXPECT_NE(std::string(text, length).find("\n   timespan:  2 years\n"), std::string::npos) << text;
    }
}

// A timespan the report cannot show reads "unspecified" and is marked not
// specified on its screen, so that it is saved and graphed as such even
// when the screen is never shown; one it shows stays as it was.
TEST_F(ScreenReportTest, ATimespanOutOfRangeBecomesNotSpecified) {
    struct Case {
        double timespan;
        const char* line;
        double after;
    };
    const Case cases[] = {
        {0.01, "\n   timespan:  unspecified\n", -1.0},
        {0.0, "\n   timespan:  unspecified\n", -1.0},
        {8.0e9 * 365.2425, "\n   timespan:  unspecified\n", -1.0},
        {46.0 / 720, "\n   timespan:  1 hour and 32 minutes\n", 46.0 / 720},
    };
    program.slots.currentScreen = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timespan);
        screenSlot(2).timespan = c.timespan;
        std::FILE* file = std::tmpfile();
        TextStream stream;
        attachStream(stream, fileno(file), false);
        printScreenData(2, stream);
        ASSERT_TRUE(closeStream(stream));
        std::rewind(file);
        char text[2048] = {};
        const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        EXPECT_NE(std::string(text, length).find(c.line), std::string::npos) << text;
        EXPECT_EQ(+screenSlot(2).timespan, c.after);
    }
}

TEST_F(ScreenReportTest, OnlyYesPrintsTheReport) {
    const char* const answers[] = {"sn", "s<Enter>"};
    for (const char* keys : answers) {
        SCOPED_TRACE(keys);
        print(keys);
        EXPECT_FALSE(fs::exists("PRINTER.TXT"));
        EXPECT_EQ(trimmedTextRow(statusRow + 1).substr(9, 4), "Date");
    }
}

}  // namespace
