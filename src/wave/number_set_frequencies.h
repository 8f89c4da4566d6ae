// How often each value occurs in a number set, for the frequency lines of
// the number-set display: one count per value 0 to 79, one per column of an
// 80-column text row.
#pragma once

#include <cstdint>

inline constexpr int frequencyColumns = 80;

struct Frequencies {
    int16_t counts[frequencyColumns] = {};
    int highest = -1;  // the highest value with a count, -1 when none has
};

// The counts of set 0 to 3. Values above 79 have no column and are not
// counted (sets 2 and 4 hold a few).
Frequencies countFrequencies(int set);

// The character that shows a count: its digit up to 9, then "A" for 10,
// "B" for 11 and on (character 55 + count).
char frequencyCharacter(int count);
