// SPDX-License-Identifier: GPL-3.0-or-later
// GameSessionTest.cpp: the game session: its steps, what it gives the record, its clock, and its
// text form read back or refused.
#include "puzzle/CivilDate.h"
#include "puzzle/Daily.h"
#include "puzzle/GameSession.h"
#include "HandSealed.h"
#include "PuzzleFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {


// Drives a `GameSession` through whole games and checks its state, what it tells the player, the
// events it gives the record, its time and its text form. `Drop`, `SendHome`, `StartOver` and
// `Hint` return a planned step, and `GoTo` then moves the game to that step's `After` state and
// answers with an `Arrival`. Days and milliseconds are passed in as arguments, so the times
// expected here are exact sums. The text tests serialize a game, alter or hand-write the body,
// seal it again with `HandSealed` and pass it to `ParseSession`. The later `Ending` fixture adds a
// name to the game, which it needs before it keeps events owed.
constexpr CivilDate Christmas{2026, 12, 25};
// A second day, so that a test can tell the day of the first move from the day of the solve.
constexpr CivilDate BoxingDay{2026, 12, 26};

// A lying space that is not block 0's.
const int WrongForFirst = (Solution[0] + 1) % HorizontalBlockCount;

// Googletest builds a new fixture for each test, so every test starts with a fresh `game`. Its
// default `PuzzleId` is the built-in puzzle, the one that `Solution` solves.
class Session : public ::testing::Test {
  protected:
    // Plays `step` as the history does: the step is taken and the session goes to it.
    Arrival Take(const std::optional<PlannedStep>& step, const CivilDate& today = Christmas,
                 int64_t nowMs = 0) {
        // An `ASSERT_` macro can't be used in a function that returns a value, so the failure is
        // recorded here and the guard below keeps an empty step from being dereferenced.
        EXPECT_TRUE(step.has_value());
        if (!step)
            return {};
        // The `true` marks a step forward, whether new or redone. An undo passes `false` with the
        // earlier state, so tests of undo call `GoTo` directly instead of this helper.
        return game.GoTo(step->After, step->Kind, true, today, nowMs);
    }
    // A refused drop fails the test through `Take`, so refusals have to be checked on `Drop`
    // itself.
    Arrival DropOn(int block, int space, const CivilDate& today = Christmas, int64_t nowMs = 0) {
        return Take(game.Drop(block, space), today, nowMs);
    }
    // Every block but `last` on its space.
    void AllButOne(int last) {
        // All these drops happen at time 0 on Christmas, so the game has begun by the time the
        // caller starts the clock. Passing -1 matches no block and therefore fills the whole
        // board.
        for (int j = 0; j < BlockCount; ++j)
            if (j != last)
                DropOn(j, Solution[j]);
    }

    GameSession game{PuzzleId{}};
};

TEST_F(Session, ADropPutsTheBlockOnItsSpaceAndBeginsTheGameOnce) {
    const Arrival first = DropOn(0, 1);
    EXPECT_EQ(game.State().Blocks[0].Space, 1);
    EXPECT_EQ(game.State().Blocks[0].How, Placement::Dropped);
    // Fatal, because the lines below index the first event and would read past the end of an empty
    // list.
    ASSERT_EQ(first.Events.size(), 1u);
    EXPECT_EQ(first.Events[0].What, GameEvent::Started);
    EXPECT_EQ(first.Events[0].Begun, Christmas);
    EXPECT_TRUE(DropOn(4, Solution[4]).Events.empty()) << "a second move begins nothing";
    EXPECT_EQ(game.BegunOn(), std::optional<CivilDate>(Christmas));
}

