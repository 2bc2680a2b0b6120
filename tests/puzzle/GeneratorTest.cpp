// GeneratorTest.cpp: puzzles as values, the template's runs, the verifier, numbered puzzles and
// the count of every puzzle.
#include "puzzle/Generator.h"

#include "PuzzleFixture.h"
#include "WordFiles.h"
#include "puzzle/PortableRandom.h"
#include "puzzle/Puzzle.h"
#include "puzzle/WordList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The nine runs written out by hand: first cell, down or across, length.
struct HandRun {
    Cell First;
    bool Down;
    int Length;
};
constexpr HandRun HandRuns[RunCount] = {
    {{2, 0}, false, 3}, {{0, 1}, false, 5}, {{0, 2}, false, 5},
    {{0, 3}, false, 3}, {{0, 1}, true, 3},  {{1, 1}, true, 3},
    {{2, 0}, true, 4},  {{3, 0}, true, 3},  {{4, 0}, true, 3},
};

using Board = std::array<std::string, BoardRows>; // rows of the board, '.' outside the template

// The board with block j on space spaceOf[j], laid out from the hand-written space cells.
Board BoardWith(const Puzzle& p, const int32_t* spaceOf) {
    Board rows = {".....", ".....", ".....", "....."};
    for (int j = 0; j < BlockCount; ++j) {
        const SpaceCellPair& s = SpaceCells[spaceOf[j]];
        rows[s.First.Row][s.First.Col] = p.BlockLetters[j][0];
        rows[s.Second.Row][s.Second.Col] = p.BlockLetters[j][1];
    }
    return rows;
}

std::vector<std::string> RunsOf(const Board& rows) {
    std::vector<std::string> runs;
    for (const HandRun& r : HandRuns) {
        std::string text;
        for (int i = 0; i < r.Length; ++i)
            text +=
                r.Down ? rows[r.First.Row + i][r.First.Col] : rows[r.First.Row][r.First.Col + i];
        runs.push_back(text);
    }
    return runs;
}

// The verifier's count, the slow way: every placement laid out and all nine runs looked up.
int PlacementsByHand(const Puzzle& p, const WordList& words) {
    std::array<int32_t, 4> across = {0, 1, 2, 3};
    int count = 0;
    do {
        std::array<int32_t, 4> down = {4, 5, 6, 7};
        do {
            int32_t spaceOf[BlockCount];
            std::copy(across.begin(), across.end(), spaceOf);
            std::copy(down.begin(), down.end(), spaceOf + 4);
            const std::vector<std::string> runs = RunsOf(BoardWith(p, spaceOf));
            count += std::all_of(runs.begin(), runs.end(),
                                 [&](const std::string& w) { return words.Contains(w); });
        } while (std::next_permutation(down.begin(), down.end()));
    } while (std::next_permutation(across.begin(), across.end()));
    return count;
}

std::string Show(const Puzzle& p) {
    std::string s;
    for (int j = 0; j < BlockCount; ++j)
        s += std::string(p.BlockLetters[j], 2) + "->" + std::to_string(p.Solution[j]) + " ";
    return s;
}

const std::vector<std::string> BuiltInWords = {"dad", "credo", "robot", "yet", "cry",
                                               "roe", "debt",  "ado",   "dot"};
// With the built-in blocks "OB" and "ET" swapped, the board reads RETOT, YOB, REO and DETB in
// place of ROBOT, YET, ROE and DEBT; listing those too makes a second placement spell words.
std::vector<std::string> WithSwappedWords() {
    std::vector<std::string> words = BuiltInWords;
    for (const char* w : {"retot", "yob", "reo", "detb"})
        words.push_back(w);
    return words;
}

TEST(PuzzleValue, BuiltInPuzzleIsTheTables) {
    const Puzzle p = BuiltInPuzzle();
    for (int j = 0; j < BlockCount; ++j) {
        EXPECT_STREQ(p.BlockLetters[j], BlockLetters[j]) << "block " << j;
        EXPECT_EQ(p.Solution[j], Solution[j]) << "block " << j;
    }
    Puzzle other = p;
    EXPECT_EQ(other, p);
    other.Solution[0] = 3;
    EXPECT_NE(other, p);
    other = p;
    other.BlockLetters[7][1] = 'E';
    EXPECT_NE(other, p);
}

