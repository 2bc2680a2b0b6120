// Daily.cpp: the puzzle of the day.
#include "Daily.h"

int32_t DailyPuzzleNumber(const CivilDate& date) {
    // Reduced before the product, so no date can overflow it: both factors are below K < 2^31.
    int64_t days = (DayNumber(date) - DayNumber(DailyFirstDay)) % DailyCycleLength;
    if (days < 0)
        days += DailyCycleLength;
    const int64_t step = (days * DailyStride) % DailyCycleLength;
    return static_cast<int32_t>(FirstPuzzleNumber + step);
}
