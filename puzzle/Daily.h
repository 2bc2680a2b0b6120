// Daily.h: the puzzle of the day, the same number for every player on the same date.
#pragma once

#include "CivilDate.h"
#include "Generator.h"

#include <cstdint>
#include <numeric>

// The mapping from a date to its puzzle, fixed for good (a player's streak and the results they
// share depend on it). With K = LastPuzzleNumber - FirstPuzzleNumber + 1 and d the days since
// DailyFirstDay (negative before it):
//
//     DailyPuzzleNumber(date) = FirstPuzzleNumber + (d * DailyStride) mod K     (mod into 0..K-1)
//
// DailyStride is a prime that divides no K in use, so d -> d * DailyStride mod K is a permutation
// of 0..K-1 along any K consecutive days: no number comes back within K days, and the first day
// gets puzzle 1. The stride makes tomorrow's number far from today's, so the sequence cannot be
// read off by counting.
constexpr CivilDate DailyFirstDay{2026, 1, 1};
constexpr int64_t DailyStride = 386093;

constexpr int64_t DailyCycleLength = int64_t{LastPuzzleNumber} - FirstPuzzleNumber + 1;
static_assert(std::gcd(DailyStride, DailyCycleLength) == 1,
              "the daily stride must be coprime to the count of puzzles");
static_assert(DailyStride % DailyCycleLength != 1 &&
                  DailyStride % DailyCycleLength != DailyCycleLength - 1,
              "consecutive days must not get consecutive numbers");

// The puzzle of the day for a valid date, in FirstPuzzleNumber..LastPuzzleNumber.
int32_t DailyPuzzleNumber(const CivilDate& date);
