// SPDX-License-Identifier: GPL-3.0-or-later
// Daily.h: the puzzle of the day, the same number for every player on the same date.
#pragma once

#include "CivilDate.h"
#include "Generator.h"

#include <cstdint>
#include <numeric>

// The mapping from a date to its puzzle, fixed for good (a player's streak and the results they
// share depend on it). With d the days since DailyFirstDay (negative before it), up to
// DailyLastBuiltInShapeDay K = LastBuiltInShapeNumber - FirstPuzzleNumber + 1, the puzzles of the
// built-in template:
//
//     DailyPuzzleNumber(date) = FirstPuzzleNumber + (d * DailyStride) mod K     (mod into 0..K-1)
//
// and from the day after on the same with K = DailyAllCycleLength, every number of every
// template, and its stride DailyAllStride: those days' puzzles change shape.
//
// DailyStride is the smallest whole number from floor(K * 0.618034) up that is coprime to K.
// Coprime, d -> d * DailyStride mod K is one-to-one on any K consecutive days: no number comes
// back within K days, and the first day is puzzle 1. Near K times the golden ratio's conjugate,
// the step spreads any run of days evenly over the numbers and tomorrow's is far from today's.
constexpr CivilDate DailyFirstDay{2026, 1, 1};

constexpr CivilDate DailyLastBuiltInShapeDay{2027, 1, 31};

constexpr int64_t DailyCycleLength = int64_t{LastBuiltInShapeNumber} - FirstPuzzleNumber + 1;
constexpr int64_t DailyAllCycleLength = int64_t{LastPuzzleNumber} - FirstPuzzleNumber + 1;

constexpr int64_t DailyStrideFor(int64_t k) {
    int64_t stride = k * 618034 / 1000000;
    while (std::gcd(stride, k) != 1)
        ++stride;
    return stride;
}
constexpr int64_t DailyStride = DailyStrideFor(DailyCycleLength);
constexpr int64_t DailyAllStride = DailyStrideFor(DailyAllCycleLength);
static_assert(DailyCycleLength > 2 && DailyStride < DailyCycleLength - 1,
              "consecutive days must not get consecutive numbers");
static_assert(DailyAllCycleLength > 2 && DailyAllStride < DailyAllCycleLength - 1,
              "consecutive days must not get consecutive numbers");

// The puzzle of the day for a valid date, in FirstPuzzleNumber..LastPuzzleNumber.
int32_t DailyPuzzleNumber(const CivilDate& date);
