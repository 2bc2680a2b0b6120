// SPDX-License-Identifier: GPL-3.0-or-later
// GameRecordTest.cpp: the record's events, each day's result, the daily streak through gaps and
// a clock set back or forward, the played numbers as runs, the draw of an unplayed number, and
// the lines a player shares.
#include "puzzle/GameRecord.h"

#include "puzzle/Daily.h"
#include "puzzle/Generator.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Offsets go through day numbers, so they cross month and year ends without special cases: Day(12)
// is 1 January 2027 and Day(-30) is 20 November 2026.
CivilDate Day(int offset) {
    return DateOfDay(DayNumber({2026, 12, 20}) + offset);
}

// The number is made up from the offset and is not the one DailyPuzzleNumber gives for the date.
// Each offset therefore has its own number and date, and Day(0)'s puzzle is number 100, which a
// later test looks up among the played numbers.
PuzzleId DailyOf(int offset) {
    return {PuzzleKind::Daily, 100 + offset, Day(offset)};
}

// `begun` is the clock's date when the game started and may differ from the puzzle's own date; the
// record compares the two to tell a daily played on its day from one caught up later. The game's
// name is left empty, so these events count each time they are applied unless a test sets a name
// afterwards.
GameEvent Event(GameEvent::Kind what, const PuzzleId& puzzle, int begun, int seconds = 60,
                int hints = 0) {
    return {what, puzzle, Day(begun), seconds, hints};
}

// One game of a day's puzzle: begun on one date (whenever it is finished), ending as `how`.
struct Game {
    int daily; // the daily's date, as days from 20 December 2026
    int begun; // the clock's date at the game's first move
    // Solving is the default, so a table row can be just {daily, begun}; only the rows about hints
    // name another end.
    GameEvent::Kind how = GameEvent::Solved;
};

// Both events carry the same begun date, even for a game that ends after midnight, so it is the
// start that places the game on a day. The end takes Event's defaults of 60 seconds and no hints,
// which the streak does not depend on.
void Play(GameRecord& record, const Game& game) {
    ApplyEvent(record, Event(GameEvent::Started, DailyOf(game.daily), game.begun));
    ApplyEvent(record, Event(game.how, DailyOf(game.daily), game.begun));
}

