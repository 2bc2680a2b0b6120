// SPDX-License-Identifier: GPL-3.0-or-later
// Difficulty.h: how hard a puzzle is to solve, measured as a player works at it, and the grade
// (Easy, Medium, Hard) that a player chooses puzzles by.
#pragma once

#include "Puzzle.h"
#include "WordList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Grade { Easy, Medium, Hard };
constexpr int GradeCount = 3;
constexpr std::array<Grade, GradeCount> Grades = {Grade::Easy, Grade::Medium, Grade::Hard};

// "Easy", as the window names it.
const char* GradeName(Grade grade);
// "easy", as the command line takes it and --print-puzzles writes it.
const char* GradeKey(Grade grade);
// The grade of a key as GradeKey writes it; none for anything else.
std::optional<Grade> GradeOfKey(std::string_view key);

// The words of a list with how often each is used, and each word's rank by use.
class WordUses {
  public:
    // `listed[i]` is used `uses[i]` times; `words` holds exactly the words of `listed`.
    WordUses(const WordList& words, const std::vector<std::string>& listed,
             const std::vector<uint32_t>& uses);
    // The shipped list with its SUBTLEX-US counts.
    static const WordUses& Shipped();

    const WordList& Words() const { return *words_; }
    // 1 for the most used word of the list; words used alike share a rank.
    int Rank(int length, int index) const { return ranks_[length][index]; }

    // The words of `length` letters from the most used down, as a bitset like
    // WordList::WithLetterAt's: bit i set when the i-th most used word has letter c at place pos.
    const uint64_t* ByUseWithLetterAt(int length, int pos, int c) const {
        return &byUseLetterAt_[length][(std::size_t(pos) * 26 + c) * words_->Chunks(length)];
    }
    // The uses of the i-th most used word of `length` letters.
    uint32_t UsesByRank(int length, int i) const { return byUse_[length][i]; }

  private:
    const WordList* words_;
    std::array<std::vector<uint32_t>, WordList::MaxLength + 1> uses_;
    std::array<std::vector<int>, WordList::MaxLength + 1> ranks_;
    std::array<std::vector<uint32_t>, WordList::MaxLength + 1> byUse_;
    std::array<std::vector<uint64_t>, WordList::MaxLength + 1> byUseLetterAt_;
};

// What makes a puzzle hard, each larger when it is harder.
struct DifficultyMeasures {
    // A player's way of solving: fill the space that the fewest blocks still fit (blocks that
    // leave a word of the list possible in every run through it), trying first the block whose
    // runs can become the most used words. The placements it takes back before the answer.
    int DeadEnds = 0;
    // Arrangements of the blocks on their spaces in which at least five of the nine runs spell
    // words of the big list: the answer and the wrong arrangements that look almost right.
    int Tempting = 0;
    // The rank by use of the puzzle's rarest word (1 the most used of the list).
    int RarestRank = 0;
};

// `uses` must hold the puzzle's words; `check` is the big list.
DifficultyMeasures MeasureDifficulty(const Puzzle& puzzle,
                                     const WordUses& uses = WordUses::Shipped(),
                                     const WordList& check = WordList::Checking());

// One number from the measures, larger when harder: each measure's part brought to a like
// spread over the shipped puzzles, so that none decides alone.
double DifficultyScore(const DifficultyMeasures& measures);

// Scores from MediumFrom on are Medium, from HardFrom on Hard.
struct GradeBoundaries {
    double MediumFrom;
    double HardFrom;
};
Grade GradeOfScore(double score, const GradeBoundaries& boundaries);
// The boundaries that cut the shipped puzzles' scores into thirds: those of the built-in
// template, and those of the other templates together.
GradeBoundaries ShippedBoundaries();
GradeBoundaries ShippedShapesBoundaries();

// Every puzzle of the lists measured and graded in thirds, by number: what the compiled-in table
// holds for the shipped lists.
struct GradeTable {
    GradeBoundaries Boundaries;
    std::vector<Grade> Grades; // number FirstPuzzleNumber + i at i
    std::vector<DifficultyMeasures> Measures; // likewise
};
GradeTable MakeGradeTable(const WordList& words, const WordList& check, const WordUses& uses);

// Puzzle `number`'s grade from the compiled-in table; none outside the numbers.
std::optional<Grade> GradeOf(int32_t number);
// The same, measured afresh: the puzzle found from its number and solved.
std::optional<Grade> MeasureGrade(int32_t number);
// The numbers of one grade, ascending.
const std::vector<int32_t>& NumbersOfGrade(Grade grade);

// The grades of numbers FirstPuzzleNumber.. in order, written three to a character ('a' + the
// three grades as digits of base 3, the first lowest; 'A' for 26): the compiled-in table's form.
std::string PackGrades(const std::vector<Grade>& grades);
std::vector<Grade> UnpackGrades(std::string_view packed, int32_t count);
// The grade of the index-th number of a packed list.
Grade GradeAt(std::string_view packed, int32_t index);