TEST(PuzzleValue, TemplateRunsAreTheNineLinesOfTheTemplate) {
    const std::array<TemplateRun, RunCount>& runs = TemplateRuns();
    for (int r = 0; r < RunCount; ++r) {
        EXPECT_EQ(runs[r].First, HandRuns[r].First) << "run " << r;
        EXPECT_EQ(runs[r].Down, HandRuns[r].Down) << "run " << r;
        EXPECT_EQ(runs[r].Length, HandRuns[r].Length) << "run " << r;
    }
}

TEST(PuzzleValue, SolvedBoardOfTheBuiltInPuzzleSpellsItsWords) {
    const SolvedBoard board = SolvedBoardOf(BuiltInPuzzle());
    const Board expected = BoardWith(BuiltInPuzzle(), Solution);
    for (int col = 0; col < BoardCols; ++col)
        for (int row = 0; row < BoardRows; ++row)
            EXPECT_EQ(board.At({col, row}), expected[row][col]) << "cell " << Cell{col, row};
    std::vector<std::string> runs;
    for (const TemplateRun& r : TemplateRuns())
        runs.push_back(RunText(board, r));
    EXPECT_EQ(runs, (std::vector<std::string>{"DAD", "CREDO", "ROBOT", "YET", "CRY", "ROE", "DEBT",
                                              "ADO", "DOT"}));
}

TEST(Verifier, CountsThePlacementsThatSpellWords) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int placements;
    };
    const Case cases[] = {
        {"the nine built-in words", BuiltInWords, 1},
        {"the built-in words and the swap's", WithSwappedWords(), 2},
        {"the built-in words less one", {BuiltInWords.begin() + 1, BuiltInWords.end()}, 0},
    };
    for (const Case& c : cases) {
        const WordList list(c.words);
        EXPECT_EQ(CountPlacements(BuiltInPuzzle(), list), c.placements) << c.name;
        EXPECT_EQ(PlacementsByHand(BuiltInPuzzle(), list), c.placements) << c.name;
    }
}

TEST(Verifier, BuiltInPuzzleHasOnePlacementWithTheShippedList) {
    EXPECT_EQ(CountPlacements(BuiltInPuzzle()), 1);
    EXPECT_FALSE(HasRepeatedBlock(BuiltInPuzzle()));
}

TEST(Verifier, BlocksAlikeCountEachSwapAndAreRepeated) {
    // "DE" made "DO": the board reads CRODO and DOBT, and swapping the two "DO" blocks is a
    // placement of its own.
    Puzzle p = BuiltInPuzzle();
    std::memcpy(p.BlockLetters[4], "DO", 3);
    EXPECT_TRUE(HasRepeatedBlock(p));
    const WordList list({"dad", "crodo", "robot", "yet", "cry", "roe", "dobt", "ado", "dot"});
    EXPECT_EQ(CountPlacements(p, list), 2);
    EXPECT_EQ(PlacementsByHand(p, list), 2);
    Puzzle q = BuiltInPuzzle();
    std::memcpy(q.BlockLetters[1], "OB", 3);
    EXPECT_TRUE(HasRepeatedBlock(q)) << "lying blocks 0 and 1 alike";
}

TEST(Verifier, NonLettersSpellNothing) {
    Puzzle p = BuiltInPuzzle();
    p.BlockLetters[2][0] = '?';
    EXPECT_EQ(CountPlacements(p), 0);
    p = BuiltInPuzzle();
    for (auto& letters : p.BlockLetters)
        for (int h = 0; h < 2; ++h)
            letters[h] = static_cast<char>(letters[h] - 'A' + 'a');
    EXPECT_EQ(CountPlacements(p), 1) << "lowercase letters read as the same words";
}

