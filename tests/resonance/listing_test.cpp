// The resonance points listing, called as the print command's answer R
// calls it, compared with listings kept in tests/resonance/data/. With
// VANTORIL_WRITE_FIXTURES set the listings are written there instead (to be
// read through before they are kept).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/text.h"
#include "resonance/resonance.h"
#include "resonance_fixture.h"
#include "support/reference_model.h"

namespace {

namespace fs = std::filesystem;

struct ListingCase {
    const char* name;     // data/<name>.txt
    double daysToZero;
    int factor;
    const char* answer;   // to "Print trigrammatic resonance points only?"
};

const ListingCase listingCases[] = {
    {"target_on_zero_date", 0.0, 64, "n"},
    {"target_on_zero_date_trigrammatic", 0.0, 64, "y"},
    // From 1000 x 64^5 down to 1000 / 64^2; points beyond 10,000,000 days
    // without a time; the target at 06:00, so the cycle lines show no time.
    {"thousand_days", 1000.0, 64, "n"},
    // 1234.5678 x 37^j / 37^j is not 1234.5678: the target's line still says TD.
    {"factor_37", 1234.5678, 37, "n"},
    // Below 1/256 day the target is still printed.
    {"factor_24_small", 0.002240252470008817, 24, "n"},
    // A fraction in D: every whole trigram step is kept, level 3's m = 6 too.
    {"fraction_trigrammatic", 682047.3, 64, "y"},
    {"fraction_yao", 682047.3, 64, "n"},
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        result.push_back(text.substr(start, end - start));
    result.push_back(text.substr(start));
    return result;
}

class ListingTest : public ResonanceTest {
protected:
    std::string listFor(const ListingCase& c) {
        screenAt(c.daysToZero, c.factor);
        host.typeKeys(c.answer);
        listResonancePoints();
        return fileText("PRINTER.TXT");
    }
};

TEST_F(ListingTest, ListingsMatchTheKeptOnes) {
    const fs::path data = fs::path(VANTORIL_SOURCE_DIR) / "tests/resonance/data";
    const bool write = std::getenv("VANTORIL_WRITE_FIXTURES") != nullptr;
    for (const ListingCase& c : listingCases) {
        SCOPED_TRACE(c.name);
        fs::remove("PRINTER.TXT");
        const std::string printed = listFor(c);
        const fs::path kept = data / (std::string(c.name) + ".txt");
        if (write) {
            std::ofstream(kept, std::ios::binary) << printed;
            continue;
        }
        const std::string expected = fileText(kept.c_str());
        ASSERT_FALSE(expected.empty()) << kept;
        // Line by line, so that a difference names its line.
        const std::vector<std::string> got = lines(printed), want = lines(expected);
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
        EXPECT_EQ(got.size(), want.size());
    }
}

// The facts the three mended cases are about, read from the listing itself.
TEST_F(ListingTest, TargetLineAndTrigramStepsAreDecidedByTheirCounts) {
    struct Expect {
        ListingCase listing;
        int targetLines;               // " TD " lines: one per section
        std::string mustHaveDays;      // a days-to-zero text that must appear
    };
    const Expect cases[] = {
        {listingCases[3], 5, "1234.5678"},
        {listingCases[4], 5, "0.0022402524"},
        // Level 3 (P = 262,144): D + 6P.
        {listingCases[5], 5, "2254911.3"},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.listing.name);
        fs::remove("PRINTER.TXT");
        int targets = 0;
        bool found = false;
        for (const std::string& line : lines(listFor(e.listing))) {
            if (line.rfind(" TD ", 0) == 0) ++targets;
            if (line.size() > 27 && line.compare(27, e.mustHaveDays.size(), e.mustHaveDays) == 0) found = true;
        }
        EXPECT_EQ(targets, e.targetLines);
        EXPECT_TRUE(found);
    }
}

// The default screen 12 of a start: its target at the present moment. The
// values and dates agree with the reference model; every third yao point is
// marked.
TEST_F(ListingTest, PresentMomentAgreesWithTheReferenceModel) {
    Screen& screen = screenAt(0.0, 64, 12);
    screen.targetDate = dateIn(Calendar::gregorian, 2026, 12, 23, 14, 50);
    const double zero = reference::dayNumber(Calendar::gregorian, 2055, 7, 16);
    const double D = zero - reference::dayNumber(Calendar::gregorian, 2026, 12, 23, 14, 50);
    host.typeKeys("n");
    listResonancePoints();

    int yaoLines = 0;
    for (const std::string& line : lines(fileText("PRINTER.TXT"))) {
        // The lines of points with a time: "mark" "dd.mm.year  hh:mm".
        if (line.size() < 49 || !std::isdigit(static_cast<unsigned char>(line[4])) || line[19] != ':') continue;
        const double days = std::stod(line.substr(27, 21));
        // The days are read back as printed, to 15 characters.
        const double value = reference::wave(days, 3, 64, 0);
        EXPECT_NEAR(std::stod(line.substr(48)), value, 1e-9 * std::max(1.0, value)) << line;
        const reference::Date date = reference::dateOf(zero - days, Calendar::gregorian);
        char text[64];
        std::snprintf(text, sizeof text, "%02d.%02d.%-5.0f  %02d:%02d", date.day, date.month, date.year, date.hour,
                      date.minute);
        EXPECT_EQ(line.substr(4, std::strlen(text)), text) << line;
        // The 384-day cycle's points lie whole yao steps of 64 days from the
        // target (the other levels' steps are 64 of these or more): every
        // third is a trigram step.
        const double m = (days - D) / 64;
        if (std::fabs(m - std::round(m)) > 1e-6 || std::fabs(m) > 12) continue;
        ++yaoLines;
        const int steps = static_cast<int>(std::round(m));
        EXPECT_EQ(line.substr(0, 4), steps == 0 ? " TD " : steps % 3 == 0 ? "TRP " : "    ") << line;
    }
    EXPECT_GE(yaoLines, 13);
}