// A daily counts towards the streak when it was solved in a game begun no later than the puzzle's
// own date: {1, 0} counts for day 1, while {1, 2} counts for no day. The streak is then the run of
// counted days ending today or yesterday. With days 0, 1 and 3 solved and today 3, day 2 is empty,
// so the streak is 1 and the longest run is 2.
TEST(GameRecord, StreakCases) {
    constexpr auto Hint = GameEvent::FinishedByHint;
    const struct {
        const char* name;
        std::vector<Game> games;
        // Separate from the games' dates, because the same record reads differently as the clock
        // moves: days 0 and 1 solved give 2 when read on day 2 and 0 on day 3.
        int today; // when the streak is read
        int streak;
        // Taken over all the days in the record, so it does not depend on `today`.
        int longest;
    } cases[] = {
        {"one daily starts a streak", {{0, 0}}, 0, 1, 1},
        {"the next day extends it", {{0, 0}, {1, 1}}, 1, 2, 2},
        {"three days in a row", {{0, 0}, {1, 1}, {2, 2}}, 2, 3, 3},
        {"the same day twice counts once", {{0, 0}, {0, 0}}, 0, 1, 1},
        {"the same day twice then the next", {{0, 0}, {0, 0}, {1, 1}}, 1, 2, 2},
        {"a day missed starts again at 1", {{0, 0}, {1, 1}, {3, 3}}, 3, 1, 2},
        {"the longest run is kept", {{0, 0}, {1, 1}, {2, 2}, {10, 10}, {11, 11}}, 11, 2, 3},
        {"kept through the next day, before its solve", {{0, 0}, {1, 1}}, 2, 2, 2},
        {"lost once a whole day has gone by", {{0, 0}, {1, 1}}, 3, 0, 2},
        {"read on a day before it (a clock set back)", {{0, 0}, {1, 1}, {2, 2}}, -10, 0, 3},
        {"a clock set back a month", {{5, 5}, {6, 6}, {-30, -30}, {-29, -29}, {7, 7}}, 7, 3, 3},
        {"a clock set back then right again extends", {{0, 0}, {1, 1}, {0, 0}, {2, 2}}, 2, 3, 3},
        // A daily dated a month ahead, from a clock set forward once, neither stops the days
        // after it is set back nor joins them.
        {"a clock set forward then back", {{0, 0}, {1, 1}, {30, 30}, {2, 2}, {3, 3}}, 3, 4, 4},
        {"the day set forward to stands alone", {{0, 0}, {1, 1}, {30, 30}, {2, 2}}, 30, 1, 3},
        {"begun before midnight, solved after", {{0, 0}, {1, 1}}, 2, 2, 2},
        {"a caught-up past daily does not count", {{0, 0}, {1, 2}}, 2, 0, 1},
        {"nor does it bridge a gap", {{0, 0}, {1, 2}, {2, 2}}, 2, 1, 1},
        {"tomorrow's daily solved today counts on its day", {{1, 0}}, 1, 1, 1},
        {"and joins the day before it", {{0, 0}, {1, 0}}, 1, 2, 2},
        {"and is not read on the day it was solved", {{0, 0}, {1, 0}}, 0, 1, 2},
        {"played again on its day it stays one day", {{1, 0}, {1, 1}}, 1, 1, 1},
        {"solved early after a day on its day", {{-1, -1}, {0, 0}, {1, 0}, {2, 2}}, 2, 4, 4},
        {"finished by a hint keeps no streak", {{0, 0}, {1, 1, Hint}}, 1, 1, 1},
        {"and breaks it the day after", {{0, 0}, {1, 1, Hint}, {2, 2}}, 2, 1, 1},
        {"solved on its day after a hint's finish", {{0, 0}, {1, 1, Hint}, {1, 1}}, 1, 2, 2},
    };
    for (const auto& c : cases) {
        GameRecord record;
        // Games are applied in the order they were played, not by date. The rows with a clock set
        // back rely on this: days 5, 6, -30, -29 and then 7 must still join 5, 6 and 7 into a run
        // of 3.
        for (const Game& game : c.games)
            Play(record, game);
        EXPECT_EQ(CurrentStreak(record, Day(c.today)), c.streak) << c.name;
        EXPECT_EQ(LongestStreak(record), c.longest) << c.name;
        // Written out and read back, the record must compare equal, so anything the streak needs
        // has to be in the text as well.
        EXPECT_EQ(ParseRecord(SerializeRecord(record)).record, record) << c.name;
    }
}

