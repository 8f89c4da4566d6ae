// Whole-program results held against the reference model: a screen as the
// program left it, checked from its inputs alone. The model takes
// the calendar fields of the dates (what the user typed), never the day
// numbers the program stored, and the rows, ticks and span of its graph must
// come out as the model has them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/screen_graph.h"
#include "model/screen.h"
#include "support/reference_model.h"

namespace reference {

// The day number of a record's calendar fields, by the model.
inline double dayNumberOfFields(const DateRecord& date, Calendar calendar) {
    return dayNumber(calendar, date.year, date.month, date.day, date.hour, date.minute);
}

// The model's screen for a record's inputs; the target is taken from its
// fields, or from its day number when `targetByDayNumber` (a target that a
// move or a search placed by arithmetic on day numbers, not by typing).
inline Screen screenOf(const ::Screen& record, bool targetByDayNumber = false) {
    Screen screen;
    screen.zero = dayNumberOfFields(record.zeroDate, record.calendar);
    screen.target = targetByDayNumber ? record.targetDate.dayNumber
                                      : dayNumberOfFields(record.targetDate, record.calendar);
    screen.timespan = record.timespan;
    screen.targetColumn = record.targetColumn;
    screen.factor = record.waveFactor;
    screen.set = record.numberSet;
    screen.graphType = record.graphType;
    return screen;
}

// The screen's graph is the model's graph of its inputs: the same day
// numbers for its dates, the same row in every column, the same tick dates.
inline void expectGraphOfTheModel(const ::Screen& record, bool targetByDayNumber = false) {
    ASSERT_TRUE(graphIsCurrent(record));
    const Screen screen = screenOf(record, targetByDayNumber);
    EXPECT_NEAR(record.zeroDate.dayNumber, screen.zero, 1e-9);
    EXPECT_NEAR(record.targetDate.dayNumber, screen.target, 1e-9);
    const Graph g = graph(screen);
    EXPECT_NEAR(record.graph.startDate.dayNumber, g.start, 1e-9);
    EXPECT_NEAR(record.graph.endDate.dayNumber, g.end, 1e-9);
    int wrongRows = 0;
    std::string first;
    for (int i = 0; i < columns; ++i) {
        if (record.graph.plotY[i] == g.rows[i]) continue;
        if (wrongRows++ == 0) {
            first = "column " + std::to_string(i) + ": row " + std::to_string(record.graph.plotY[i]) + ", the model's " +
                    std::to_string(g.rows[i]);
        }
    }
    EXPECT_EQ(wrongRows, 0) << "first " << first;
    for (int n = 0; n < 47; ++n) {
        const double tick = record.graph.tickDates[n];
        if (g.tickDates[n] == -1.0) EXPECT_EQ(tick, -1.0) << "tick " << n;
        else EXPECT_NEAR(tick, g.tickDates[n], 1e-9) << "tick " << n;
    }
}

}  // namespace reference
