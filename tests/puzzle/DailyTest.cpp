// SPDX-License-Identifier: GPL-3.0-or-later
// DailyTest.cpp: the puzzle of the day, pinned to its documented formula, never repeating
// within K days and never counting up day by day.
#include "puzzle/Daily.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Up to 31 January 2027 the numbers of the built-in template; from then on every number.
constexpr int64_t K = int64_t{LastBuiltInShapeNumber} - FirstPuzzleNumber + 1;
constexpr int64_t AllK = int64_t{LastPuzzleNumber} - FirstPuzzleNumber + 1;
constexpr CivilDate LastOfFirstRule{2027, 1, 31};
constexpr CivilDate FirstOfAllShapes{2027, 2, 1};

// The documented stride, worked out here on its own: from floor(K * 0.618034) up to the first
// number sharing no prime factor with K.
int64_t DocumentedStride(int64_t K) {
    auto coprime = [](int64_t a, int64_t b) {
        while (b != 0)
            a = std::exchange(b, a % b);
        return a == 1;
    };
    int64_t stride = K * 618034 / 1000000;
    while (!coprime(stride, K))
        ++stride;
    return stride;
}

TEST(Daily, PinnedDates) {
    // Days from 1 January 2026 counted by Python's datetime, and the formula as documented:
    // 1 + (days * stride) mod K, in 0..K-1, with the K of the date's rule.
    ASSERT_EQ(DailyStride, DocumentedStride(K));
    ASSERT_EQ(DailyAllStride, DocumentedStride(AllK));
    const struct {
        CivilDate date;
        int64_t daysFromFirst;
    } cases[] = {
        {{2026, 1, 1}, 0},       {{2026, 12, 25}, 358},     {{2027, 3, 14}, 437},
        {{2025, 12, 31}, -1},    {{2100, 2, 28}, 27086},    {{2000, 2, 29}, -9438},
        {{1600, 1, 1}, -155594}, {{9999, 12, 31}, 2912442}, {{2027, 1, 31}, 395},
        {{2027, 2, 1}, 396},
    };
    for (const auto& c : cases) {
        const bool first = DayNumber(c.date) <= DayNumber(LastOfFirstRule);
        const int64_t k = first ? K : AllK;
        const int64_t stride = DocumentedStride(k);
        const int64_t expected = FirstPuzzleNumber + ((c.daysFromFirst % k) * stride % k + k) % k;
        EXPECT_EQ(DailyPuzzleNumber(c.date), expected) << IsoDate(c.date);
    }
    EXPECT_EQ(DailyPuzzleNumber({2026, 1, 1}), FirstPuzzleNumber) << "the first day is puzzle 1";
}

// The archive and the players' records name the days before the puzzles changed shape.
TEST(Daily, DaysUpToTheEndOfJanuary2027KeepTheirPuzzles) {
    const struct {
        CivilDate date;
        int32_t number;
    } kept[] = {
        {{2026, 1, 1}, 1}, {{2026, 12, 24}, 76779}, {{2026, 12, 25}, 30614},
    };
    for (const auto& c : kept)
        EXPECT_EQ(DailyPuzzleNumber(c.date), c.number) << IsoDate(c.date);
    for (int64_t day = DayNumber(DailyFirstDay); day <= DayNumber(LastOfFirstRule); ++day)
        ASSERT_LE(DailyPuzzleNumber(DateOfDay(day)), LastBuiltInShapeNumber) << IsoDate(DateOfDay(day));
}

// From February 2027 the days draw from every number, so other shapes come up.
TEST(Daily, FromFebruary2027TheDaysChangeShape) {
    // 1 + (396 * 456,214 mod 738,171), as the README works it out.
    EXPECT_EQ(DailyPuzzleNumber(FirstOfAllShapes), 547021);
    std::vector<int> shapes;
    for (int64_t day = DayNumber(FirstOfAllShapes); day < DayNumber(FirstOfAllShapes) + 60; ++day) {
        const int32_t n = DailyPuzzleNumber(DateOfDay(day));
        ASSERT_TRUE(n >= FirstPuzzleNumber && n <= LastPuzzleNumber) << IsoDate(DateOfDay(day));
        shapes.push_back(ShapeOfNumber(n));
    }
    std::sort(shapes.begin(), shapes.end());
    const auto distinct = std::unique(shapes.begin(), shapes.end()) - shapes.begin();
    EXPECT_GE(distinct, 30) << "shapes among the first 60 days";
}

// The stride is coprime to K, so d -> d * stride mod K is one-to-one on any K consecutive days;
// the walk shows it directly, over all K days when K is a count a test can walk.
TEST(Daily, NoNumberComesBackWithinKDays) {
    ASSERT_EQ(std::gcd(DailyStride, K), 1) << "stride " << DailyStride << ", K " << K;
    ASSERT_EQ(std::gcd(DailyAllStride, AllK), 1) << "stride " << DailyAllStride << ", K " << AllK;
    // Each rule over the days it rules: K days up to its last one, AllK days from its first.
    const struct {
        int64_t first;
        int64_t walked;
    } walks[] = {
        {DayNumber(LastOfFirstRule) - std::min<int64_t>(K, int64_t{1} << 21) + 1,
         std::min<int64_t>(K, int64_t{1} << 21)},
        {DayNumber(FirstOfAllShapes), std::min<int64_t>(AllK, int64_t{1} << 21)},
    };
    for (const auto& walk : walks) {
        const int64_t walked = walk.walked;
        const CivilDate start = DateOfDay(walk.first);
        std::vector<int32_t> numbers;
        numbers.reserve(size_t(walked));
        const int64_t first = walk.first;
        for (int64_t day = first; day < first + walked; ++day) {
            const int32_t n = DailyPuzzleNumber(DateOfDay(day));
            ASSERT_TRUE(n >= FirstPuzzleNumber && n <= LastPuzzleNumber) << IsoDate(DateOfDay(day));
            numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end())
            << walked << " days from " << IsoDate(start);
    }
}

TEST(Daily, TomorrowIsNotTodayPlusOne) {
    const int64_t from = DayNumber({2026, 1, 1});
    const int64_t change = DayNumber(LastOfFirstRule);
    for (int64_t day = from - 400; day < from + 4000; ++day) {
        if (day == change)
            continue; // from one rule to the other
        const int64_t k = day < change ? K : AllK;
        const int64_t step =
            (DailyPuzzleNumber(DateOfDay(day + 1)) - DailyPuzzleNumber(DateOfDay(day)) + k) % k;
        ASSERT_TRUE(step > k / 4 && step < k - k / 4)
            << IsoDate(DateOfDay(day)) << ": step " << step << " of " << k;
    }
}

} // namespace
