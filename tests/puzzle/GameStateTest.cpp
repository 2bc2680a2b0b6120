// SPDX-License-Identifier: GPL-3.0-or-later
// GameStateTest.cpp: the game as a value: what a change of the value tells the player, the hint
// count across undo and redo, and the play clock.
#include "PuzzleFixture.h"
#include "puzzle/GameState.h"
#include "puzzle/PlayClock.h"

#include <gtest/gtest.h>

namespace {

// The solved puzzle's state, and the same less block 7.
GameState Solved(const Puzzle& p) {
    GameState s;
    // Block j goes on the space the puzzle's solution gives it. Every placement is marked Dropped,
    // so the finished value itself holds no trace of a hint.
    for (int j = 0; j < BlockCount; ++j)
        s.Blocks[j] = {p.Solution[j], Placement::Dropped};
    return s;
}

// The same pair of values can give different outcomes: almost to solved is Solved after a drop but
// FinishedByHint after a hint. A board that was already solved before the step gives None, so a
// win is not announced twice.
TEST(GameStateOutcome, TheSolveFollowsTheChangeOfTheValue) {
    const Puzzle p = BuiltInPuzzle();
    const GameState solved = Solved(p);
    GameState almost = solved;
    almost.Blocks[7] = BlockPlace{};
    const struct {
        const char* name;
        GameState before, after;
        StepKind kind;
        // False means the step is being undone: kind still names the original step, while before
        // and after follow the undo itself. Undoing a send-home therefore runs from almost to
        // solved.
        bool forwards;
        Outcome expected;
    } cases[] = {
        {"the last drop", almost, solved, StepKind::Drop, true, Outcome::Solved},
        {"the last hint", almost, solved, StepKind::Hint, true, Outcome::FinishedByHint},
        {"a send-home taken back", almost, solved, StepKind::SendHome, false, Outcome::Solved},
        {"Start over taken back", GameState{}, solved, StepKind::StartOver, false,
         Outcome::Solved},
        {"a drop taken back", solved, almost, StepKind::Drop, false, Outcome::None},
        {"a move on a solved board", solved, solved, StepKind::Drop, true, Outcome::None},
        {"a move short of the end", almost, almost, StepKind::Drop, true, Outcome::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutcomeOf(c.before, c.after, p, c.kind, c.forwards), c.expected) << c.name;
}

// Undoing a drop keeps the current count, 2 here, though the target holds 0. Start over is the
// exception: its target's count is taken in both directions.
TEST(GameStateOutcome, HintsTakenBackStayTaken) {
    GameState none, one, two;
    one.HintCount = 1;
    two.HintCount = 2;
    const struct {
        const char* name;
        // The state being moved to comes first, the reverse of the before and after order above.
        GameState target, current;
        StepKind kind;
        bool forwards;
        int expected;
    } cases[] = {
        {"a hint taken back", none, one, StepKind::Hint, false, 1},
        {"a hint made again", one, one, StepKind::Hint, true, 1},
        {"a drop taken back after two hints", none, two, StepKind::Drop, false, 2},
        {"Start over made again counts afresh", none, two, StepKind::StartOver, true, 0},
        {"Start over taken back brings its count back", two, none, StepKind::StartOver, false,
         2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Revisited(c.target, c.current, c.kind, c.forwards).HintCount, c.expected)
            << c.name;
}

// Times are passed in as plain milliseconds, so the test needs no waiting.
TEST(PlayClockTest, CountsOnlyWhileRunning) {
    PlayClock clock;
    EXPECT_EQ(clock.ElapsedMs(5000), 0);
    clock.Run(true, 1000);
    EXPECT_EQ(clock.ElapsedMs(3500), 2500);
    clock.Run(true, 3000); // already running: the start stays
    EXPECT_EQ(clock.ElapsedMs(4000), 3000);
    clock.Run(false, 4000);
    // The stop at 4000 keeps 4000 - 1000 = 3000, and the idle stretch up to 60000 adds nothing.
    EXPECT_EQ(clock.ElapsedMs(60000), 3000);
    clock.Run(true, 60000);
    // The 3000 kept from the first stretch plus 61000 - 60000.
    EXPECT_EQ(clock.ElapsedMs(61000), 4000);
    // A clock read before its start counts nothing backwards.
    EXPECT_EQ(clock.ElapsedMs(59000), 3000);
    // The clock is still running here, so Reset has to stop it as well as clear the total;
    // otherwise the reading at 70000 would include the 10000 since the last start.
    clock.Reset();
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.ElapsedMs(70000), 0);
}

} // namespace
