// SPDX-License-Identifier: GPL-3.0-or-later
// HintTest.cpp: the Hint button's choice of block, with the random draws scripted.
#include "puzzle/Hint.h"

#include "PuzzleFixture.h"
#include "puzzle/Random.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands in for the generator: answers from a script (or a rule), keeps every n it is asked
// for, and fails the test when asked more often than the script allows.
class ScriptedDraw {
  public:
    // The script's length is also the limit on calls, and rule_ stays empty.
    explicit ScriptedDraw(std::vector<int> answers)
        : maxCalls_(answers.size()), answers_(std::move(answers)) {}
    // A rule has no length of its own, so the caller states how many draws are allowed.
    ScriptedDraw(std::size_t maxCalls, std::function<int(int)> rule)
        : maxCalls_(maxCalls), rule_(std::move(rule)) {}

    int operator()(int n) {
        // Recorded before the limit is tested, so a draw too many still shows up in Asked(), and
        // asked_.size() is the number of the current call counted from 1.
        asked_.push_back(n);
        if (asked_.size() > maxCalls_) {
            ADD_FAILURE() << "draw " << asked_.size() << " (n = " << n << ") beyond the "
                          << maxCalls_ << " expected";
            // Returns before the script is indexed, which would otherwise run past the end of
            // answers_.
            return 0;
        }
        // A rule wins over the script. The first call has asked_.size() == 1 and reads
        // answers_[0].
        const int answer = rule_ ? rule_(n) : answers_[asked_.size() - 1];
        // An answer outside 0..n-1 fails the test here, so a test that wants such answers has to
        // pass its own callable instead of this class.
        EXPECT_TRUE(answer >= 0 && answer < n) << "scripted answer " << answer << " for n = " << n;
        return answer;
    }
    const std::vector<int>& Asked() const { return asked_; }

  private:
    // Must stay declared before answers_: members are initialised in declaration order, and the
    // size has to be read before the vector is moved from.
    std::size_t maxCalls_;
    std::vector<int> answers_;
    std::function<int(int)> rule_;
    std::vector<int> asked_;
};

