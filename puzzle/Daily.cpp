// SPDX-License-Identifier: GPL-3.0-or-later
// Daily.cpp: the puzzle of the day.
#include "Daily.h"

namespace {

int32_t Step(int64_t days, int64_t k, int64_t stride) {
    // Reduced before the product, so no date can overflow it: both factors are below K < 2^31.
    days %= k;
    if (days < 0)
        days += k;
    return static_cast<int32_t>(FirstPuzzleNumber + (days * stride) % k);
}

} // namespace

int32_t DailyPuzzleNumber(const CivilDate& date) {
    const int64_t day = DayNumber(date);
    const int64_t days = day - DayNumber(DailyFirstDay);
    if (day <= DayNumber(DailyLastBuiltInShapeDay))
        return Step(days, DailyCycleLength, DailyStride);
    return Step(days, DailyAllCycleLength, DailyAllStride);
}
