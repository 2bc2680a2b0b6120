// DailyTest.cpp: the puzzle of the day, pinned to its documented formula, never repeating
// within K days and never counting up day by day.
#include "puzzle/Daily.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr int64_t K = int64_t{LastPuzzleNumber} - FirstPuzzleNumber + 1;

// The documented stride, worked out here on its own: from floor(K * 0.618034) up to the first
// number sharing no prime factor with K.
int64_t DocumentedStride() {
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
    // 1 + (days * stride) mod K, in 0..K-1.
    const int64_t stride = DocumentedStride();
    ASSERT_EQ(DailyStride, stride);
    const struct {
        CivilDate date;
        int64_t daysFromFirst;
    } cases[] = {
        {{2026, 1, 1}, 0},       {{2026, 12, 25}, 358},     {{2027, 3, 14}, 437},
        {{2025, 12, 31}, -1},    {{2100, 2, 28}, 27086},    {{2000, 2, 29}, -9438},
        {{1600, 1, 1}, -155594}, {{9999, 12, 31}, 2912442},
    };
    for (const auto& c : cases) {
        const int64_t expected = FirstPuzzleNumber + ((c.daysFromFirst % K) * stride % K + K) % K;
        EXPECT_EQ(DailyPuzzleNumber(c.date), expected) << IsoDate(c.date);
    }
    EXPECT_EQ(DailyPuzzleNumber({2026, 1, 1}), FirstPuzzleNumber) << "the first day is puzzle 1";
}

// The stride is coprime to K, so d -> d * stride mod K is one-to-one on any K consecutive days;
// the walk shows it directly, over all K days when K is a count a test can walk.
TEST(Daily, NoNumberComesBackWithinKDays) {
    ASSERT_EQ(std::gcd(DailyStride, K), 1) << "stride " << DailyStride << ", K " << K;
    const int64_t walked = std::min<int64_t>(K, int64_t{1} << 21);
    for (const CivilDate start : {CivilDate{2026, 1, 1}, CivilDate{1999, 6, 15}}) {
        std::vector<int32_t> numbers;
        numbers.reserve(size_t(walked));
        const int64_t first = DayNumber(start);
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
    for (int64_t day = from - 400; day < from + 4000; ++day) {
        const int64_t step =
            (DailyPuzzleNumber(DateOfDay(day + 1)) - DailyPuzzleNumber(DateOfDay(day)) + K) % K;
        ASSERT_TRUE(step > K / 4 && step < K - K / 4)
            << IsoDate(DateOfDay(day)) << ": step " << step << " of " << K;
    }
}

} // namespace
