// SPDX-License-Identifier: GPL-3.0-or-later
// MovesTest.cpp: loading, the drop test over a cell, the drop on a space, sending home, solving
// and starting over, all on the game's state.
#include "puzzle/Moves.h"

#include "PuzzleFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

using Moves = BlocksFixture;

// Cell texts and correct space that loading must leave in block j: the second letter goes right
// of the first for blocks 0-3 and below it for blocks 4-7.
void ExpectLoaded(const TestBlock& b, int j, const std::string& letters, int32_t correct,
                  const std::string& context) {
    // Pairs are (column, row), chosen by the block's index and not its shape.
    const std::pair<int, int> second =
        j < HorizontalBlockCount ? std::make_pair(1, 0) : std::make_pair(0, 1);
    const std::map<std::pair<int, int>, std::string> expected = {{{0, 0}, letters.substr(0, 1)},
                                                                 {second, letters.substr(1, 1)}};
    // The whole map is compared, so a letter left in a third cell fails just as a missing one
    // does.
    EXPECT_EQ(b.AllCells(), expected) << context << ", block " << j;
    EXPECT_EQ(b.CorrectSpace, correct) << context << ", block " << j;
}

TEST(MovesLoadPuzzle, LoadsTheBuiltInTables) {
    auto store = DesignedBlocks();
    // The results are read back from store, so ListOf has to refer to these blocks and not to
    // copies of them.
    LoadPuzzle(ListOf(store), BlockLetters, BlockLettersHigh, Solution, SolutionHigh);
    for (int j = 0; j < BlockCount; ++j)
        ExpectLoaded(store[j], j, BlockLetters[j], Solution[j], "start-up");
}

TEST(MovesLoadPuzzle, DirectionComesFromTheIndexNotTheShape) {
    auto store = DesignedBlocks();
    // Lying blocks made standing and standing ones lying.
    for (int i = 0; i < BlockCount; ++i)
        store[i] = i < HorizontalBlockCount ? TestBlock(1, 2) : TestBlock(2, 1);
    LoadPuzzle(ListOf(store), BlockLetters, BlockLettersHigh, Solution, SolutionHigh);
    for (int j = 0; j < BlockCount; ++j)
        ExpectLoaded(store[j], j, BlockLetters[j], Solution[j], "shapes swapped");
    // The block is two wide and one high, yet its second letter is at column 0, row 1, below the
    // first, because index 5 is not below HorizontalBlockCount.
    EXPECT_EQ(store[5].Cells(0, 1), "O") << "2 x 1 block at index 5";
}

TEST(MovesLoadPuzzle, TakesTheFirstTwoPlacesOfTheGivenTables) {
    // No terminator: only the first two places may be read.
    const TBlockLetters letters[BlockCount] = {
        {'Q', 'R', 'S'}, {'A', 'B', 'C'}, {'K', 'L', 'M'}, {'X', 'Y', 'Z'},
        {'E', 'F', 'G'}, {'H', 'I', 'J'}, {'N', 'O', 'P'}, {'T', 'U', 'V'},
    };
    // Runs downwards so that it cannot be mistaken for the built-in table: block 0 must get 7
    // here, where the built-in space is 2.
    const int32_t solution[BlockCount] = {7, 6, 5, 4, 3, 2, 1, 0};
    auto store = DesignedBlocks();
    LoadPuzzle(ListOf(store), letters, 7, solution, 7);
    // The explicit length of 2 is needed, as these arrays have no terminator for a string
    // constructor to stop at. Block 0 must come out as "QR", without the S.
    for (int j = 0; j < BlockCount; ++j)
        ExpectLoaded(store[j], j, std::string(letters[j], 2), solution[j], "own tables");
}

TEST(MovesLoadPuzzle, AlwaysLoadsEightBlocksWhateverTheHighestIndices) {
    // A highest index of 0 would mean a single entry if it limited the loop, yet all eight blocks
    // are expected to load from the full tables.
    const struct {
        int lettersHigh;
        int solutionHigh;
    } cases[] = {{0, 0}, {3, 7}, {7, 0}, {7, 7}};
    for (const auto& c : cases) {
        auto store = DesignedBlocks();
        LoadPuzzle(ListOf(store), BlockLetters, c.lettersHigh, Solution, c.solutionHigh);
        const std::string context = "highest indices " + std::to_string(c.lettersHigh) + "/" +
                                    std::to_string(c.solutionHigh);
        for (int j = 0; j < BlockCount; ++j)
            ExpectLoaded(store[j], j, BlockLetters[j], Solution[j], context);
    }
}

