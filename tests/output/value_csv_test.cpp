// A value listing to a file named *.CSV: comma-separated values that other
// tools read, held against the reference model's graph rather than the
// program's own sampling.
#include <cmath>
#include <cstdlib>

#include "output/value_csv.h"
#include "print_fixture.h"
#include "support/reference_model.h"

namespace {

const char csvHeader[] = "column,date,time,day number,days to zero date,wave value,row on the graph,max/min mark";

// The fields of one row, quotes taken off as the format has them.
std::vector<std::string> csvFields(const std::string& row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The rows of a CSV file; every line must end in CR LF, the last one too.
std::vector<std::string> csvRows(const std::string& text) {
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> rows = splitLines(text, "\r\n");
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    for (const std::string& row : rows) EXPECT_EQ(row.find('\n'), std::string::npos) << row;
    return rows;
}

// A year as the screen writes it: plain below 10,000, in groups of three
// digits above.
std::string yearText(double year) {
    std::string digits = std::to_string(static_cast<long long>(std::fabs(year)));
    if (std::fabs(year) >= 10000)
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return (year < 0 ? "-" : "") + digits;
}

std::string dateText(const reference::Date& date, char format) {
    char text[32];
    if (format == 'A') std::snprintf(text, sizeof text, "%02d/%02d/", date.month, date.day);
    else std::snprintf(text, sizeof text, "%02d.%02d.", date.day, date.month);
    return text + yearText(date.year);
}

std::string timeText(const reference::Date& date) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", date.hour, date.minute);
    return text;
}

// Whether a text is a whole decimal number with a point and no groups, and
// reads back as exactly the double given.
void expectFullNumber(const std::string& text, double value) {
    EXPECT_EQ(text.find_first_not_of("-0123456789.e+"), std::string::npos) << text;
    char* end = nullptr;
    EXPECT_EQ(std::strtod(text.c_str(), &end), value) << text;
    EXPECT_EQ(*end, '\0') << text;
}

void expectNear(double actual, double expected, double relative) {
    EXPECT_NEAR(actual, expected, relative * std::fmax(1.0, std::fabs(expected)));
}

class ValueCsvTest : public PrintTest {
protected:
    struct Case {
        const char* name;
        Calendar calendar;
        char dateFormat;
        DateRecord zero, target;
        double timespan;
    };

    void setUp(const Case& c) {
        screenSlot(1).calendar = c.calendar;
        program.settings.dateFormat = c.dateFormat;
        setDateSeparators(c.dateFormat);
        setUpScreen(1, c.zero, c.target, c.timespan);
    }

    static reference::Graph modelOf(const Case& c) {
        return reference::graph({.zero = reference::dayNumber(c.calendar, c.zero.year, c.zero.month, c.zero.day),
                                 .target = reference::dayNumber(c.calendar, c.target.year, c.target.month,
                                                                c.target.day, c.target.hour, c.target.minute),
                                 .timespan = c.timespan});
    }
};

TEST_F(ValueCsvTest, EveryColumnIsARowOfTheGraphsValuesInFull) {
    const Case cases[] = {
        // Less than a day per column: times through the day.
        {"values.csv", Calendar::gregorian, 'E', dateFields(2055, 7, 16), dateFields(2000, 1, 1, 10, 30), 100},
        // Far back in a Julian screen in the U.S. format: the grouped years
        // hold commas, so the dates are quoted.
        {"far.csv", Calendar::julian, 'A', dateFields(2012, 12, 21), dateFields(-12000, 3, 1), 365250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(c);
        print(("vnnf" + std::string(c.name) + "<Enter>").c_str());
        std::string upper = c.name;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string text = readText(upper);
        const std::vector<std::string> rows = csvRows(text);
        ASSERT_EQ(rows.size(), 1u + graphWidth);
        EXPECT_EQ(rows[0], csvHeader);

        const reference::Graph model = modelOf(c);
        int largest = 0, smallest = 0;
        for (int i = 0; i < graphWidth; ++i) {
            if (model.values[i] > model.values[largest]) largest = i;
            if (model.values[i] < model.values[smallest]) smallest = i;
        }
        const double zero = reference::dayNumber(c.calendar, c.zero.year, c.zero.month, c.zero.day);
        for (int i = 0; i < graphWidth; ++i) {
            SCOPED_TRACE(rows[i + 1]);
            const std::vector<std::string> f = csvFields(rows[i + 1]);
            ASSERT_EQ(f.size(), 8u);
            EXPECT_EQ(f[0], std::to_string(i));
            const reference::Date date = reference::dateOf(model.dates[i], c.calendar);
            EXPECT_EQ(f[1], dateText(date, c.dateFormat));
            EXPECT_EQ(f[2], timeText(date));
            expectNear(std::strtod(f[3].c_str(), nullptr), model.dates[i], 1e-15);
            expectNear(std::strtod(f[4].c_str(), nullptr), zero - model.dates[i], 1e-12);
            expectNear(std::strtod(f[5].c_str(), nullptr), model.values[i], 1e-12);
            // In full: the texts read back as the very numbers of the graph.
            expectFullNumber(f[3], program.sampled.columnDates[i]);
            expectFullNumber(f[4], screenSlot(1).zeroDate.dayNumber - program.sampled.columnDates[i]);
            expectFullNumber(f[5], program.sampled.columnValues[i]);
            EXPECT_EQ(f[6], std::to_string(model.rows[i]));
            EXPECT_EQ(f[7], i == largest ? "max !!" : i == smallest ? "min !!" : "");
        }
        // A year with groups stands in quotes, as the format has a comma in a field.
        if (c.calendar == Calendar::julian) {
            EXPECT_NE(rows[1].find(",\"03/01/-12,500\","), std::string::npos) << rows[1];
        }
    }
}

TEST_F(ValueCsvTest, TheListingsChoicesOfColumnsAndItsMarksHold) {
    const Case c{"x.csv", Calendar::gregorian, 'E', dateFields(2055, 7, 16), dateFields(2000, 1, 1), 1000};
    setUp(c);
    const reference::Graph model = modelOf(c);
    const std::vector<double>& v = model.values;
    const int last = graphWidth - 1;
    int largest = 0, smallest = 0;
    for (int i = 0; i < graphWidth; ++i) {
        if (v[i] > v[largest]) largest = i;
        if (v[i] < v[smallest]) smallest = i;
    }

    // Only the local extremes, and the two columns at either end: a peak is
    // "max" and a trough "min" by the two columns to their left.
    std::vector<std::string> extremes;
    for (int i = 0; i <= last; ++i) {
        std::string mark;
        if (i >= 2 && i <= last - 2) {
            const bool high = v[i] >= v[i - 2] && v[i] >= v[i - 1] && v[i] >= v[i + 1] && v[i] >= v[i + 2];
            const bool low = v[i] <= v[i - 2] && v[i] <= v[i - 1] && v[i] <= v[i + 1] && v[i] <= v[i + 2];
            if (!high && !low) continue;
            if (v[i] > v[i - 1] || v[i] > v[i - 2]) mark = "max";
            else if (v[i] < v[i - 1] || v[i] < v[i - 2]) mark = "min";
            if (i == largest || i == smallest) mark += mark.empty() ? "!!" : " !!";
        } else {
            mark = i == largest ? "max !!" : i == smallest ? "min !!" : "";
        }
        extremes.push_back(std::to_string(i) + " " + mark);
    }
    // The target's column and the twenty on either side of it.
    std::vector<std::string> vicinity;
    for (int i = 184 - 20; i <= 184 + 20; ++i)
        vicinity.push_back(std::to_string(i) + " " + (i == largest ? "max !!" : i == smallest ? "min !!" : ""));

    const struct {
        const char* keys;
        std::vector<std::string> expected;  // column and mark of every row
    } options[] = {{"vyf" "x.csv<Enter>", extremes}, {"vnyf" "x.csv<Enter>", vicinity}};
    for (const auto& o : options) {
        SCOPED_TRACE(o.keys);
        print(o.keys);
        const std::vector<std::string> rows = csvRows(readText("X.CSV"));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], csvHeader);
        std::vector<std::string> listed;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::vector<std::string> f = csvFields(rows[r]);
            ASSERT_EQ(f.size(), 8u) << rows[r];
            listed.push_back(f[0] + " " + f[7]);
        }
        EXPECT_EQ(listed, o.expected);
    }
}

