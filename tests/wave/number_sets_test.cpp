// The number sets are typed-in data; these checks are chosen so that a
// slipped digit, a dropped or repeated line or a line pasted from a
// neighbouring set shows up. The wave's reference values (wave_test.cpp)
// read sets 0 and 3 through the whole wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "wave/number_sets.h"

namespace {

struct SetFacts {
    int set;
    const char* name;
    int largest;      // every set starts at 0 and never goes below it
    int sum;          // of all 384 entries
    int16_t last;     // entry 383
};

// Sets 0 and 1 (and 0 and 3) share whole lines, so a line copied from the
// wrong set keeps the range but not the sum.
constexpr SetFacts knownSets[] = {
    {0, "Orvane", 79, 13964, 10},
    {1, "Tessaly", 84, 13898, 10},
    {2, "Quorina", 43, 8865, 0},
    {3, "Belmaro", 82, 10448, 0},
};

TEST(NumberSets, EachSetHasItsRangeSumEndsAndName) {
    for (const SetFacts& facts : knownSets) {
        SCOPED_TRACE(facts.name);
        int smallest = 1000, largest = -1000, sum = 0;
        for (int i = 0; i < numberSetLength; ++i) {
            const int entry = numberSetElement(facts.set, i);
            smallest = std::min(smallest, entry);
            largest = std::max(largest, entry);
            sum += entry;
        }
        EXPECT_EQ(smallest, 0);
        EXPECT_EQ(largest, facts.largest);
        EXPECT_EQ(sum, facts.sum);
        EXPECT_EQ(numberSetElement(facts.set, 0), 0);
        EXPECT_EQ(numberSetElement(facts.set, 383), facts.last);
        EXPECT_EQ(std::string(numberSetName(facts.set)), facts.name);
    }
}

TEST(NumberSets, OutsideTheSetsThereIsNothingToRead) {
    EXPECT_EQ(numberSetElement(-1, 0), 0);
    EXPECT_EQ(numberSetElement(4, 10), 0);
    EXPECT_EQ(numberSetElement(0, -1), 0);
    EXPECT_EQ(numberSetElement(0, 384), 0);
    EXPECT_EQ(std::string(numberSetName(-1)), "");
    EXPECT_EQ(std::string(numberSetName(4)), "");
}

}  // namespace
