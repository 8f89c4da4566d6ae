// Cost of one conversion each way between calendar fields and day numbers,
// near the present and in the far past, and of the texts the panel writes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "calendar/day_numbers.h"
#include "calendar/text.h"
#include "model/state.h"

namespace {

void dateToDayNumber(benchmark::State& state, double year, char calendar) {
    DateRecord record;
    record.year = year;
    record.month = 12;
    record.day = 21;
    record.hour = 23;
    record.minute = 59;
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        dayNumberFromDate(record, calendar);
        benchmark::DoNotOptimize(record.dayNumber);
    }
}

void dayNumberToDate(benchmark::State& state, double dayNumber, char calendar) {
    DateRecord record;
    for (auto _ : state) {
        record.dayNumber = dayNumber;
        benchmark::DoNotOptimize(record);
        dateFromDayNumber(record, calendar);
        benchmark::DoNotOptimize(record);
    }
}

BENCHMARK_CAPTURE(dateToDayNumber, gregorian_2012, 2012.0, 'G');
BENCHMARK_CAPTURE(dateToDayNumber, julian_far_past, -7000000000.0, 'J');
BENCHMARK_CAPTURE(dayNumberToDate, gregorian_2012, 157122.7493, 'G');
BENCHMARK_CAPTURE(dayNumberToDate, julian_far_past, -2556750578103.0, 'J');

void waveValueText(benchmark::State& state) {
    resetProgramState();
    char text[numberTextCapacity];
    double value = -0.8315122;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(numberText(text, value, 14, 1));
    }
}
BENCHMARK(waveValueText);

void daysToZeroText(benchmark::State& state) {
    resetProgramState();
    char text[numberTextCapacity];
    double days = 157122.2500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(days);
        benchmark::DoNotOptimize(dayCountText(text, days));
    }
}
BENCHMARK(daysToZeroText);

}  // namespace

BENCHMARK_MAIN();
