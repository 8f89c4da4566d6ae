// The wave value listing as the user gets it: the dialog typed key by key,
// the file or the printer read back, and every value line checked against
// the calendar and the wave engine.
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "output/value_listing.h"
#include "print_fixture.h"
#include "support/reference_model.h"
#include "support/faulty_disk.h"

namespace {

namespace fs = std::filesystem;

const DateRecord fixtureZero = dateFields(2055, 7, 16);
const DateRecord fixtureTarget = dateFields(2000, 1, 1);

// One value line taken apart at its blanks.
struct Parsed {
    int column = -1;
    std::string date, days, value, marks;
};

Parsed parse(const std::string& line) {
    Parsed p;
    std::istringstream in(line);
    in >> p.column >> p.date >> p.days >> p.value;
    std::getline(in, p.marks);
    return p;
}

double withoutGroups(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::strtod(text.c_str(), nullptr);
}

class ValueListingTest : public PrintTest {
protected:
    // The value lines of a listing file: those after the column heading.
    static std::vector<std::string> valueLines(const std::string& text) {
        std::vector<std::string> lines = splitLines(text);
        std::vector<std::string> values;
        bool afterHeading = false;
        for (const std::string& line : lines) {
            if (afterHeading && !line.empty()) values.push_back(line);
            if (line.find("Days to zero date") != std::string::npos) afterHeading = true;
        }
        return values;
    }
};

TEST_F(ValueListingTest, FullListingOfAGraphBeforeTheZeroDateAgreesWithCalendarAndWave) {
    setUpScreen(1, fixtureZero, fixtureTarget, 1000);
    print("vnnf" "list.txt<Enter>");
    const std::string text = readText("LIST.TXT");
    const std::string expectedHead =
        "\nVantoril\n"
        "\nScreen no. 1, calendar = Gregorian"
        "\n start date: 19.08.1998             days to zero date = 20,785.000"
        "\ntarget date: 01.01.2000             days to zero date = 20,285.000"
        "\n   end date: 15.05.2001             days to zero date = 19,785.000"
        "\n  zero date: 16.07.2055"
        "\n   timespan:  2 years and 8 months and 26 days"
        "\ntarget position: 50.0% (pixel 184)     Wave factor: 64\n"
        "Type of graph: downward-trending\n"
        "Number set: Belmaro\n"
        "\nmax !! = maximum in timespan, min !! = minimum in timespan\n"
        "\n       date       Days to zero date      wave value";
    EXPECT_EQ(text.substr(0, expectedHead.size()), expectedHead);
    // One line end closes the file after the last line.
    EXPECT_TRUE(text.ends_with("\n"));
    EXPECT_FALSE(text.ends_with("\n\n"));

    const std::vector<std::string> lines = valueLines(text);
    ASSERT_EQ(lines.size(), 369u);
    // Each line against the reference model: 1000 days around 1 January
    // 2000, 06:00, the column's date, its whole days to the zero date and
    // its wave value.
    const reference::Graph model = reference::graph(
        {.zero = reference::dayNumber(Calendar::gregorian, 2055, 7, 16), .target = reference::dayNumber(Calendar::gregorian, 2000, 1, 1), .timespan = 1000});
    for (int i = 0; i < graphWidth; ++i) {
        SCOPED_TRACE(lines[i]);
        const Parsed p = parse(lines[i]);
        EXPECT_EQ(p.column, i);
        const reference::Date date = reference::dateOf(model.dates[i], Calendar::gregorian);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d.%02d.%04.0f", date.day, date.month, date.year);
        EXPECT_EQ(p.date, expected);
        const double days = reference::dayNumber(Calendar::gregorian, 2055, 7, 16) - model.dates[i];
        // More than a day per column: whole days only.
        EXPECT_EQ(p.days.find('.'), std::string::npos);
        EXPECT_EQ(withoutGroups(p.days), std::trunc(days));
        EXPECT_EQ(p.value.size(), 16u);
        EXPECT_NEAR(std::strtod(p.value.c_str(), nullptr), model.values[i], 1e-13);
        // The fields stand at the columns the heading gives them.
        EXPECT_EQ(lines[i].find(p.date), 5u);
        EXPECT_EQ(lines[i].find(p.days, 5 + p.date.size()), 18u);
        EXPECT_EQ(lines[i].find(p.value, 18 + p.days.size()), 41u);
    }
}

TEST_F(ValueListingTest, LargestAndSmallestValuesAreMarkedInTheFullAndTheVicinityListing) {
    setUpScreen(1, fixtureZero, fixtureTarget, 1000);
    const SampledGraph& columns = program.sampled;
    int largest = 0, smallest = 0;
    for (int i = 0; i < graphWidth; ++i) {
        if (columns.columnValues[i] == columns.valueMax) largest = i;
        if (columns.columnValues[i] == columns.valueMin) smallest = i;
    }
    // Put the target beside the largest value, so the vicinity holds it too.
    screenSlot(1).targetColumn = static_cast<int16_t>(largest);
    struct Case {
        const char* keys;
        bool smallestListed;
    };
    const Case cases[] = {
        {"vnnf" "all.txt<Enter>", true},
        {"vnyf" "near.txt<Enter>", std::abs(smallest - largest) <= 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        print(c.keys);
        const std::string name = std::string(c.keys).find("all") != std::string::npos ? "ALL.TXT" : "NEAR.TXT";
        int maxMarks = 0, minMarks = 0;
        for (const std::string& line : valueLines(readText(name))) {
            const Parsed p = parse(line);
            if (line.ends_with(" max !!")) {
                ++maxMarks;
                EXPECT_EQ(p.column, largest);
            }
            if (line.ends_with(" min !!")) {
                ++minMarks;
                EXPECT_EQ(p.column, smallest);
            }
            if (p.column != largest && p.column != smallest) {
                EXPECT_EQ(p.marks, "") << line;
            }
        }
        EXPECT_EQ(maxMarks, 1);
        EXPECT_EQ(minMarks, c.smallestListed ? 1 : 0);
    }
}

TEST_F(ValueListingTest, TheVicinityIsTwentyColumnsEitherSideOfTheTarget) {
    struct Case {
        int target;
        int first, last;
    };
    const Case cases[] = {{184, 164, 204}, {5, 0, 25}, {368, 348, 368}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        setUpScreen(1, fixtureZero, fixtureTarget, 1000, c.target);
        print("vnyf" "near.txt<Enter>");
        const std::vector<std::string> lines = valueLines(readText("NEAR.TXT"));
        ASSERT_EQ(static_cast<int>(lines.size()), c.last - c.first + 1);
        for (int k = 0; k < static_cast<int>(lines.size()); ++k) EXPECT_EQ(parse(lines[k]).column, c.first + k);
    }
}

TEST_F(ValueListingTest, AGraphReachingPastTheZeroDateListsUpToItsLastValue) {
    // The target on the zero date in the middle: columns 185 on have no value.
    setUpScreen(1, fixtureZero, fixtureZero, 1000, 184);
    print("vnnf" "list.txt<Enter>");
    const std::string text = readText("LIST.TXT");
    const std::vector<std::string> lines = valueLines(text);
    ASSERT_EQ(lines.size(), 185u);
    EXPECT_EQ(parse(lines.back()).column, 184);
    EXPECT_EQ(parse(lines.back()).days, "0");
    EXPECT_NE(text.find("\n   end date: 27.11.2056             date is beyond zero date\n"), std::string::npos);
}

TEST_F(ValueListingTest, DaysGetFiveDecimalsOnlyWhenAColumnIsLessThanADay) {
    struct Case {
        double timespan;
        const char* daysPattern;
    };
    const Case cases[] = {
        {1000, "^[0-9]{2},[0-9]{3}$"},
        {369, "^[0-9]{2},[0-9]{3}$"},                 // just over a day per column
        {100, "^[0-9]{2},[0-9]{3}\\.[0-9]{5}$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timespan);
        setUpScreen(1, fixtureZero, fixtureTarget, c.timespan);
        print("vnnf" "list.txt<Enter>");
        const std::vector<std::string> lines = valueLines(readText("LIST.TXT"));
        ASSERT_EQ(lines.size(), 369u);
        for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(parse(line).days, std::regex(c.daysPattern))) << line;
    }
    // The fraction is that of the column's own day count.
    const Screen& screen = screenSlot(1);
    const double days = screen.zeroDate.dayNumber - (screen.graph.startDate.dayNumber + 7 * screen.timespan / 368);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%05u", static_cast<unsigned>((days - std::floor(days)) * 100000));
    EXPECT_TRUE(parse(valueLines(readText("LIST.TXT"))[7]).days.ends_with(fraction));

    // 368.5 days: a column is 368.5 / 368 days apart, more than a day, but
    // the timespan over the graph's 369 columns is less than one, so the
    // fractions are shown. The target, 23 December 2026 14:50, is
    // 10,431.63194 days before the zero date (reference model).
    setUpScreen(1, fixtureZero, dateFields(2026, 12, 23, 14, 50), 368.5);
    print("vnnf" "list.txt<Enter>");
    const std::vector<std::string> lines = valueLines(readText("LIST.TXT"));
    ASSERT_EQ(lines.size(), 369u);
    EXPECT_EQ(parse(lines[0]).days, "10,615.88194");    // 10,431.63194 + 184 * 368.5 / 368
    EXPECT_EQ(parse(lines[1]).days, "10,614.88058");
    EXPECT_EQ(parse(lines[184]).days, "10,431.63194");
    EXPECT_EQ(parse(lines[368]).days, "10,247.38194");
}

// Columns with hand-made values: the extrema listing's choice and its marks.
TEST(ExtremaListing, PlateausAndTheEndsArePrintedWithoutAMarkEndsAndPeaksWithOne) {
    SampledGraph columns;
    Screen screen{};
    // A plateau of 3 at columns 2 to 6, a peak at 8, a trough at 9.
    const double values[] = {5, 4, 3, 3, 3, 3, 3, 4, 6, 1, 4, 4.5, 4.5, 4};
    const int count = static_cast<int>(std::size(values));
    for (int i = 0; i < graphWidth; ++i) columns.columnValues[i] = i < count ? values[i] : -1.0;
    columns.valueMax = 6;
    columns.valueMin = 1;
    const ListingOptions extrema{true, false};
    const int last = lastValueColumn(columns);
    ASSERT_EQ(last, count - 1);

    struct Case {
        int column;
        bool listed;
        const char* marks;
    };
    const Case cases[] = {
        {0, true, ""},         // the first two always, marked only as the extremes of all
        {1, true, ""},
        {2, true, " min"},     // the plateau: below the columns to its left ...
        {3, true, " min"},
        {4, true, ""},         // ... then level with them: every column listed, no mark
        {5, true, ""},
        {6, true, ""},
        {7, false, ""},        // on the way up
        {8, true, " max !!"},  // the largest value of all
        {9, true, " min !!"},
        {10, false, ""},
        {11, true, " max"},    // the first of two equal tops
        {12, true, ""},        // the last two always, marked only as the extremes of all
        {13, true, ""},
    };
    ListingLayout layout;
    layout.lastColumn = last;
    layout.dateWidth = 13;
    layout.daysWidth = 23;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(columnListed(columns, c.column, last, extrema, 184), c.listed);
        if (!c.listed) continue;
        char line[listingLineCapacity];
        const std::string text = valueLine(line, screen, columns, c.column, layout, extrema, defaultSettings);
        const std::string marks = text.substr(text.find_last_of("0123456789") + 1);
        EXPECT_EQ(marks, c.marks);
    }
}

TEST_F(ValueListingTest, TheExtremaListingOfAGraphIsAllPeaksAndTroughsWithTheirLegend) {
    setUpScreen(1, fixtureZero, fixtureTarget, 1000);
    print("vyf" "peaks.txt<Enter>");
    const std::string text = readText("PEAKS.TXT");
    EXPECT_NE(text.find("\nmax = local maximum, min = local minimum\n!! = maximum or minimum in timespan\n"),
              std::string::npos);
    const std::vector<std::string> lines = valueLines(text);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_LT(lines.size(), 369u);
    EXPECT_EQ(parse(lines[0]).column, 0);
    EXPECT_EQ(parse(lines[1]).column, 1);
    EXPECT_EQ(parse(lines[lines.size() - 2]).column, 367);
    EXPECT_EQ(parse(lines.back()).column, 368);
    const double* v = program.sampled.columnValues;
    for (std::size_t k = 2; k + 2 < lines.size(); ++k) {
        const Parsed p = parse(lines[k]);
        const int i = p.column;
        const bool peak = v[i] >= v[i - 2] && v[i] >= v[i - 1] && v[i] >= v[i + 1] && v[i] >= v[i + 2];
        const bool trough = v[i] <= v[i - 2] && v[i] <= v[i - 1] && v[i] <= v[i + 1] && v[i] <= v[i + 2];
        EXPECT_TRUE(peak || trough) << lines[k];
        EXPECT_TRUE(p.marks.starts_with(peak ? " max" : " min")) << lines[k];
    }
}

TEST_F(ValueListingTest, TheDialogEndsWithoutOutputOnEveryCancelAndNamesTheFileAsTyped) {
    setUpScreen(1, fixtureZero, fixtureTarget, 1000);
    struct Case {
        const char* keys;
        const char* file;          // what must exist afterwards ("" nothing)
        int shortBeeps;
    };
    const Case cases[] = {
        {"<Enter>", "", 0},                            // the print choice
        {"xv<Enter>", "", 1},                          // a refused key first
        {"vy<Enter>", "", 0},                          // extrema only, then Enter at P/F
        {"v<Enter>", "", 0},
        {"vn<Enter>", "", 0},
        {"vnn<Esc>", "", 0},
        {"vnnf<Enter>", "", 0},                        // an empty name
        {"vnnf" "my file.txt<Enter>", "MYFILE.TXT", 0},
        {"vnnf" " a b<Enter>", "AB", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        host.tones.clear();
        print(c.keys);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
        if (c.file[0] == '\0') EXPECT_TRUE(names.empty());
        else EXPECT_EQ(names, std::vector<std::string>{c.file});
        EXPECT_EQ(host.tonesOf(350, 10), c.shortBeeps);
        for (const auto& name : names) fs::remove(name);
    }
}

// Keys typed while the listing prints: before each line one waiting key is
// read, Escape ends the listing there (its form feed still follows), any
// other key is discarded and costs nothing; keys after Escape are left for
// the next prompt.
TEST_F(ValueListingTest, EscapeEndsAPrintedListingAtTheLineItIsReadBefore) {
    setUpScreen(1, fixtureZero, fixtureTarget, 1000);
    struct Case {
        const char* typed;  // as the listing starts
        std::size_t lines;
        std::size_t left;   // keys not read
    };
    const Case cases[] = {
        {"<Esc>", 0, 0},
        {"ab<Esc>", 2, 0},
        {"ab<Esc>c", 2, 1},
        {"abc", 369, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fs::remove("PRINTER.TXT");
        bool typed = false;
        host.onPoll = [&](TestHost& h) {
            if (typed || trimmedTextRow(statusRow).find("Press Escape to cancel printing.") == std::string::npos) return;
            h.typeAhead(c.typed);
            typed = true;
        };
        host.typeKeys("vnnp");
        (void)printCommand();
        EXPECT_EQ(host.keysLeft(), c.left);
        host.typedAhead.clear();
        host.onPoll = nullptr;
        const std::string text = readText("PRINTER.TXT");
        std::vector<std::string> lines;
        bool afterHeading = false;
        for (const std::string& line : splitLines(text, "\r\n")) {
            if (afterHeading && !line.empty() && line != "\f") lines.push_back(line);
            if (line.find("Days to zero date") != std::string::npos) afterHeading = true;
        }
        EXPECT_EQ(lines.size(), c.lines);
        for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(parse(lines[k]).column, static_cast<int>(k));
        EXPECT_TRUE(text.ends_with("\f")) << "the form feed follows an early end";
    }
}

TEST_F(ValueListingTest, WithoutAGraphTheListingAsksForOne) {
    setUpScreen(1, fixtureZero, fixtureTarget, 1000, 184, false);
    std::string shown;
    host.onWait = [&shown](TestHost&) {
        if (trimmedTextRow(statusRow).find("Draw") != std::string::npos) shown = trimmedTextRow(statusRow);
    };
    print("v" "x");
    EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), "Draw graph first.  Press a key ...");
    EXPECT_TRUE(fs::is_empty("."));
}

}  // namespace
