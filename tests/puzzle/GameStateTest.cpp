// SPDX-License-Identifier: GPL-3.0-or-later
// GameStateTest.cpp: the game as a value: how blocks came where they lie, what a change of the
// value tells the player, the hint count across undo and redo, and the play clock.
#include "PuzzleFixture.h"
#include "puzzle/GameState.h"
#include "puzzle/Hint.h"
#include "puzzle/PlayClock.h"

#include <gtest/gtest.h>

namespace {

using GameStateValue = BlocksFixture;

TEST_F(GameStateValue, EachBlockKeepsHowItCameWhereItLies) {
    GameState state = HomeState(Blocks);
    for (int j = 0; j < BlockCount; ++j) {
        EXPECT_EQ(state.Blocks[j].How, Placement::Home) << "block " << j;
        EXPECT_EQ(state.Blocks[j].Left, Home(j).X) << "block " << j;
    }
    DropOn(3, 0);
    state = StateAfter(state, Blocks, HintCount, StepKind::Drop);
    EXPECT_EQ(state.Blocks[3].How, Placement::Dropped);
    EXPECT_EQ(state.Blocks[3].Left, DroppedAt(0).X);
    // A hint that places a block marks that block alone; the dropped one stays dropped.
    HintClick(Blocks, HintCount, Board, [](int) { return 0; });
    state = StateAfter(state, Blocks, HintCount, StepKind::Hint);
    EXPECT_EQ(state.Blocks[0].How, Placement::Hinted);
    EXPECT_EQ(state.Blocks[0].Left, HintedAt(Solution[0]).X);
    EXPECT_EQ(state.Blocks[3].How, Placement::Dropped);
    EXPECT_EQ(state.HintCount, 1);
    // Sent home, a block is home however it had come.
    SendHome(Block(0));
    state = StateAfter(state, Blocks, HintCount, StepKind::SendHome);
    EXPECT_EQ(state.Blocks[0].How, Placement::Home);
    EXPECT_EQ(state.Blocks[0].Space, NoSpace);
}

TEST_F(GameStateValue, LayingOutRestoresEveryPixel) {
    const GameState home = HomeState(Blocks);
    DropOn(3, 0);
    HintClick(Blocks, HintCount, Board, [](int) { return 0; });
    const GameState played =
        StateAfter(StateAfter(home, Blocks, HintCount, StepKind::Drop), Blocks, HintCount,
                   StepKind::Hint);
    LayOut(Blocks, home);
    for (int j = 0; j < BlockCount; ++j) {
        EXPECT_EQ(Block(j).Position(), Home(j)) << "block " << j;
        EXPECT_EQ(Block(j).PlacedSpace, NoSpace) << "block " << j;
    }
    LayOut(Blocks, played);
    EXPECT_EQ(Block(3).Position(), DroppedAt(0));
    EXPECT_EQ(Block(0).Position(), HintedAt(Solution[0]));
    EXPECT_EQ(StateAfter(played, Blocks, HintCount, StepKind::Drop), played);
}

// Each step played on the value leaves the same state as the same step played on the blocks.
TEST_F(GameStateValue, RulesPlayOnTheValueAsOnTheBlocks) {
    GameState state = HomeState(Blocks);
    const auto same = [&](StepKind kind, const auto& onBlocks, const auto& onValue,
                          const char* what) {
        StateBlocks value(state, Blocks);
        int32_t hints = HintCount;
        onValue(value, hints);
        onBlocks();
        const GameState fromValue = StateAfter(state, value.List(), hints, kind);
        const GameState fromBlocks = StateAfter(state, Blocks, HintCount, kind);
        EXPECT_EQ(fromValue, fromBlocks) << what;
        state = fromBlocks;
    };
    const auto drop = [this](auto& blocks, int j, int space) {
        const PixelPoint p = Inside(SpaceCells[space].Second);
        ASSERT_TRUE(DropAccepts(blocks[j], Board, p.X, p.Y));
        Drop(blocks[j], Board, p.X, p.Y, blocks);
    };
    same(StepKind::Drop, [&] { drop(Blocks, 3, 0); },
         [&](StateBlocks& v, int32_t&) { drop(v.List(), 3, 0); }, "a drop on the second cell");
    same(StepKind::Drop, [&] { drop(Blocks, 0, WrongSpaceFor(0)); },
         [&](StateBlocks& v, int32_t&) { drop(v.List(), 0, WrongSpaceFor(0)); }, "a wrong drop");
    // A placed block refuses the board in the value too.
    {
        StateBlocks value(state, Blocks);
        const PixelPoint p = Inside(SpaceCells[2].First);
        EXPECT_FALSE(DropAccepts(value.List()[3], Board, p.X, p.Y));
    }
    const auto first = [](int) { return 0; };
    same(StepKind::Hint, [&] { HintClick(Blocks, HintCount, Board, first); },
         [&](StateBlocks& v, int32_t& hints) { HintClick(v.List(), hints, Board, first); },
         "a hint that takes the wrong block off");
    same(StepKind::Hint, [&] { HintClick(Blocks, HintCount, Board, first); },
         [&](StateBlocks& v, int32_t& hints) { HintClick(v.List(), hints, Board, first); },
         "a hint that places a block");
    same(StepKind::SendHome, [&] { SendHome(Block(3)); },
         [&](StateBlocks& v, int32_t&) { SendHome(v[3]); }, "a block sent home");
    same(StepKind::StartOver, [&] { StartOver(Blocks, HintCount); },
         [&](StateBlocks& v, int32_t& hints) { StartOver(v.List(), hints); }, "Start over");
    EXPECT_EQ(state, HomeState(Blocks));
}

// The solved puzzle's state, and the same less block 7.
GameState Solved(const Puzzle& p) {
    GameState s;
    for (int j = 0; j < BlockCount; ++j)
        s.Blocks[j] = {p.Solution[j], Placement::Dropped, 0, 0};
    return s;
}

TEST(GameStateOutcome, TheSolveFollowsTheChangeOfTheValue) {
    const Puzzle p = BuiltInPuzzle();
    const GameState solved = Solved(p);
    GameState almost = solved;
    almost.Blocks[7] = BlockPlace{};
    const struct {
        const char* name;
        GameState before, after;
        StepKind kind;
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

TEST(GameStateOutcome, HintsTakenBackStayTaken) {
    GameState none, one, two;
    one.HintCount = 1;
    two.HintCount = 2;
    const struct {
        const char* name;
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

TEST(PlayClockTest, CountsOnlyWhileRunning) {
    PlayClock clock;
    EXPECT_EQ(clock.ElapsedMs(5000), 0);
    clock.Run(true, 1000);
    EXPECT_EQ(clock.ElapsedMs(3500), 2500);
    clock.Run(true, 3000); // already running: the start stays
    EXPECT_EQ(clock.ElapsedMs(4000), 3000);
    clock.Run(false, 4000);
    EXPECT_EQ(clock.ElapsedMs(60000), 3000);
    clock.Run(true, 60000);
    EXPECT_EQ(clock.ElapsedMs(61000), 4000);
    // A clock read before its start counts nothing backwards.
    EXPECT_EQ(clock.ElapsedMs(59000), 3000);
    clock.Reset();
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.ElapsedMs(70000), 0);
}

} // namespace
