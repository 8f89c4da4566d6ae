// The entry dialogs' number readers. They read decimal text only: no
// hexadecimal form and no words, except that "inf" and "nan", which the
// standard conversions would turn into non-finite doubles, are reported as
// such instead of being read.
#include "entry/typed_numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool startsWithWord(const char* p, const char* word) {
    for (; *word != '\0'; ++p, ++word) {
        const char c = (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p + 32) : *p;
        if (c != *word) return false;
    }
    return true;
}

}  // namespace

int readWholeNumber(const char* text) {
    const char* p = text;
    while (isBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; isDigit(*p); ++p) {
        if (value < INT_MAX) value = value * 10 + (*p - '0');
    }
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

DecimalReading readDecimal(const char* text) {
    const char* p = text;
    while (isBlank(*p)) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    if (startsWithWord(p, "inf") || startsWithWord(p, "nan")) return {0.0, false};

    // The longest prefix that forms a decimal number.
    const char* q = p;
    bool digits = false;
    while (isDigit(*q)) ++q, digits = true;
    if (*q == '.') {
        ++q;
        while (isDigit(*q)) ++q, digits = true;
    }
    if (!digits) return {0.0, true};
    const char* end = q;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (isDigit(*e)) {
            while (isDigit(*e)) ++e;
            end = e;
        }
    }
    const std::string number(start, end);
    const double value = std::strtod(number.c_str(), nullptr);
    return {value, std::isfinite(value)};
}

Int32Reading readInt32(const char* text) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    // Counted in 64 bits, stopped as soon as the magnitude leaves 32 bits.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > limit) return {0, false};
    }
    return {static_cast<int32_t>(negative ? -magnitude : magnitude), true};
}
