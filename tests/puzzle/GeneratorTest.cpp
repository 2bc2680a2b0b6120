// SPDX-License-Identifier: GPL-3.0-or-later
// GeneratorTest.cpp: puzzles as values, the template's runs, the rules a puzzle must meet, the
// catalogue of every puzzle and the numbered puzzles.
#include "puzzle/Generator.h"

#include "PuzzleFixture.h"
#include "WordFiles.h"
#include "puzzle/PortableRandom.h"
#include "puzzle/Puzzle.h"
#include "puzzle/WordList.h"
#include "puzzle/words/PuzzleMarks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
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

// The board with block j on space spaceOf[j] of the puzzle's template: the space's cells are
// those of its number, the one with Offset 0 first.
Board BoardWith(const Puzzle& p, const int32_t* spaceOf) {
    Board rows = {".....", ".....", ".....", "....."};
    for (int j = 0; j < BlockCount; ++j)
        for (int col = 0; col < BoardCols; ++col)
            for (int row = 0; row < BoardRows; ++row) {
                const TTemplateCell& t = p.Template[col][row];
                if (t.Space == spaceOf[j])
                    rows[row][col] = p.BlockLetters[j][t.Offset == 0 ? 0 : 1];
            }
    return rows;
}

// Every line of two or more letters: across row by row, then down column by column.
std::vector<std::string> RunsOf(const Board& rows) {
    std::vector<std::string> runs;
    std::string text;
    const auto end = [&] {
        if (text.size() >= 2)
            runs.push_back(text);
        text.clear();
    };
    for (int row = 0; row < BoardRows; ++row, end())
        for (int col = 0; col < BoardCols; ++col)
            rows[row][col] == '.' ? end() : void(text += rows[row][col]);
    for (int col = 0; col < BoardCols; ++col, end())
        for (int row = 0; row < BoardRows; ++row)
            rows[row][col] == '.' ? end() : void(text += rows[row][col]);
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

TEST(Verifier, BuiltInPuzzleHasOnePlacementUnderTheBigList) {
    EXPECT_EQ(CountPlacements(BuiltInPuzzle()), 1);
    EXPECT_EQ(PlacementsByHand(BuiltInPuzzle(), WordList::Checking()), 1);
    EXPECT_FALSE(HasRepeatedBlock(BuiltInPuzzle()));
    EXPECT_FALSE(HasRepeatedWord(BuiltInPuzzle()));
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

// A board written as its four rows ('.' outside the template) cut into blocks, block j on space j.
Puzzle PuzzleOfRows(const Board& rows) {
    Puzzle p{};
    for (int s = 0; s < BlockCount; ++s) {
        p.BlockLetters[s][0] = rows[SpaceCells[s].First.Row][SpaceCells[s].First.Col];
        p.BlockLetters[s][1] = rows[SpaceCells[s].Second.Row][SpaceCells[s].Second.Col];
        p.BlockLetters[s][2] = '\0';
        p.Solution[s] = s;
    }
    return p;
}

std::vector<std::string> Plus(std::vector<std::string> words, std::vector<std::string> more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// A board of everyday words, DAM ABIDE GUEST END / AGE BUN DIED ADS MET, whose blocks also spell
// DAB AMIDE GUEST END / AGE MUN DIED ADS BET: a second answer, but only in a big dictionary.
const Board GuestRows = {"..DAM", "ABIDE", "GUEST", "END.."};
const std::vector<std::string> GuestWords = {"dam", "abide", "guest", "end", "age",
                                             "bun", "died",  "ads",   "met"};
const std::vector<std::string> GuestOtherWords = {"dab", "amide", "mun", "bet"};
// BOY ABIDE CODES EYE / ACE BOY BIDE ODE YES: "boy" twice.
const Board BoyRows = {"..BOY", "ABIDE", "CODES", "EYE.."};
const std::vector<std::string> BoyWords = {"boy", "abide", "codes", "eye",
                                           "ace", "bide",  "ode",   "yes"};
// The built-in board with "DE" made "DO": CRODO and DOBT, two blocks alike.
const Board RepeatedBlockRows = {"..DAD", "CRODO", "ROBOT", "YET.."};
const std::vector<std::string> RepeatedBlockWords = {"dad", "crodo", "robot", "yet", "cry",
                                                     "roe", "dobt",  "ado",   "dot"};

TEST(Judge, NamesTheFirstFaultOfABoard) {
    struct Case {
        const char* name;
        Puzzle board;
        std::vector<std::string> check;
        Verdict verdict;
    };
    const Case cases[] = {
        {"the built-in board", BuiltInPuzzle(), BuiltInWords, Verdict::Puzzle},
        {"the built-in board, its swap in the big list", BuiltInPuzzle(), WithSwappedWords(),
         Verdict::OtherArrangement},
        {"the guest board", PuzzleOfRows(GuestRows), GuestWords, Verdict::Puzzle},
        {"the guest board, its second answer in the big list", PuzzleOfRows(GuestRows),
         Plus(GuestWords, GuestOtherWords), Verdict::OtherArrangement},
        {"boy twice", PuzzleOfRows(BoyRows), BoyWords, Verdict::RepeatedWord},
        {"two blocks DO", PuzzleOfRows(RepeatedBlockRows), RepeatedBlockWords,
         Verdict::RepeatedBlock},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Judge(c.board, WordList(c.check)), c.verdict) << c.name;
        EXPECT_EQ(HasRepeatedWord(c.board), c.verdict == Verdict::RepeatedWord) << c.name;
    }
}

TEST(PuzzleCatalogue, RefusesWhatTheRulesRefuse) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::string> check;
        PuzzleCount expected; // fills, repeated block, repeated word, other arrangement, puzzles
    };
    const Case cases[] = {
        {"the nine built-in words", BuiltInWords, BuiltInWords, {1, 0, 0, 0, 1}},
        {"the built-in words, the swap's in the big list",
         BuiltInWords,
         WithSwappedWords(),
         {1, 0, 0, 1, 0}},
        {"the built-in words and the swap's",
         WithSwappedWords(),
         WithSwappedWords(),
         {2, 0, 0, 2, 0}},
        {"the guest words", GuestWords, GuestWords, {1, 0, 0, 0, 1}},
        {"the guest words, the second answer's in the big list",
         GuestWords,
         Plus(GuestWords, GuestOtherWords),
         {1, 0, 0, 1, 0}},
        {"boy twice", BoyWords, BoyWords, {1, 0, 1, 0, 0}},
        {"two blocks alike", RepeatedBlockWords, RepeatedBlockWords, {1, 1, 0, 0, 0}},
        {"no five-letter word",
         {"dad", "yet", "cry", "roe", "debt", "ado", "dot"},
         BuiltInWords,
         {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const WordList words(c.words);
        const WordList check(c.check);
        const PuzzleCount count = CountPuzzles(words, check);
        EXPECT_EQ(count.Fills, c.expected.Fills) << c.name;
        EXPECT_EQ(count.WithRepeatedBlock, c.expected.WithRepeatedBlock) << c.name;
        EXPECT_EQ(count.WithRepeatedWord, c.expected.WithRepeatedWord) << c.name;
        EXPECT_EQ(count.WithOtherArrangement, c.expected.WithOtherArrangement) << c.name;
        EXPECT_EQ(count.Puzzles, c.expected.Puzzles) << c.name;
        const PuzzleCatalogue catalogue = PuzzleCatalogue::Scan(words, check, 4);
        ASSERT_EQ(catalogue.Count(), c.expected.Puzzles) << c.name;
        for (int32_t n = 1; n <= catalogue.Count(); ++n)
            EXPECT_EQ(Judge(*catalogue.Numbered(n), check), Verdict::Puzzle) << c.name;
        EXPECT_FALSE(catalogue.Numbered(catalogue.Count() + 1)) << c.name;
        EXPECT_FALSE(catalogue.Numbered(0)) << c.name;
    }
}

// The blocks of each direction sorted: the same for a board however its blocks are shuffled.
std::string BlockSet(const Puzzle& p) {
    std::vector<std::string> across, down;
    for (int j = 0; j < BlockCount; ++j)
        (j < HorizontalBlockCount ? across : down).emplace_back(p.BlockLetters[j], 2);
    std::sort(across.begin(), across.end());
    std::sort(down.begin(), down.end());
    std::string s;
    for (const std::string& b : across)
        s += b;
    s += '|';
    for (const std::string& b : down)
        s += b;
    return s;
}

TEST(PuzzleCatalogue, FindsEveryPuzzleAgainFromItsMarks) {
    // Every other shipped word: a list with a hundred puzzles or more, all found by the search
    // from each of several spacings of marks, in the same order, none twice.
    std::vector<std::string> some = WordList::ShippedWords();
    std::vector<std::string> words;
    for (std::size_t i = 1; i < some.size(); i += 2)
        words.push_back(some[i]);
    const WordList list(words);
    const PuzzleCatalogue every = PuzzleCatalogue::Scan(list, WordList::Checking(), 1);
    ASSERT_GT(every.Count(), 100);
    ASSERT_EQ(every.Marks().size(), static_cast<std::size_t>(every.Count()));
    std::set<std::string> boards;
    for (int32_t i = 0; i < every.Count(); ++i) {
        const Puzzle p = *every.At(i);
        EXPECT_EQ(Judge(p), Verdict::Puzzle) << "puzzle " << i << ": " << Show(p);
        EXPECT_TRUE(boards.insert(BlockSet(p)).second) << "puzzle " << i << ": " << Show(p);
    }
    for (const int interval : {3, 64, 1000000}) {
        const PuzzleCatalogue sparse = PuzzleCatalogue::Scan(list, WordList::Checking(), interval);
        ASSERT_EQ(sparse.Count(), every.Count()) << "interval " << interval;
        EXPECT_EQ(sparse.Marks().size(),
                  static_cast<std::size_t>((every.Count() + interval - 1) / interval));
        // With one mark for all, every search starts at the first fill: a sample is enough.
        const int32_t step = interval > every.Count() ? 7 : 1;
        for (int32_t i = 0; i < every.Count(); i += step)
            ASSERT_EQ(sparse.At(i), every.At(i)) << "puzzle " << i << ", interval " << interval;
        EXPECT_EQ(sparse.At(every.Count() - 1), every.At(every.Count() - 1));
        EXPECT_FALSE(sparse.At(-1));
        EXPECT_FALSE(sparse.At(every.Count()));
    }
}

TEST(PuzzleCatalogue, ShippedMarksAreThoseOfTheShippedLists) {
    EXPECT_EQ(Fingerprint(WordList::Shipped()), ShippedWordsFingerprint)
        << "words.txt changed: run scripts/make-wordlist.sh";
    EXPECT_EQ(Fingerprint(WordList::Checking()), CheckingWordsFingerprint)
        << "more-words.txt changed: run scripts/make-wordlist.sh";
    const PuzzleCatalogue& shipped = PuzzleCatalogue::Shipped();
    const PuzzleCatalogue scanned =
        PuzzleCatalogue::Scan(WordList::Shipped(), WordList::Checking(), shipped.Interval());
    EXPECT_EQ(scanned.Count(), LastBuiltInShapeNumber);
    EXPECT_EQ(shipped.Count(), LastBuiltInShapeNumber);
    EXPECT_TRUE(scanned.Marks() == shipped.Marks());
    // A puzzle a day for over a century.
    EXPECT_GE(LastPuzzleNumber, 50000);
}

TEST(ShuffledIndex, IsOneToOneAndScattersNeighbours) {
    for (const int32_t count : {1, 2, 3, 4, 5, 17, 1000, 65536, 65537, LastPuzzleNumber}) {
        std::vector<bool> hit(static_cast<std::size_t>(count), false);
        for (int32_t place = 0; place < count; ++place) {
            const int32_t index = ShuffledIndex(place, count);
            ASSERT_GE(index, 0) << "count " << count << ", place " << place;
            ASSERT_LT(index, count) << "count " << count << ", place " << place;
            ASSERT_FALSE(hit[index]) << "count " << count << ", place " << place;
            hit[index] = true;
        }
    }
    // Uniform random neighbours lie a third of the range apart on average.
    double distance = 0;
    for (int32_t place = 0; place < 1000; ++place)
        distance += std::abs(ShuffledIndex(place + 1, LastPuzzleNumber) -
                             ShuffledIndex(place, LastPuzzleNumber));
    EXPECT_GT(distance / 1000, LastPuzzleNumber / 4.0);
}

// The hand-rejected words: the first field of each line of rejected.txt.
std::set<std::string> RejectedWords() {
    std::set<std::string> words;
    for (const std::string& line : ReadWordFile("rejected.txt"))
        words.insert(line.substr(0, line.find_first_of(" \t")));
    return words;
}

// Every invariant a player's puzzle must meet, checked the slow way where it can be.
void ExpectPuzzle(const Puzzle& p, const std::set<std::string>& rejected, const std::string& name,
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
    const std::vector<std::string> runs = RunsOf(BoardWith(p, p.Solution));
    std::set<std::string> distinct;
    for (std::string run : runs) {
        EXPECT_TRUE(WordList::Shipped().Contains(run)) << name << ": run " << run;
        for (char& ch : run)
            ch = static_cast<char>(ch - 'A' + 'a');
        EXPECT_EQ(rejected.count(run), 0u) << name << ": rejected word " << run;
        distinct.insert(run);
    }
    EXPECT_EQ(distinct.size(), runs.size()) << name << ": a word twice";
    EXPECT_FALSE(HasRepeatedBlock(p)) << name << ": " << Show(p);
    EXPECT_EQ(CountPlacements(p), 1) << name << ": " << Show(p);
    if (byHand) {
        EXPECT_EQ(PlacementsByHand(p, WordList::Checking()), 1) << name << ": " << Show(p);
    }
    const int32_t identity[BlockCount] = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(std::equal(p.Solution, p.Solution + 4, identity))
        << name << ": lying blocks in order";
    EXPECT_FALSE(std::equal(p.Solution + 4, p.Solution + 8, identity + 4))
        << name << ": standing blocks in order";
}

TEST(NumberedPuzzle, NumbersGivePuzzles) {
    const std::set<std::string> rejected = RejectedWords();
    ASSERT_GT(rejected.size(), 100u);
    for (const int32_t n :
         {1, 2, 3, 7, 42, 99, 1000, LastPuzzleNumber / 2, LastPuzzleNumber - 1, LastPuzzleNumber})
        ExpectPuzzle(NumberedPuzzle(n), rejected, "puzzle " + std::to_string(n), true);
    PortableRandom random(20261222);
    for (int i = 0; i < 2000; ++i) {
        const int32_t n = static_cast<int32_t>(1 + random.Below(LastPuzzleNumber));
        ExpectPuzzle(NumberedPuzzle(n), rejected, "puzzle " + std::to_string(n), i < 100);
    }
}

TEST(NumberedPuzzle, EachNumberItsOwnBoard) {
    std::set<std::string> boards;
    for (int32_t n = 1; n <= 3000; ++n) {
        const Puzzle p = NumberedPuzzle(n);
        EXPECT_TRUE(boards.insert(BlockSet(p)).second) << "puzzle " << n << ": " << Show(p);
        EXPECT_EQ(NumberedPuzzle(n), p) << "puzzle " << n << " made again";
    }
}

TEST(NumberedPuzzle, PinnedNumbersGiveTheirPuzzles) {
    // What `Wendlow --print-puzzles N` lists: blocks in block order, then the nine words. Pinned so
    // that every platform and compiler gives the same puzzles for this version of the lists.
    struct Pinned {
        int32_t number;
        const char* line;
    };
    const Pinned pinned[] = {
        {1, "IL ST OW ED CO OB ED NE cow stone oiled bed sob tie cold one wed"},
        {2, "EY OB SW TS ED RE BO KI bob swore keyed its ski wet boys ore bed"},
        {60000, "OD YE AT PH ER EN NO NE nod phone eaten rye per hay note one den"},
        {120859, "PH AP IG DS SH ET GA EA gap phase eight ads pea hid gags ash pet"},
    };
    for (const Pinned& pin : pinned) {
        const Puzzle p = NumberedPuzzle(pin.number);
        std::string line;
        for (const TBlockLetters& letters : p.BlockLetters)
            line += std::string(letters, 2) + ' ';
        const SolvedBoard board = SolvedBoardOf(p);
        for (const TemplateRun& run : TemplateRuns()) {
            std::string word = RunText(board, run);
            for (char& ch : word)
                ch = static_cast<char>(ch - 'A' + 'a');
            line += word + ' ';
        }
        line.pop_back();
        EXPECT_EQ(line, pin.line) << "puzzle " << pin.number;
    }
}

TEST(NumberedPuzzle, NumbersOutOfRangeGiveTheBuiltInPuzzle) {
    for (const int32_t n : {0, -1, LastPuzzleNumber + 1, 2147483647})
        EXPECT_EQ(NumberedPuzzle(n), BuiltInPuzzle()) << "puzzle " << n;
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
