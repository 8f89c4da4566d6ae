// Dates, whole numbers, day counts, times and wave values as text.
//
// Whole numbers are written from the exact decimal digits of the double and
// then grouped. Wave values are rounded on the exact decimal expansion of the
// double, so the last digit shown is always the correctly rounded one (half
// away from zero), for negative values too and when rounding lengthens the
// integer part (9.99999999999999 -> 10).
#include "calendar/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>


namespace {

// Beyond this the grouped text would outgrow its destination; such values are
// no day count or year the program forms, and are shown in exponent form.
constexpr double largestGroupedMagnitude = 1.0e21;

// Appends digits (no sign) in groups of three joined by the separator.
char* appendGrouped(char* out, const char* digits, const char* separator) {
    const std::size_t count = std::strlen(digits);
    std::size_t firstGroup = count % 3 == 0 ? 3 : count % 3;
    std::memcpy(out, digits, firstGroup);
    out += firstGroup;
    for (std::size_t i = firstGroup; i < count; i += 3) {
        const std::size_t separatorLength = std::strlen(separator);
        std::memcpy(out, separator, separatorLength);
        out += separatorLength;
        std::memcpy(out, digits + i, 3);
        out += 3;
    }
    *out = '\0';
    return out;
}

// The exact decimal expansion of a magnitude below 10^22 with 120 decimals:
// every double of 2^-60 and more ends well within them, and anything smaller
// rounds to zero at any precision a width allows.
constexpr int expansionDecimals = 120;
struct Expansion {
    char digits[23 + 1 + expansionDecimals + 1];
    int integerDigits;
};

void expand(double magnitude, Expansion& expansion) {
    std::snprintf(expansion.digits, sizeof expansion.digits, "%.*f", expansionDecimals, magnitude);
    expansion.integerDigits = static_cast<int>(std::strchr(expansion.digits, '.') - expansion.digits);
}

// Writes the expansion rounded half away from zero to `decimals` places
// (no decimal point for 0). Returns whether every digit is zero.
bool roundExpansion(const Expansion& expansion, int decimals, char* out) {
    const int kept = expansion.integerDigits + (decimals > 0 ? 1 + decimals : 0);
    // The first digit dropped; the digits of a magnitude are exact, so it
    // being 5 or more means the rest is at least half a unit.
    const char firstDropped = expansion.digits[expansion.integerDigits + 1 + decimals];
    // One spare position in front for a carry out of the leading digit.
    out[0] = '0';
    std::memcpy(out + 1, expansion.digits, static_cast<std::size_t>(kept));
    out[kept + 1] = '\0';
    if (firstDropped >= '5') {
        for (int i = kept; i >= 0; --i) {
            if (out[i] == '.') continue;
            if (out[i] == '9') {
                out[i] = '0';
                continue;
            }
            ++out[i];
            break;
        }
    }
    if (out[0] == '0') std::memmove(out, out + 1, static_cast<std::size_t>(kept) + 1);
    for (const char* p = out; *p != '\0'; ++p) {
        if (*p >= '1' && *p <= '9') return false;
    }
    return true;
}

void trimFraction(char* text, bool trimZeros) {
    char* exponent = std::strchr(text, 'e');
    char* end = exponent != nullptr ? exponent : text + std::strlen(text);
    if (std::memchr(text, '.', static_cast<std::size_t>(end - text)) == nullptr) return;
    char* last = end;
    if (trimZeros) {
        while (last[-1] == '0') --last;
    }
    if (last[-1] == '.') --last;
    std::memmove(last, end, std::strlen(end) + 1);
}

// Exponent form in at most width characters, as many mantissa digits as fit.
char* exponentText(char* destination, double value, int width, bool trimZeros) {
    char text[64];
    for (int digits = width; digits >= 0; --digits) {
        const int length = std::snprintf(text, sizeof text, "%.*e", digits, value);
        if (length <= width || digits == 0) break;
    }
    trimFraction(text, trimZeros);
    // Only a width below the shortest exponent form cuts it.
    const std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(width));
    std::memcpy(destination, text, length);
    destination[length] = '\0';
    return destination;
}

}  // namespace

