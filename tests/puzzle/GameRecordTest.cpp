// GameRecordTest.cpp: the record's events, the daily streak through gaps and a clock set back,
// the draw of an unplayed number, and the line a player shares.
#include "puzzle/GameRecord.h"

#include "puzzle/Generator.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

CivilDate Day(int offset) {
    return DateOfDay(DayNumber({2026, 12, 20}) + offset);
}

PuzzleId DailyOf(int offset) {
    return {PuzzleKind::Daily, 100 + offset, Day(offset)};
}

struct Solve {
    int daily; // the daily's date, as days from 20 December 2026
    int today; // the clock's date at the solve
};

TEST(GameRecord, StreakCases) {
    const struct {
        const char* name;
        std::vector<Solve> solves;
        int streak;
        int longest;
    } cases[] = {
        {"one daily starts a streak", {{0, 0}}, 1, 1},
        {"the next day extends it", {{0, 0}, {1, 1}}, 2, 2},
        {"three days in a row", {{0, 0}, {1, 1}, {2, 2}}, 3, 3},
        {"the same day twice counts once", {{0, 0}, {0, 0}}, 1, 1},
        {"the same day twice then the next", {{0, 0}, {0, 0}, {1, 1}}, 2, 2},
        {"a day missed starts again at 1", {{0, 0}, {1, 1}, {3, 3}}, 1, 2},
        {"the longest run is kept", {{0, 0}, {1, 1}, {2, 2}, {10, 10}, {11, 11}}, 2, 3},
        {"a clock set back a day neither extends nor breaks", {{0, 0}, {1, 1}, {0, 0}}, 2, 2},
        {"a clock set back, then right again, extends", {{0, 0}, {1, 1}, {0, 0}, {2, 2}}, 3, 3},
        {"a clock set back a month", {{5, 5}, {6, 6}, {-30, -30}, {-29, -29}, {7, 7}}, 3, 3},
        {"a caught-up past daily does not count", {{0, 0}, {1, 2}}, 1, 1},
        {"nor does it bridge a gap", {{0, 0}, {1, 2}, {2, 2}}, 1, 1},
        {"tomorrow's daily solved today does not count", {{1, 0}}, 0, 0},
        {"nor does it count when tomorrow comes", {{1, 0}, {1, 1}}, 1, 1},
    };
    for (const auto& c : cases) {
        GameRecord record;
        for (const Solve& s : c.solves) {
            RecordStarted(record, DailyOf(s.daily));
            RecordSolved(record, DailyOf(s.daily), 60, 0, Day(s.today));
        }
        EXPECT_EQ(record.Streak, c.streak) << c.name;
        EXPECT_EQ(LongestStreak(record), c.longest) << c.name;
        EXPECT_EQ(record.Solved, int64_t(c.solves.size()))
            << c.name << ": every solve counts as solved";
    }
}

TEST(GameRecord, OtherPuzzlesLeaveTheStreakAlone) {
    GameRecord record;
    RecordSolved(record, DailyOf(0), 60, 0, Day(0));
    RecordSolved(record, {PuzzleKind::Numbered, 7, {}}, 60, 0, Day(1));
    RecordSolved(record, {PuzzleKind::BuiltIn, 0, {}}, 60, 0, Day(1));
    EXPECT_EQ(record.Streak, 1);
    EXPECT_EQ(*record.LastDailyDay, DayNumber(Day(0)));
    RecordSolved(record, DailyOf(1), 60, 2, Day(1));
    EXPECT_EQ(record.Streak, 2) << "hints do not stop a streak";
    const PuzzleId farOff{PuzzleKind::Daily, 5, {10000, 1, 1}};
    RecordSolved(record, farOff, 60, 0, farOff.Date);
    EXPECT_EQ(record.Streak, 2) << "a five-digit year";
    EXPECT_EQ(ParseRecord(SerializeRecord(record)).status, RecordParse::Ok);
}

