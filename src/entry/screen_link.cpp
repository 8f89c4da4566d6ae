// Reading and writing a screen's link.
//
// Reading: take what follows '#', split it at '&' into name=value pairs,
// decode each value's percent escapes, then build the screen from a new
// screen's values in a fixed order (calendar, zero date, target, timespan,
// column, number set, factor, type, title) under the limits the entry
// dialogs keep, and place the graph's span around the target: a link that
// names a screen the program could not graph is refused like one that
// cannot be read.
//
// Writing: each number in the shortest decimal that reads back to the same
// double, each moment as the date and time that give its day number. A
// target moved off the minute is written as its days before the zero date
// when some decimal gives the day number back exactly through the same
// subtraction the reader makes, and otherwise with seconds.
#include "entry/screen_link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/day_numbers.h"
#include "calendar/timespan_text.h"
#include "calendar/year_lengths.h"
#include "console/cp437.h"
#include "entry/entry_rules.h"
#include "model/layout.h"
#include "model/messages.h"
#include "model/settings.h"
#include "wave/sampling.h"

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr int longestTitle = panelColumn - 1;  // as the title dialog takes it
constexpr double defaultSpanDays = defaultSettings.startTimespan;

// [SECTION] Small readers

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (lowered(a[k]) != lowered(b[k])) return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value with its %XX escapes decoded; false at a broken escape.
bool percentDecoded(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '%') {
            out += text[k];
            continue;
        }
        if (k + 2 >= text.size()) return false;
        const int high = hexValue(text[k + 1]);
        const int low = hexValue(text[k + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        k += 2;
    }
    return true;
}

// A decimal number: [+-]digits[.digits][e[+-]digits], at least one digit
// before the exponent. The conversion is the C library's, exact to the
// nearest double.
bool readDecimal(const std::string& text, double& value) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponentDigits = 0;
        while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (at != text.size()) return false;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