char* yearText(double value, char* destination, bool plain, const Settings& settings) {
    const double whole = std::trunc(value);
    if (!(std::fabs(whole) < largestGroupedMagnitude)) {
        std::snprintf(destination, numberTextCapacity, "%.6e", whole);
        return destination;
    }
    char* out = destination;
    if (whole < 0) *out++ = '-';
    const double magnitude = std::fabs(whole);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", magnitude);
    if (plain && magnitude < 10000) {
        std::snprintf(out, numberTextCapacity - static_cast<std::size_t>(out - destination), "%s", digits);
    } else {
        appendGrouped(out, digits, settings.thousandsSeparator);
    }
    return destination;
}

char* numberText(char* destination, double value, int width, bool trimZeros) {
    if (width < 1) width = 1;
    if (width > numberTextCapacity - 8) width = numberTextCapacity - 8;
    if (!std::isfinite(value)) {
        std::snprintf(destination, static_cast<std::size_t>(width) + 1, "%f", value);
        return destination;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < 1.0e22) {
        Expansion expansion;
        expand(magnitude, expansion);
        const int sign = value < 0 ? 1 : 0;
        char rounded[sizeof expansion.digits + 1];
        // Decimals that fit beside the sign, the integer part and the point;
        // one fewer when rounding lengthens the integer part.
        for (int decimals = width - sign - expansion.integerDigits - 1;; --decimals) {
            const int places = decimals > 0 ? decimals : 0;
            const bool zero = roundExpansion(expansion, places, rounded);
            const bool showSign = sign == 1 && !zero;
            if (static_cast<int>(std::strlen(rounded)) + (showSign ? 1 : 0) <= width) {
                char* out = destination;
                if (showSign) *out++ = '-';
                std::memcpy(out, rounded, std::strlen(rounded) + 1);
                trimFraction(destination, trimZeros);
                return destination;
            }
            if (places == 0) break;
        }
    }
    return exponentText(destination, value, width, trimZeros);
}

char* dayCountText(char* destination, double days, const Settings& settings) {
    char* out = destination;
    if (days < 0) *out++ = '-';
    const double magnitude = std::fabs(days);
    if (!(magnitude < 1.0e9)) {
        yearText(magnitude, out, false, settings);
        return destination;
    }
    // The four decimals are cut off, not rounded. A count is the difference
    // of two moments and may come out a few units of its last bit below the
    // exact value; the allowance (a millionth of a day) keeps 0.1750 from
    // reading 0.1749, and carries a hair below a whole day into that day.
    const double withAllowance = magnitude + 0.000001;
    const double whole = std::floor(withAllowance);
    const int tenThousandths = static_cast<int>((withAllowance - whole) * 10000);
    yearText(whole, out, false, settings);
    out += std::strlen(out);
    std::snprintf(out, numberTextCapacity - (out - destination), "%s%04d", settings.decimalPoint,
                  tenThousandths);
    return destination;
}

char* timeText(char* destination, int hour, int minute, const Settings& settings) {
    std::snprintf(destination, numberTextCapacity, "%02d%s%02d", hour, settings.timeSeparator, minute);
    return destination;
}

char* dateText(char* destination, std::size_t capacity, const char* prefix, const DateRecord& date,
               const Settings& settings) {
    const bool monthFirst = settings.dateFormat == 'A';
    const int first = monthFirst ? date.month : date.day;
    const int second = monthFirst ? date.day : date.month;
    const char* separator = settings.dateSeparator;
    char year[numberTextCapacity];
    yearText(date.year, year, true, settings);
    std::snprintf(destination, capacity, "%s%02d%s%02d%s%s", prefix, first, separator, second, separator, year);
    return destination;
}
