/*
 * Tallies a number set value by value and turns counts into characters.
 */
#include "wave/number_set_frequencies.h"

#include "wave/number_sets.h"

// An unknown set returns zero counts and highest -1.
Frequencies countFrequencies(int set) {
    Frequencies frequencies;
    if (set < 0 || set >= numberSetCount) return frequencies;
    for (int element = 0; element < numberSetLength; ++element) {
        const int value = numberSetElement(set, element);
        if (value < 0 || value >= frequencyColumns) continue;
        ++frequencies.counts[value];
        if (value > frequencies.highest) frequencies.highest = value;
    }
    return frequencies;
}

// Letters reach 'Z' at 35, since 55 + 35 is 90.
char frequencyCharacter(int count) {
    return static_cast<char>(count <= 9 ? '0' + count : 55 + count);
}