const char* OutcomeName(HintOutcome o) {
    switch (o) {
    case HintOutcome::RemovedWrongBlock:
        return "RemovedWrongBlock";
    case HintOutcome::PlacedMissingBlock:
        return "PlacedMissingBlock";
    case HintOutcome::AlreadySolved:
        return "AlreadySolved";
    case HintOutcome::DrawOutOfRange:
        return "DrawOutOfRange";
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new outcome is not named.
    return "?";
}

// The tests play through the base fixture's State and compare it with a copy taken before the
// click. Arrange builds on whatever State holds, so tests that loop over cases call StartOver
// first.
class Hint : public BlocksFixture {
  protected:
    // Drops the listed blocks right or wrong; the rest stay home.
    void Arrange(const std::vector<int>& right, const std::vector<int>& wrong) {
        for (const int i : right)
            DropOn(i, Solution[i]);
        for (const int i : wrong)
            DropOn(i, WrongSpaceFor(i));
    }

    // Every block other than `moved` lies as `before` had it.
    void ExpectOthersUnmoved(const GameState& before, int moved, const std::string& context) {
        // Passing -1 as moved matches no block, so all eight are compared; the tests use that for
        // clicks that must move nothing.
        for (int i = 0; i < BlockCount; ++i)
            if (i != moved)
                EXPECT_EQ(State.Blocks[i], before.Blocks[i]) << context << ": block " << i;
    }
};

TEST(HintText, NoMoreHintsHasTwoSpaces) {
    EXPECT_STREQ(NoMoreHintsText, "No more hints.  Puzzle is solved!");
}

TEST_F(Hint, EmptyBoardDrawZeroPlacesTheFirstBlock) {
    ScriptedDraw draw({0});
    EXPECT_EQ(Click(draw), HintOutcome::PlacedMissingBlock);
    // With all eight blocks home there are eight candidates, so the one draw is asked with n = 8.
    EXPECT_EQ(draw.Asked(), std::vector<int>{8});
    EXPECT_EQ(std::string(P.BlockLetters[0], 2), "OB");
    EXPECT_EQ(State.Blocks[0], (BlockPlace{2, Placement::Hinted}));
    EXPECT_EQ(State.HintCount, 1);
    for (int i = 1; i < BlockCount; ++i)
        EXPECT_EQ(State.Blocks[i], BlockPlace{}) << "block " << i;
}

TEST_F(Hint, AHintedBlockIsMarkedHintedADroppedOneDropped) {
    ScriptedDraw draw({3});
    Click(draw);
    EXPECT_EQ(State.Blocks[3], (BlockPlace{0, Placement::Hinted})) << "by hint";
    // The block has to go home first, since a block on the board refuses a drop. Cell (4, 0)
    // belongs to space 0, the same space the hint chose, so the two results differ only in
    // Placement.
    SendHome(3);
    DropOver(3, {4, 0});
    EXPECT_EQ(State.Blocks[3], (BlockPlace{0, Placement::Dropped})) << "by drop";
}

TEST_F(Hint, EightHintsSolveAndTheNinthFindsNothingToDo) {
    // A fixed seed makes the draws the same on every run. The rule below captures the generator by
    // reference, so its state advances from draw to draw.
    RandomSource seeded(20240611);
    const struct {
        const char* name;
        std::function<int(int)> rule;
    } policies[] = {
        {"always the first", [](int) { return 0; }},
        {"always the last", [](int n) { return n - 1; }},
        {"seeded generator", [&seeded](int n) { return seeded.Draw(n); }},
    };
    for (const auto& policy : policies) {
        StartOver();
        // Nine clicks follow but only eight draws are allowed, so a draw on the solved board fails
        // inside the ScriptedDraw as well.
        ScriptedDraw draw(8, policy.rule);
        for (int click = 1; click <= 8; ++click) {
            const HintOutcome outcome = Click(draw);
            EXPECT_EQ(outcome, HintOutcome::PlacedMissingBlock)
                << policy.name << ", click " << click << " gave " << OutcomeName(outcome);
            EXPECT_EQ(State.HintCount, click) << policy.name << ", click " << click;
        }
        // Each hint puts one block right and leaves one candidate fewer, whichever block the
        // policy picks.
        EXPECT_EQ(draw.Asked(), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1})) << policy.name;
        EXPECT_TRUE(IsSolved(State, P)) << policy.name;
        for (int i = 0; i < BlockCount; ++i)
            EXPECT_EQ(How(i), Placement::Hinted) << policy.name << ", block " << i;

        const GameState before = State;
        const HintOutcome ninth = Click(draw);
        EXPECT_EQ(ninth, HintOutcome::AlreadySolved)
            << policy.name << " gave " << OutcomeName(ninth);
        EXPECT_EQ(draw.Asked().size(), 8u) << policy.name << ": the ninth click drew";
        // A click that finds nothing to do is still counted.
        EXPECT_EQ(State.HintCount, 9) << policy.name;
        ExpectOthersUnmoved(before, -1, std::string(policy.name) + ", ninth click");
    }
}