// A whole number of at most nine digits.
bool readWhole(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A moment as written in a link: [-]YYYY-MM-DDTHH:MM[:SS[.ffff]].
struct WrittenMoment {
    double year = 0;
    int month = 0, day = 0, hour = 0, minute = 0;
    bool hasSeconds = false;
    double seconds = 0;
};

bool readFixedDigits(const std::string& text, std::size_t& at, int count, int& value) {
    value = 0;
    for (int k = 0; k < count; ++k, ++at) {
        if (at >= text.size() || !isDigit(text[at])) return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

bool readSeparator(const std::string& text, std::size_t& at, char separator) {
    if (at >= text.size() || text[at] != separator) return false;
    ++at;
    return true;
}

bool readMomentText(const std::string& text, WrittenMoment& moment) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++at;
    // Up to eleven digits: seven thousand million years back, with room.
    double year = 0;
    std::size_t digits = 0;
    for (; at < text.size() && isDigit(text[at]) && digits < 12; ++at, ++digits) year = year * 10 + (text[at] - '0');
    if (digits == 0 || digits > 11) return false;
    moment.year = negative ? -year : year;
    if (!readSeparator(text, at, '-') || !readFixedDigits(text, at, 2, moment.month) ||
        !readSeparator(text, at, '-') || !readFixedDigits(text, at, 2, moment.day) ||
        !readSeparator(text, at, 'T') || !readFixedDigits(text, at, 2, moment.hour) ||
        !readSeparator(text, at, ':') || !readFixedDigits(text, at, 2, moment.minute))
        return false;
    if (at == text.size()) return true;
    if (text[at] != ':') return false;
    ++at;
    const std::size_t secondsStart = at;
    int wholeSeconds = 0;
    if (!readFixedDigits(text, at, 2, wholeSeconds)) return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t fractionStart = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        if (at == fractionStart) return false;
    }
    if (at != text.size()) return false;
    moment.hasSeconds = true;
    moment.seconds = std::strtod(text.c_str() + secondsStart, nullptr);
    return true;
}

// [SECTION] Why a link is refused

char problemText[512];

const char* refuse(Msg reason) {
    std::snprintf(problemText, sizeof problemText, "%s", message(reason));
    return problemText;
}

// A value quoted in a reason, cut short so that a long one stays readable.
std::string quoted(std::string_view value) {
    constexpr std::size_t longest = 60;
    if (value.size() <= longest) return std::string(value);
    return std::string(value.substr(0, longest)) + "...";
}

const char* refuse(Msg reason, std::string_view first) {
    std::snprintf(problemText, sizeof problemText, message(reason), quoted(first).c_str());
    return problemText;
}

const char* refuse(Msg reason, std::string_view first, std::string_view second) {
    std::snprintf(problemText, sizeof problemText, message(reason), quoted(first).c_str(), quoted(second).c_str());
    return problemText;
}

const char* refuse(Msg reason, std::string_view first, std::string_view second, std::string_view third) {
    std::snprintf(problemText, sizeof problemText, message(reason), quoted(first).c_str(), quoted(second).c_str(),
                  quoted(third).c_str());
    return problemText;
}

const char* calendarName(Calendar calendar) {
    return message(calendar == Calendar::julian ? Msg::julian : Msg::gregorian);
}

// [SECTION] The parameters

enum Parameter { calendarParameter, zeroParameter, targetParameter, daysParameter, spanParameter,
                 columnParameter, setParameter, factorParameter, typeParameter, titleParameter,
                 embedParameter, parameterCount };

constexpr const char* parameterNames[parameterCount] = {
    "cal", "zero", "target", "days", "span", "col", "set", "factor", "type", "title", "embed",
};

struct Parameters {
    bool given[parameterCount] = {};
    std::string value[parameterCount];
};

// Splits the link into its parameters; nullptr, or why it cannot.
const char* splitParameters(std::string_view link, Parameters& parameters) {
    while (!link.empty()) {
        const std::size_t end = link.find('&');
        const std::string_view pair = link.substr(0, end);
        link = end == std::string_view::npos ? std::string_view() : link.substr(end + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        int found = -1;
        for (int k = 0; k < parameterCount; ++k)
            if (sameWord(name, parameterNames[k])) found = k;
        // embed stands alone; every other parameter has a value.
        if (found < 0 || (found != embedParameter && equals == std::string_view::npos))
            return refuse(Msg::linkUnknownParameter, pair);
        if (parameters.given[found]) return refuse(Msg::linkParameterTwice, parameterNames[found]);
        parameters.given[found] = true;
        if (!percentDecoded(value, parameters.value[found])) return refuse(Msg::linkBadEscape, pair);
    }
    return nullptr;
}

// A moment of the calendar from its written form; nullptr, or why not.
const char* readMoment(Parameter parameter, const std::string& text, Calendar calendar, DateRecord& date) {
    const char* name = parameterNames[parameter];
    WrittenMoment written;
    if (!readMomentText(text, written)) return refuse(Msg::linkBadDateForm, name, text);
    if (written.hour > 23 || written.minute > 59 || written.seconds >= 60)
        return refuse(Msg::linkNoSuchDate, name, text, calendarName(calendar));
    DateRecord read{};
    read.year = written.year;
    read.month = static_cast<int16_t>(written.month);
    read.day = static_cast<int16_t>(written.day);
    read.hour = static_cast<int16_t>(written.hour);
    read.minute = static_cast<int16_t>(written.minute);
    read = dayNumberFromDate(read, calendar);
    if (!read.valid) return refuse(Msg::linkNoSuchDate, name, text, calendarName(calendar));
    // Seconds place a moment between two minutes; its fields are then the
    // program's own for that day number, as after a move of the target.
    if (written.hasSeconds) {
        read.dayNumber = read.dayNumber + written.seconds / secondsPerDay;
        read = dateFromDayNumber(read.dayNumber, calendar);
    }
    date = read;
    return nullptr;
}

// The zero date a new screen gets: 16 July 2055 at 06:00 in the Gregorian
// calendar, shown in the screen's calendar.
DateRecord defaultZeroDate(Calendar calendar) {
    DateRecord zero{};
    zero.year = defaultSettings.defaultZeroYear;
    zero.month = defaultSettings.defaultZeroMonth;
    zero.day = defaultSettings.defaultZeroDay;
    zero.hour = 6;
    zero = dayNumberFromDate(zero, defaultSettings.defaultCalendar);
    if (calendar != defaultSettings.defaultCalendar) zero = dateFromDayNumber(zero.dayNumber, calendar);
    return zero;
}

// The title from its UTF-8 text, in the console's character set.
const char* readTitle(const std::string& text, Screen& screen) {
    char title[sizeof screen.title] = {};
    int length = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                             : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (bytes == 0 || at + bytes > text.size()) return refuse(Msg::linkTitleNotUtf8);
        char32_t codePoint = bytes == 1 ? lead : lead & (0x7F >> bytes);
        for (std::size_t k = 1; k < bytes; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80) return refuse(Msg::linkTitleNotUtf8);
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        constexpr char32_t leastCodePoint[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < leastCodePoint[bytes] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            return refuse(Msg::linkTitleNotUtf8);
        const int byte = unicodeToCp437(codePoint);
        if (byte <= 0) {
            // A control character is named by its number: as itself it would
            // not be seen, or would act on the terminal that shows the message.
            char named[12];
            std::snprintf(named, sizeof named, "U+%04X", static_cast<unsigned>(codePoint));
            const bool control = codePoint < 0x20 || codePoint == 0x7F;
            return refuse(Msg::linkTitleCharacter,
                          control ? std::string_view(named) : std::string_view(text).substr(at, bytes));
        }
        if (length == longestTitle) return refuse(Msg::linkTitleTooLong);
        title[length++] = static_cast<char>(byte);
        at += bytes;
    }
    if (length == 0) {
        screen.titleIsDefault = 1;
        std::snprintf(screen.title, sizeof screen.title, "%s", defaultTitle());
    } else {
        screen.titleIsDefault = 0;
        std::memcpy(screen.title, title, sizeof title);
    }
    return nullptr;
}

const char* whyNotGraphed(Validation validation) {
    switch (validation) {
        case Validation::startDateNotValid: return refuse(Msg::linkCannotGraph, message(Msg::startDateNotValid));
        case Validation::endDateNotValid: return refuse(Msg::linkCannotGraph, message(Msg::endDateNotValid));
        case Validation::startDateTooEarly: return refuse(Msg::linkCannotGraph, message(Msg::startDateTooEarly));
        default: return refuse(Msg::linkCannotGraph, message(Msg::timespanInvalid));
    }
}

// The screen the parameters name, checked in the order of the record.
const char* buildScreen(const Parameters& given, Screen& screen) {
    const auto& value = given.value;
    screen.calendar = Calendar::gregorian;
    if (given.given[calendarParameter]) {
        if (sameWord(value[calendarParameter], "G")) screen.calendar = Calendar::gregorian;
        else if (sameWord(value[calendarParameter], "J")) screen.calendar = Calendar::julian;
        else return refuse(Msg::linkBadCalendar, value[calendarParameter]);
    }
    const Calendar calendar = screen.calendar;

    screen.zeroDate = defaultZeroDate(calendar);
    if (given.given[zeroParameter]) {
        if (const char* problem = readMoment(zeroParameter, value[zeroParameter], calendar, screen.zeroDate))
            return problem;
        if (!zeroYearInRange(screen.zeroDate.year)) return refuse(Msg::linkZeroYearOutOfRange, value[zeroParameter]);
    }

    if (!given.given[targetParameter] && !given.given[daysParameter]) return refuse(Msg::linkNoTarget);
    if (given.given[targetParameter]) {
        if (const char* problem = readMoment(targetParameter, value[targetParameter], calendar, screen.targetDate))
            return problem;
    }
    // The days before the zero date win over the written target: they are
    // how a target between two minutes is carried exactly.
    if (given.given[daysParameter]) {
        double days = 0;
        if (!readDecimal(value[daysParameter], days)) return refuse(Msg::linkBadNumber, "days", value[daysParameter]);
        if (days < 0) return refuse(Msg::linkNegativeDays, value[daysParameter]);
        screen.targetDate = dateBeforeZero(screen.zeroDate, days, calendar);
    }
    if (screen.targetDate.year < targetYearEarliest) return refuse(Msg::linkTargetTooEarly);
    if (screen.targetDate.dayNumber > screen.zeroDate.dayNumber) return refuse(Msg::linkTargetAfterZero);

    screen.timespan = defaultSpanDays;
    if (given.given[spanParameter]) {
        const std::string& text = value[spanParameter];
        double span = 0.0;
        if (!readDecimal(text, span)) return refuse(Msg::linkBadNumber, "span", text);
        screen.timespan = span;
        if (!(screen.timespan >= minTimespan)) return refuse(Msg::linkSpanTooShort, text);
        if (screen.timespan / daysPerYear(calendar) > maxTimespanYears) return refuse(Msg::linkSpanTooLong, text);
    }

    screen.targetColumn = graphWidth / 2;
    if (given.given[columnParameter]) {
        int column = 0;
        if (!readWhole(value[columnParameter], column) || column >= graphWidth)
            return refuse(Msg::linkBadColumn, value[columnParameter]);
        screen.targetColumn = static_cast<int16_t>(column);
    }
    if (screen.targetColumn <= 1 && screen.targetDate.dayNumber == screen.zeroDate.dayNumber)
        return refuse(Msg::linkTargetOnZeroAtEdge);

    screen.numberSet = 3;
    if (given.given[setParameter]) {
        int found = -1;
        for (int k = 0; k < 4; ++k)
            if (sameWord(value[setParameter], message(numberSetNamesFirst + k))) found = k;
        if (found < 0) return refuse(Msg::linkBadNumberSet, value[setParameter]);
        screen.numberSet = static_cast<int16_t>(found);
    }

    screen.waveFactor = defaultWaveFactor;
    if (given.given[factorParameter]) {
        int factor = 0;
        if (!readWhole(value[factorParameter], factor) || factor < waveFactorLowest || factor > waveFactorHighest)
            return refuse(Msg::linkBadFactor, value[factorParameter]);
        screen.waveFactor = static_cast<uint16_t>(factor);
    }

    screen.graphType = 0;
    if (given.given[typeParameter]) {
        if (sameWord(value[typeParameter], "down")) screen.graphType = 0;
        else if (sameWord(value[typeParameter], "up")) screen.graphType = 1;
        else return refuse(Msg::linkBadType, value[typeParameter]);
    }

    if (const char* problem = readTitle(given.given[titleParameter] ? value[titleParameter] : "", screen))
        return problem;

    setGraphSpan(screen);
    const Validation validation = validateScreen(screen);
    if (validation != Validation::ok) return whyNotGraphed(validation);
    return nullptr;
}

// [SECTION] Writing

// Appends to a fixed buffer; remembers when it overflowed.
struct LinkText {
    char* out;
    std::size_t size;
    std::size_t length = 0;
    bool overflowed = false;

    void add(const char* text) {
        const std::size_t count = std::strlen(text);
        if (length + count >= size) {
            overflowed = true;
            return;
        }
        std::memcpy(out + length, text, count + 1);
        length += count;
    }
};

// The value to that many significant digits, without an exponent where the
// plain form is as exact ("400", not "4e+02"; "1e+20" stays).
void decimalOfDigits(double value, int digits, char* out, std::size_t size) {
    std::snprintf(out, size, "%.*g", digits, value);
    const char* exponentAt = std::strchr(out, 'e');
    if (exponentAt == nullptr) return;
    const int exponent = std::atoi(exponentAt + 1);
    if (exponent < -4 || exponent > 15) return;
    char plain[64];
    std::snprintf(plain, sizeof plain, "%.*f", std::max(0, digits - 1 - exponent), value);
    if (sameBits(std::strtod(plain, nullptr), std::strtod(out, nullptr))) std::snprintf(out, size, "%s", plain);
}

// The shortest decimal that reads back to the value.
void shortestDecimal(double value, char* out, std::size_t size) {
    for (int digits = 1; digits <= 17; ++digits) {
        decimalOfDigits(value, digits, out, size);
        if (sameBits(std::strtod(out, nullptr), value)) return;
    }
}

// The date and minute of the fields: [-]YYYY-MM-DDTHH:MM.
void writeFields(const DateRecord& date, char* out, std::size_t size) {
    std::snprintf(out, size, "%s%04.0f-%02d-%02dT%02d:%02d", date.year < 0 ? "-" : "", std::fabs(date.year),
                  date.month, date.day, date.hour, date.minute);
}

// Whether the record's own fields give its day number back.
bool fieldsGiveDayNumber(const DateRecord& date, Calendar calendar) {
    DateRecord again = date;
    again = dayNumberFromDate(again, calendar);
    return again.valid == 1 && sameBits(again.dayNumber, date.dayNumber);
}

// The moment with seconds: the minute at or before it, and the seconds
// after that minute in the fewest decimals that give the day number back
// through the reader's own sum.
void writeWithSeconds(const DateRecord& date, Calendar calendar, char* out, std::size_t size) {
    DateRecord minute{};
    double minuteDay = date.dayNumber;
    // The program's fields round to the nearest minute; half a minute back
    // gives the minute before, a whole one more covers a tie.
    for (double back : {30.0, 90.0}) {
        minute = DateRecord{};
        minute.dayNumber = date.dayNumber - back / secondsPerDay;
        minute = dateFromDayNumber(minute.dayNumber, calendar);
        minute = dayNumberFromDate(minute, calendar);
        minuteDay = minute.dayNumber;
        if (minuteDay <= date.dayNumber) break;
    }
    const double seconds = (date.dayNumber - minuteDay) * secondsPerDay;
    char secondsText[48] = "00";
    for (int decimals = 0; decimals <= 30; ++decimals) {
        std::snprintf(secondsText, sizeof secondsText, "%0*.*f", decimals == 0 ? 2 : 3 + decimals, decimals, seconds);
        const double read = std::strtod(secondsText, nullptr);
        if (read < 60 && sameBits(minuteDay + read / secondsPerDay, date.dayNumber)) break;
    }
    char fields[64];
    writeFields(minute, fields, sizeof fields);
    std::snprintf(out, size, "%s:%s", fields, secondsText);
}

// The shortest days before the zero date that give the target back through
// the reader's subtraction, or false when no decimal does. Any days within
// half a unit of the target's last place give it: for each count of digits
// the nearest decimal and its two neighbours are tried, then the doubles
// beside the exact difference.
bool daysThatGiveTarget(double zero, double target, char* out, std::size_t size) {
    const double nearest = zero - target;
    const auto gives = [&](double days, int digits) {
        char candidate[48];
        if (digits > 0) decimalOfDigits(days, digits, candidate, sizeof candidate);
        else shortestDecimal(days, candidate, sizeof candidate);
        const double read = std::strtod(candidate, nullptr);
        if (!(read >= 0) || !sameBits(zero - read, target)) return false;
        std::snprintf(out, size, "%s", candidate);
        return true;
    };
    for (int digits = 1; digits <= 17; ++digits) {
        char rounded[48];
        std::snprintf(rounded, sizeof rounded, "%.*e", digits - 1, nearest);
        const double days = std::strtod(rounded, nullptr);
        const double unit = days > 0 ? std::pow(10.0, std::floor(std::log10(days)) - (digits - 1)) : 0.0;
        for (double tried : {days, days - unit, days + unit})
            if (gives(tried, digits)) return true;
    }
    const double above = std::nextafter(nearest, INFINITY);
    const double below = std::nextafter(nearest, -INFINITY);
    for (double tried : {above, below, std::nextafter(above, INFINITY), std::nextafter(below, -INFINITY)})
        if (gives(tried, 0)) return true;
    return false;
}

void addTitle(LinkText& text, const char* title) {
    text.add("&title=");
    for (const char* c = title; *c != '\0' && c < title + sizeof Screen::title; ++c) {
        char utf8[4] = {};
        const std::size_t count = cp437ToUtf8(static_cast<uint8_t>(*c), utf8);
        for (std::size_t k = 0; k < count; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[k]);
            const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                               (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
            char piece[4];
            if (plain) std::snprintf(piece, sizeof piece, "%c", byte);
            else std::snprintf(piece, sizeof piece, "%%%02X", byte);
            text.add(piece);
        }
    }
}

}  // namespace

const char* readScreenLink(const char* link, ScreenLink& out) {
    std::string_view text = link == nullptr ? std::string_view() : std::string_view(link);
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) text.remove_prefix(hash + 1);
    if (text.empty()) return refuse(Msg::linkEmpty);
    Parameters parameters;
    if (const char* problem = splitParameters(text, parameters)) return problem;
    ScreenLink read;
    if (const char* problem = buildScreen(parameters, read.screen)) return problem;
    read.embed = parameters.given[embedParameter];
    out = read;
    return nullptr;
}