// One record is carried through the whole test, and each step starts from the state the last one
// left, so the events cannot be reordered without changing the expected values.
TEST(GameRecord, ADayKeepsItsResult) {
    GameRecord record;
    EXPECT_EQ(MarkOf(record, Day(0)), DayMark::NotPlayed);
    ApplyEvent(record, Event(GameEvent::Started, DailyOf(0), 0));
    EXPECT_EQ(MarkOf(record, Day(0)), DayMark::Unsolved) << "begun";
    ApplyEvent(record, Event(GameEvent::FinishedByHint, DailyOf(0), 0, 45, 8));
    EXPECT_EQ(MarkOf(record, Day(0)), DayMark::Unsolved) << "finished by a hint";
    // The game's 45 seconds are not kept, as a finish by hint has no time, but its 8 hints are.
    // OnItsDay, the third flag, stays false although the game was begun on the right date, because
    // only a solve can set it.
    EXPECT_EQ(record.Days.at(DayNumber(Day(0))), (DayResult{true, false, false, 0, 8}));
    ApplyEvent(record, Event(GameEvent::Started, DailyOf(0), 0));
    // A solve after a finish by hint replaces it: the day's 0 seconds and 8 hints become 134 and
    // 2, and the day now counts for the streak.
    ApplyEvent(record, Event(GameEvent::Solved, DailyOf(0), 0, 134, 2));
    EXPECT_EQ(MarkOf(record, Day(0)), DayMark::SolvedWithHints);
    EXPECT_EQ(CurrentStreak(record, Day(0)), 1) << "hints do not stop a streak";
    // These two puzzles have no date of their own. They are begun on Day(1), so if the begun date
    // alone made a day count, the streak read on Day(1) would be 2.
    ApplyEvent(record, Event(GameEvent::Solved, {PuzzleKind::Numbered, 7, {}}, 1));
    ApplyEvent(record, Event(GameEvent::Solved, {PuzzleKind::BuiltIn, 0, {}}, 1));
    EXPECT_EQ(CurrentStreak(record, Day(1)), 1) << "other puzzles leave the streak alone";
    // A later game of the same day changes nothing: the day keeps its first solve.
    ApplyEvent(record, Event(GameEvent::Solved, DailyOf(0), 0, 20, 0));
    // The later game took 20 seconds with no hints, which is better than 134 with 2, yet it
    // replaces nothing: the first solve wins, not the best one.
    EXPECT_EQ(record.Days.at(DayNumber(Day(0))), (DayResult{true, true, true, 134, 2}));

    // The puzzle is Day(1)'s but the game was begun on Day(3), so the day is marked as solved
    // without counting towards a streak.
    ApplyEvent(record, Event(GameEvent::Solved, DailyOf(1), 3, 70, 0));
    EXPECT_EQ(MarkOf(record, Day(1)), DayMark::SolvedWithoutHints) << "caught up later";
    EXPECT_FALSE(record.Days.at(DayNumber(Day(1))).OnItsDay);
    // Solved again in a game begun on its day: the answer was known, and the first solve stays.
    ApplyEvent(record, Event(GameEvent::Solved, DailyOf(1), 1, 90, 0));
    // The 90 seconds are dropped and OnItsDay stays false. This differs from Day(0) above, where
    // the earlier end was a finish by hint and a later solve could still take its place.
    EXPECT_EQ(record.Days.at(DayNumber(Day(1))), (DayResult{true, true, false, 70, 0}));

    ApplyEvent(record, Event(GameEvent::Started, {PuzzleKind::Numbered, 7, {}}, 0));
    EXPECT_EQ(record.Days.size(), 2u) << "only days' puzzles have days";
}

