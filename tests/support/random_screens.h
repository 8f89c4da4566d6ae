// Random screens as the program can hold them, for the tests of a screen's
// link, and the check that two screens have the same inputs bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "model/layout.h"
#include "model/screen.h"
#include "support/builders.h"
#include "wave/sampling.h"

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Dates typed in a dialog (fields and their day number) or moved along the
// graph (a day number and the fields the program gives it), every calendar,
// number set, factor and type, spans of every size, titles of the display's
// own characters; each one the program can graph.
class RandomScreens {
public:
    explicit RandomScreens(unsigned seed) : random_(seed) {}

    Screen next() {
        for (;;) {
            Screen s{};
            s.calendar = pick(2) ? Calendar::julian : Calendar::gregorian;
            s.zeroDate = typedDate(s.calendar, uniform(-998, 9998), pick(4) == 0);
            const double zeroYear = s.zeroDate.year;
            const int reach = pick(4);
            const double targetYear = reach == 0   ? uniform(-7000000000.0, zeroYear)
                                      : reach == 1 ? uniform(-10000.0, zeroYear)
                                                   : uniform(zeroYear - 200, zeroYear);
            s.targetDate = typedDate(s.calendar, std::floor(targetYear), pick(3) == 0);
            const double decades = std::uniform_real_distribution<double>(-1.2, 12.4)(random_);
            s.timespan = std::pow(10.0, decades);
            if (pick(3) == 0) s.timespan = std::floor(s.timespan) + 0.25;
            s.targetColumn = static_cast<int16_t>(pick(graphWidth));
            // A target moved by columns lies between minutes.
            if (pick(2)) {
                s.targetDate.dayNumber -= pick(400) * (s.timespan / (graphWidth - 1));
                s.targetDate = dateFromDayNumber(s.targetDate.dayNumber, s.calendar);
            }
            s.numberSet = static_cast<int16_t>(pick(4));
            s.waveFactor = static_cast<uint16_t>(24 + pick(45));
            s.graphType = static_cast<int16_t>(pick(2));
            s.titleIsDefault = 1;
            std::snprintf(s.title, sizeof s.title, "Vantoril, V1.23");
            if (pick(3) != 0) {
                s.titleIsDefault = 0;
                const int length = 1 + pick(56);
                for (int k = 0; k < length; ++k) s.title[k] = static_cast<char>(1 + pick(255));
                s.title[length] = '\0';
            }
            if (s.targetDate.dayNumber > s.zeroDate.dayNumber) continue;
            if (s.targetColumn <= 1 && s.targetDate.dayNumber == s.zeroDate.dayNumber) continue;
            if (s.timespan / (s.calendar == Calendar::gregorian ? 365.2425 : 365.25) > 7000010000.0) continue;
            setGraphSpan(s);
            if (validateScreen(s) != Validation::ok) continue;
            return s;
        }
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    DateRecord typedDate(Calendar calendar, double year, bool anyTime) {
        for (;;) {
            DateRecord d = dateIn(calendar, std::floor(year), 1 + pick(12), 1 + pick(31), anyTime ? pick(24) : 6,
                                  anyTime ? pick(60) : 0);
            if (d.valid) return d;
        }
    }

    std::mt19937 random_;
};

// The calendar, dates (the graph's span too), timespan, column, number
// set, factor, type and title: equal, the day numbers and timespan bit for bit.
inline void expectSameInputs(const Screen& read, const Screen& written) {
    EXPECT_EQ(read.calendar, written.calendar);
    for (const auto& [got, want] : {std::pair{&read.zeroDate, &written.zeroDate},
                                    std::pair{&read.targetDate, &written.targetDate},
                                    std::pair{&read.graph.startDate, &written.graph.startDate},
                                    std::pair{&read.graph.endDate, &written.graph.endDate}}) {
        EXPECT_TRUE(sameBits(got->dayNumber, want->dayNumber)) << got->dayNumber << " " << want->dayNumber;
        EXPECT_EQ(field(got->year), field(want->year));
        EXPECT_EQ(field(got->month), field(want->month));
        EXPECT_EQ(field(got->day), field(want->day));
        EXPECT_EQ(field(got->hour), field(want->hour));
        EXPECT_EQ(field(got->minute), field(want->minute));
        EXPECT_EQ(field(got->valid), field(want->valid));
    }
    EXPECT_TRUE(sameBits(read.timespan, written.timespan));
    EXPECT_EQ(field(read.targetColumn), field(written.targetColumn));
    EXPECT_EQ(field(read.numberSet), field(written.numberSet));
    EXPECT_EQ(field(read.waveFactor), field(written.waveFactor));
    EXPECT_EQ(field(read.graphType), field(written.graphType));
    EXPECT_EQ(field(read.titleIsDefault), field(written.titleIsDefault));
    EXPECT_STREQ(read.title, written.title);
}