// The cycles' steps are whole days, so every point of a cycle listing has
// the target's time of day; it is printed unless that is 06:00, also when
// only the minutes differ.
TEST_F(ListingTest, CycleLinesShowTheTimeUnlessItIsSixOClock) {
    const struct {
        int hour, minute;
        const char* shown;  // in every line of the 384-day cycle, "" for none
    } cases[] = {{6, 0, ""}, {6, 30, "06:30"}, {5, 0, "05:00"}, {18, 0, "18:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour * 100 + c.minute);
        fs::remove("PRINTER.TXT");
        Screen& screen = screenAt(0.0, 64, 12);
        screen.targetDate = dateIn(Calendar::gregorian, 2026, 12, 23, c.hour, c.minute);
        host.typeKeys("n");
        listResonancePoints();
        const std::vector<std::string> printed = lines(fileText("PRINTER.TXT"));
        const auto heading = std::find_if(printed.begin(), printed.end(), [](const std::string& line) {
            return line.rfind("Yao resonance points for 384-day cycle", 0) == 0;
        });
        ASSERT_NE(heading, printed.end());
        int points = 0;
        // The cycle's points, up to the next level's page.
        for (auto line = heading + 3; line != printed.end() && line->find('\f') == std::string::npos; ++line) {
            if (line->size() < 27 || !std::isdigit(static_cast<unsigned char>((*line)[4]))) continue;
            ++points;
            const std::string time = line->substr(15, 12);
            EXPECT_EQ(time.find_first_not_of(' ') == std::string::npos ? "" : time.substr(2, 5), std::string(c.shown))
                << *line;
        }
        EXPECT_GE(points, 13);
    }
}

TEST_F(ListingTest, NothingIsPrintedWithoutAnAnswerOrWithoutAValidTarget) {
    screenAt(1000.0);
    host.typeKeys("<Enter>");
    EXPECT_EQ(listResonancePoints(), ListingResult::notListed);
    EXPECT_FALSE(fs::exists("PRINTER.TXT"));

    Screen& late = screenAt(-5.0);
    ASSERT_GT(+late.targetDate.dayNumber, +late.zeroDate.dayNumber);
    host.typeKeys("x");
    EXPECT_EQ(listResonancePoints(), ListingResult::notListed);
    EXPECT_FALSE(fs::exists("PRINTER.TXT"));
    EXPECT_EQ(trimmedTextRow(statusRow), "Target date is later than zero date.  Please press a key ...");

    // A timespan that is not specified does not matter.
    Screen& noSpan = screenAt(1000.0);
    noSpan.timespan = -1.0;
    host.typeKeys("y");
    EXPECT_EQ(listResonancePoints(), ListingResult::printed);
    EXPECT_TRUE(fs::exists("PRINTER.TXT"));
}

// The print command reports a listing that did not reach the printer; a
// directory in the printer file's place cannot be opened for appending.
TEST_F(ListingTest, APrinterThatCannotBeWrittenIsReportedNotPrinted) {
    fs::create_directory("PRINTER.TXT");
    screenAt(1000.0);
    host.typeKeys("n");
    EXPECT_EQ(listResonancePoints(), ListingResult::printerNotOpened);
    EXPECT_TRUE(fs::is_directory("PRINTER.TXT"));
}

TEST(AppendDaysToZero, Cases) {
    resetProgram();
    const DateRecord zero = dateAtDayNumber(172000.0, Calendar::gregorian);
    struct Case {
        const char* line;
        double dayNumber;
        int valid;
        const char* expected;
    };
    const std::string pad36 = "target date: 21.12.2012" + std::string(13, ' ');
    const Case cases[] = {
        {"target date: 21.12.2012", 172000.0 - 157122.25, 1, "days to zero date = 157,122.250"},
        {"target date: 21.12.2012", 172000.5, 1, "date is beyond zero date"},
        {"target date: 21.12.2012", 172000.0, 1, "days to zero date = 0.000"},
        // From 10^10 days on, no fraction.
        {"target date: 21.12.2012", 172000.0 - 12345678901.5, 1, "days to zero date = 12,345,678,901"},
        {"target date: 21.12.2012", 0.0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "not valid");
        char line[resonanceLineCapacity];
        std::snprintf(line, sizeof line, "%s", c.line);
        DateRecord date = dateAtDayNumber(c.dayNumber, Calendar::gregorian);
        date.valid = static_cast<int16_t>(c.valid);
        appendDaysToZero(line, sizeof line, date, zero);
        EXPECT_EQ(std::string(line), c.expected ? pad36 + c.expected : std::string(c.line));
    }
    // A line already 36 long or longer gets no blanks; a small buffer is not overrun.
    char longLine[resonanceLineCapacity] = "0123456789012345678901234567890123456789";
    const DateRecord date = dateAtDayNumber(171999.0, Calendar::gregorian);
    appendDaysToZero(longLine, sizeof longLine, date, zero);
    EXPECT_EQ(std::string(longLine), "0123456789012345678901234567890123456789days to zero date = 1.000");
    char small[40] = "x";
    appendDaysToZero(small, sizeof small, date, zero);
    EXPECT_EQ(std::string(small), std::string("x") + std::string(35, ' ') + "day");
}

}  // namespace
