// The screen record and the date record, byte for byte the record format of
// the screen-set file. A date is a DateRecord in memory too; a screen is a
// Screen (model/screen.h), and a ScreenRecord exists only where a screen is
// read from or written to the file.
//
// Both structs are packed so that one record is one 1854-byte block that is
// saved and loaded whole. Never take the address of a scalar or array
// member of a packed record (it may be misaligned); pass whole DateRecords
// (alignment 1) by reference and index arrays in place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

static_assert(std::endian::native == std::endian::little,
              "records are stored little-endian and copied as raw bytes");
static_assert(sizeof(double) == 8, "day numbers are IEEE 754 binary64");

// The calendar of a screen's dates, held in a record as the letter the
// screen-set file stores ('G', 'J'). A damaged file may leave another byte
// there, which is neither calendar and stays as it was read.
enum class Calendar : char { gregorian = 'G', julian = 'J' };
static_assert(sizeof(Calendar) == 1);

constexpr bool isKnownCalendar(Calendar calendar) {
    return calendar == Calendar::gregorian || calendar == Calendar::julian;
}
// The letter of a calendar as the screen-set file's header stores it.
constexpr char calendarLetter(Calendar calendar) { return static_cast<char>(calendar); }

#pragma pack(push, 1)

// One moment, both as a day number and as calendar fields.
struct DateRecord {
    double dayNumber = 0.0;  // days on the continuous scale; 0.0 = 15 Oct 1582 06:00 Gregorian
    double year = 0.0;       // astronomical year, a whole number
    int16_t month = 0;       // 1 to 12
    int16_t day = 0;         // 1 to the length of the month
    int16_t hour = 0;        // 0 to 23
    int16_t minute = 0;      // 0 to 59
    int16_t valid = 0;       // 1 = dayNumber belongs to the fields and names a real date
};

// Whether the record holds a graph of its inputs. The file stores it as a
// 16-bit 1 (a graph) or 0 (none); any other number a damaged file may hold
// means no graph, and goes back to the file as it was read until the screen
// gets a graph or gives one up (model/screen_record.h).
struct GraphFlag {
    int16_t stored = 0;
};

// One screen as the screen-set file stores it: its inputs and its graph in
// display form, packed together. In memory a screen is a Screen
// (model/screen.h); model/screen_record.h converts between the two.
struct ScreenRecord {
    Calendar calendar{};             // 'G' or 'J' in the file
    uint8_t reserved = 0;            // kept as found, saved with the record
    DateRecord targetDate{};
    DateRecord startDate{};          // the moment at graph column 0
    DateRecord endDate{};            // the moment at the last graph column
    DateRecord zeroDate{};
    double timespan = 0.0;           // days; -1.0 = not specified
    int16_t targetColumn = 0;        // 0 to 368
    int16_t markerTop = 0;           // pixel row where the drawn target marker starts
    double tickDates[50] = {};       // day number of every eighth column; -1.0 = none
    char tickLabels[50][6] = {};     // up to 5 characters and a zero byte
    int16_t xAxisUnit = 0;           // 1 = 10^6 years ... 7 = minutes
    double yTickValues[20] = {};     // wave value at each y tick, bottom first
    int16_t yDecimals = 0;
    int16_t plotY[400] = {};         // pixel row per graph column; -1 = no value
    GraphFlag graphDrawn{};          // the graph fields belong to the present inputs
    uint16_t waveFactor = 0;         // 24 to 68
    int16_t graphType = 0;           // 0 downward-trending, 1 upward-trending
    int16_t numberSet = 0;           // 0 to 3
    int16_t commandCount = 0;        // commands dispatched while current
    int16_t titleIsDefault = 0;      // 1 = title is regenerated whenever shown
    char title[60] = {};             // zero-terminated
};

#pragma pack(pop)

