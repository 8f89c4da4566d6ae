// The data table's date lines and the timespan block of the panel, and the
// timespan as one line of a report.
#pragma once

#include "model/records.h"

struct TextStream;

struct Screen;

// Line 1 (left), 2 (target) or 3 (right) of the panel's data table: label and
// date, the days to the screen's zero date and the screen's wave value there
// with its row of powers.
void panelDateLine(const Screen& screen, const double* powers, const DateRecord& date, int line, const char* label);

// The panel's timespan block: "Timespan:" and the timespan's parts in the
// calendar's years, one per row. False when the timespan is out of range:
// the block then reads "unspecified" (the caller marks the screen's timespan
// as not specified).
bool timespanText(double timespanDays, Calendar calendar);
// The same timespan on one line of a report: "\n   timespan:  " and the
// parts joined by " and ", or "unspecified"; false as above.
bool timespanText(TextStream& stream, double timespanDays, Calendar calendar);
