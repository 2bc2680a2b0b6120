// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressTest.cpp: the solve-time ranges at their edges, a day's result and a month's count
// from a record, and the last days of play near the first day.
#include "puzzle/Progress.h"

#include "puzzle/Daily.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts and counts that a player's record of daily games gives, row by row against
// expected values written out by hand. WithDays turns a list of dates and results into a
// GameRecord, and the DayResult constants below supply the typical outcomes. The day and month
// tests read such a record through MarkOf, ArchiveDayLine and MonthLine, while the remaining tests
// pass plain numbers, dates or two totals. Each test builds its own data, so they share only these
// constants and can run in any order.
GameRecord WithDays(const std::vector<std::pair<CivilDate, DayResult>>& days) {
    GameRecord record;
    // The day's number is the key, so a date listed twice keeps the later result.
    for (const auto& [date, result] : days)
        record.Days[DayNumber(date)] = result;
    return record;
}

// The last two values are the seconds and the hints: 134 seconds is 2 * 60 + 14, shown as 2:14.
const DayResult Clean{true, true, true, 134, 0};
const DayResult OneHint{true, true, true, 65, 1};
// 3723 seconds is 3600 + 2 * 60 + 3, so the time gains an hours part and reads 1:02:03.
const DayResult ThreeHints{true, true, false, 3723, 3};
// Finished but not solved: the mark is Unsolved, and the line gives neither the time nor the eight
// hints.
const DayResult ByHints{true, false, false, 0, 8};
const DayResult Begun{false, false, false, 0, 2};
// Carried over from a record that kept neither the time nor, with hints among its solves, the hints.
const DayResult Upgraded{true, true, true, -1, -1};

} // namespace

TEST(Progress, SolveTimeRanges) {
    const struct {
        int seconds;
        int range;
    } cases[] = {
        {-5, 0}, {0, 0},   {59, 0},  {60, 1},  {119, 1}, {120, 2},
        {299, 2}, {300, 3}, {599, 3}, {600, 4}, {3723, 4}, {2147483647, 4},
    };
    // A range starts at its lower bound, so 59 is still range 0 and 60 is already range 1.
    // Negative times fall into the first range, and the last one has no upper end.
    for (const auto& c : cases)
        EXPECT_EQ(SolveTimeRange(c.seconds), c.range) << c.seconds << " s";
    const char* names[] = {"under 1 minute", "1-2 minutes", "2-5 minutes", "5-10 minutes",
                           "10 minutes or more"};
    // The names are indexed by range, so the list above needs one entry for each range, in the
    // same order.
    for (int range = 0; range < SolveTimeRangeCount; ++range)
        EXPECT_STREQ(SolveTimeRangeName(range), names[range]);
}

TEST(Progress, SolveTimeCounts) {
    using Counts = std::array<int64_t, SolveTimeRangeCount>;
    EXPECT_EQ(SolveTimeCounts({}), (Counts{0, 0, 0, 0, 0}));
    // 59 and 0 fall in the first range, 60, 61 and 65 in the second, 134 in the third, 599 in the
    // fourth, 3723 and 600 in the last.
    EXPECT_EQ(SolveTimeCounts({59, 60, 61, 134, 65, 3723, 0, 600, 599}), (Counts{2, 3, 1, 1, 2}));
}

TEST(Progress, MarksAndLinesOfDays) {
    const GameRecord record = WithDays({{{2026, 12, 24}, Clean},
                                        {{2026, 12, 23}, OneHint},
                                        {{2026, 12, 22}, ThreeHints},
                                        {{2026, 12, 21}, ByHints},
                                        {{2026, 12, 20}, Begun},
                                        {{2026, 12, 19}, Upgraded}});
    const struct {
        CivilDate date;
        DayMark mark;
        // A text that starts with '-' is only the end of the line; any other is the whole line.
        const char* line;
    } cases[] = {
        {{2026, 12, 24}, DayMark::SolvedWithoutHints,
         "24 December 2026 - puzzle 76,779 - solved in 2:14, no hints"},
        {{2026, 12, 23}, DayMark::SolvedWithHints, "- solved in 1:05, 1 hint"},
        {{2026, 12, 22}, DayMark::SolvedWithHints, "- solved in 1:02:03, 3 hints"},
        {{2026, 12, 21}, DayMark::Unsolved, "- finished by hints"},
        {{2026, 12, 20}, DayMark::Unsolved, "- begun, not solved"},
        {{2026, 12, 19}, DayMark::SolvedWithoutHints, "19 December 2026 - puzzle 65,886 - solved"},
        {{2026, 12, 25}, DayMark::NotPlayed, "25 December 2026 - puzzle 30,614 - not played"},
        {{2026, 1, 1}, DayMark::NotPlayed, "1 January 2026 - puzzle 1 - not played"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkOf(record, c.date), c.mark) << IsoDate(c.date);
        const std::string line = ArchiveDayLine(record, c.date);
        const std::string expected = c.line;
        if (expected[0] == '-')
            EXPECT_EQ(line.substr(line.size() - expected.size()), expected) << line;
        else
            EXPECT_EQ(line, expected);
        // Rebuilds the line from its parts, so rows that give only an ending have their date and
        // puzzle number checked too.
        EXPECT_EQ(line, LongDate(c.date) + " - puzzle " +
                            GroupedNumber(DailyPuzzleNumber(c.date)) + " - " +
                            DayResultText(record, c.date));
    }
}