TEST_F(Session, StepsThatChangeNothingAreNoSteps) {
    EXPECT_FALSE(game.SendHome(0)) << "a block at home";
    EXPECT_FALSE(game.StartOver()) << "a fresh board";
    // Block 0 lies and space 4 stands. The space exists and is empty, so the mismatch of direction
    // alone refuses the drop.
    EXPECT_FALSE(game.Drop(0, 4)) << "a lying block on a standing space";
    EXPECT_FALSE(game.Drop(0, NoSpace)) << "off the template";
    EXPECT_FALSE(game.Drop(8, 0)) << "no such block";
    // `DropAccepts` takes the cell under the pointer where `Drop` takes a space number. The second
    // cell of space 2 must count as that space too.
    EXPECT_TRUE(game.DropAccepts(0, SpaceCells[2].Second));
    EXPECT_FALSE(game.DropAccepts(0, SpaceCells[4].Second));
    EXPECT_FALSE(game.DropAccepts(0, {-1, -1})) << "a pointer in no cell";
    // Space 2 was acceptable to block 0 a moment ago and is still empty, so the two refusals that
    // follow come from the block being already placed.
    DropOn(0, 1);
    EXPECT_FALSE(game.Drop(0, 2)) << "a block already placed drags only home";
    EXPECT_FALSE(game.DropAccepts(0, SpaceCells[2].Second)) << "nor is it accepted over a cell";
    EXPECT_FALSE(game.Begun() && game.Finished());
}

