// SPDX-License-Identifier: GPL-3.0-or-later
// Progress.cpp: solve-time ranges, the archive's lines and the last days of play.
#include "Progress.h"

#include "Daily.h"

#include <algorithm>

// Turns a game record into the counts and phrases shown to the player. Dates become day numbers
// first, so the record's days can be looked up by key and spans of days are plain subtraction. The
// record is only read, and the longer lines are put together from the smaller texts here.
int SolveTimeRange(int seconds) {
    static const int upperBounds[SolveTimeRangeCount - 1] = {60, 120, 300, 600};
    // upper_bound finds the first bound greater than the time, so a time equal to a bound belongs
    // to the next range: 59 gives 0, 60 gives 1, 600 gives 4.
    return static_cast<int>(std::upper_bound(std::begin(upperBounds), std::end(upperBounds),
                                             seconds) -
                            std::begin(upperBounds));
}

const char* SolveTimeRangeName(int range) {
    static const char* const names[SolveTimeRangeCount] = {
        "under 1 minute", "1-2 minutes", "2-5 minutes", "5-10 minutes", "10 minutes or more"};
    return names[std::clamp(range, 0, SolveTimeRangeCount - 1)];
}

std::array<int64_t, SolveTimeRangeCount> SolveTimeCounts(const std::vector<int32_t>& seconds) {
    std::array<int64_t, SolveTimeRangeCount> counts{};
    for (int32_t s : seconds)
        ++counts[SolveTimeRange(s)];
    return counts;
}

std::string DayResultText(const GameRecord& record, const CivilDate& date) {
    const auto day = record.Days.find(DayNumber(date));
    if (day == record.Days.end())
        return "not played";
    const DayResult& result = day->second;
    if (result.Solved) {
        // A day carried over from a record that kept no times or hints says only what it knew.
        std::string text = result.Seconds < 0 ? "solved" : "solved in " + ElapsedText(result.Seconds);
        if (result.Hints >= 0)
            text += ", " + HintsText(result.Hints);
        return text;
    }
    return result.Finished ? "finished by hints" : "begun, not solved";
}

std::string ArchiveDayLine(const GameRecord& record, const CivilDate& date) {
    return LongDate(date) + " - puzzle " + GroupedNumber(DailyPuzzleNumber(date)) + " - " +
           DayResultText(record, date);
}

const char* DayMarkMeaning(DayMark mark) {
    switch (mark) {
    case DayMark::SolvedWithoutHints:
        return "solved without hints";
    case DayMark::SolvedWithHints:
        return "solved with hints";
    case DayMark::Unsolved:
        return "begun or finished by hints, not solved";
    case DayMark::NotPlayed:
        break;
    }
    return "not played";
}

MonthTally CountMonth(const GameRecord& record, int year, int month, const CivilDate& today) {
    const int64_t first = std::max(DayNumber({year, month, 1}), DayNumber(DailyFirstDay));
    // The month's end is the day before the next month's first, which needs no month lengths or
    // leap-year rule; December rolls into the next year.
    const CivilDate next = month == 12 ? CivilDate{year + 1, 1, 1} : CivilDate{year, month + 1, 1};
    const int64_t last = std::min(DayNumber(next) - 1, DayNumber(today));
    MonthTally tally;
    if (last < first)
        return tally;
    tally.Days = static_cast<int>(last - first + 1);
    // Starts at the first entry on or after `first` and relies on the days being in ascending
    // order to stop after `last`. A day without an entry still counts in Days.
    for (auto day = record.Days.lower_bound(first);
         day != record.Days.end() && day->first <= last; ++day)
        tally.Solved += day->second.Solved ? 1 : 0;
    return tally;
}

std::string MonthLine(const GameRecord& record, int year, int month, const CivilDate& today) {
    const MonthTally tally = CountMonth(record, year, month, today);
    // The long date of the month's first day, less its "1 ".
    return LongDate({year, month, 1}).substr(2) + ": " + std::to_string(tally.Solved) + " of " +
           std::to_string(tally.Days) + (tally.Days == 1 ? " day" : " days") + " solved";
}

std::vector<CivilDate> RecentDays(const CivilDate& today, int count) {
    std::vector<CivilDate> days;
    const int64_t last = DayNumber(today);
    // Both ends are included, hence the + 1: day 100 with count 7 starts at 94. A count of 0 puts
    // `first` past `last` and gives an empty list.
    const int64_t first = std::max(last - count + 1, DayNumber(DailyFirstDay));
    for (int64_t day = first; day <= last; ++day)
        days.push_back(DateOfDay(day));
    return days;
}

std::string GroupedNumber(int64_t n) {
    // Negating the lowest int64_t would overflow, so 1 is added before negating and given back in
    // unsigned arithmetic: -5 becomes 4, then 5.
    const std::string digits = std::to_string(n < 0 ? -(n + 1) + uint64_t{1} : uint64_t(n));
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 76779 gets it at i = 2.
        // The i > 0 test keeps 779 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return (n < 0 ? "-" : "") + text;
}

std::string SolvedShareText(const GameRecord& record) {
    if (record.Played <= 0)
        return "0";
    // Counts are bounded far below overflow; a record with more solves than games reads as all.
    const int64_t solved = std::clamp<int64_t>(record.Solved, 0, record.Played);
    // Multiplying before the integer division keeps the percentage: 5 of 6 is 500 / 6 = 83.
    return GroupedNumber(solved) + " (" + std::to_string(solved * 100 / record.Played) + " %)";
}

std::string PuzzleNumberName(int32_t number) {
    return "Puzzle " + GroupedNumber(number);
}
