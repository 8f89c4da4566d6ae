/*
 * Builds the value listing as plain text, one line per graph column, and sends it to a stream. The
 * field positions are fixed first, from the texts of the first and last columns that hold a value,
 * and both the heading and the value lines use them. Each line starts as a row of blanks, has its
 * fields copied over at those positions, is cut after the last one and then gets its marks. The
 * listing loop filters the columns and flushes after each line, so that a failed stream ends the
 * work early.
 */
#include "output/value_listing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calendar/day_numbers.h"
#include "calendar/text.h"
#include "console/console.h"
#include "model/layout.h"
#include "model/messages.h"
#include "output/screen_report.h"

namespace {

// Columns count from 0: the three-digit column number fills 0 to 2, which leaves two blanks before
// the date.
constexpr int dateColumn = 5;
constexpr int headingDateColumn = 7;
// Columns within this distance of the target make up its vicinity: 20.
constexpr int vicinityColumns = graphWidth / 18;
// Day counts this large get no fraction: the digits would mean nothing.
constexpr double largestFractionDays = 1.0e12;

// Exactly -1.0 stands for a column without a sample, so the comparison needs no tolerance.
bool noValue(double value) { return value == -1.0; }

char* columnDate(char* text, const Screen& screen, const SampledGraph& columns, int i,
                 const Settings& settings) {
    DateRecord date = dateFromDayNumber(columns.columnDates[i], screen.calendar);
    return dateText(text, numberTextCapacity, "", date, settings);  // no prefix: the capacity of a number
}

char* columnDays(char* text, const Screen& screen, const SampledGraph& columns, int i,
                 const Settings& settings) {
    return yearText(screen.zeroDate.dayNumber - columns.columnDates[i], text, false, settings);
}

// Copies text over the blanks of the line from column on, never past the
// buffer; returns the column after it.
int putField(char* line, int column, const char* text) {
    // No zero byte is copied, so the blanks behind the field stay and a later field can still be
    // placed after it.
    const int room = listingLineWidth - column;
    if (room <= 0) return listingLineWidth;
    const int length = std::min(static_cast<int>(std::strlen(text)), room);
    std::memcpy(line + column, text, static_cast<size_t>(length));
    return column + length;
}

void blankLine(char* line) {
    std::memset(line, ' ', listingLineWidth);
    line[listingLineWidth] = '\0';
}

// Whether v is at least (or at most) each of its two neighbours on either side.
bool localExtremum(const double* v, int i) {
    // Reads two columns on each side, so i must be at least 2 and at most two short of the last
    // column; columnListed sees to that. Equal neighbours pass both tests, so the columns inside a
    // plateau are listed too.
    const bool highest = v[i] >= v[i - 2] && v[i] >= v[i - 1] && v[i] >= v[i + 1] && v[i] >= v[i + 2];
    const bool lowest = v[i] <= v[i - 2] && v[i] <= v[i - 1] && v[i] <= v[i + 1] && v[i] <= v[i + 2];
    return highest || lowest;
}

}  // namespace

void appendMarks(char* line, std::size_t capacity, const SampledGraph& columns, int i, int lastColumn,
                 const ListingOptions& options) {
    const auto append = [&](Msg mark) {
        const std::size_t used = std::strlen(line);
        if (used < capacity) std::snprintf(line + used, capacity - used, "%s", message(mark));
    };
    const double* v = columns.columnValues;
    const double value = v[i];
    // These tests can be this short because columnListed has already dropped what is not a local
    // extremum. In 3, 4, 5, 4, 3 the 5 exceeds its left neighbours and is a maximum; in 3, 4, 5,
    // 6, 7 it would pass the same test. The two columns at either end are listed unchecked, so
    // they are only compared with the extremes of the whole graph.
    if (options.extremaOnly && i >= 2 && i <= lastColumn - 2) {
        // Compared with the two columns to the left only: a plateau gets no mark.
        if (value > v[i - 1] || value > v[i - 2]) append(Msg::markMax);
        else if (value < v[i - 1] || value < v[i - 2]) append(Msg::markMin);
        if (value == columns.valueMax || value == columns.valueMin) append(Msg::markExtremum);
    } else if (value == columns.valueMax) {
        append(Msg::markMaxExtremum);
    } else if (value == columns.valueMin) {
        append(Msg::markMinExtremum);
    }
}

namespace {

void writeLegend(TextStream& stream, const ListingOptions& options) {
    if (options.extremaOnly) {
        streamPrintf(stream, "\n%s", message(Msg::legendLocalExtrema));
        streamPrintf(stream, "\n%s\n", message(Msg::legendTimespanExtremum));
    } else {
        streamPrintf(stream, "\n%s", message(Msg::legendTimespanMaximum));
        streamPrintf(stream, "%s\n", message(Msg::legendTimespanMinimum));
    }
}

}  // namespace

int lastValueColumn(const SampledGraph& columns) {
    for (int i = graphWidth - 1; i >= 0; --i)
        if (!noValue(columns.columnValues[i])) return i;
    return -1;
}