// The state as the listed blocks lying on spaces, dropped, the rest home.
GameState With(std::initializer_list<std::pair<int, int32_t>> placed, int32_t hints = 0) {
    // Fills the places directly instead of dropping, so the expected states do not depend on the
    // rules under test. Nothing is checked: two blocks may share a space, and a block listed twice
    // keeps its last place.
    GameState s;
    s.HintCount = hints;
    for (const auto& [block, space] : placed)
        s.Blocks[block] = {space, Placement::Dropped};
    return s;
}

TEST_F(Moves, DropTestOverEveryCellFollowsTheTemplate) {
    // H a lying space, V a standing one, . outside the template.
    const char* const spaces[BoardRows] = {"..VHH", "HHVVV", "VHHVV", "VHH.."};
    const struct {
        const char* name;
        int block;
        char accepted;
    } shapes[] = {{"lying block", 0, 'H'}, {"standing block", 4, 'V'}};
    // Blocks 0 and 4 stand for the two directions. Cell (2, 0) is V, so it takes block 4 and
    // refuses block 0; a dot equals neither letter, so both are refused there. The map is indexed
    // row first, while a Cell is written column first.
    for (const auto& shape : shapes)
        for (int col = 0; col < BoardCols; ++col)
            for (int row = 0; row < BoardRows; ++row)
                EXPECT_EQ(DropAccepts(State, P.Template, shape.block, {col, row}),
                          spaces[row][col] == shape.accepted)
                    << shape.name << " over cell " << Cell{col, row};
}

TEST_F(Moves, PlacedBlockIsRefusedEverywhere) {
    DropOn(0, Solution[0]);
    DropOn(4, Solution[4]);
    // The sweep includes the cells of the block's own space, so dropping a placed block back where
    // it lies is refused too.
    for (const int block : {0, 4})
        for (int col = 0; col < BoardCols; ++col)
            for (int row = 0; row < BoardRows; ++row)
                EXPECT_FALSE(DropAccepts(State, P.Template, block, {col, row}))
                    << "placed block " << block << " over " << Cell{col, row};
}

// A number that is no block stands for a dragged control that is not one; a cell off the
// board for a pointer in no cell of a board larger than its cells. A lookup of Template[-1][-1]
// shows up in the sanitizer build.
TEST_F(Moves, NoBlockAndNoCellAreRefused) {
    // The two bad block numbers are paired with cells that lie on a space, so only the number can
    // cause the refusal. The bad cells are paired with real blocks that are home, so only the cell
    // can.
    const struct {
        int block;
        Cell cell;
    } cases[] = {{-1, SpaceCells[0].First}, {BlockCount, SpaceCells[4].First}, {0, {-1, -1}},
                 {4, {-1, -1}}, {0, {BoardCols, 0}}, {4, {0, BoardRows}}};
    for (const auto& c : cases)
        EXPECT_FALSE(DropAccepts(State, P.Template, c.block, c.cell))
            << "block " << c.block << " over " << c.cell;
    EXPECT_EQ(SpaceAt(P.Template, {-1, -1}), NoSpace);
    // Cell (0, 0) is on the board but outside the template, and gives the same answer as a cell
    // off the board.
    EXPECT_EQ(SpaceAt(P.Template, {0, 0}), NoSpace);
    EXPECT_EQ(SpaceAt(P.Template, SpaceCells[5].Second), 5);
}

