// Cost of one conversion each way between calendar fields and day numbers,
// near the present and in the far past, and of the texts the panel writes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "calendar/day_numbers.h"
#include "calendar/text.h"
#include "model/settings.h"
#include "support/builders.h"

namespace {

// Each result is the input of the next pass, so the conversions run as a chain, each waiting for
// the one before. The fields are built once, outside the timed loop.
void dateToDayNumber(benchmark::State& state, double year, Calendar calendar) {
    DateRecord record = dateFields(year, 12, 21, 23, 59);
    for (auto _ : state) {
        // Makes the compiler treat the record as changed, so the conversion can't be worked out
        // once ahead of the loop.
        benchmark::DoNotOptimize(record);
        record = dayNumberFromDate(record, calendar);
        benchmark::DoNotOptimize(record.dayNumber);
    }
}

void dayNumberToDate(benchmark::State& state, double dayNumber, Calendar calendar) {
    DateRecord record;
    for (auto _ : state) {
        // Set anew in each pass, since the assignment below replaces the whole record; so every
        // pass converts the same day number, without drift from rounding.
        record.dayNumber = dayNumber;
        benchmark::DoNotOptimize(record);
        record = dateFromDayNumber(record.dayNumber, calendar);
        benchmark::DoNotOptimize(record);
    }
}

BENCHMARK_CAPTURE(dateToDayNumber, gregorian_2012, 2012.0, Calendar::gregorian);
BENCHMARK_CAPTURE(dateToDayNumber, julian_far_past, -7000000000.0, Calendar::julian);
BENCHMARK_CAPTURE(dayNumberToDate, gregorian_2012, 157122.7493, Calendar::gregorian);
BENCHMARK_CAPTURE(dayNumberToDate, julian_far_past, -2556750578103.0, Calendar::julian);

void waveValueText(benchmark::State& state) {
    char text[numberTextCapacity];
    double value = -0.8315122;
    for (auto _ : state) {
        // Hides the constant from the compiler, which could otherwise prepare the text once for
        // all passes.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(numberText(text, value, 14, true));
    }
}
BENCHMARK(waveValueText);

void daysToZeroText(benchmark::State& state) {
    const Settings settings = defaultSettings;
    char text[numberTextCapacity];
    double days = 157122.2500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(days);
        benchmark::DoNotOptimize(dayCountText(text, days, settings));
    }
}
BENCHMARK(daysToZeroText);

}  // namespace

BENCHMARK_MAIN();