ListingLayout listingLayout(const Screen& screen, const SampledGraph& columns, const Settings& settings) {
    ListingLayout layout;
    layout.lastColumn = lastValueColumn(columns);
    layout.dayFractions = screen.timespan / graphWidth < 1.0;
    if (layout.lastColumn < 0) return layout;
    char first[numberTextCapacity];
    char last[numberTextCapacity];
    const int dates = static_cast<int>(std::max(std::strlen(columnDate(first, screen, columns, 0, settings)),
                                                std::strlen(columnDate(last, screen, columns, layout.lastColumn, settings))));
    // The 3 is the gap before the days: a date of 10 characters fills columns 5 to 14, dateWidth
    // is 13 and the days start at 18.
    layout.dateWidth = dates + 3;
    const int days = static_cast<int>(std::max({std::strlen(columnDays(first, screen, columns, 0, settings)),
                                                std::strlen(columnDays(last, screen, columns, layout.lastColumn, settings)),
                                                std::strlen(message(Msg::daysToZeroDate))}));
    // The 6 holds the decimal point and five digits that valueLine may add to the day count.
    layout.daysWidth = days + 6;
    return layout;
}

bool columnListed(const SampledGraph& columns, int i, int lastColumn, const ListingOptions& options,
                  int targetColumn) {
    // extremaOnly takes precedence: when both options are set, vicinityOnly has no effect.
    if (options.extremaOnly) {
        // The two columns at either end have too few neighbours to compare.
        if (i < 2 || i > lastColumn - 2) return true;
        return localExtremum(columns.columnValues, i);
    }
    // Both ends count: a target at column 100 lists 80 to 120.
    if (options.vicinityOnly) return std::abs(i - targetColumn) <= vicinityColumns;
    return true;
}

char* listingHeading(char* line, const ListingLayout& layout) {
    blankLine(line);
    putField(line, headingDateColumn, message(Msg::dateLower));
    putField(line, layout.dateWidth + 5, message(Msg::daysToZeroDate));
    line[putField(line, layout.dateWidth + layout.daysWidth + 5, message(Msg::waveValueLower))] = '\0';
    return line;
}

char* valueLine(char* line, const Screen& screen, const SampledGraph& columns, int i,
                const ListingLayout& layout, const ListingOptions& options, const Settings& settings) {
    blankLine(line);
    char number[8];
    std::snprintf(number, sizeof number, "%3d", i);
    std::memcpy(line, number, std::strlen(number));

    char field[numberTextCapacity + 16];
    putField(line, dateColumn, columnDate(field, screen, columns, i, settings));

    const double days = screen.zeroDate.dayNumber - columns.columnDates[i];
    yearText(days, field, false, settings);
    if (layout.dayFractions && days < largestFractionDays) {
        // Cut off, not rounded, so that 0.999999 gives 99999 and never a sixth digit. The zero
        // padding keeps the places right: 3.03125 days give 3125, written as 03125.
        const auto fraction = static_cast<unsigned>((days - std::floor(days)) * 100000);
        std::snprintf(field + std::strlen(field), sizeof field - std::strlen(field), "%s%05u",
                      settings.decimalPoint, fraction);
    }
    putField(line, layout.dateWidth + 5, field);

    const int end = putField(line, layout.dateWidth + layout.daysWidth + 5, numberText(field, columns.columnValues[i], 16, 0));
    // The line must end here before the marks are added, since appendMarks writes at the zero
    // byte; otherwise they would land behind the blanks at column 90. The buffer must hold
    // listingLineCapacity bytes.
    line[end] = '\0';
    trimTrailingBlanks(line);
    appendMarks(line, listingLineCapacity, columns, i, layout.lastColumn, options);
    return line;
}

bool writeValueListing(TextStream& stream, const ListingSource& source, const ListingOptions& options,
                       bool toPrinter, bool (*cancelled)(TextStream&)) {
    const Screen& screen = source.screen;
    const SampledGraph& columns = source.columns;
    streamPrintf(stream, "\n%s\n", message(Msg::programName));
    printScreenData(source.screenNumber, stream);
    writeLegend(stream, options);

    const ListingLayout layout = listingLayout(screen, columns, source.settings);
    char line[listingLineCapacity];
    streamWrite(stream, "\n");
    streamWrite(stream, listingHeading(line, layout));
    streamFlush(stream);

    // Stops at the first column without a value, even if later ones have some; with no values at
    // all lastColumn is -1 and no line is written.
    for (int i = 0; i <= layout.lastColumn && !noValue(columns.columnValues[i]); ++i) {
        // Asked before the filter, so a cancel is also noticed while columns are being skipped. It
        // does not show in the result, which reports only on the stream.
        if (cancelled != nullptr && cancelled(stream)) break;
        if (!columnListed(columns, i, layout.lastColumn, options, screen.targetColumn)) continue;
        streamWrite(stream, "\n");
        streamWrite(stream, valueLine(line, screen, columns, i, layout, options, source.settings));
        // A stream that failed takes nothing more; the rest is not worth building.
        if (!streamFlush(stream)) return false;
    }

    // Each value line begins with its line end instead of finishing with it, so the last one is
    // still open here.
    streamWrite(stream, toPrinter ? "\f" : "\n");
    return streamFlush(stream);
}
