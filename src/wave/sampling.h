// The checks before a graph, the span of the graph around its target date,
// and the sampling of the wave over the graph's pixel columns.
#pragma once

#include <cstdint>

// Error codes of validateScreen, in the order the checks run.
namespace validation {
inline constexpr int16_t ok = 0;
inline constexpr int16_t calendarNotSpecified = -1;
inline constexpr int16_t zeroDateNotValid = -2;
inline constexpr int16_t targetDateNotValid = -3;
inline constexpr int16_t targetAfterZeroDate = -4;
inline constexpr int16_t timespanNotSpecified = -5;
inline constexpr int16_t timespanInvalid = -6;
inline constexpr int16_t timespanTooShort = -7;
inline constexpr int16_t startDateNotValid = -8;
inline constexpr int16_t endDateNotValid = -9;
inline constexpr int16_t startDateTooEarly = -10;
}  // namespace validation

// 0 when the current screen can be graphed, else the code of the first
// check that fails.
int16_t validateScreen();
// The message of the code on the status row; waits for a key.
void reportValidationError(int16_t code);

// Places the slot's timespan around its target date: startDate at column 0,
// endDate at the last column, the target at targetColumn (184 when out of
// range). 0, or -1 (no valid target date), or -2 (no positive timespan); on
// failure only the valid flags of startDate and endDate are cleared.
int16_t setGraphSpan(int slot);
// Days per pixel column of the slot's graph, or -1.0 without a valid span.
double columnStep(int slot);

// Samples the current screen's wave over the 369 columns into the column
// arrays and the record's plotY and tickDates. withLabels: also chooses and
// writes the x labels as it goes and the y labels at the end; otherwise a
// small progress mark flickers at the cursor.
void sampleWave(bool withLabels);
// The 'F' command: validate, then sample with labels and draw the curve, or
// report why not.
void graphCommand();
// Samples without labels behind a notice on the status row.
void sampleWithPause();