TEST(Progress, MonthCounts) {
    const GameRecord record = WithDays({{{2026, 12, 24}, Clean},
                                        {{2026, 12, 23}, OneHint},
                                        {{2026, 12, 21}, ByHints},
                                        {{2026, 12, 20}, Begun},
                                        {{2026, 11, 30}, Clean},
                                        {{2027, 1, 1}, Clean}, // a later clock's day, not counted
                                        {{2025, 12, 31}, Clean}});
    const struct {
        int year, month;
        // Days count from 1 January 2026 up to and including today. With today at 1 December the
        // solves of the 23rd and 24th lie ahead, which gives 0 of 1.
        CivilDate today;
        const char* line;
    } cases[] = {
        {2026, 12, {2026, 12, 25}, "December 2026: 2 of 25 days solved"},
        {2026, 12, {2026, 12, 1}, "December 2026: 0 of 1 day solved"},
        {2026, 11, {2026, 12, 25}, "November 2026: 1 of 30 days solved"},
        {2026, 2, {2026, 12, 25}, "February 2026: 0 of 28 days solved"},
        {2026, 1, {2026, 12, 25}, "January 2026: 0 of 31 days solved"},
        {2025, 12, {2026, 12, 25}, "December 2025: 0 of 0 days solved"}, // before the first day
        {2027, 1, {2026, 12, 25}, "January 2027: 0 of 0 days solved"},   // after today
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthLine(record, c.year, c.month, c.today), c.line);
}

TEST(Progress, RecentDays) {
    const auto lastWeeks = RecentDays({2026, 3, 1}, 28);
    // Stops the test here on a wrong size, since front and back need a list that is not empty.
    ASSERT_EQ(lastWeeks.size(), 28u);
    EXPECT_EQ(lastWeeks.front(), (CivilDate{2026, 2, 2}));
    EXPECT_EQ(lastWeeks.back(), (CivilDate{2026, 3, 1}));
    // 28 days back from 3 January would begin on 7 December 2025; the list is cut at the first day
    // and runs oldest first.
    const auto nearFirst = RecentDays({2026, 1, 3}, 28);
    EXPECT_EQ(nearFirst, (std::vector<CivilDate>{{2026, 1, 1}, {2026, 1, 2}, {2026, 1, 3}}));
    EXPECT_TRUE(RecentDays({2025, 12, 31}, 28).empty());
}

TEST(Progress, GroupedNumbers) {
    const struct {
        int64_t n;
        const char* text;
    } cases[] = {{0, "0"},         {7, "7"},           {999, "999"},
                 {1000, "1,000"},  {76779, "76,779"},  {120859, "120,859"},
                 {-1234, "-1,234"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
    // INT64_MIN is the hard row: its positive value does not fit in int64_t, so negating it first
    // would overflow.
    for (const auto& c : cases)
        EXPECT_EQ(GroupedNumber(c.n), c.text);
}

TEST(Progress, SolvedCountsWithItsShareRoundedDown) {
    const struct {
        int64_t played, solved;
        const char* text;
    } cases[] = {{0, 0, "0"},             {1, 0, "0 (0 %)"},        {1, 1, "1 (100 %)"},
                 {6, 5, "5 (83 %)"},      {3, 2, "2 (66 %)"},       {12345, 3, "3 (0 %)"},
                 {200, 199, "199 (99 %)"}, {MostGames, MostGames - 1, "249,999 (99 %)"},
                 {2, 5, "2 (100 %)"}}; // more solves than games, from a damaged count
    // With no games there is no share to work out, so only the count is shown. 199 of 200 is 99.5
    // and gives 99, so rounding never shows 100 while a game is unsolved. Solves above the games
    // played are held to that number: 5 of 2 reads as 2.
    for (const auto& c : cases) {
        GameRecord record;
        record.Played = c.played;
        record.Solved = c.solved;
        EXPECT_EQ(SolvedShareText(record), c.text) << c.played << " " << c.solved;
    }
}

TEST(Progress, PuzzleNamesGroupTheirDigits) {
    const struct {
        int32_t number;
        const char* name;
    } cases[] = {{1, "Puzzle 1"},           {999, "Puzzle 999"},        {1000, "Puzzle 1,000"},
                 {98087, "Puzzle 98,087"},  {120859, "Puzzle 120,859"}};
    for (const auto& c : cases)
        EXPECT_EQ(PuzzleNumberName(c.number), c.name);
}