// A named game's events given twice, as a game that kept them and a record that took them both
// give them after a stop between the two writes, count once; unnamed ones count each time.
TEST(GameRecord, ANamedGamesEventsCountOnce) {
    const PuzzleId daily = DailyOf(0);
    GameEvent started = Event(GameEvent::Started, daily, 0);
    GameEvent solved = Event(GameEvent::Solved, daily, 0, 95, 2);
    GameEvent byHint = Event(GameEvent::FinishedByHint, daily, 0, 0, 8);
    // All three events belong to one game. The record remembers a settled event by the game's name
    // and what happened, such as "a1 started", so it can recognise that event when it comes again.
    started.Game = solved.Game = byHint.Game = "a1";
    const struct {
        const char* name;
        std::vector<GameEvent> events;
        int64_t played, solved;
        // One entry for each different event taken: a start and a solve make 2, and a finish by
        // hint between them makes 3. Repeats and refused ends add nothing.
        size_t settled;
        // Empty by default, so only the row about an older record has to give it.
        std::vector<std::string> earlier = {}; // settled by a record written before
    } cases[] = {
        {"begun and solved", {started, solved}, 1, 1, 2},
        {"given again after a stop", {started, solved, started, solved}, 1, 1, 2},
        {"the begin again alone", {started, started}, 1, 0, 1},
        {"an end once ended, of another kind", {started, solved, byHint}, 1, 1, 2},
        {"a hints' finish taken back, then solved", {started, byHint, solved, byHint, solved}, 1, 1, 3},
        // An earlier build settled a hints' finish as "ended": a later solve of it is not
        // counted, since that record cannot tell which end it took.
        {"a hints' finish an earlier build settled", {solved}, 1, 0, 2, {"a1 started", "a1 ended"}},
        {"unnamed, each counts", {Event(GameEvent::Started, daily, 0),
                                  Event(GameEvent::Started, daily, 0)}, 2, 0, 0},
    };
    for (const auto& c : cases) {
        GameRecord record;
        // The two events first bring the counts to where such a record would have them, one played
        // and none solved. Then the settled names are replaced by the older form and passed
        // through the text, so that it is ParseRecord which has to understand "a1 ended". The
        // solve that follows must leave Solved at 0 and the names at 2.
        if (!c.earlier.empty()) {
            ApplyEvent(record, started);
            ApplyEvent(record, byHint);
            record.Settled = c.earlier;
            record = ParseRecord(SerializeRecord(record)).record;
        }
        for (const GameEvent& event : c.events)
            ApplyEvent(record, event);
        EXPECT_EQ(record.Played, c.played) << c.name;
        EXPECT_EQ(record.Solved, c.solved) << c.name;
        EXPECT_EQ(record.Settled.size(), c.settled) << c.name;
        EXPECT_EQ(ParseRecord(SerializeRecord(record)).record, record) << c.name;
    }
    // The oldest names go once there are more than the bound.
    GameRecord many;
    // The loop runs to MostSettled inclusive, which gives one name more than the bound: g0 is
    // pushed out and g1 becomes the oldest.
    for (size_t i = 0; i <= MostSettled; ++i) {
        GameEvent e = Event(GameEvent::Started, {PuzzleKind::Numbered, 5, {}}, 0);
        e.Game = "g" + std::to_string(i);
        ApplyEvent(many, e);
    }
    EXPECT_EQ(many.Settled.size(), MostSettled);
    EXPECT_EQ(many.Settled.front(), "g1 started");
    EXPECT_EQ(ParseRecord(SerializeRecord(many)).record, many);
}

// Played rises with the start of a game and Solved only with a solve, so a game the hints finished
// adds to the first and not to the second.
TEST(GameRecord, AHintsFinishIsPlayedButNoSolve) {
    GameRecord record;
    const PuzzleId puzzle{PuzzleKind::Numbered, 9, {}};
    ApplyEvent(record, Event(GameEvent::Started, puzzle, 0));
    // The 3 seconds would beat the 200 of the later solve, so the best time below would show it if
    // they were kept.
    ApplyEvent(record, Event(GameEvent::FinishedByHint, puzzle, 0, 3, 8));
    EXPECT_EQ(record.Played, 1);
    EXPECT_EQ(record.Solved, 0);
    EXPECT_EQ(record.SolvedWithoutHints, 0);
    EXPECT_FALSE(BestSeconds(record)) << "no time from a game the hints finished";
    ApplyEvent(record, Event(GameEvent::Started, puzzle, 0));
    ApplyEvent(record, Event(GameEvent::Solved, puzzle, 0, 200, 1));
    // The second game gives the only time in the record, so best and median are the same.
    EXPECT_EQ(BestSeconds(record), 200);
    EXPECT_EQ(MedianSeconds(record), 200);
}

TEST(GameRecord, MedianOfAnEvenCountIsTheMiddleTwosMeanRoundedDown) {
    const struct {
        std::vector<int32_t> seconds; // in the order of the solves
        int median;
    } cases[] = {
        {{10, 10, 45, 68}, 27},   // 27.5 shown as 0:27
        {{68, 45, 10, 10}, 27},   // order of the solves does not matter
        {{45, 10, 68, 10}, 27},
        {{7, 8}, 7},
        {{8, 8}, 8},
        {{0, 1}, 0},
        {{100, 1, 50}, 50},       // odd: the middle one itself
        {{5}, 5},
        {{3, 1, 4, 1, 5, 9}, 3},  // 1 1 3 4 5 9: (3 + 4) / 2
        {{MostSeconds, MostSeconds - 1}, MostSeconds - 1}, // no overflow in the sum
        {{MostSeconds, MostSeconds}, MostSeconds},
    };
    for (const auto& c : cases) {
        GameRecord record;
        // The times are put straight into the record and Solved stays 0: the median needs only the
        // list, in whatever order it stands.
        record.SolveSeconds = c.seconds;
        EXPECT_EQ(MedianSeconds(record), c.median) << ::testing::PrintToString(c.seconds);
    }
}