TEST_F(Hint, WrongBlocksGoFirstWhateverIsUnplaced) {
    // The sizes tell the two candidate lists apart: in the first row a removal asks for n = 1,
    // while counting the unplaced blocks would ask for n = 7.
    const struct {
        const char* name;
        std::vector<int> right;
        std::vector<int> wrong;
    } cases[] = {
        {"one wrong, seven unplaced", {}, {5}},
        {"one wrong, three unplaced", {0, 1, 4, 7}, {2}},
        {"two wrong, six unplaced", {}, {3, 6}},
        {"three wrong, none unplaced", {0, 2, 4, 5, 7}, {1, 3, 6}},
    };
    for (const auto& c : cases) {
        StartOver();
        Arrange(c.right, c.wrong);
        const GameState before = State;
        ScriptedDraw draw({0});
        const HintOutcome outcome = Click(draw);
        EXPECT_EQ(outcome, HintOutcome::RemovedWrongBlock)
            << c.name << " gave " << OutcomeName(outcome);
        EXPECT_EQ(draw.Asked(), std::vector<int>{static_cast<int>(c.wrong.size())}) << c.name;
        // Draw 0 takes the lowest-numbered wrong block, which is front() only because the wrong
        // lists are written in ascending order.
        const int removed = c.wrong.front();
        // The removed block is home, not moved on to its right space: one click makes one move.
        EXPECT_EQ(State.Blocks[removed], BlockPlace{}) << c.name;
        ExpectOthersUnmoved(before, removed, c.name);
    }
}

// A draw that answers outside 0..n-1 is reported and moves nothing, whether the hint would
// have removed or placed a block.
TEST_F(Hint, DrawOutsideItsRangeIsReportedAndMovesNothing) {
    // With blocks 1 and 6 wrong, n is 2 and "draw n" answers 2, just past the valid 0 and 1. With
    // an empty board n is 8, so "far beyond" answers 800.
    const struct {
        const char* name;
        std::vector<int> wrong;
        std::function<int(int)> draw;
    } cases[] = {
        {"removal, draw n", {1, 6}, [](int n) { return n; }},
        {"removal, draw -1", {1, 6}, [](int) { return -1; }},
        {"placing, draw n", {}, [](int n) { return n; }},
        {"placing, draw -1", {}, [](int) { return -1; }},
        {"placing, draw far beyond", {}, [](int n) { return n * 100; }},
    };
    for (const auto& c : cases) {
        StartOver();
        Arrange({}, c.wrong);
        const GameState before = State;
        int calls = 0;
        // A plain lambda, because ScriptedDraw would itself fail the test on an answer out of
        // range.
        const HintOutcome outcome = Click([&](int n) {
            ++calls;
            return c.draw(n);
        });
        EXPECT_EQ(outcome, HintOutcome::DrawOutOfRange)
            << c.name << " gave " << OutcomeName(outcome);
        // A bad answer is not drawn again; a retry would raise this to 2.
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(State.HintCount, 1) << c.name << ": the click still counts";
        ExpectOthersUnmoved(before, -1, c.name);
    }
}

TEST_F(Hint, TwoBlocksOnOneSpaceMeansARemoval) {
    const struct {
        const char* name;
        int rightBlock; // -1 when both are wrong
        std::vector<int> wrongOnSpace0;
    } cases[] = {
        {"AD right, ET on top of it", 3, {1}},
        {"OB and ET both on AD's space", -1, {0, 1}},
    };
    for (const auto& c : cases) {
        StartOver();
        // Block 3 belongs on space 0, so here it lies right before ET lands on the same space.
        if (c.rightBlock >= 0)
            DropOn(c.rightBlock, 0);
        for (const int i : c.wrongOnSpace0)
            DropOn(i, 0);
        const GameState before = State;
        ScriptedDraw draw({0});
        EXPECT_EQ(Click(draw), HintOutcome::RemovedWrongBlock) << c.name;
        // Only the wrong blocks are candidates. In the first case n is 1, as AD lies right
        // although it shares its space; in the second it is 2.
        EXPECT_EQ(draw.Asked(), std::vector<int>{static_cast<int>(c.wrongOnSpace0.size())})
            << c.name;
        const int removed = c.wrongOnSpace0.front();
        EXPECT_EQ(PlacedSpace(removed), -1) << c.name;
        // The other block on the shared space stays: after OB is removed, ET still lies on space
        // 0.
        ExpectOthersUnmoved(before, removed, c.name);
    }
}

