// Numbers read from what the user typed, as the entry dialogs read them:
// as much of the text as forms a number, 0 when none does. Each reader says
// when the text cannot stand for a number that a record may hold.
#pragma once

#include <cstdint>

// A whole number: optional blanks, an optional sign, digits ("12x" is 12,
// "x" is 0). Digits beyond the int range saturate; callers use it for
// fields of at most four characters.
int readWholeNumber(const char* text);

// A decimal number: optional blanks, a sign, digits with at most one point,
// an exponent ("1.5e3"). finite is false when the text reads as infinity or
// "not a number" ("inf", "nan", "1e999"), which no record may hold.
struct DecimalReading {
    double value = 0.0;
    bool finite = true;
};
DecimalReading readDecimal(const char* text);

// A signed 32-bit whole number from a text of digits and at most one
// leading minus sign (what keepIntegerChars leaves): inRange is false when
// the digits stand for a number outside -2147483648 to 2147483647. Reading
// stops at the first character that is not a digit ("12-3" is 12).
struct Int32Reading {
    int32_t value = 0;
    bool inRange = true;
};
Int32Reading readInt32(const char* text);
