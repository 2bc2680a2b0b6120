// SPDX-License-Identifier: GPL-3.0-or-later
// RandomTest.cpp: the generator's draws are even, in range, and follow their seed.
#include "puzzle/Random.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> Draws(RandomSource& source, int n, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(source.Draw(n));
    return out;
}

TEST(Random, DrawsEachValueEvenly) {
    // Chi-square critical values at p = 1e-6 for 1 to 7 degrees of freedom: a fair generator
    // fails one of these only once in a million runs, a skewed or short range fails at once.
    const double critical[] = {0, 23.928, 27.631, 30.665, 33.377, 35.888, 38.258, 40.522};
    constexpr int SamplesPerValue = 10000;
    for (int n = 2; n <= 8; ++n) {
        RandomSource source(1000 + n);
        std::vector<long> counts(n, 0);
        for (int i = 0; i < n * SamplesPerValue; ++i) {
            const int v = source.Draw(n);
            ASSERT_TRUE(v >= 0 && v < n) << "n = " << n << " drew " << v;
            ++counts[v];
        }
        double chiSquare = 0;
        for (const long c : counts)
            chiSquare +=
                double(c - SamplesPerValue) * double(c - SamplesPerValue) / SamplesPerValue;
        EXPECT_LT(chiSquare, critical[n - 1]) << "n = " << n;
    }
}

TEST(Random, DrawOfOneIsAlwaysZero) {
    RandomSource source(5);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(source.Draw(1), 0) << "draw " << i;
}

TEST(Random, DrawsStayInRange) {
    RandomSource source(11);
    for (const int n : {2, 3, 7, 8, 1000, INT_MAX})
        for (int i = 0; i < 2000; ++i) {
            const int v = source(n);
            ASSERT_TRUE(v >= 0 && v < n) << "n = " << n << " drew " << v;
        }
}

TEST(Random, ReseedingRestartsTheSequence) {
    RandomSource source(1);
    const std::vector<int> fromOne = Draws(source, 1 << 30, 16);
    source.Seed(2);
    const std::vector<int> fromTwo = Draws(source, 1 << 30, 16);
    EXPECT_NE(fromOne, fromTwo) << "seeds 1 and 2";
    source.Seed(1);
    EXPECT_EQ(Draws(source, 1 << 30, 16), fromOne) << "seed 1 again";
}

// The clock seeds the shared generator, not a copy: after Randomize it no longer repeats the
// sequence of its fixed start-up seed.
TEST(Random, RandomizeReseedsTheProgramGenerator) {
    RandomSource reference(0);
    const std::vector<int> fromZero = Draws(reference, 1 << 30, 16);
    ProgramRandom().Seed(0);
    ASSERT_EQ(Draws(ProgramRandom(), 1 << 30, 16), fromZero);
    ProgramRandom().Seed(0);
    Randomize();
    EXPECT_NE(Draws(ProgramRandom(), 1 << 30, 16), fromZero);
}

} // namespace