TEST(GameRecord, CountsTimesAndNumbers) {
    GameRecord record;
    // With no solve there is no time to give, so both return an empty optional, not 0, which is
    // itself a possible time.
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
    // The median is read after each solve and not just at the end, so that each new time is
    // checked as it joins the ones before it, through both odd and even counts.
    std::vector<int> medians;
    for (const auto& g : games) {
        ApplyEvent(record, Event(GameEvent::Started, g.puzzle, 0));
        if (g.solved) {
            ApplyEvent(record, Event(GameEvent::Solved, g.puzzle, 0, g.seconds, g.hints));
            // A solve has just been applied, so the optional holds a value here.
            medians.push_back(*MedianSeconds(record));
        }
    }
    // Each of the five rows starts a game. Number 77 is never solved, which leaves 4 solves, and
    // two of those used hints, which leaves 2 without.
    EXPECT_EQ(record.Played, 5);
    EXPECT_EQ(record.Solved, 4);
    EXPECT_EQ(record.SolvedWithoutHints, 2);
    EXPECT_EQ(BestSeconds(record), 90);
    // 300 | 90 300 | 90 200 300 | 90 200 300 400: of an even count, the middle two's mean.
    EXPECT_EQ(medians, (std::vector<int>{300, 195, 200, 250}));
    EXPECT_TRUE(WasPlayed(record, 12345));
    EXPECT_TRUE(WasPlayed(record, 77)) << "begun is played, solved or not";
    EXPECT_TRUE(WasPlayed(record, 100)) << "the daily's number";
    EXPECT_FALSE(WasPlayed(record, 0)) << "the built-in puzzle has no number";
    // The set holds 12345, 77 and 100: 12345 was begun twice but counts once, and the built-in
    // puzzle adds nothing.
    EXPECT_EQ(record.PlayedNumbers.Count(), 3);
    // Unlike the set of played numbers, this list keeps the order of the starts and its repeats,
    // so 12345 stands at both ends.
    EXPECT_EQ(record.RecentNumbers, (std::vector<int32_t>{12345, 77, 100, 12345}));
}