// Rows of (state, block, space) -> (accepted, the state after, what the player is told).
TEST_F(Moves, DropOnASpace) {
    // Seven blocks lie right and block 3 keeps its default place, home, so one drop on space 0
    // completes the puzzle and a drop on space 1 does not.
    GameState allButAd;
    for (int j = 0; j < BlockCount; ++j)
        if (j != 3)
            allButAd.Blocks[j] = {Solution[j], Placement::Dropped};
    GameState solvedButAdHome = allButAd;
    GameState hinted = With({{0, Solution[0]}});
    // With marks its blocks Dropped, so the hinted one is changed afterwards.
    hinted.Blocks[0].How = Placement::Hinted;
    const struct {
        const char* what;
        GameState before;
        int block;
        int32_t space;
        // An empty value means that the rules refuse the move; told is then not looked at.
        std::optional<GameState> after;
        Outcome told;
    } cases[] = {
        {"a lying block on a free lying space", {}, 3, 0, With({{3, 0}}), Outcome::None},
        {"a standing block on a free standing space", {}, 6, 5, With({{6, 5}}), Outcome::None},
        {"a wrong space of the block's direction", {}, 0, 1, With({{0, 1}}), Outcome::None},
        {"a space another block lies on", With({{3, 0}}), 1, 0, With({{3, 0}, {1, 0}}),
         Outcome::None},
        {"the hints counted stay", With({}, 2), 4, 4, With({{4, 4}}, 2), Outcome::None},
        {"beside a hinted block, which stays hinted", hinted, 3, 0,
         [&] { GameState s = hinted; s.Blocks[3] = {0, Placement::Dropped}; return s; }(),
         Outcome::None},
        {"the last block on its space", solvedButAdHome, 3, 0,
         [&] { GameState s = allButAd; s.Blocks[3] = {0, Placement::Dropped}; return s; }(),
         Outcome::Solved},
        {"the last block on a wrong space", solvedButAdHome, 3, 1,
         [&] { GameState s = allButAd; s.Blocks[3] = {1, Placement::Dropped}; return s; }(),
         Outcome::None},
        {"a lying block on a standing space", {}, 0, 4, std::nullopt, Outcome::None},
        {"a standing block on a lying space", {}, 4, 1, std::nullopt, Outcome::None},
        {"a block that lies on the board", With({{0, 1}}), 0, 2, std::nullopt, Outcome::None},
        {"a block that lies on the board, onto its own space", With({{0, 1}}), 0, 1,
         std::nullopt, Outcome::None},
        {"no space", {}, 0, NoSpace, std::nullopt, Outcome::None},
        {"a space past the last", {}, 4, BlockCount, std::nullopt, Outcome::None},
        {"no such block", {}, BlockCount, 0, std::nullopt, Outcome::None},
    };
    for (const auto& c : cases) {
        // The leading :: names the free function of the rules; a plain DropOn would find the
        // fixture's member, which plays on State.
        const std::optional<GameState> after = ::DropOn(c.before, P.Template, c.block, c.space);
        // Compared first, so a move wrongly accepted or wrongly refused is reported before the
        // skip below, which keeps an empty optional from being read.
        EXPECT_EQ(after.has_value(), c.after.has_value()) << c.what;
        if (!after || !c.after)
            continue;
        EXPECT_EQ(*after, *c.after) << c.what;
        // The outcome is judged from the states before and after, so it is checked only for an
        // accepted drop.
        EXPECT_EQ(OutcomeOf(c.before, *after, P, StepKind::Drop, true), c.told) << c.what;
    }
}

// The drop over either cell of a space is the drop on that space.
TEST_F(Moves, DropOverEitherCellGoesOnTheCellsSpace) {
    for (int s = 0; s < BlockCount; ++s)
        for (const Cell released : {SpaceCells[s].First, SpaceCells[s].Second}) {
            // Spaces 0 to 3 are lying and 4 to 7 standing, so the block must be of the matching
            // direction to be accepted.
            const int block = s <= 3 ? 0 : 4;
            // The previous pass left the block on the board, where it would refuse the next drop.
            // On the first pass the block is already home and this changes nothing.
            SendHome(block);
            // False means not solved: at most blocks 0 and 4 are ever on the board here.
            EXPECT_FALSE(DropOver(block, released));
            EXPECT_EQ(State.Blocks[block], (BlockPlace{s, Placement::Dropped}))
                << "space " << s << " released over " << released;
        }
}