// Every invariant a player's puzzle must meet.
void ExpectFair(const Puzzle& p, const std::set<std::string>& excluded, const std::string& name,
                bool byHand) {
    std::set<int32_t> spaces;
    for (int j = 0; j < BlockCount; ++j) {
        ASSERT_EQ(std::strlen(p.BlockLetters[j]), 2u) << name << " block " << j;
        for (int h = 0; h < 2; ++h)
            EXPECT_TRUE(p.BlockLetters[j][h] >= 'A' && p.BlockLetters[j][h] <= 'Z')
                << name << " block " << j;
        spaces.insert(p.Solution[j]);
        EXPECT_EQ(j < HorizontalBlockCount, p.Solution[j] >= 0 && p.Solution[j] <= 3)
            << name << " block " << j << " -> " << p.Solution[j];
    }
    ASSERT_EQ(spaces, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7})) << name << ": " << Show(p);
    const Board rows = BoardWith(p, p.Solution);
    int letters = 0;
    for (const std::string& row : rows)
        letters += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
    EXPECT_EQ(letters, 16) << name;
    for (std::string run : RunsOf(rows)) {
        EXPECT_TRUE(WordList::Shipped().Contains(run)) << name << ": run " << run;
        for (char& ch : run)
            ch = static_cast<char>(ch - 'A' + 'a');
        EXPECT_EQ(excluded.count(run), 0u) << name << ": excluded word " << run;
    }
    EXPECT_FALSE(HasRepeatedBlock(p)) << name << ": " << Show(p);
    EXPECT_EQ(CountPlacements(p), 1) << name << ": " << Show(p);
    if (byHand) {
        EXPECT_EQ(PlacementsByHand(p, WordList::Shipped()), 1) << name << ": " << Show(p);
    }
    const int32_t identity[BlockCount] = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(std::equal(p.Solution, p.Solution + 4, identity))
        << name << ": lying blocks in order";
    EXPECT_FALSE(std::equal(p.Solution + 4, p.Solution + 8, identity + 4))
        << name << ": standing blocks in order";
}

std::set<std::string> ExcludedWords() {
    std::set<std::string> words;
    for (const char* list : {"excluded.txt", "not-words.txt"})
        for (const std::string& w : ReadWordFile(list))
            words.insert(w);
    return words;
}

TEST(NumberedPuzzle, TableOfNumbersGivesFairPuzzles) {
    const std::set<std::string> excluded = ExcludedWords();
    for (const int32_t n :
         {1, 2, 3, 7, 42, 99, 1000, 65535, 65536, 12345678, 2147483646, 2147483647})
        ExpectFair(NumberedPuzzle(n), excluded, "puzzle " + std::to_string(n), true);
}

TEST(NumberedPuzzle, RandomNumbersGiveFairPuzzles) {
    const std::set<std::string> excluded = ExcludedWords();
    PortableRandom random(20261222);
    for (int i = 0; i < 2000; ++i) {
        const int32_t n = static_cast<int32_t>(1 + random.Below(LastPuzzleNumber));
        ExpectFair(NumberedPuzzle(n), excluded, "puzzle " + std::to_string(n), i < 100);
    }
}

TEST(NumberedPuzzle, PinnedNumbersGiveTheirPuzzles) {
    struct Pinned {
        int32_t number;
        const char* letters[BlockCount];
        int32_t solution[BlockCount];
    };
    // Runs across then down, for the reader: GEL FUNGI USAGE NET, FUN USE GNAT EGG LIE.
    const Pinned pinned[] = {
        {1, {"FU", "SA", "ET", "EL", "GN", "UN", "GG", "IE"}, {1, 2, 3, 0, 4, 7, 5, 6}},
        {2, {"DA", "ES", "EA", "LG", "PI", "YE", "RA", "AM"}, {1, 3, 0, 2, 4, 6, 5, 7}},
        {42, {"PA", "AS", "AM", "EA", "DS", "SH", "NY", "ER"}, {0, 1, 3, 2, 6, 4, 7, 5}},
        {12345, {"UL", "OP", "EL", "US", "SE", "HU", "AK", "LY"}, {2, 0, 3, 1, 7, 4, 5, 6}},
        {1000000, {"EG", "DA", "PA", "TO", "CE", "AB", "IG", "SN"}, {3, 2, 0, 1, 6, 7, 5, 4}},
        {2147483647, {"YM", "AR", "EA", "KN", "EL", "TE", "DS", "EG"}, {3, 2, 0, 1, 5, 4, 6, 7}},
    };
    for (const Pinned& pin : pinned) {
        const Puzzle p = NumberedPuzzle(pin.number);
        for (int j = 0; j < BlockCount; ++j) {
            EXPECT_STREQ(p.BlockLetters[j], pin.letters[j])
                << "puzzle " << pin.number << " block " << j;
            EXPECT_EQ(p.Solution[j], pin.solution[j]) << "puzzle " << pin.number << " block " << j;
        }
        EXPECT_EQ(NumberedPuzzle(pin.number), p) << "puzzle " << pin.number << " made again";
    }
}