// The wave factors a screen may have; a record read with any other gets the
// default one.
inline constexpr int minWaveFactor = 24;
inline constexpr int maxWaveFactor = 68;
inline constexpr int defaultWaveFactor = 64;

// The record layout as a table: every field's offset and width, checked
// against the struct at compile time so that the file format cannot drift.
struct FieldLayout {
    const char* name;
    std::size_t offset;
    std::size_t width;
};

inline constexpr FieldLayout dateRecordLayout[] = {
    {"dayNumber", 0, 8}, {"year", 8, 8},    {"month", 16, 2}, {"day", 18, 2},
    {"hour", 20, 2},     {"minute", 22, 2}, {"valid", 24, 2},
};

inline constexpr FieldLayout screenRecordLayout[] = {
    {"calendar", 0, 1},        {"reserved", 1, 1},         {"targetDate", 2, 26},
    {"startDate", 28, 26},     {"endDate", 54, 26},        {"zeroDate", 80, 26},
    {"timespan", 106, 8},      {"targetColumn", 114, 2},   {"markerTop", 116, 2},
    {"tickDates", 118, 400},   {"tickLabels", 518, 300},   {"xAxisUnit", 818, 2},
    {"yTickValues", 820, 160}, {"yDecimals", 980, 2},      {"plotY", 982, 800},
    {"graphDrawn", 1782, 2},   {"waveFactor", 1784, 2},    {"graphType", 1786, 2},
    {"numberSet", 1788, 2},    {"commandCount", 1790, 2},  {"titleIsDefault", 1792, 2},
    {"title", 1794, 60},
};

inline constexpr std::size_t dateRecordSize = 26;
inline constexpr std::size_t screenRecordSize = 1854;

constexpr bool layoutIsContiguous(const FieldLayout* fields, std::size_t count, std::size_t size) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (fields[i].offset != next) return false;
        next += fields[i].width;
    }
    return next == size;
}

static_assert(sizeof(GraphFlag) == 2);
static_assert(sizeof(DateRecord) == dateRecordSize);
static_assert(sizeof(ScreenRecord) == screenRecordSize);
static_assert(alignof(DateRecord) == 1 && alignof(ScreenRecord) == 1);
static_assert(layoutIsContiguous(dateRecordLayout, std::size(dateRecordLayout), dateRecordSize));
static_assert(layoutIsContiguous(screenRecordLayout, std::size(screenRecordLayout), screenRecordSize));

#define VANTORIL_CHECK_OFFSET(Type, table, index, member)                     \
    static_assert(offsetof(Type, member) == table[index].offset &&           \
                  sizeof(Type::member) == table[index].width, #member)
VANTORIL_CHECK_OFFSET(DateRecord, dateRecordLayout, 0, dayNumber);
VANTORIL_CHECK_OFFSET(DateRecord, dateRecordLayout, 1, year);
VANTORIL_CHECK_OFFSET(DateRecord, dateRecordLayout, 2, month);
VANTORIL_CHECK_OFFSET(DateRecord, dateRecordLayout, 3, day);
VANTORIL_CHECK_OFFSET(DateRecord, dateRecordLayout, 4, hour);
VANTORIL_CHECK_OFFSET(DateRecord, dateRecordLayout, 5, minute);
VANTORIL_CHECK_OFFSET(DateRecord, dateRecordLayout, 6, valid);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 0, calendar);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 1, reserved);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 2, targetDate);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 3, startDate);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 4, endDate);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 5, zeroDate);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 6, timespan);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 7, targetColumn);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 8, markerTop);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 9, tickDates);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 10, tickLabels);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 11, xAxisUnit);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 12, yTickValues);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 13, yDecimals);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 14, plotY);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 15, graphDrawn);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 16, waveFactor);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 17, graphType);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 18, numberSet);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 19, commandCount);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 20, titleIsDefault);
VANTORIL_CHECK_OFFSET(ScreenRecord, screenRecordLayout, 21, title);
#undef VANTORIL_CHECK_OFFSET
