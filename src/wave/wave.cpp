// The wave value x days before a screen's zero date.
//
// A number set, read with linear interpolation and repeated every 384 units,
// is summed over the powers of the screen's wave factor F:
//   1. upwards, F^i * V(x / F^i) for every i >= 0 with F^i <= x (coarser and
//      coarser copies of the set);
//   2. downwards, V(x * F^i) / F^i for i = 1 to 12, stopping at the first
//      term that leaves a non-zero sum unchanged (finer and finer copies);
//   3. the sum divided by F^3;
//   4. for an upward-trending screen, -log10 of that, at most 9.999999.
// Every power comes from the row of powers passed in, and every
// partial sum is a double rounded after each term, as the stopping rule in
// step 2 depends on it.
//
// Each graph column, seek step, panel value and listing line comes from here,
// so the evaluation allocates nothing, calls log10 at most once and finds the
// position in the period by integer arithmetic instead of a floating-point
// remainder (exact for every double, also far above 2^53).
#include "wave/wave.h"

#include <cfloat>
#include <cmath>

#include "wave/number_set_table.h"

namespace {

constexpr int downwardTermLimit = 12;
constexpr double upwardCeiling = 9.999999;

// Where y falls in the period of 384: the entry floor(y) mod 384 and the
// fraction y - floor(y).
struct PeriodPosition {
    int entry;        // 0 to 383
    double fraction;  // [0, 1)
};

// Where a whole number y >= 2^63 falls: such a y is m * 2^e with a 53-bit
// significand m and e >= 11. As 384 is 3 * 2^7, 2^e mod 384 is 128 for odd
// e >= 7 and 256 for even e >= 8, and the remainder of y is that of the
// product of the two remainders.
inline int entryOfLarge(uint64_t bits) {
    const int exponent = static_cast<int>(bits >> 52) - 1075;  // >= 11
    const uint64_t significand = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const uint64_t powerOfTwoRemainder = (exponent % 2 != 0) ? 128 : 256;
    return static_cast<int>((significand % 384) * powerOfTwoRemainder % 384);
}

// Where y falls for 0 <= y <= +infinity, the only arguments a sum with a
// positive x and positive powers meets. It calls nothing: a call anywhere
// in the sum's loops makes the compilers keep values in memory across it,
// and the browser's kept even the running sum there (5 % of the native
// sampling time, 3 % of the page's).
inline PeriodPosition periodPositionOfNonNegative(double y) {
    const uint64_t bits = __builtin_bit_cast(uint64_t, y);
    // Below 2^63 truncation is floor, and y minus its whole part is exact.
    // The signed conversions are single instructions, the unsigned not.
    if (bits < __builtin_bit_cast(uint64_t, 0x1p63)) [[likely]] {
        const int64_t whole = static_cast<int64_t>(y);
        return {static_cast<int>(static_cast<uint64_t>(whole) % 384), y - static_cast<double>(whole)};
    }
    if (bits < __builtin_bit_cast(uint64_t, HUGE_VAL)) return {entryOfLarge(bits), 0.0};
    return {0, 0.0};  // +infinity
}

// Every other argument: below zero (and -0.0) the set simply repeats on,
// entry floor(y) mod 384; NaN and -infinity land on entry 0.
[[gnu::noinline]] PeriodPosition periodPositionOfNegativeOrNaN(double y) {
    if (!std::isfinite(y)) return {0, 0.0};
    const double whole = std::floor(y);
    const double remainder = std::fmod(whole, 384.0);  // (-384, 0], exact
    const int entry = static_cast<int>(remainder);
    return {entry < 0 ? entry + numberSetLength : entry, y - whole};
}

inline PeriodPosition periodPositionOfAny(double y) {
    // +0.0 takes either way to entry 0; -0.0 and NaN fail the comparison.
    if (y > 0.0) [[likely]] return periodPositionOfNonNegative(y);
    return periodPositionOfNegativeOrNaN(y);
}

// Each entry of the four sets with the step to the entry after it (entry 383
// is followed by entry 0 of the same set), both already as doubles: the
// integer difference converted exactly, so reading it here instead of forming
// it per lookup changes no bit of the result.
struct EntryAndStep {
    double entry;
    double step;
};

struct EntryTable {
    EntryAndStep entries[numberSetTableLength];
};

constexpr EntryTable makeEntryTable() {
    EntryTable table{};
    for (int set = 0; set < numberSetCount; ++set) {
        const int16_t* numbers = numberSetTable + set * numberSetLength;
        for (int k = 0; k < numberSetLength; ++k) {
            const int next = numbers[(k + 1) % numberSetLength];
            table.entries[set * numberSetLength + k] = {static_cast<double>(numbers[k]),
                                                        static_cast<double>(next - numbers[k])};
        }
    }
    return table;
}

constexpr EntryTable entryTable = makeEntryTable();

// The interpolated lookup: entry k, plus the fraction of the way to entry
// k + 1. With a fraction of exactly 0 the sum is entry k itself, so no
// separate case is needed.
template <PeriodPosition (*positionOf)(double)>
inline double lookup(const EntryAndStep* set, double y) {
    const PeriodPosition position = positionOf(y);
    const EntryAndStep& here = set[position.entry];
    return here.entry + position.fraction * here.step;
}

// Steps 1 to 3 of the wave, up to the division by F^3.
template <PeriodPosition (*positionOf)(double)>
double sumOverPowers(double x, const EntryAndStep* numbers, const double* powers) {
    double sum = 0.0;
    if (x != 0.0) {
        // The row ends at F^19; no admitted day count comes near it, but a
        // larger x must not read past the row.
        for (int i = 0; i < powersPerRow && powers[i] <= x; ++i) {
            sum += lookup<positionOf>(numbers, x / powers[i]) * powers[i];
        }
        for (int i = 1; i <= downwardTermLimit; ++i) {
            const double before = sum;
            sum += lookup<positionOf>(numbers, x * powers[i]) / powers[i];
            // A zero sum always goes on; a non-zero one stops at the first
            // term that is zero or too small to change it.
            if (sum != 0.0 && sum <= before) break;
        }
    }
    return sum / powers[3];
}

// A row made by fillPowers with a positive factor holds only positive
// powers (or +infinity or +0.0 once they leave the doubles), so with a
// positive finite x every x / F^i and x * F^i lies in [0, +infinity].
inline bool onlyNonNegativeArguments(double x, const double* powers) {
    return x > 0.0 && x <= DBL_MAX && powers[1] > 0.0;
}

inline bool validSet(int set) { return set >= 0 && set < numberSetCount; }

}  // namespace

void fillPowers(double* powers, double factor) {
    powers[0] = 1.0;
    for (int i = 1; i < powersPerRow; ++i) powers[i] = powers[i - 1] * factor;
}

double numberSetValue(double y, int set) {
    if (!validSet(set)) return 0.0;
    return lookup<periodPositionOfAny>(entryTable.entries + set * numberSetLength, y);
}

double waveValue(double x, int set, int graphType, const double* powers) {
    if (!validSet(set)) return 0.0;
    const EntryAndStep* numbers = entryTable.entries + set * numberSetLength;

    const double sum = onlyNonNegativeArguments(x, powers)
                           ? sumOverPowers<periodPositionOfNonNegative>(x, numbers, powers)
                           : sumOverPowers<periodPositionOfAny>(x, numbers, powers);

    if (graphType == 0) return sum;
    if (sum == 0.0) return upwardCeiling;
    const double upward = -std::log10(sum);
    return upward > upwardCeiling ? upwardCeiling : upward;
}