// Each grade keeps its own best as the solves come: a numbered puzzle's and a day's by its number's
// grade; the built-in puzzle, a number beyond the grades and a hint's finish leave them as they
// are, and a named game's solve given again is not taken twice.
TEST(GameRecord, BestTimeOfEachGrade) {
    // Both numbers come from the grades' own lists, so the test holds wherever the table draws its
    // boundaries.
    const int32_t easy = NumbersOfGrade(Grade::Easy).front();
    const int32_t hard = NumbersOfGrade(Grade::Hard).back();
    const CivilDate day{2027, 1, 2};
    // This must be the day's real number, unlike DailyOf's, because the grade is looked up by
    // number. DailyPuzzleNumber stays within the graded numbers, so GradeOf has a value to
    // dereference.
    const int32_t daily = DailyPuzzleNumber(day);
    const Grade dailyGrade = *GradeOf(daily);
    using Bests = std::array<std::optional<int32_t>, GradeCount>;
    // Takes the array by value and returns the changed copy, so calls can be nested: with(with({},
    // Easy, 300), Hard, 900) sets two grades and leaves Medium empty.
    auto with = [](Bests bests, Grade grade, int32_t seconds) {
        bests[size_t(grade)] = seconds;
        return bests;
    };
    const struct {
        const char* name;
        GameEvent event;
        Bests bests; // after the event
    } steps[] = {
        {"an easy solve", {GameEvent::Solved, {PuzzleKind::Numbered, easy, {}}, day, 300, 0, "a"},
         with({}, Grade::Easy, 300)},
        {"a slower easy one", {GameEvent::Solved, {PuzzleKind::Numbered, easy, {}}, day, 400, 0, "b"},
         with({}, Grade::Easy, 300)},
        {"the built-in puzzle", {GameEvent::Solved, {}, day, 5, 0, "c"}, with({}, Grade::Easy, 300)},
        {"a number past the grades",
         {GameEvent::Solved, {PuzzleKind::Numbered, std::numeric_limits<int32_t>::max(), {}}, day, 6,
          0, "d"},
         with({}, Grade::Easy, 300)},
        {"a hard one with hints", {GameEvent::Solved, {PuzzleKind::Numbered, hard, {}}, day, 900, 2, "e"},
         with(with({}, Grade::Easy, 300), Grade::Hard, 900)},
        {"a hint's finish has no time",
         {GameEvent::FinishedByHint, {PuzzleKind::Numbered, hard, {}}, day, 0, 9, "f"},
         with(with({}, Grade::Easy, 300), Grade::Hard, 900)},
        {"a faster easy one", {GameEvent::Solved, {PuzzleKind::Numbered, easy, {}}, day, 120, 0, "g"},
         with(with({}, Grade::Easy, 120), Grade::Hard, 900)},
        {"the same game's solve again",
         {GameEvent::Solved, {PuzzleKind::Numbered, easy, {}}, day, 60, 0, "g"},
         with(with({}, Grade::Easy, 120), Grade::Hard, 900)},
        // Faster than any before, whichever grade the day's number has.
        {"the day's puzzle, by its number's grade",
         {GameEvent::Solved, {PuzzleKind::Daily, daily, day}, day, 100, 0, "h"},
         with(with(with({}, Grade::Easy, 120), Grade::Hard, 900), dailyGrade, 100)},
    };
    // One record goes through all the steps, so each row's bests include what the earlier rows
    // left behind.
    GameRecord record;
    for (const auto& step : steps) {
        ApplyEvent(record, step.event);
        EXPECT_EQ(record.GradeBestSeconds, step.bests) << step.name;
        for (const Grade grade : Grades)
            EXPECT_EQ(BestSeconds(record, grade), step.bests[size_t(grade)]) << step.name;
        EXPECT_EQ(ParseRecord(SerializeRecord(record)).record, record) << step.name;
    }
    // The built-in puzzle's 5 seconds are below each grade's best, and below the 6 of the number
    // past the grades.
    EXPECT_EQ(BestSeconds(record), 5) << "the overall best counts the built-in puzzle";
}

