// The month-length table the day-number conversions work with. February
// counts 29 only while a conversion works on a leap year; between
// conversions it always reads 28.
#pragma once

#include <cstdint>

// Length of month 1 to 12 as the table holds it now; 0 for any other month.
int16_t monthLengthEntry(int month);