TEST_F(Moves, DropTestIgnoresOccupancyAndTheWrongBlockKeepsThePuzzleUnsolved) {
    // Block 1 is left out, so seven blocks lie right and none of these drops can solve the puzzle.
    for (const int i : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_FALSE(DropOn(i, Solution[i])) << "block " << i;
    // ET (block 1) goes onto AD's space 0, which block 3 already covers.
    EXPECT_FALSE(DropOver(1, SpaceCells[0].Second)) << "solved with ET on AD's space";
    // Both blocks now hold space 0: the drop neither pushes AD off nor sends ET elsewhere.
    EXPECT_EQ(PlacedSpace(1), 0);
    EXPECT_EQ(PlacedSpace(3), 0);
    SendHome(1);
    // One drop solves it again, which shows that AD kept its place while ET lay on top.
    EXPECT_TRUE(DropOn(1, Solution[1])) << "ET back on its own space";
}

// The wording changes at one hint and stays the same for more, so 0, 1 and 9 cover both sides of
// the change.
TEST(MovesSolvedText, PronounFollowsTheHintCount) {
    const struct {
        int32_t hintCount;
        const char* expected;
    } cases[] = {
        {0, "Congratualtions, you did it!!"},
        {1, "Congratualtions, we did it!!"},
        {9, "Congratualtions, we did it!!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolvedText(c.hintCount), c.expected) << "HintCount " << c.hintCount;
}

TEST_F(Moves, SolvedOnlyWhenAllEightLieRight) {
    // Each block takes a turn as the last one, so a solved test that skipped any single block
    // would be caught.
    for (int last = 0; last < BlockCount; ++last) {
        StartOver();
        for (int i = 0; i < BlockCount; ++i)
            if (i != last)
                EXPECT_FALSE(DropOn(i, Solution[i])) << "block " << last << " still home";
        EXPECT_FALSE(IsSolved(State, P)) << "block " << last << " still home";
        // All eight blocks are on the board at this point, so being placed is not enough; each
        // must lie on its own space.
        EXPECT_FALSE(DropOn(last, WrongSpaceFor(last))) << "block " << last << " on a wrong space";
        // Needed before the right drop, because the block on its wrong space would refuse to be
        // dragged again.
        SendHome(last);
        EXPECT_TRUE(DropOn(last, Solution[last])) << "block " << last << " dropped last";
    }
}

TEST_F(Moves, TakingABlockOffAndBackSolvesAgain) {
    for (int i = 0; i < BlockCount; ++i)
        DropOn(i, Solution[i]);
    // ASSERT, since the comparisons below mean nothing unless the puzzle starts out solved.
    ASSERT_TRUE(IsSolved(State, P));
    const GameState solved = State;
    SendHome(5);
    EXPECT_FALSE(IsSolved(State, P));
    // Copied between taking the block off and dropping it back, because OutcomeOf needs the
    // unsolved state from just before the drop to report Solved.
    const GameState off = State;
    EXPECT_TRUE(DropOn(5, Solution[5]));
    EXPECT_EQ(OutcomeOf(off, State, P, StepKind::Drop, true), Outcome::Solved);
    // The whole state is compared, so the round trip may not change the hint count or how any
    // block was placed either.
    EXPECT_EQ(State, solved);
}

TEST_F(Moves, SendHomeTakesABlockOffTheBoard) {
    DropOver(3, {4, 0});
    SendHome(3);
    EXPECT_EQ(State.Blocks[3], BlockPlace{});
    EXPECT_TRUE(DropAccepts(State, P.Template, 3, {4, 0})) << "home again, draggable again";
    const GameState before = State;
    // Block 6 has not been dropped in this test, so sending it home must leave the state as it is.
    SendHome(6);
    EXPECT_EQ(State, before) << "sent home from home";
    // BlockCount is one past the last block number; the call is ignored and does not index past
    // the blocks.
    SendHome(BlockCount);
    EXPECT_EQ(State, before) << "no such block";
}

TEST_F(Moves, StartOverRestoresTheStartWhateverTheState) {
    DropOn(0, Solution[0]);
    DropOn(4, WrongSpaceFor(4));
    DropOn(1, Solution[0]); // sharing block 0's space
    // Blocks 1 and 4 lie wrong, so draw 0 takes block 1 off again and the hint count becomes 1.
    // The state to be undone then holds a right block, a wrong block and a count.
    Click([](int) { return 0; });
    // Guards the test against passing for nothing: if the moves above had no effect, starting over
    // would have nothing to restore.
    ASSERT_NE(State, GameState{});
    StartOver();
    EXPECT_EQ(State, GameState{});
}

} // namespace