TEST_F(Session, TheLastDropSolvesWithTheTimeAndHintsOfTheWholeGame) {
    AllButOne(7);
    // The clock is started after the first moves, since a game not yet begun does not run it. The
    // time counted is 135,400 - 1,000 = 134,400 ms, which gives 134 whole seconds.
    game.RunClock(true, 1000);
    const auto step = game.Drop(7, Solution[7]);
    const Arrival arrival = game.GoTo(step->After, step->Kind, true, BoxingDay, 135'400);
    EXPECT_EQ(arrival.Told, Outcome::Solved);
    ASSERT_EQ(arrival.Events.size(), 1u);
    const GameEvent& solved = arrival.Events[0];
    EXPECT_EQ(solved.What, GameEvent::Solved);
    EXPECT_EQ(solved.Seconds, 134);
    EXPECT_EQ(solved.Hints, 0);
    EXPECT_EQ(solved.Begun, Christmas) << "the day of the first move, not of the solve";
    EXPECT_TRUE(game.Finished());
    EXPECT_FALSE(game.ClockRunning());
    // Were this call to restart the clock, the next line would find another 700 seconds.
    game.RunClock(true, 200'000);
    EXPECT_EQ(game.ElapsedSeconds(900'000), 134) << "a finished game's time stands";
}

TEST_F(Session, HintsCountEveryOneTakenAcrossStartOver) {
    // A fixed seed makes the hints the same in every run.
    RandomSource random(7);
    for (int i = 0; i < 3; ++i)
        Take(game.Hint(random).Step);
    EXPECT_EQ(game.State().HintCount, 3);
    // Two counts part here: `HintCount` belongs to the board state and falls from 3 to 0, while
    // `HintsTaken` belongs to the whole game and stays at 3.
    Take(game.StartOver());
    EXPECT_EQ(game.State().HintCount, 0) << "Start over counts afresh";
    EXPECT_EQ(game.HintsTaken(), 3);
    // With only block 2 missing, the next hint has nothing else to place. It is the first since
    // Start over and the fourth of the game, so the event reports 4.
    AllButOne(2);
    const GameSession::HintTaken last = game.Hint(random);
    EXPECT_EQ(last.Outcome, HintOutcome::PlacedMissingBlock);
    const Arrival arrival = Take(last.Step);
    EXPECT_EQ(arrival.Told, Outcome::FinishedByHint);
    ASSERT_EQ(arrival.Events.size(), 1u);
    EXPECT_EQ(arrival.Events[0].What, GameEvent::FinishedByHint);
    EXPECT_EQ(arrival.Events[0].Hints, 4);
    const GameSession::HintTaken more = game.Hint(random);
    EXPECT_EQ(more.Outcome, HintOutcome::AlreadySolved);
    EXPECT_FALSE(more.Step) << "a solved board takes no step";
    // No `GoTo` follows the last hint, so `Hint` itself raises the count from 1 to 2.
    EXPECT_EQ(game.State().HintCount, 2) << "the count goes on all the same";
}

TEST_F(Session, UndoAndRedoGoBetweenStatesWithoutANewFinish) {
    AllButOne(7);
    const auto step = game.Drop(7, Solution[7]);
    // Block 7's drop is planned but not yet gone to, so this is the board with seven blocks, the
    // state an undo returns to.
    const GameState before = game.State();
    game.GoTo(step->After, step->Kind, true, Christmas, 0);
    // An undo passes the kind of the step being taken back, along with the state from before it
    // and `false`.
    const Arrival back = game.GoTo(before, step->Kind, false, Christmas, 0);
    EXPECT_EQ(game.State(), before);
    EXPECT_TRUE(back.Events.empty());
    // Arriving forward at the solved board tells the player again, but the finish event was given
    // on the first arrival and must not be counted twice.
    const Arrival again = game.GoTo(step->After, step->Kind, true, Christmas, 0);
    EXPECT_EQ(again.Told, Outcome::Solved) << "the congratulations again";
    EXPECT_TRUE(again.Events.empty()) << "but the record has its result";
}

TEST_F(Session, StartOverAfterAFinishReplaysTimedButUnrecorded) {
    AllButOne(7);
    game.RunClock(true, 0);
    DropOn(7, Solution[7], Christmas, 60'000);
    // The first game ended at 60,000. Starting over at 70,000 sets the time to zero instead of
    // carrying those 60 seconds on.
    Take(game.StartOver(), Christmas, 70'000);
    EXPECT_TRUE(game.Replaying());
    EXPECT_FALSE(game.Finished());
    EXPECT_EQ(game.ElapsedSeconds(70'000), 0);
    // The finish stopped the clock, so it has to be started again for the replay.
    game.RunClock(true, 70'000);
    // The first drop of a replay is included, so a replay gives no `Started` event either.
    for (int j = 0; j < BlockCount - 1; ++j)
        EXPECT_TRUE(DropOn(j, Solution[j], Christmas, 71'000).Events.empty());
    const Arrival solved = DropOn(7, Solution[7], Christmas, 90'000);
    EXPECT_EQ(solved.Told, Outcome::Solved);
    EXPECT_TRUE(solved.Events.empty());
    // 90,000 - 70,000 is 20 seconds. Counting from the replay's first move at 71,000 would give
    // 19.
    EXPECT_EQ(game.ElapsedSeconds(90'000), 20);
}

TEST_F(Session, ADailyKnowsItsNumberAndPuzzle) {
    // The number is given as 0 and the session fills in the one that belongs to the date.
    const GameSession daily(PuzzleId{PuzzleKind::Daily, 0, Christmas});
    EXPECT_EQ(daily.Id().Number, DailyPuzzleNumber(Christmas));
    EXPECT_EQ(daily.CurrentPuzzle(), NumberedPuzzle(DailyPuzzleNumber(Christmas)));
    // Two daily ids with different numbers are equal when their dates are, so the number can't be
    // used to tell days apart.
    EXPECT_EQ(daily.Id(), (PuzzleId{PuzzleKind::Daily, 1, Christmas})) << "a day is its date";
    EXPECT_NE(daily.Id(), (PuzzleId{PuzzleKind::Daily, 0, BoxingDay}));
}

// ---- The text form ----

void ExpectSame(const GameSession& a, const GameSession& b, int64_t nowMs) {
    EXPECT_EQ(a.Id(), b.Id());
    EXPECT_EQ(a.State(), b.State());
    EXPECT_EQ(a.HintsTaken(), b.HintsTaken());
    EXPECT_EQ(a.BegunOn(), b.BegunOn());
    EXPECT_EQ(a.Finished(), b.Finished());
    EXPECT_EQ(a.Replaying(), b.Replaying());
    // `nowMs` must be the moment at which `a` was serialized, since its clock may be running. `b`
    // has just been read and its clock stands, so 0 serves as well as any other time.
    EXPECT_EQ(a.ElapsedMs(nowMs), b.ElapsedMs(0));
}

// Taking back the Start over that began a replay brings the hints of the first game back with
// its board: they stay among the hints taken, and the game still reads back as written.
TEST_F(Session, AReplaysStartOverTakenBackKeepsItsHintsCounted) {
    RandomSource random(5);
    AllButOne(7);
    // The hint places the last block, so the finished state itself carries a hint count of 1, and
    // going back to it restores that count.
    const GameSession::HintTaken hint = game.Hint(random);
    Take(hint.Step);
    ASSERT_TRUE(game.Finished());
    const GameState finished = game.State();
    ASSERT_EQ(finished.HintCount, 1);
    Take(game.StartOver());
    ASSERT_TRUE(game.Replaying());
    game.GoTo(finished, StepKind::StartOver, false, Christmas, 0);
    EXPECT_EQ(game.State().HintCount, 1);
    // The parser refuses a text with more hints since Start over than in all, so a total that fell
    // below the board's count would make the game unreadable.
    EXPECT_GE(game.HintsTaken(), game.State().HintCount);
    const SessionParse back = ParseSession(game.Serialize(0));
    ASSERT_EQ(back.status, SessionParse::Ok);
    ExpectSame(game, *back.session, 0);
}

TEST_F(Session, TheTextFormReadsBackEveryKindOfGame) {
    RandomSource random(3);
    DropOn(0, WrongForFirst);
    DropOn(5, Solution[5]);
    Take(game.Hint(random).Step);
    game.RunClock(true, 1000);
    // The clock has run from 1,000 to 65,432, so the time written is 64,432 ms.
    const std::string text = game.Serialize(65'432);
    const SessionParse back = ParseSession(text);
    ASSERT_EQ(back.status, SessionParse::Ok) << text;
    ExpectSame(game, *back.session, 65'432);
    EXPECT_FALSE(back.session->ClockRunning()) << "a game read back waits for the window";
    // Written at time 0 and still the same text: the clock of the game read back is not running,
    // so the moment of writing adds nothing.
    EXPECT_EQ(back.session->Serialize(0), text);

    for (const PuzzleId& id : {PuzzleId{PuzzleKind::Numbered, 12345, {}},
                               PuzzleId{PuzzleKind::Daily, 0, BoxingDay}}) {
        GameSession other(id);
        for (int j = 0; j < BlockCount; ++j) {
            // These puzzles have solutions of their own, so the blocks follow `CurrentPuzzle` and
            // not the built-in `Solution`.
            other.GoTo(other.Drop(j, other.CurrentPuzzle().Solution[j])->After, StepKind::Drop, true, Christmas, 0);
        }
        ASSERT_TRUE(other.Finished());
        const auto read = ParseSession(other.Serialize(0));
        ASSERT_EQ(read.status, SessionParse::Ok);
        ExpectSame(other, *read.session, 0);
        // The text names a puzzle without its layout, so the reader has to arrive at the same
        // puzzle from the id.
        EXPECT_EQ(read.session->CurrentPuzzle(), other.CurrentPuzzle());
    }
}

// A continued game shows its kept time and counts on only from the player's first move or key;
// a new game counts from its first move; a finished one never again.
TEST_F(Session, AContinuedGamesClockWaitsForThePlayer) {
    DropOn(0, WrongForFirst);
    // Block 0 has been dropped already, so the clock does run, and the text below keeps 6,000 ms.
    game.RunClock(true, 0);
    const std::string kept = game.Serialize(6'000);
    const struct {
        const char* what;
        bool byKey; // the player's key, else a move
    } cases[] = {{"a key", true}, {"a move", false}};
    for (const auto& c : cases) {
        // Each case reads the text anew, so the key pressed in the first can't end the wait in the
        // second.
        GameSession back = *ParseSession(kept).session;
        EXPECT_TRUE(back.WaitingForPlayer()) << c.what;
        back.RunClock(true, 100'000);
        EXPECT_FALSE(back.ClockRunning()) << c.what << ": the window allows it, the player not yet";
        EXPECT_EQ(back.ElapsedSeconds(103'000), 6) << c.what << ": the kept time, three seconds on";
        if (c.byKey) {
            back.PlayerActed();
        } else {
            const auto step = back.Drop(5, Solution[5]);
            ASSERT_TRUE(step);
            back.GoTo(step->After, step->Kind, true, Christmas, 104'000);
        }
        EXPECT_FALSE(back.WaitingForPlayer()) << c.what;
        // The window has to allow the clock again once the player has acted. From 104,000 to
        // 109,000 is 5 seconds, which with the 6 kept makes 11. The time spent waiting since
        // 100,000 is not counted.
        back.RunClock(true, 104'000);
        EXPECT_TRUE(back.ClockRunning()) << c.what;
        EXPECT_EQ(back.ElapsedSeconds(109'000), 11) << c.what << ": on from the kept 6 seconds";
        back.RunClock(false, 109'000);
        EXPECT_FALSE(back.WaitingForPlayer()) << c.what << ": stopping by the window is no wait";
    }

    GameSession fresh(PuzzleId{});
    EXPECT_FALSE(fresh.WaitingForPlayer());
    fresh.PlayerActed();
    fresh.RunClock(true, 0);
    EXPECT_FALSE(fresh.ClockRunning()) << "a key begins no game: the first move does";

    // The fixture's own game is replaced so that `DropOn` can play the new one.
    game = GameSession(PuzzleId{});
    for (int j = 0; j < BlockCount; ++j)
        DropOn(j, Solution[j]);
    ASSERT_TRUE(game.Finished());
    GameSession finished = *ParseSession(game.Serialize(0)).session;
    EXPECT_FALSE(finished.WaitingForPlayer()) << "a finished game has nothing to wait for";
    finished.PlayerActed();
    finished.RunClock(true, 0);
    EXPECT_FALSE(finished.ClockRunning());
}

// Cuts off the closing `end` line and keeps the newline before it, so the result can be altered or
// extended by whole lines and sealed again. The trailing space in the search keeps the `ended`
// line from matching. A text without an end line comes back whole.
std::string Body(const std::string& text) {
    return text.substr(0, text.rfind("end "));
}

// Replaces the first match only. A pattern that isn't found fails the test, since a case would
// otherwise go on with a text it never changed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The text kept on disk, line by line: a game written by an earlier build reads back, and one
// written now reads in it.
TEST_F(Session, TheTextFormIsTheKeptOne) {
    DropOn(0, WrongForFirst);
    DropOn(5, Solution[5]);
    game.RunClock(true, 1000);
    std::string lines = "Wendlow game 1\npuzzle built-in\n";
    // Blocks are written in order, including those at home, which have -1 for their space.
    for (int j = 0; j < BlockCount; ++j)
        lines += "block " + std::to_string(j) + " " +
                 (j == 0   ? std::to_string(WrongForFirst) + " dropped"
                  : j == 5 ? std::to_string(Solution[5]) + " dropped"
                           : std::string("-1 home")) +
                 "\n";
    // The first hint number counts since Start over and the second counts the whole game. The time
    // is 65,432 - 1,000 = 64,432 ms.
    lines += "hints 0 0\nbegun 2026-12-25\nfinished no\nreplaying no\nelapsed 64432\n";
    // The first version ended there; it still reads, as the same game.
    const SessionParse first = ParseSession(HandSealed(lines));
    ASSERT_EQ(first.status, SessionParse::Ok);
    ExpectSame(game, *first.session, 65'432);
    // Only the header changes, so the rest of the version 1 body is also the start of a version 2
    // body. Version 2 adds three lines, in which `-` stands for no streak and no name.
    lines.replace(0, std::string("Wendlow game 1").size(), "Wendlow game 2");
    EXPECT_EQ(game.Serialize(65'432), HandSealed(lines + "ended no\nstreak -\nname -\n"));
    game.SetName("5e-77");
    EXPECT_EQ(game.Serialize(65'432), HandSealed(lines + "ended no\nstreak -\nname 5e-77\n"));
}

TEST_F(Session, ATextThatDoesNotFitThePuzzleIsRefused) {
    DropOn(0, WrongForFirst);
    DropOn(4, Solution[4]);
    game.RunClock(true, 0);
    const std::string good = game.Serialize(5000);
    const std::string body = Body(good);
    // The unaltered text must read first, or the refusals below would prove nothing about the
    // change each one makes.
    ASSERT_EQ(ParseSession(good).status, SessionParse::Ok);
    using P = SessionParse;
    struct Case {
        const char* name;
        std::string text;
        P::Status expected;
    };
    const std::string dropped = "block 0 " + std::to_string(WrongForFirst) + " dropped";
    // Most altered bodies are sealed again, so it is their content that is refused. "A changed
    // byte" keeps the old seal and tests the seal itself. The version is judged before
    // completeness: a bare version 3 header is `NewerVersion` though it has no end line, while a
    // header cut short is `Truncated`.
    const Case cases[] = {
        {"empty", "", P::Truncated},
        {"another file", "Wendlow record 1\nplayed 1\n", P::NotAGame},
        {"newer version", HandSealed(Replaced(body, "game 2", "game 3")), P::NewerVersion},
        {"a newer version's header alone", "Wendlow game 3", P::NewerVersion},
        {"cut inside the header", "Wendlow ga", P::Truncated},
        {"cut off", good.substr(0, good.size() / 2), P::Truncated},
        {"no end line", body, P::Truncated},
        {"a changed byte", Replaced(good, "elapsed 5000", "elapsed 5001"), P::Damaged},
        {"a lying block on a standing space",
         HandSealed(Replaced(body, dropped, "block 0 5 dropped")), P::Damaged},
        {"a hinted block off its correct space",
         HandSealed(Replaced(body, dropped, "block 0 " + std::to_string(WrongForFirst) +
                                                  " hinted")),
         P::Damaged},
        {"a space past the last", HandSealed(Replaced(body, dropped, "block 0 8 dropped")),
         P::Damaged},
        {"home with a space", HandSealed(Replaced(body, "block 1 -1 home", "block 1 2 home")),
         P::Damaged},
        {"blocks out of order", HandSealed(Replaced(body, "block 1 ", "block 2 ")), P::Damaged},
        {"more hints since Start over than in all",
         HandSealed(Replaced(body, "hints 0 0", "hints 3 2")), P::Damaged},
        {"a count past every bound",
         HandSealed(Replaced(body, "hints 0 0", "hints 0 9223372036854775807")), P::Damaged},
        {"a negative time", HandSealed(Replaced(body, "elapsed 5000", "elapsed -1")), P::Damaged},
        {"a time of centuries",
         HandSealed(Replaced(body, "elapsed 5000", "elapsed 9000000000000")), P::Damaged},
        {"moves with no beginning", HandSealed(Replaced(body, "begun 2026-12-25", "begun no")),
         P::Damaged},
        {"a date the calendar lacks",
         HandSealed(Replaced(body, "begun 2026-12-25", "begun 2026-02-30")), P::Damaged},
        {"finished neither yes nor no",
         HandSealed(Replaced(body, "finished no", "finished maybe")), P::Damaged},
        {"a puzzle number past the last",
         HandSealed(Replaced(body, "puzzle built-in", "puzzle numbered 999999")), P::Damaged},
        {"a field twice", HandSealed(body + "elapsed 5000\n"), P::Damaged},
        {"a huge file", HandSealed(body + std::string(10000, 'x') + "\n"), P::Damaged},
    };
    for (const Case& c : cases) {
        const P parse = ParseSession(c.text);
        EXPECT_EQ(parse.status, c.expected) << c.name;
        // A session is handed out only with `Ok`, so a refused text never yields a half-read game.
        EXPECT_EQ(parse.session.has_value(), c.expected == P::Ok) << c.name;
    }
}

// A saved time is read only as far as the record's seconds and an int reach; a game at that
// bound plays on and solves with that time, never a wrapped or zero one.
TEST_F(Session, ASavedTimeIsBoundByTheTypesThatHoldIt) {
    AllButOne(7);
    const std::string body = Body(game.Serialize(0));
    const auto withElapsed = [&](int64_t ms) {
        // The newline is part of the pattern, so the whole line is matched and not just the start
        // of a longer number.
        return HandSealed(Replaced(body, "elapsed 0\n", "elapsed " + std::to_string(ms) + "\n"));
    };
    const int64_t most = GameSession::MostElapsedMs;
    struct Case {
        const char* name;
        int64_t ms;
        bool read;
        int seconds;
    };
    // The text expected below, 277777:46:40, is 1,000,000,000 seconds, which is therefore
    // `MostSeconds`. The case of 3,000,000,000,000 ms is 3,000,000,000 seconds, above the
    // 2,147,483,647 a 32-bit int can hold. The last case widens to 64 bits before adding 1,
    // because the sum would overflow in 32.
    const Case cases[] = {
        {"the last millisecond of the bound", most, true, MostSeconds},
        {"the bound's last whole second", int64_t{MostSeconds} * 1000, true, MostSeconds},
        {"one past the bound", most + 1, false, 0},
        {"past an int's seconds", 3'000'000'000'000, false, 0},
        {"just past an int's seconds", (int64_t{std::numeric_limits<int32_t>::max()} + 1) * 1000, false, 0},
    };
    for (const Case& c : cases) {
        const SessionParse read = ParseSession(withElapsed(c.ms));
        // Fatal, so that the lines below never dereference the session of a text that was wrongly
        // refused.
        ASSERT_EQ(read.status == SessionParse::Ok, c.read) << c.name;
        if (!c.read)
            continue;
        GameSession at = *read.session;
        EXPECT_EQ(at.ElapsedSeconds(0), c.seconds) << c.name;
        EXPECT_EQ(ElapsedText(at.ElapsedSeconds(0)), "277777:46:40") << c.name;
        // An hour more of play stands at the bound, and the game still reads back.
        at.RunClock(true, 0);
        EXPECT_EQ(at.ElapsedSeconds(3'600'000), MostSeconds) << c.name;
        EXPECT_EQ(ParseSession(at.Serialize(3'600'000)).status, SessionParse::Ok)
            << c.name;
        const auto step = at.Drop(7, Solution[7]);
        ASSERT_TRUE(step) << c.name;
        const Arrival solved = at.GoTo(step->After, step->Kind, true, Christmas, 3'600'000);
        ASSERT_EQ(solved.Events.size(), 1u) << c.name;
        EXPECT_EQ(solved.Events[0].Seconds, MostSeconds) << c.name;
        // The record is new, so its best time can only come from this one solve.
        GameRecord record;
        ApplyEvent(record, solved.Events[0]);
        EXPECT_EQ(BestSeconds(record), std::optional<int>(MostSeconds)) << c.name;
    }
}

TEST_F(Session, ASolvedBoardThatNeverFinishedIsDamaged) {
    AllButOne(-1);
    ASSERT_TRUE(game.Finished());
    const std::string body = Body(game.Serialize(0));
    // The text is sealed again, so what is refused is the contradiction between a full, correct
    // board and `finished no`.
    EXPECT_EQ(ParseSession(HandSealed(Replaced(body, "finished yes", "finished no"))).status,
              SessionParse::Damaged);
}

} // namespace

namespace {

// A game named as the window names it, played to a finish by the hints or by drops.
class Ending : public Session {
  protected:
    // Events carry this name and are kept owed under it. A test that assigns a new `GameSession`
    // to `game` loses the name.
    void SetUp() override { game.SetName("e1"); }
    GameState FinishByHint() {
        RandomSource random(5);
        AllButOne(7);
        // Block 7 is the only one missing, so a single hint finishes the game. The finished state
        // is returned so that a test can undo back to it.
        Take(game.Hint(random).Step);
        EXPECT_TRUE(game.Finished());
        return game.State();
    }
    GameState FinishByDrops(int64_t atMs) {
        AllButOne(7);
        // Started at 0 after the first seven drops, so the game's time is exactly `atMs`: 7000
        // gives 7 seconds.
        game.RunClock(true, 0);
        DropOn(7, Solution[7], Christmas, atMs);
        EXPECT_TRUE(game.Finished());
        return game.State();
    }
    GameSession ReadBack() const {
        const SessionParse back = ParseSession(game.Serialize(0));
        EXPECT_EQ(back.status, SessionParse::Ok);
        // A failed read has already been reported above. The default game stands in so that the
        // caller has something to inspect and the test can run on.
        return back.session.value_or(GameSession());
    }
};

} // namespace

// How a game ended is the game's own, and it reads back with it: a reopened game needs no
// record to say whether the player solved it.
TEST_F(Ending, TheEndingIsKeptWithTheGame) {
    EXPECT_EQ(game.Ending(), Outcome::None);
    EXPECT_EQ(ReadBack().Ending(), Outcome::None);
    FinishByHint();
    EXPECT_EQ(game.Ending(), Outcome::FinishedByHint);
    EXPECT_EQ(ReadBack().Ending(), Outcome::FinishedByHint);

    game = GameSession(PuzzleId{});
    FinishByDrops(7000);
    // The streak is set by the caller after the solve and is then written with the game.
    game.SetStreakAtSolve(4);
    EXPECT_EQ(ReadBack().Ending(), Outcome::Solved);
    EXPECT_EQ(ReadBack().StreakAtSolve(), 4) << "the shared line's streak, as it was";
}

// Send home and undo in a game the hints finished: the full board again, and no solve.
// A block taken off a board that hints finished lets the game go on; the undo that brings the
// board back finishes it by hints again, whichever block it brings, and gives the record no
// solve (the finish it gives again the record has already).
TEST_F(Ending, AnUndoBackToAHintsFinishIsNoSolve) {
    const GameState finished = FinishByHint();
    Take(game.SendHome(0));
    EXPECT_FALSE(game.Finished());
    // The state gone to is the full board that the hint completed, although the block coming back
    // was placed by a drop.
    const Arrival back = game.GoTo(finished, StepKind::SendHome, false, Christmas, 0);
    EXPECT_EQ(back.Told, Outcome::FinishedByHint);
    // The loop allows no events or a repeated hints finish, and fails on anything else, above all
    // a solve.
    for (const GameEvent& event : back.Events)
        EXPECT_EQ(event.What, GameEvent::FinishedByHint);
    EXPECT_EQ(game.Ending(), Outcome::FinishedByHint);
}

// A replay's Start over taken back brings the first game back whole: its time, its ending and
// its streak, with nothing to tell and nothing for the record; a redo replays it again.
TEST_F(Ending, AReplaysStartOverTakenBackKeepsTheFirstGame) {
    const GameState finished = FinishByDrops(7000);
    game.SetStreakAtSolve(2);
    Take(game.StartOver(), Christmas, 9000);
    ASSERT_TRUE(game.Replaying());
    // The replay runs from 9,000, so at 12,000 it stands at 3 seconds. That time must give way to
    // the first game's 7 when the Start over is taken back.
    game.RunClock(true, 9000);
    DropOn(0, Solution[0], Christmas, 12'000);
    ASSERT_EQ(game.ElapsedSeconds(12'000), 3);
    // Back to the home board, then over the Start over.
    const PlannedStep home = *game.SendHome(0);
    // `SendHome` serves here only to build the empty board. The kind passed is `Drop`, since it is
    // the drop that is being undone.
    game.GoTo(home.After, StepKind::Drop, false, Christmas, 12'000);
    const Arrival back = game.GoTo(finished, StepKind::StartOver, false, Christmas, 13'000);
    EXPECT_EQ(back.Told, Outcome::None) << "no second congratulations";
    EXPECT_TRUE(back.Events.empty());
    EXPECT_FALSE(game.Replaying());
    EXPECT_TRUE(game.Finished());
    EXPECT_EQ(game.Ending(), Outcome::Solved);
    EXPECT_EQ(game.ElapsedSeconds(20'000), 7) << "the first game's time";
    EXPECT_EQ(game.StreakAtSolve(), 2);
    EXPECT_EQ(ReadBack().ElapsedSeconds(0), 7);
    EXPECT_FALSE(ReadBack().Replaying());
    // Going forward over the Start over again begins another replay, so the first game's finish is
    // not given a second time.
    const Arrival again = Take(game.StartOver(), Christmas, 21'000);
    EXPECT_TRUE(game.Replaying());
    EXPECT_TRUE(again.Events.empty());
}

// Events are owed until the record has them, and read back with the game meanwhile.
TEST_F(Ending, EventsAreOwedUntilSettled) {
    FinishByDrops(7000);
    // Owed events keep the order in which they arose, the start before the solve.
    ASSERT_EQ(game.Owed().size(), 2u);
    EXPECT_EQ(game.Owed()[0].What, GameEvent::Started);
    EXPECT_EQ(game.Owed()[0].Game, "e1");
    const GameSession back = ReadBack();
    ASSERT_EQ(back.Owed().size(), 2u);
    EXPECT_EQ(back.Owed()[1].What, GameEvent::Solved);
    EXPECT_EQ(back.Owed()[1].Seconds, 7);
    EXPECT_EQ(back.Owed()[1].Game, "e1");
    // An event carries the puzzle's id as well as the game's name, and both survive the text form.
    EXPECT_EQ(back.Owed()[1].Puzzle, game.Id());
    game.Settle(1);
    EXPECT_EQ(game.Owed().size(), 1u);
    // Asking to settle more events than are owed, 5 against the 1 left, empties the list.
    game.Settle(5);
    EXPECT_TRUE(game.Owed().empty());
    EXPECT_TRUE(ReadBack().Owed().empty());
    GameSession unnamed(PuzzleId{});
    // The arrival still reports `Started` for an unnamed game, but the game does not keep it as
    // owed.
    EXPECT_EQ(unnamed.GoTo(unnamed.Drop(0, WrongForFirst)->After, StepKind::Drop, true, Christmas, 0)
                  .Events.size(),
              1u);
    EXPECT_TRUE(unnamed.Owed().empty()) << "an unnamed game's events cannot be told apart";
}