bool writeScreenLink(const ScreenInputs& screen, char* out, std::size_t size) {
    if (size > 0) out[0] = '\0';
    const Calendar calendar = screen.calendar;
    if (!isKnownCalendar(calendar) || screen.zeroDate.valid != 1 || screen.targetDate.valid != 1 ||
        !std::isfinite(screen.zeroDate.dayNumber) || !std::isfinite(screen.targetDate.dayNumber))
        return false;
    LinkText text{out, size};
    char piece[128];
    text.add(calendar == Calendar::julian ? "cal=J&zero=" : "cal=G&zero=");
    if (fieldsGiveDayNumber(screen.zeroDate, calendar)) writeFields(screen.zeroDate, piece, sizeof piece);
    else writeWithSeconds(screen.zeroDate, calendar, piece, sizeof piece);
    text.add(piece);

    text.add("&target=");
    char days[48] = "";
    if (fieldsGiveDayNumber(screen.targetDate, calendar)) {
        writeFields(screen.targetDate, piece, sizeof piece);
        text.add(piece);
    } else if (daysThatGiveTarget(screen.zeroDate.dayNumber, screen.targetDate.dayNumber, days, sizeof days)) {
        writeFields(screen.targetDate, piece, sizeof piece);
        text.add(piece);
        text.add("&days=");
        text.add(days);
    } else {
        writeWithSeconds(screen.targetDate, calendar, piece, sizeof piece);
        text.add(piece);
    }

    if (screen.timespan > 0 && std::isfinite(screen.timespan)) {
        shortestDecimal(screen.timespan, piece, sizeof piece);
        text.add("&span=");
        text.add(piece);
    }
    std::snprintf(piece, sizeof piece, "&col=%d", screen.targetColumn);
    text.add(piece);
    if (screen.numberSet >= 0 && screen.numberSet <= 3) {
        text.add("&set=");
        text.add(message(numberSetNamesFirst + screen.numberSet));
    }
    std::snprintf(piece, sizeof piece, "&factor=%d&type=%s", screen.waveFactor, screen.graphType != 0 ? "up" : "down");
    text.add(piece);
    if (screen.titleIsDefault != 1) addTitle(text, screen.title);
    if (text.overflowed) {
        if (size > 0) out[0] = '\0';
        return false;
    }
    return true;
}
