// SPDX-License-Identifier: GPL-3.0-or-later
// Progress.h: the player's progress as the archive and the results picture tell it: solve-time
// ranges, a day's result in words, a month's count of solved days, the last days of play.
#pragma once

#include "CivilDate.h"
#include "GameRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Solve times fall in five ranges: under 1 minute (below 60 s), 1-2 minutes (60 to 119 s),
// 2-5 minutes (120 to 299 s), 5-10 minutes (300 to 599 s), 10 minutes or more (600 s on).
constexpr int SolveTimeRangeCount = 5;
// The range of a time in seconds, 0 to SolveTimeRangeCount - 1; a negative time is under a minute.
int SolveTimeRange(int seconds);
// "under 1 minute", "1-2 minutes", "2-5 minutes", "5-10 minutes", "10 minutes or more".
const char* SolveTimeRangeName(int range);
// How many of `seconds` fall in each range.
std::array<int64_t, SolveTimeRangeCount> SolveTimeCounts(const std::vector<int32_t>& seconds);

// What the player did with a day's puzzle, as a phrase: "solved in 2:14, no hints" (or "1 hint",
// "3 hints"), "finished by hints", "begun, not solved", "not played".
std::string DayResultText(const GameRecord& record, const CivilDate& date);
// "24 December 2026 - puzzle 76,779 - solved in 2:14, no hints".
std::string ArchiveDayLine(const GameRecord& record, const CivilDate& date);
// What each mark means: "solved without hints", "solved with hints",
// "begun or finished by hints, not solved", "not played".
const char* DayMarkMeaning(DayMark mark);

// The days of a month that had a puzzle of the day by `today` (from DailyFirstDay, up to today),
// and how many of them the player solved.
struct MonthTally {
    int Days = 0;
    int Solved = 0;
};
MonthTally CountMonth(const GameRecord& record, int year, int month, const CivilDate& today);
// "December 2026: 20 of 25 days solved".
std::string MonthLine(const GameRecord& record, int year, int month, const CivilDate& today);

// The last `count` days up to `today`, oldest first, none before DailyFirstDay.
std::vector<CivilDate> RecentDays(const CivilDate& today, int count);

// "5 (83 %)": the games solved, and their share of those played rounded down; "0" before a
// first game.
std::string SolvedShareText(const GameRecord& record);

// "76,779": a whole number with its thousands grouped by commas.
std::string GroupedNumber(int64_t n);
// "Puzzle 98,087": a numbered puzzle's name, as the caption and the status bar both write it.
std::string PuzzleNumberName(int32_t number);