TEST(NumberedPuzzle, NeighbouringNumbersDiffer) {
    std::set<std::string> seen;
    for (int32_t n = 1; n <= 200; ++n)
        seen.insert(Show(NumberedPuzzle(n)));
    EXPECT_GE(seen.size(), 195u);
}

TEST(NumberedPuzzle, ListWithOnePuzzleGivesItForEveryNumber) {
    // The nine built-in words fill the template one way only; every number finds that fill,
    // shuffled its own way.
    const WordList list(BuiltInWords);
    const std::vector<std::string> expected = RunsOf(BoardWith(BuiltInPuzzle(), Solution));
    for (const int32_t n : {1, 5, 77, 2147483647}) {
        const Puzzle p = NumberedPuzzle(n, list);
        EXPECT_EQ(RunsOf(BoardWith(p, p.Solution)), expected) << "puzzle " << n;
        EXPECT_EQ(CountPlacements(p, list), 1) << "puzzle " << n;
    }
}

TEST(NumberedPuzzle, ListWithNoFairFillGivesTheBuiltInPuzzle) {
    const WordList list(WithSwappedWords());
    EXPECT_EQ(NumberedPuzzle(3, list), BuiltInPuzzle());
}

TEST(PuzzleCount, SortsOutEveryFill) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        PuzzleCount expected;
    };
    const Case cases[] = {
        {"the nine built-in words", BuiltInWords, {1, 0, 0, 1}},
        {"the built-in words and the swap's", WithSwappedWords(), {2, 0, 2, 0}},
        {"no five-letter word", {"dad", "yet", "cry", "roe", "debt", "ado", "dot"}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PuzzleCount count = CountPuzzles(WordList(c.words));
        EXPECT_EQ(count.Fills, c.expected.Fills) << c.name;
        EXPECT_EQ(count.WithRepeatedBlock, c.expected.WithRepeatedBlock) << c.name;
        EXPECT_EQ(count.WithOtherPlacements, c.expected.WithOtherPlacements) << c.name;
        EXPECT_EQ(count.Fair, c.expected.Fair) << c.name;
    }
}

TEST(PortableRandom, FollowsTheStandardEngine) {
    // The standard fixes mt19937_64's 10000th output from its default seed 5489:
    // 9981545732273789042. Below(2^63) keeps every output, less its top bit.
    PortableRandom standard(5489);
    uint64_t v = 0;
    for (int i = 0; i < 10000; ++i)
        v = standard.Below(uint64_t{1} << 63);
    EXPECT_EQ(v, 9981545732273789042u - (uint64_t{1} << 63));

    PortableRandom one(1);
    std::vector<uint64_t> draws;
    for (int i = 0; i < 16; ++i)
        draws.push_back(one.Below(10));
    EXPECT_EQ(draws, (std::vector<uint64_t>{8, 2, 0, 6, 4, 9, 8, 5, 8, 4, 6, 3, 7, 7, 0, 3}));
}

TEST(PortableRandom, DrawsEachValueEvenly) {
    // Chi-square critical values at p = 1e-6 for 2, 4 and 6 degrees of freedom.
    const struct {
        uint64_t n;
        double critical;
    } cases[] = {{3, 27.631}, {5, 33.377}, {7, 38.258}};
    constexpr int SamplesPerValue = 10000;
    for (const auto& c : cases) {
        PortableRandom random(c.n);
        std::vector<long> counts(c.n, 0);
        for (uint64_t i = 0; i < c.n * SamplesPerValue; ++i) {
            const uint64_t v = random.Below(c.n);
            ASSERT_LT(v, c.n) << "n = " << c.n;
            ++counts[v];
        }
        double chiSquare = 0;
        for (const long k : counts)
            chiSquare +=
                double(k - SamplesPerValue) * double(k - SamplesPerValue) / SamplesPerValue;
        EXPECT_LT(chiSquare, c.critical) << "n = " << c.n;
    }
    PortableRandom random(9);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(random.Below(1), 0u);
    // Just over half the outputs are drawn again here; the result must still lie in range.
    const uint64_t big = (uint64_t{1} << 63) + 1;
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(random.Below(big), big);
}

} // namespace