TEST_F(Hint, DrawPicksTheKthCandidateInBlockOrder) {
    // Candidates listed in block order; draw k-1 must move the k-th.
    const struct {
        // The fields right and wrong set up the board, and candidates is what the hint should then
        // choose from; it is written out by hand rather than worked out from them.
        const char* name;
        std::vector<int> right;
        std::vector<int> wrong;
        std::vector<int> candidates;
        HintOutcome outcome;
    } cases[] = {
        {"wrong blocks 1 2 5 7",
         {0, 3},
         {1, 2, 5, 7},
         {1, 2, 5, 7},
         HintOutcome::RemovedWrongBlock},
        {"unplaced blocks 0 3 4 6",
         {1, 2, 5, 7},
         {},
         {0, 3, 4, 6},
         HintOutcome::PlacedMissingBlock},
        {"unplaced blocks 0 to 7",
         {},
         {},
         {0, 1, 2, 3, 4, 5, 6, 7},
         HintOutcome::PlacedMissingBlock},
    };
    for (const auto& c : cases)
        for (std::size_t k = 1; k <= c.candidates.size(); ++k) {
            const std::string context = std::string(c.name) + ", k = " + std::to_string(k);
            // The board is rebuilt for each k, since the previous click has changed the
            // candidates.
            StartOver();
            Arrange(c.right, c.wrong);
            const GameState before = State;
            ScriptedDraw draw({static_cast<int>(k) - 1});
            EXPECT_EQ(Click(draw), c.outcome) << context;
            EXPECT_EQ(draw.Asked(), std::vector<int>{static_cast<int>(c.candidates.size())})
                << context;
            // For unplaced blocks 0 3 4 6 and k = 3, the draw answers 2 and block 4 must move.
            const int moved = c.candidates[k - 1];
            // A removal leaves the default place, home; a placement leaves the block on its own
            // space marked Hinted.
            const BlockPlace want = c.outcome == HintOutcome::RemovedWrongBlock
                                        ? BlockPlace{}
                                        : BlockPlace{Solution[moved], Placement::Hinted};
            EXPECT_EQ(State.Blocks[moved], want) << context;
            ExpectOthersUnmoved(before, moved, context);
        }
}

TEST_F(Hint, CountGrowsOnEveryClickAndDecidesThePronoun) {
    for (int i = 0; i < BlockCount; ++i)
        DropOn(i, Solution[i]);
    ASSERT_EQ(State.HintCount, 0);
    const GameState before = State;
    // An empty script allows no draw at all.
    ScriptedDraw none({});
    EXPECT_EQ(Click(none), HintOutcome::AlreadySolved);
    EXPECT_TRUE(none.Asked().empty()) << "drew on a solved board";
    EXPECT_EQ(State.HintCount, 1);
    ExpectOthersUnmoved(before, -1, "solved board");

    // Taking a block off and dropping it back solves the puzzle again without a new hint, so the
    // count of 1 from the earlier click decides the wording.
    SendHome(2);
    EXPECT_TRUE(DropOn(2, Solution[2]));
    EXPECT_EQ(SolvedText(State.HintCount), "Congratualtions, we did it!!") << "after a hint";

    // Starting over clears the count as well as the board, which brings back "you".
    StartOver();
    for (int i = 0; i < BlockCount; ++i)
        DropOn(i, Solution[i]);
    EXPECT_TRUE(IsSolved(State, P));
    EXPECT_EQ(SolvedText(State.HintCount), "Congratualtions, you did it!!") << "after Start over";
}

TEST_F(Hint, TheProgramGeneratorServesAsTheDraw) {
    // The seed makes a failure repeatable; the outcomes do not depend on it, because any draw in
    // range places a missing block. Passing the generator itself also shows that Click can call it
    // as it calls the scripts.
    ProgramRandom().Seed(7);
    for (int click = 1; click <= 8; ++click)
        EXPECT_EQ(Click(ProgramRandom()), HintOutcome::PlacedMissingBlock) << "click " << click;
    EXPECT_TRUE(IsSolved(State, P));
}

} // namespace
