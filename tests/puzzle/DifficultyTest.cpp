// SPDX-License-Identifier: GPL-3.0-or-later
// DifficultyTest.cpp: the measures on puzzles whose difficulty is plain by construction, the
// grades' table against a fresh measure of every puzzle, and the grades' shares and order.
#include "puzzle/Difficulty.h"

#include "puzzle/Generator.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/Puzzle.h"
#include "puzzle/WordList.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> BuiltInWords = {"dad", "credo", "robot", "yet", "cry",
                                               "roe", "debt",  "ado",   "dot"};
// With the built-in blocks "OB" and "ET" swapped the board reads RETOT, YOB, REO and DETB in
// place of ROBOT, YET, ROE and DEBT: three words of these make that wrong board almost right.
const std::vector<std::string> Decoys = {"retot", "yob", "reo"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The measure the slow way: every placement laid out on the board and its nine runs read.
int TemptingByHand(const Puzzle& p, const WordList& check) {
    std::array<int32_t, 4> across = {0, 1, 2, 3};
    int tempting = 0;
    do {
        std::array<int32_t, 4> down = {4, 5, 6, 7};
        do {
            Puzzle placed = p;
            for (int i = 0; i < 4; ++i) {
                placed.Solution[i] = across[i];
                placed.Solution[4 + i] = down[i];
            }
            const SolvedBoard board = SolvedBoardOf(placed);
            int words = 0;
            for (const TemplateRun& run : TemplateRuns())
                words += check.Contains(RunText(board, run));
            tempting += words >= 5;
        } while (std::next_permutation(down.begin(), down.end()));
    } while (std::next_permutation(across.begin(), across.end()));
    return tempting;
}

TEST(Grade, NamesAndKeys) {
    const struct {
        Grade grade;
        const char* name;
        const char* key;
    } cases[] = {{Grade::Easy, "Easy", "easy"},
                 {Grade::Medium, "Medium", "medium"},
                 {Grade::Hard, "Hard", "hard"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(GradeName(c.grade), c.name);
        EXPECT_STREQ(GradeKey(c.grade), c.key);
        EXPECT_EQ(GradeOfKey(c.key), c.grade) << c.key;
    }
    for (const char* other : {"Easy", "HARD", "", "any", "med", "easy "})
        EXPECT_EQ(GradeOfKey(other), std::nullopt) << "'" << other << "'";
}

TEST(Grade, PackedTableReadsBackWhole) {
    const std::vector<Grade> all = {Grade::Hard, Grade::Hard, Grade::Hard, Grade::Easy,
                                    Grade::Medium, Grade::Hard, Grade::Medium};
    for (std::size_t n = 0; n <= all.size(); ++n) {
        const std::vector<Grade> grades(all.begin(), all.begin() + n);
        const std::string packed = PackGrades(grades);
        EXPECT_EQ(packed.size(), (n + 2) / 3) << n << " grades";
        EXPECT_EQ(UnpackGrades(packed, static_cast<int32_t>(n)), grades) << n << " grades";
    }
    // Three Hards are the highest character; it stays a letter.
    EXPECT_EQ(PackGrades({Grade::Hard, Grade::Hard, Grade::Hard}), "A");
}

// Real puzzles on which the player-like solver goes astray, and the same boards made plain: a
// player who knows no word but the answer's cannot be misled, and one to whom the answer's words
// are the most common of all tries them first.
TEST(Difficulty, DeadEndsComeFromCommonerWrongWords) {
    const std::vector<std::string> listed = WordList::ShippedWords();
    for (const int32_t number : {28, 91, 463, 795}) {
        const Puzzle puzzle = NumberedPuzzle(number);
        const PuzzleWords answer = WordsOfNumber(number);
        const std::vector<std::string> nine(answer.begin(), answer.end());
        const DifficultyMeasures shipped = MeasureDifficulty(puzzle);
        ASSERT_GE(shipped.DeadEnds, 4) << "puzzle " << number;

        const WordList onlyNine(nine);
        const WordUses knowsOnlyTheAnswer(onlyNine, nine, std::vector<uint32_t>(9, 100));
        EXPECT_EQ(MeasureDifficulty(puzzle, knowsOnlyTheAnswer).DeadEnds, 0) << "puzzle " << number;

        std::vector<uint32_t> uses = WordList::ShippedUses();
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (std::find(nine.begin(), nine.end(), listed[i]) != nine.end())
                uses[i] = 100000000;
        const WordUses answerMostUsed(WordList::Shipped(), listed, uses);
        const DifficultyMeasures plain = MeasureDifficulty(puzzle, answerMostUsed);
        EXPECT_EQ(plain.DeadEnds, 0) << "puzzle " << number;
        EXPECT_EQ(plain.Tempting, shipped.Tempting) << "puzzle " << number;
        EXPECT_LE(plain.RarestRank, 9) << "puzzle " << number;
        EXPECT_GT(DifficultyScore(shipped), DifficultyScore(plain)) << "puzzle " << number;
    }
}

TEST(Difficulty, TemptingCountsTheArrangementsThatLookAlmostRight) {
    const struct {
        const char* name;
        std::vector<std::string> check;
    } cases[] = {
        {"the nine words", BuiltInWords},
        {"the nine and the decoys", Joined(BuiltInWords, Decoys)},
        {"the nine less four", {BuiltInWords.begin() + 4, BuiltInWords.end()}},
        {"none of them", {"zzz"}},
        {"the big list", {}},
    };
    for (const auto& c : cases) {
        const WordList own(c.check);
        const WordList& check = c.check.empty() ? WordList::Checking() : own;
        const DifficultyMeasures m = MeasureDifficulty(BuiltInPuzzle(), WordUses::Shipped(), check);
        EXPECT_EQ(m.Tempting, TemptingByHand(BuiltInPuzzle(), check)) << c.name;
    }
    // The answer alone spells all nine, so the nine words tempt with it and more.
    EXPECT_GE(TemptingByHand(BuiltInPuzzle(), WordList(BuiltInWords)), 1);
    EXPECT_EQ(TemptingByHand(BuiltInPuzzle(), WordList({"zzz"})), 0);
}

TEST(Difficulty, RarestRankIsTheRarestWordsPlaceByUse) {
    const std::vector<std::string> listed = Joined(BuiltInWords, Decoys);
    const WordList words(listed);
    std::vector<uint32_t> uses(listed.size());
    for (std::size_t i = 0; i < uses.size(); ++i)
        uses[i] = static_cast<uint32_t>(100 * (i + 1)); // the decoys the most used
    const WordUses ranked(words, listed, uses);
    // "dad" is the least used: every other word of the twelve is used more.
    EXPECT_EQ(MeasureDifficulty(BuiltInPuzzle(), ranked, words).RarestRank, 12);
}

// The order of the blocks in the puzzle changes nothing: a number's grade is its board's.
TEST(Difficulty, NumberedPuzzlesMeasureAsTheTableSays) {
    for (int32_t n = FirstPuzzleNumber; n <= LastPuzzleNumber; n += 997)
        EXPECT_EQ(MeasureGrade(n), GradeOf(n)) << "puzzle " << n;
    EXPECT_EQ(GradeOf(0), std::nullopt);
    EXPECT_EQ(GradeOf(LastPuzzleNumber + 1), std::nullopt);
    EXPECT_EQ(MeasureGrade(LastPuzzleNumber + 1), std::nullopt);
}

TEST(Difficulty, GradesShareThePuzzlesInThirds) {
    int64_t total = 0;
    for (const Grade grade : Grades) {
        const std::vector<int32_t>& numbers = NumbersOfGrade(grade);
        total += static_cast<int64_t>(numbers.size());
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << GradeName(grade);
        const double share = double(numbers.size()) / LastPuzzleNumber;
        EXPECT_GT(share, 0.32) << GradeName(grade);
        EXPECT_LT(share, 0.345) << GradeName(grade);
        for (std::size_t i = 0; i < numbers.size(); i += 101)
            EXPECT_EQ(GradeOf(numbers[i]), grade) << "puzzle " << numbers[i];
    }
    EXPECT_EQ(total, LastPuzzleNumber);
}

// The compiled-in table is that of the shipped lists, and every measure says Hard puzzles take
// more than Medium ones, and Medium more than Easy, on average.
TEST(Difficulty, ShippedTableIsTheListsAndOrdersEveryMeasure) {
    const GradeTable table =
        MakeGradeTable(WordList::Shipped(), WordList::Checking(), WordUses::Shipped());
    ASSERT_EQ(table.Grades.size(), std::size_t(LastBuiltInShapeNumber))
        << "the lists changed: run scripts/make-wordlist.sh";
    EXPECT_EQ(table.Boundaries.MediumFrom, ShippedBoundaries().MediumFrom);
    EXPECT_EQ(table.Boundaries.HardFrom, ShippedBoundaries().HardFrom);
    int32_t differing = 0;
    for (int32_t n = FirstPuzzleNumber; n <= LastBuiltInShapeNumber; ++n)
        differing += table.Grades[std::size_t(n - FirstPuzzleNumber)] != GradeOf(n);
    EXPECT_EQ(differing, 0) << "puzzles whose grade differs from the table's";

    struct Sums {
        double DeadEnds = 0, Tempting = 0, RarestRank = 0;
        int64_t Count = 0;
    };
    Sums sums[GradeCount];
    for (std::size_t i = 0; i < table.Grades.size(); ++i) {
        Sums& s = sums[static_cast<int>(table.Grades[i])];
        s.DeadEnds += table.Measures[i].DeadEnds;
        s.Tempting += table.Measures[i].Tempting;
        s.RarestRank += table.Measures[i].RarestRank;
        ++s.Count;
    }
    for (int g = 1; g < GradeCount; ++g) {
        const Sums& easier = sums[g - 1];
        const Sums& harder = sums[g];
        const char* name = GradeName(static_cast<Grade>(g));
        EXPECT_GT(harder.DeadEnds / harder.Count, easier.DeadEnds / easier.Count) << name;
        EXPECT_GT(harder.Tempting / harder.Count, easier.Tempting / easier.Count) << name;
        EXPECT_GT(harder.RarestRank / harder.Count, easier.RarestRank / easier.Count) << name;
    }
}

} // namespace