TEST_F(ValueCsvTest, OnlyANameEndingInCsvGetsCommaSeparatedValues) {
    setUpScreen(1, dateFields(2055, 7, 16), dateFields(2000, 1, 1), 1000);
    const struct {
        const char* typed;
        const char* file;
        bool csv;
    } names[] = {
        {"values.csv", "VALUES.CSV", true}, {"V.CsV", "V.CSV", true},       {"my list.csv", "MYLIST.CSV", true},
        {"values.cs", "VALUES.CS", false},  {"csv", "CSV", false},          {"list.csv.txt", "LIST.CSV.TXT", false},
        {"valuescsv", "VALUESCSV", false},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        print(("vnnf" + std::string(n.typed) + "<Enter>").c_str());
        const std::string text = readText(n.file);
        if (n.csv) {
            EXPECT_TRUE(text.starts_with(std::string(csvHeader) + "\r\n"));
        } else {
            // The listing as ever: its heading, plain line ends.
            EXPECT_TRUE(text.starts_with("\nVantoril\n\nScreen no. 1"));
            EXPECT_EQ(text.find('\r'), std::string::npos);
        }
    }
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"16.12.2026", "16.12.2026"},      {"", ""},     {"16.09.-14,094", "\"16.09.-14,094\""},
        {"say \"max\"", "\"say \"\"max\"\"\""}, {"two\r\nlines", "\"two\r\nlines\""},
    };
    for (const auto& c : cases) {
        char out[64];
        EXPECT_STREQ(csvField(out, sizeof out, c.text), c.field) << c.text;
    }
    // Cut to its room, always ended.
    char small[4];
    EXPECT_STREQ(csvField(small, sizeof small, "a,b,c"), "\"a,");
}

TEST(FullPrecision, EveryDoubleReadsBackExactly) {
    const double values[] = {0.0,    -0.0,          0.1,      1.0 / 3,  0.010714754849530661, 162229.86805555556,
                             -5.5e6, 2.55675e12,    1e-300,   9.999999, -2556750000000.25,    std::nextafter(1.0, 2.0)};
    for (double v : values) {
        char text[64];
        fullPrecision(text, sizeof text, v);
        SCOPED_TRACE(text);
        EXPECT_EQ(std::strtod(text, nullptr), v);
        EXPECT_EQ(std::string(text).find(','), std::string::npos);
    }
    char text[64];
    EXPECT_STREQ(fullPrecision(text, sizeof text, 0.25), "0.25");
    EXPECT_STREQ(fullPrecision(text, sizeof text, 162229.5), "162229.5");
}

}  // namespace
