/*
 * Checks the mapping from 32 random bits to a float in [0, 1), and that the Mersenne source
 * repeats its sequence for equal seeds. The expected values show that unitFloatFromBits keeps only
 * the top 24 bits and scales them by 2^-24, so all ones gives 1 - 2^-24.
 */
#include "platform/RandomSource.h"

#include <gtest/gtest.h>

#include <limits>

TEST(unitFloatFromBits, StaysBelowOneAndUsesTheTopBits) {
    EXPECT_EQ(platform::unitFloatFromBits(0), 0.0f);
    EXPECT_LT(platform::unitFloatFromBits(std::numeric_limits<std::uint32_t>::max()), 1.0f);
    EXPECT_EQ(platform::unitFloatFromBits(std::numeric_limits<std::uint32_t>::max()),
              1.0f - 0x1p-24f);
    EXPECT_EQ(platform::unitFloatFromBits(0x80000000u), 0.5f);
    // The low eight bits never matter.
    EXPECT_EQ(platform::unitFloatFromBits(0x800000FFu), 0.5f);
}

TEST(MersenneRandomSource, SameSeedSameSequenceAllInRange) {
    platform::MersenneRandomSource a;
    platform::MersenneRandomSource b;
    a.seed(0x123456789abcdefULL);
    b.seed(0x123456789abcdefULL);
    for (int i = 0; i < 10000; ++i) {
        const float value = a.next();
        ASSERT_EQ(value, b.next());
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
    // Seeds that differ only in their lowest bit must already give different first values.
    b.seed(0x123456789abcdeeULL);
    EXPECT_NE(a.next(), b.next());
}
