// SPDX-License-Identifier: GPL-3.0-or-later
// LargestRecord.h: the largest record the bounds let through, every count at its bound and every
// field as long as it can be written, for the tests of the bounds and the record's benchmark.
#pragma once

#include "puzzle/CivilDate.h"
#include "puzzle/GameRecord.h"

#include <cstdint>
#include <limits>
#include <string>

inline GameRecord LargestRecord() {
    GameRecord record;
    record.Played = record.Solved = record.SolvedWithoutHints = MostGames;
    record.SolveSeconds.assign(size_t(MostGames), MostSeconds);
    record.LongestStreak = int32_t(MostDays);
    // Runs of two, a number apart, from the largest number down: "2147483646-2147483647".
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    for (int64_t i = 0; i < MostNumberRuns; ++i)
        record.PlayedNumbers.InsertRun(int32_t(top - 3 * i - 1), int32_t(top - 3 * i));
    record.RecentNumbers.assign(size_t(RecentGameCount), top);
    const int64_t last = DayNumber({9999, 12, 31});
    for (int64_t day = last - MostDays + 1; day <= last; ++day)
        record.Days.emplace_hint(record.Days.end(), day,
                                 DayResult{true, true, true, MostSeconds, MostHints});
    // Names as long as a game's name may be, each begun.
    for (size_t i = 0; i < MostSettled; ++i) {
        const std::string number = std::to_string(i);
        record.Settled.push_back(std::string(64 - number.size(), 'n') + number + " started");
    }
    return record;
}