TEST(GameRecord, CurrentStreakAsTheCalendarMoves) {
    GameRecord record;
    for (int day = 0; day < 4; ++day)
        RecordSolved(record, DailyOf(day), 60, 0, Day(day));
    const struct {
        int today;
        int shown;
    } cases[] = {{3, 4}, {4, 4}, {5, 0}, {40, 0}, {2, 4}, {-10, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(CurrentStreak(record, Day(c.today)), c.shown) << "today " << c.today;
    EXPECT_EQ(CurrentStreak(GameRecord{}, Day(0)), 0);
}

TEST(GameRecord, CountsTimesAndNumbers) {
    GameRecord record;
    EXPECT_FALSE(BestSeconds(record));
    EXPECT_FALSE(MedianSeconds(record));
    const struct {
        PuzzleId puzzle;
        bool solved;
        int seconds;
        int hints;
    } games[] = {
        {{PuzzleKind::BuiltIn, 0, {}}, true, 300, 0},
        {{PuzzleKind::Numbered, 12345, {}}, true, 90, 1},
        {{PuzzleKind::Numbered, 77, {}}, false, 0, 0},
        {DailyOf(0), true, 200, 0},
        {{PuzzleKind::Numbered, 12345, {}}, true, 400, 3},
    };
    std::vector<int> medians;
    for (const auto& g : games) {
        RecordStarted(record, g.puzzle);
        if (g.solved) {
            RecordSolved(record, g.puzzle, g.seconds, g.hints, Day(0));
            medians.push_back(*MedianSeconds(record));
        }
    }
    EXPECT_EQ(record.Played, 5);
    EXPECT_EQ(record.Solved, 4);
    EXPECT_EQ(record.SolvedWithoutHints, 2);
    EXPECT_EQ(BestSeconds(record), 90);
    // 300 | 90 300 | 90 200 300 | 90 200 300 400: of an even count, the lower middle.
    EXPECT_EQ(medians, (std::vector<int>{300, 90, 200, 200}));
    EXPECT_TRUE(WasPlayed(record, 12345));
    EXPECT_TRUE(WasPlayed(record, 77)) << "begun is played, solved or not";
    EXPECT_TRUE(WasPlayed(record, 100)) << "the daily's number";
    EXPECT_FALSE(WasPlayed(record, 0)) << "the built-in puzzle has no number";
    EXPECT_EQ(record.PlayedNumbers.size(), 3u);
}

// Chi-square critical values at p = 1e-6 by degrees of freedom, as in RandomTest.
double Critical(int degrees) {
    const double critical[] = {0, 23.928, 27.631, 30.665, 33.377, 35.888, 38.258, 40.522};
    return critical[degrees];
}

TEST(GameRecord, DrawIsUniformOverTheUnplayed) {
    const struct {
        const char* name;
        int32_t last; // of the range 1..last
        std::vector<int32_t> played;
        std::vector<int32_t> expected; // the numbers a draw may give
    } cases[] = {
        {"none played", 8, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a few played: drawn and redrawn", 10, {2, 5, 6}, {1, 3, 4, 7, 8, 9, 10}},
        {"nearly full: the gaps walked", 10, {1, 2, 3, 5, 6, 9, 10}, {4, 7, 8}},
        {"one left", 10, {1, 2, 3, 4, 5, 6, 7, 8, 10}, {9}},
        {"all played: any again", 8, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"played outside the range do not count", 8, {-3, 0, 9, 12, 500}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        GameRecord record;
        record.PlayedNumbers.insert(c.played.begin(), c.played.end());
        RandomSource random(42);
        std::map<int32_t, long> counts;
        constexpr long PerValue = 10000;
        const long draws = PerValue * long(c.expected.size());
        for (long i = 0; i < draws; ++i)
            ++counts[DrawUnplayedNumber(record, random, 1, c.last)];
        double chiSquare = 0;
        for (const int32_t n : c.expected) {
            const double d = double(counts[n] - PerValue);
            chiSquare += d * d / PerValue;
        }
        long expectedTotal = 0;
        for (const int32_t n : c.expected)
            expectedTotal += counts[n];
        EXPECT_EQ(expectedTotal, draws) << c.name << ": a number outside the expected ones";
        if (c.expected.size() > 1) {
            EXPECT_LT(chiSquare, Critical(int(c.expected.size()) - 1)) << c.name;
        }
    }
}

TEST(GameRecord, DrawOverTheWholeRangeAvoidsPlayed) {
    GameRecord record;
    for (int32_t n = FirstPuzzleNumber; n < FirstPuzzleNumber + 1000; ++n)
        record.PlayedNumbers.insert(n);
    RandomSource random(7);
    for (int i = 0; i < 1000; ++i) {
        const int32_t n = DrawUnplayedNumber(record, random);
        ASSERT_TRUE(n >= FirstPuzzleNumber && n <= LastPuzzleNumber) << n;
        ASSERT_FALSE(WasPlayed(record, n)) << n;
    }
}

TEST(GameRecord, ResultLines) {
    const struct {
        int seconds;
        int hints;
        int streak;
        const char* line;
    } cases[] = {
        {134, 0, 5, "Wendlow, 25 December 2026: solved in 2:14, no hints. Streak 5"},
        {7, 1, 1, "Wendlow, 25 December 2026: solved in 0:07, 1 hint. Streak 1"},
        {3599, 3, 0, "Wendlow, 25 December 2026: solved in 59:59, 3 hints. Streak 0"},
        {3600, 2, 12, "Wendlow, 25 December 2026: solved in 1:00:00, 2 hints. Streak 12"},
        {3723, 0, 5, "Wendlow, 25 December 2026: solved in 1:02:03, no hints. Streak 5"},
        {36000 + 59, 0, 5, "Wendlow, 25 December 2026: solved in 10:00:59, no hints. Streak 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyResultLine({2026, 12, 25}, c.seconds, c.hints, c.streak), c.line);
    EXPECT_EQ(DailyResultLine({2027, 1, 3}, 61, 0, 2),
              "Wendlow, 3 January 2027: solved in 1:01, no hints. Streak 2");
}

} // namespace
