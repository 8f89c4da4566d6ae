// The wave value listing as comma-separated values, for spreadsheets and
// scripts: a listing file whose name ends in ".CSV" gets one header row and
// then one row per listed column, with the numbers in full.
#pragma once

#include "output/value_listing.h"

struct TextStream;

// Whether a listing under this name is written as comma-separated values.
bool namesCsvFile(const char* name);

// One field of a row as the format wants it: quoted (with its quotes
// doubled) when it holds a comma, a quote or a line end, otherwise as it is.
// Writes at most size bytes with the zero byte; returns out.
char* csvField(char* out, int size, const char* text);

// The shortest decimal text that reads back as exactly this double, with a
// point and no digit groups ("0.01071475484953", "-2.5e+12").
char* fullPrecision(char* out, int size, double value);

// Writes the header row and the rows of the listed columns: column, date and
// time in the screen's calendar and date format, day number, days to the
// zero date, wave value, the row on the graph and the listing's max/min
// mark. Each row ends in "\n", which a CR LF stream writes as CR LF.
// Returns whether the stream took everything.
bool writeValueCsv(TextStream& stream, const ListingSource& source, const ListingOptions& options);
