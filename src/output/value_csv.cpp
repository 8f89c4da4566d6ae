#include "output/value_csv.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calendar/day_numbers.h"
#include "calendar/text.h"
#include "console/console.h"
#include "model/messages.h"

namespace {

constexpr char csvEnding[] = ".CSV";
// Wide enough for a date with a grouped year of thousands of millions, and
// for any double in its shortest form.
constexpr int fieldCapacity = 2 * numberTextCapacity + 2;

void putField(TextStream& stream, const char* text, bool last = false) {
    char field[fieldCapacity];
    streamWrite(stream, csvField(field, sizeof field, text));
    streamWrite(stream, last ? "\n" : ",");
}

void putNumber(TextStream& stream, double value) {
    char text[fieldCapacity];
    putField(stream, fullPrecision(text, sizeof text, value));
}

}  // namespace

bool namesCsvFile(const char* name) {
    const std::size_t length = std::strlen(name);
    const std::size_t ending = sizeof csvEnding - 1;
    return length > ending && std::strcmp(name + length - ending, csvEnding) == 0;
}

char* csvField(char* out, int size, const char* text) {
    if (std::strpbrk(text, ",\"\r\n") == nullptr) {
        std::snprintf(out, static_cast<std::size_t>(size), "%s", text);
        return out;
    }
    int at = 0;
    const auto put = [&](char c) {
        if (at < size - 1) out[at++] = c;
    };
    put('"');
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"') put('"');
        put(*c);
    }
    put('"');
    out[at] = '\0';
    return out;
}

char* fullPrecision(char* out, int size, double value) {
    // The plain form of to_chars is the shortest that reads back exactly,
    // in the "C" locale's terms whatever the system's locale.
#if defined(__cpp_lib_to_chars)
    const std::to_chars_result result = std::to_chars(out, out + size - 1, value);
    *(result.ec == std::errc{} ? result.ptr : out) = '\0';
#else
    // A standard library without to_chars for doubles: the shortest "%g"
    // form that reads back exactly.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(out, static_cast<std::size_t>(size), "%.*g", precision, value);
        if (std::strtod(out, nullptr) == value) break;
    }
#endif
    return out;
}

bool writeValueCsv(TextStream& stream, const ListingSource& source, const ListingOptions& options) {
    const Screen& screen = source.screen;
    const SampledGraph& columns = source.columns;
    const int lastColumn = lastValueColumn(columns);
    streamPrintf(stream, "%s\n", message(Msg::csvHeaderRow));
    for (int i = 0; i <= lastColumn && columns.columnValues[i] != -1.0; ++i) {
        if (!columnListed(columns, i, lastColumn, options, screen.targetColumn)) continue;
        DateRecord moment = dateFromDayNumber(columns.columnDates[i], screen.calendar);
        char text[fieldCapacity];
        std::snprintf(text, sizeof text, "%d", i);
        putField(stream, text);
        putField(stream, dateText(text, "", moment, source.settings));
        putField(stream, timeText(text, moment.hour, moment.minute, source.settings));
        putNumber(stream, columns.columnDates[i]);
        putNumber(stream, screen.zeroDate.dayNumber - columns.columnDates[i]);
        putNumber(stream, columns.columnValues[i]);
        std::snprintf(text, sizeof text, "%d", screen.graph.plotY[i]);
        putField(stream, text);
        // The listing's marks without the blank that parts them from the value.
        char marks[listingLineCapacity] = "";
        appendMarks(marks, sizeof marks, columns, i, lastColumn, options);
        putField(stream, marks[0] == ' ' ? marks + 1 : marks, true);
        // A stream that failed takes nothing more; the rest is not worth building.
        if (!streamFlush(stream)) return false;
    }
    return streamFlush(stream);
}