TEST(GameRecord, RecentNumbersKeepTheLastTen) {
    GameRecord record;
    // Of the 25 starts the first 15 are dropped, leaving 16 to 25 with the oldest first.
    for (int32_t n = 1; n <= 25; ++n)
        ApplyEvent(record, Event(GameEvent::Started, {PuzzleKind::Numbered, n, {}}, 0));
    EXPECT_EQ(record.RecentNumbers,
              (std::vector<int32_t>{16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
}

// At the bounds the counts stop rather than overflow, and what they write reads back.
TEST(GameRecord, CountsStopAtTheirBounds) {
    GameRecord record;
    record.Played = MostGames;
    record.Solved = MostGames;
    record.SolvedWithoutHints = MostGames;
    const PuzzleId puzzle{PuzzleKind::Numbered, 5, {}};
    ApplyEvent(record, Event(GameEvent::Started, puzzle, 0));
    // The largest int for both seconds and hints would also overflow any sum made before the
    // limits are applied.
    ApplyEvent(record, Event(GameEvent::Solved, puzzle, 0, std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::max()));
    EXPECT_EQ(record.Played, MostGames);
    EXPECT_EQ(record.Solved, MostGames);
    EXPECT_TRUE(record.SolveSeconds.empty()) << "times stay one per counted solve";
    // Asserted first because the next check dereferences the grade.
    ASSERT_TRUE(GradeOf(puzzle.Number));
    EXPECT_FALSE(BestSeconds(record, *GradeOf(puzzle.Number)))
        << "a grade's best is one of the counted times";

    GameRecord day;
    const PuzzleId daily{PuzzleKind::Daily, 3, Day(0)};
    // No start comes before this solve, and it is still kept. The seconds are cut down to
    // MostSeconds and the negative hints raised to 0, so both values stay within the record's
    // ranges.
    ApplyEvent(day, Event(GameEvent::Solved, daily, 0, std::numeric_limits<int>::max(), -4));
    EXPECT_EQ(day.SolveSeconds, std::vector<int32_t>{MostSeconds});
    EXPECT_EQ(day.Days.at(DayNumber(Day(0))).Hints, 0);
    // The first date after 9999-12-31, the last one a four-digit year can write.
    const PuzzleId farOff{PuzzleKind::Daily, 5, {10000, 1, 1}};
    ApplyEvent(day, Event(GameEvent::Solved, farOff, 0));
    EXPECT_EQ(day.Days.size(), 1u) << "a five-digit year's day is not kept";
    EXPECT_EQ(ParseRecord(SerializeRecord(day)).record, day);
}

// A run is a low and a high number, both included, and the map holds each run's high under its
// low. Runs that overlap or touch are merged, so one set of numbers has just one form: 1-2, 4-5
// and then 3 give the single run 1-5.
TEST(NumberRuns, InsertJoinsRuns) {
    // Touching runs join, but at the ends of int32 a run has no neighbour on one side: Max + 1 or
    // Min - 1 would overflow. The rows at both ends check that joining still works there.
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> inserted;
        std::map<int32_t, int32_t> runs;
    } cases[] = {
        {"apart", {{1, 1}, {5, 5}}, {{1, 1}, {5, 5}}},
        {"touching after", {{1, 3}, {4, 4}}, {{1, 4}}},
        {"touching before", {{4, 6}, {3, 3}}, {{3, 6}}},
        {"filling a gap joins both", {{1, 2}, {4, 5}, {3, 3}}, {{1, 5}}},
        {"inside one", {{1, 9}, {4, 6}}, {{1, 9}}},
        {"over several", {{2, 2}, {5, 6}, {9, 9}, {1, 10}}, {{1, 10}}},
        {"again", {{7, 7}, {7, 7}}, {{7, 7}}},
        {"at the top of int32", {{Max - 1, Max - 1}, {Max, Max}}, {{Max - 1, Max}}},
        {"at the bottom of int32", {{Min, Min}, {Min + 1, Min + 1}}, {{Min, Min + 1}}},
        {"the whole positive range", {{1, Max}, {Max, Max}, {1, 1}}, {{1, Max}}},
    };
    for (const auto& c : cases) {
        NumberRuns numbers;
        for (const auto& [low, high] : c.inserted)
            numbers.InsertRun(low, high);
        EXPECT_EQ(numbers.Runs(), c.runs) << c.name;
    }
    NumberRuns wide;
    wide.InsertRun(1, Max);
    // A run holds high - low + 1 numbers, here Max of them. The count is 64-bit because a run from
    // Min to Max would hold more than int32 can.
    EXPECT_EQ(wide.Count(), int64_t{Max});
    // Both ends are included, so 10 to 19 is ten numbers.
    EXPECT_EQ(wide.CountIn(10, 19), 10);
    EXPECT_TRUE(wide.Contains(Max));
    EXPECT_FALSE(wide.Contains(0));
}

// The time is minutes and two-digit seconds, 134 being 2 * 60 + 14, and hours appear from 3600 on,
// with the minutes then padded to two digits. No hints are written as a word, and a single hint
// takes the singular.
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
    // A past day's puzzle, played later, carries no streak.
    EXPECT_EQ(PastDailyResultLine({2026, 12, 24}, {2026, 12, 25}, 134, 0),
              "Wendlow, 24 December 2026, played on 25 December: solved in 2:14, no hints");
    // The second date gives its year only when it differs from the puzzle's: 25 December above
    // needs none, while 2 January falls in the next year.
    EXPECT_EQ(PastDailyResultLine({2026, 12, 31}, {2027, 1, 2}, 61, 3),
              "Wendlow, 31 December 2026, played on 2 January 2027: solved in 1:01, 3 hints");
}

} // namespace
