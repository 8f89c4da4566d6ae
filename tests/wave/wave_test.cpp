#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "wave/number_sets.h"
#include "wave/wave.h"

namespace {

// The wave of one screen: its graph type and its row of powers, here rows
// of the test's own.
class WaveTest : public ::testing::Test {
protected:
    void SetUp() override { useScreen(1, 64, 0); }

    void useScreen(int row, int factor, int type) {
        fillPowers(powersRows[row], factor);
        powers = powersRows[row];
        graphType = type;
    }

    void setGraphType(int type) { graphType = type; }

    double wave(double x, int set) const { return waveValue(x, set, graphType, powers); }

    double powersRows[3][powersPerRow] = {};
    const double* powers = nullptr;
    int graphType = 0;
};

// The wave written the plain way, with the library's floating-point
// remainder and a division by every power: what the fast evaluation must
// reproduce bit for bit.
double plainLookup(double y, int set) {
    const int k = static_cast<int>(std::fmod(y, 384.0));
    const double f = y - std::floor(y);
    if (f == 0.0) return numberSetElement(set, k);
    const int n = (k + 1) % 384;
    return numberSetElement(set, k) + f * (numberSetElement(set, n) - numberSetElement(set, k));
}

double plainWave(double x, int set, int graphType, const double* powers) {
    double sum = 0.0;
    if (x != 0.0) {
        for (int i = 0; i < 20 && powers[i] <= x; ++i) sum = sum + plainLookup(x / powers[i], set) * powers[i];
        for (int i = 1; i <= 12; ++i) {
            const double before = sum;
            sum = sum + plainLookup(x * powers[i], set) / powers[i];
            if (sum != 0.0 && sum <= before) break;
        }
    }
    sum = sum / powers[3];
    if (graphType == 0) return sum;
    if (sum == 0.0) return 9.999999;
    return std::fmin(-std::log10(sum), 9.999999);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string sevenDigits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

TEST_F(WaveTest, ReferenceValuesToSevenDigits) {
    struct Case {
        double x;
        int set;
        int graphType;
        const char* value;
    };
    constexpr Case cases[] = {
        {0.5, 0, 0, "2.369994e-06"},   {0.5, 3, 0, "4.881904e-07"},
        {0.5, 0, 1, "5.625253"},       {0.5, 3, 1, "6.311411"},
        {1000, 0, 0, "0.003515879"},   {1000, 3, 0, "0.0006744748"},
        {1000, 0, 1, "2.453966"},      {1000, 3, 1, "3.171034"},
        {1e6, 0, 0, "6.784411"},       {1e6, 3, 0, "0.3096306"},
        {1e6, 0, 1, "-0.8315122"},     {1e6, 3, 1, "0.5091561"},
    };
    for (const Case& c : cases) {
        setGraphType(c.graphType);
        EXPECT_EQ(sevenDigits(wave(c.x, c.set)), c.value)
            << "x " << c.x << " set " << c.set << " type " << c.graphType;
    }
    useScreen(1, 65, 0);
    EXPECT_EQ(sevenDigits(wave(1000, 0)), "0.003520193");
}

TEST_F(WaveTest, AtTheZeroDateTheWaveIsZeroOrItsCeiling) {
    EXPECT_EQ(wave(0.0, 0), 0.0);
    setGraphType(1);
    EXPECT_EQ(wave(0.0, 0), 9.999999);
}

TEST_F(WaveTest, SetsOutsideTheFourGiveZeroInBothForms) {
    for (int type : {0, 1}) {
        setGraphType(type);
        EXPECT_EQ(wave(1000.0, 4), 0.0);
        EXPECT_EQ(wave(1000.0, -1), 0.0);
        EXPECT_EQ(numberSetValue(10.0, 4), 0.0);
    }
}

TEST_F(WaveTest, LookupInterpolatesAndWrapsFromEntry383ToEntry0) {
    // Set 0: entry 382 is 13, entry 383 is 10, entry 0 is 0, entry 1 is 0.
    struct Case { double y, value; };
    constexpr Case cases[] = {
        {383.0, 10.0}, {383.25, 7.5}, {383.5, 5.0}, {384.0, 0.0},
        {382.5, 11.5}, {767.75, 2.5}, {0.5, 0.0},   {3.0, 2.0},
    };
    for (const Case& c : cases) EXPECT_EQ(numberSetValue(c.y, 0), c.value) << "y " << c.y;
}

TEST_F(WaveTest, LookupBelowZeroRepeatsTheSetInsteadOfReadingOutsideIt) {
    // No caller passes such arguments; they must still read inside the set.
    // -2^70 lies 128 above a multiple of 384 (2^70 mod 384 = 256); entry 128
    // of set 0 is 48. Infinity and NaN have no place and read entry 0.
    struct Case { double y, value; };
    constexpr Case cases[] = {
        {-0.0, 0.0},     {-0.75, 7.5},     {-1.0, 10.0}, {-384.0, 0.0},
        {-0x1p70, 48.0}, {INFINITY, 0.0}, {-INFINITY, 0.0}, {NAN, 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(numberSetValue(c.y, 0), c.value) << "y " << c.y;
}

TEST_F(WaveTest, LookupFindsTheExactPlaceInThePeriodFarAbove2To53) {
    // Above 2^53 every double is whole and its remainder by 384 is exact in
    // the library's floating-point remainder; the lookup must read the same
    // entry, across the whole exponent range and at the edges of 2^63 and 2^64.
    std::mt19937_64 random(53);
    std::uniform_int_distribution<uint64_t> significand(0, (uint64_t{1} << 52) - 1);
    std::uniform_int_distribution<int> exponent(52, 1023);
    for (int set = 0; set < numberSetCount; ++set) {
        for (int n = 0; n < 20000; ++n) {
            const double y = std::ldexp(1.0 + std::ldexp(static_cast<double>(significand(random)), -52),
                                        exponent(random));
            ASSERT_EQ(numberSetValue(y, set), numberSetElement(set, static_cast<int>(std::fmod(y, 384.0))))
                << "y " << y;
        }
        for (double edge : {0x1p53, 0x1p63, 0x1p64, 0x1p1023}) {
            for (double y : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, INFINITY)}) {
                EXPECT_EQ(numberSetValue(y, set), numberSetElement(set, static_cast<int>(std::fmod(y, 384.0))))
                    << "y " << y;
            }
        }
    }
}

TEST_F(WaveTest, EveryValueIsBitForBitThePlainComputation) {
    // Log-uniform x over the admitted day counts and beyond, whole x among
    // them, for every factor and both forms.
    std::mt19937_64 random(384);
    std::uniform_real_distribution<double> logX(std::log(1e-3), std::log(5e13));
    for (int factor = 24; factor <= 68; ++factor) {
        for (int type : {0, 1}) {
            useScreen(1, factor, type);
            for (int n = 0; n < 2000; ++n) {
                double x = std::exp(logX(random));
                if (n % 4 == 0) x = std::floor(x);
                const int set = n % numberSetCount;
                const double fast = wave(x, set);
                const double plain = plainWave(x, set, type, powers);
                ASSERT_TRUE(sameBits(fast, plain))
                    << "factor " << factor << " type " << type << " set " << set << " x " << x
                    << ": " << fast << " != " << plain;
            }
        }
    }
}

TEST_F(WaveTest, ExtremeDayCountsStayThePlainComputation) {
    // Subnormal x, whose terms and sums are subnormal too; x whose finer
    // copies are read far above 2^64; and x beyond F^19, where the upward
    // sum must end with the powers row instead of reading past it (the next
    // slot's row is all zeros, which would never end the loop).
    constexpr double extremes[] = {
        4.9406564584124654e-324, 1e-310, 2.2250738585072014e-308, 1e-300, 1e-20,
        0x1p51 + 0.5, 0x1p53, 0x1p63, 0x1p64, 1e20, 1e25, 1e30, 1e60,
    };
    for (int factor : {24, 32, 64, 65, 68}) {
        for (int type : {0, 1}) {
            useScreen(1, factor, type);
            for (double x : extremes) {
                for (int set = 0; set < numberSetCount; ++set) {
                    const double fast = wave(x, set);
                    EXPECT_TRUE(std::isfinite(fast));
                    EXPECT_TRUE(sameBits(fast, plainWave(x, set, type, powers)))
                        << "factor " << factor << " type " << type << " set " << set << " x " << x;
                }
            }
        }
    }
}

TEST_F(WaveTest, BelowOneDayOnlyTheFinerCopiesCount) {
    // Set 3 is 0 for entries 0 to 5. x = 385/4096 lies below one day, so no
    // upward term; the first downward term reads 6.015625 (2.015625), the
    // second reads 385, i.e. entry 1, which is 0 and ends the sum, although
    // the third (entry 64, 15) would add to it.
    const double x = 385.0 / 4096.0;
    EXPECT_EQ(wave(x, 3), 2.015625 / 64.0 / 262144.0);
}

TEST_F(WaveTest, WhileTheSumIsZeroAllTwelveFinerCopiesAreTried) {
    // x = 2^-60: terms 1 to 10 read set 3 at 2^-54 ... 1, all 0; term 11
    // reads entry 64 (15) and term 12 entry 4096 mod 384 = 256 (51).
    EXPECT_EQ(wave(0x1p-60, 3), 15.0 * 0x1p-84 + 51.0 * 0x1p-90);
    // x = 2^-72: terms 1 to 12 read at most entry 1; only a thirteenth
    // term would reach entry 64.
    EXPECT_EQ(wave(0x1p-72, 3), 0.0);
    setGraphType(1);
    EXPECT_EQ(wave(0x1p-72, 3), 9.999999);
}

TEST_F(WaveTest, UpwardFormIsCappedAt9Point999999) {
    // Just after the zero date the value is tiny but not zero.
    setGraphType(0);
    const double tiny = wave(0x1p-40, 0);
    ASSERT_GT(tiny, 0.0);
    ASSERT_LT(tiny, 1e-10);
    setGraphType(1);
    EXPECT_EQ(wave(0x1p-40, 0), 9.999999);
}

TEST_F(WaveTest, PowersRowsBelongToTheirSlots) {
    useScreen(2, 65, 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(powersRows[1][i], std::ldexp(1.0, 6 * i)) << i;
    }
    EXPECT_EQ(powersRows[2][8], 318644812890625.0);  // 65^8, still exact

    // Alternating between the two rows, each value uses the row it is given.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(sevenDigits(waveValue(1000, 0, 0, powersRows[1])), "0.003515879");
        EXPECT_EQ(sevenDigits(waveValue(1000, 0, 0, powersRows[2])), "0.003520193");
    }

    // A changed factor takes effect once its row is refilled.
    fillPowers(powersRows[2], 64);
    EXPECT_EQ(sevenDigits(waveValue(1000, 0, 0, powersRows[2])), "0.003515879");
}

}  // namespace
