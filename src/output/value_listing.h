// The wave value listing: one line per pixel column of a screen's sampled
// graph with the column number, its date, its days before the zero date and
// the wave value, optionally only the local extrema or only the columns near
// the target. The lines are built from explicit arguments, so the same code
// serves the print command, the tests and the benchmark.
#pragma once

#include "model/screen.h"
#include "model/settings.h"
#include "model/sampled_graph.h"

struct TextStream;

struct ListingOptions {
    bool extremaOnly = false;    // only local maxima and minima
    bool vicinityOnly = false;   // only the columns near the target
};

// The columns a listing covers and the widths of its fields, computed once
// from the first and the last column with a value.
struct ListingLayout {
    int lastColumn = -1;         // the last column with a value; -1: none has one
    int dateWidth = 0;           // the longer date text, plus 3
    int daysWidth = 0;           // the longest day count or its heading, plus 6
    bool dayFractions = false;   // less than a day per column: days get five decimals
};

// The line buffer: fields stand at fixed columns of 90 blanks; markers
// follow the last field.
inline constexpr int listingLineWidth = 90;
inline constexpr int listingLineCapacity = listingLineWidth + 16;

int lastValueColumn(const SampledGraph& columns);
ListingLayout listingLayout(const Screen& screen, const SampledGraph& columns, const Settings& settings);
// Whether column i (0 to layout.lastColumn) is listed.
bool columnListed(const SampledGraph& columns, int i, int lastColumn, const ListingOptions& options,
                  int targetColumn);
// Appends column i's marks to line: " max", " min" and " !!" as the options
// call for them (at most 7 characters).
void appendMarks(char* line, std::size_t capacity, const SampledGraph& columns, int i, int lastColumn,
                 const ListingOptions& options);
// "date", "Days to zero date" and "wave value" over their fields.
char* listingHeading(char* line, const ListingLayout& layout);
// The line of column i, without its line end, marks included.
char* valueLine(char* line, const Screen& screen, const SampledGraph& columns, int i,
                const ListingLayout& layout, const ListingOptions& options, const Settings& settings);

// What the listing reads of the program: the screen, its number for the
// data block, the sampled columns and the settings its texts follow.
struct ListingSource {
    int screenNumber;
    const Screen& screen;
    const SampledGraph& columns;
    const Settings& settings;
};

// Writes the whole listing to the stream: heading with the screen's data
// block and the legend, the value lines, then a form feed (toPrinter) or a
// line end. cancelled, when given, is asked before each value line and ends
// the lines early when it says so; the closing still follows. Returns
// whether the stream took everything.
bool writeValueListing(TextStream& stream, const ListingSource& source, const ListingOptions& options,
                       bool toPrinter, bool (*cancelled)(TextStream&));
