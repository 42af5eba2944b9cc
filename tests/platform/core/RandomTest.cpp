/*
 * Checks the game's random source: equal seeds repeat exactly, ranges are even and keep to their
 * bounds, and odd arguments have fixed results. Distribution tests count draws into buckets and
 * hold the chi-square sum against a limit for that number of buckets, while tests of averages
 * allow five standard errors. Each test seeds its own generators with fixed numbers, so the tests
 * share no state and can run in any order.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

using KorvEngine::Random;

namespace {

// The chi-square value above which a fair die of `buckets` faces is rejected; Wilson-Hilferty
// approximation at about one false alarm in 3000 (z = 3.4). Seeds are fixed, so a pass is stable.
double ChiSquareLimit(size_t buckets) {
    // One degree of freedom fewer than buckets, because the counts must add up to the draws. At
    // least two buckets are needed, or the next steps divide by zero. For 3 buckets k is 2, a is
    // 0.111 and the limit comes to about 16.5.
    const double k = static_cast<double>(buckets - 1);
    const double z = 3.4;
    const double a = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

// Adds up the squared distance of each count from an even split, scaled by the expected count.
// Counts of 90, 100 and 110 from 300 draws give 1 + 0 + 1 = 2. The draws passed in must be the
// total of the counts, and counts must not be empty.
double ChiSquare(const std::vector<int64_t>& counts, int64_t draws) {
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (int64_t count : counts) {
        const double diff = static_cast<double>(count) - expected;
        sum += diff * diff / expected;
    }
    return sum;
}

// A mix of every kind of draw the game makes, each kept exactly (floats by their bits).
std::vector<uint64_t> MixedDraws(Random& random, int rounds) {
    std::vector<uint64_t> draws;
    for (int i = 0; i < rounds; ++i) {
        draws.push_back(random.NextU64());
        // A negative result wraps to a large unsigned number, but different results stay
        // different, which is enough for comparing.
        draws.push_back(static_cast<uint64_t>(random.RangeInclusive(-3, 3)));
        draws.push_back(std::bit_cast<uint32_t>(random.Range(0.0f, 10.0f)));
        draws.push_back(random.Chance(0.5f) ? 1 : 0);
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameDrawsAndReseedingRestarts) {
    Random a(12345);
    Random b(12345);
    const std::vector<uint64_t> first = MixedDraws(a, 1000);
    EXPECT_EQ(MixedDraws(b, 1000), first);
    // The generator is 1000 rounds in by now, so any state that Seed failed to reset would show in
    // the next comparison.
    a.Seed(12345);
    EXPECT_EQ(MixedDraws(a, 1000), first);
    Random other(12346);
    EXPECT_NE(MixedDraws(other, 1000), first);
}

TEST(RandomTest, DifferentSeedsGiveDifferentDraws) {
    const uint64_t seeds[] = {0, 1, 2, 42, 0xffffffffffffffffULL};
    std::vector<std::vector<uint64_t>> sequences;
    for (uint64_t seed : seeds) {
        Random random(seed);
        std::vector<uint64_t> draws;
        for (int i = 0; i < 4; ++i) draws.push_back(random.NextU64());
        sequences.push_back(draws);
    }
    for (size_t i = 0; i < sequences.size(); ++i) {
        // Compares each pair of seeds position by position, so even one shared value at the same
        // place fails. Neighbours such as 0 and 1 are included because a weak seeding step would
        // give them similar starts.
        for (size_t j = i + 1; j < sequences.size(); ++j) {
            for (size_t d = 0; d < 4; ++d) {
                EXPECT_NE(sequences[i][d], sequences[j][d]) << "seeds " << seeds[i] << " and " << seeds[j];
            }
        }
    }
}

// An inclusive range with the seed to draw it with. min must be below max, as a single value would
// leave ChiSquareLimit with no degrees of freedom.
struct IntegerRangeCase {
    int32_t min;
    int32_t max;
    uint64_t seed;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const IntegerRangeCase& c) {
    return out << "[" << c.min << ", " << c.max << "] seed " << c.seed;
}

class RandomIntegerRange : public ::testing::TestWithParam<IntegerRangeCase> {};

TEST_P(RandomIntegerRange, EveryValueIsEquallyLikelyAndNoneFallsOutside) {
    const IntegerRangeCase range = GetParam();
    // Widened to 64 bits first so that a wide range cannot overflow. [-50, 949] gives 1000 buckets
    // and two million draws, so ranges listed for this test have to stay small.
    const size_t buckets = static_cast<size_t>(int64_t{range.max} - range.min + 1);
    const int64_t draws = static_cast<int64_t>(buckets) * 2000;
    std::vector<int64_t> counts(buckets, 0);
    Random random(range.seed);
    for (int64_t i = 0; i < draws; ++i) {
        const int32_t value = random.RangeInclusive(range.min, range.max);
        // These stop the test at once because a value outside the range would index outside counts
        // below.
        ASSERT_GE(value, range.min);
        ASSERT_LE(value, range.max);
        ++counts[static_cast<size_t>(int64_t{value} - range.min)];
    }
    EXPECT_LT(ChiSquare(counts, draws), ChiSquareLimit(buckets));
}

INSTANTIATE_TEST_SUITE_P(RandomIntegers, RandomIntegerRange,
                         ::testing::Values(IntegerRangeCase{0, 6, 1}, IntegerRangeCase{-3, 3, 2},
                                           IntegerRangeCase{1, 10, 3}, IntegerRangeCase{-50, 949, 4},
                                           IntegerRangeCase{INT32_MAX - 1, INT32_MAX, 5},
                                           IntegerRangeCase{INT32_MIN, INT32_MIN + 2, 6}));

// A range of 3 * 2^30 values: a plain modulo of 32 random bits would make the lowest third twice
// as likely, and a multiply without rejection would favour every third value.
TEST(RandomTest, LargeRangeHasNeitherModuloNorMultiplyBias) {
    const int32_t min = INT32_MIN;
    // From -2^31 to 2^30 - 1 there are 2^31 + 2^30 values, which is 3 * 2^30.
    const int32_t max = (1 << 30) - 1;
    const int64_t draws = 300000;
    std::vector<int64_t> thirds(3, 0);
    std::vector<int64_t> residues(3, 0);
    Random random(77);
    for (int64_t i = 0; i < draws; ++i) {
        const int64_t offset = int64_t{random.RangeInclusive(min, max)} - min;
        ASSERT_GE(offset, 0);
        ASSERT_LT(offset, int64_t{3} << 30);
        // The shift gives 0, 1 or 2 for the third of the range the value lies in, where modulo
        // bias shows. The remainder below spreads neighbouring values over three buckets, where
        // multiply bias shows.
        ++thirds[static_cast<size_t>(offset >> 30)];
        ++residues[static_cast<size_t>(offset % 3)];
    }
    EXPECT_LT(ChiSquare(thirds, draws), ChiSquareLimit(3));
    EXPECT_LT(ChiSquare(residues, draws), ChiSquareLimit(3));
}

TEST(RandomTest, FullInt32RangeCoversBothSignsEvenly) {
    const int64_t draws = 80000;
    std::vector<int64_t> eighths(8, 0);
    Random random(8);
    for (int64_t i = 0; i < draws; ++i) {
        // This range has 2^32 values, a count that wraps to 0 in 32 bits, so it is a special case
        // for a generator. The offset fits in 64 bits, and its top three bits pick the bucket: 0
        // to 3 are the negative numbers, 4 to 7 the rest.
        const int64_t offset = int64_t{random.RangeInclusive(INT32_MIN, INT32_MAX)} - INT32_MIN;
        ++eighths[static_cast<size_t>(offset >> 29)];
    }
    EXPECT_LT(ChiSquare(eighths, draws), ChiSquareLimit(8));
}

TEST(RandomTest, EqualBoundsGiveThatValue) {
    const int32_t bounds[] = {0, -5, 7, INT32_MIN, INT32_MAX};
    Random random(3);
    for (int32_t bound : bounds) {
        for (int i = 0; i < 100; ++i) ASSERT_EQ(random.RangeInclusive(bound, bound), bound);
    }
    // A half-open interval with equal bounds would be empty, so here the bound itself is returned
    // instead of being left out.
    const float floatBounds[] = {0.0f, 2.5f, -1e20f};
    for (float bound : floatBounds) {
        for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Range(bound, bound), bound);
    }
}

TEST(RandomTest, ReversedBoundsDrawAsIfSwapped) {
    // Both generators start from one seed and make matching calls, so they stay in step only if a
    // reversed call uses up as much randomness as an ordered one.
    Random reversed(21);
    Random ordered(21);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(reversed.RangeInclusive(6, 0), ordered.RangeInclusive(0, 6));
        ASSERT_EQ(reversed.RangeInclusive(INT32_MAX, INT32_MIN), ordered.RangeInclusive(INT32_MIN, INT32_MAX));
        const float value = reversed.Range(5.0f, 1.0f);
        ASSERT_EQ(value, ordered.Range(1.0f, 5.0f));
        ASSERT_GE(value, 1.0f);
        ASSERT_LT(value, 5.0f);
    }
}

struct FloatRangeCase {
    float min;
    float max;
};

std::ostream& operator<<(std::ostream& out, const FloatRangeCase& c) {
    return out << "[" << c.min << ", " << c.max << ")";
}

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, StaysInsideAndCentresOnTheMiddle) {
    const FloatRangeCase range = GetParam();
    const int draws = 100000;
    Random random(99);
    double sum = 0.0;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Range(range.min, range.max);
        ASSERT_TRUE(std::isfinite(value));
        ASSERT_GE(value, range.min);
        ASSERT_LT(value, range.max);
        sum += value;
    }
    // Taken in double because FLT_MAX minus -FLT_MAX overflows a float to infinity.
    const double width = double{range.max} - double{range.min};
    const double middle = double{range.min} + width / 2.0;
    // One uniform draw has a standard deviation of width / sqrt(12), and averaging divides it by
    // the root of the number of draws. For [0, 1) that is about 0.0009, so the mean may be off by
    // about 0.0046.
    const double meanSpread = width / std::sqrt(12.0 * draws);
    EXPECT_NEAR(sum / draws, middle, 5.0 * meanSpread);
}

INSTANTIATE_TEST_SUITE_P(RandomFloats, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-3.0f, 3.0f},
                                           FloatRangeCase{10.0f, 20.0f}, FloatRangeCase{-2.25f, 6.75f},
                                           FloatRangeCase{-FLT_MAX, FLT_MAX}));

// Where the interval is one float step wide, rounding would land on max half the time.
TEST(RandomTest, FloatRangeNeverReturnsItsUpperBound) {
    const float lows[] = {1.0f, 1e7f, -0.5f};
    Random random(5);
    for (float low : lows) {
        // The next float above low, for negative values too. That leaves low as the only float in
        // [low, high), so the result can be compared exactly.
        const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Range(low, high), low) << "low " << low;
    }
}

TEST(RandomTest, ValueHasTwentyFourBitStepsBelowOne) {
    Random random(6);
    double sum = 0.0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        // The factor is 2^24. Scaling by a power of two loses no bits here, so a whole number
        // proves that the value was a multiple of 2^-24.
        const float steps = value * 16777216.0f;
        ASSERT_EQ(steps, std::floor(steps));
        sum += value;
    }
    EXPECT_NEAR(sum / draws, 0.5, 5.0 / std::sqrt(12.0 * draws));
}

// The expected rate is kept apart from the argument because some arguments, such as 2 or NaN, are
// not rates themselves.
struct ChanceCase {
    float probability;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const ChanceCase& c) {
    return out << "probability " << c.probability;
}

class RandomChance : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(RandomChance, ComesTrueAsOftenAsAsked) {
    const ChanceCase chance = GetParam();
    const int draws = 100000;
    Random random(11);
    int hits = 0;
    for (int i = 0; i < draws; ++i) hits += random.Chance(chance.probability) ? 1 : 0;
    // Standard error of a hit rate. For 0.25 it is about 0.0014, allowing 0.0068 either way. For 0
    // and 1 it is zero, so a single wrong answer in 100000 fails.
    const double spread = std::sqrt(chance.expected * (1.0 - chance.expected) / draws);
    EXPECT_NEAR(static_cast<double>(hits) / draws, chance.expected, 5.0 * spread);
}

// Arguments below 0 or above 1 act like the nearer bound, and NaN never comes true.
INSTANTIATE_TEST_SUITE_P(RandomProbabilities, RandomChance,
                         ::testing::Values(ChanceCase{0.0f, 0.0}, ChanceCase{-1.0f, 0.0},
                                           ChanceCase{std::numeric_limits<float>::quiet_NaN(), 0.0},
                                           ChanceCase{1.0f, 1.0}, ChanceCase{2.0f, 1.0},
                                           ChanceCase{0.25f, 0.25}, ChanceCase{0.9f, 0.9}));

}  // namespace
