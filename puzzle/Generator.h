// SPDX-License-Identifier: GPL-3.0-or-later
// Generator.h: the numbered puzzles: every board the word list fills that a player can solve one
// way only, each known by one number, and the rules that decide which boards those are.
#pragma once

#include "Puzzle.h"
#include "WordList.h"
#include "puzzle/words/PuzzleCount.h"
#include "puzzle/words/PuzzleShapes.h"

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The numbers a player can name: one for each puzzle of the shipped lists, those on the built-in
// template first, then those of the other templates.
constexpr int32_t FirstPuzzleNumber = 1;
constexpr int32_t LastBuiltInShapeNumber = ShippedPuzzleCount;
constexpr int32_t FirstOtherShapeNumber = LastBuiltInShapeNumber + 1;
constexpr int32_t LastPuzzleNumber = LastBuiltInShapeNumber + ShippedShapesPuzzleCount;

// The puzzle with this number, its blocks shuffled: the same for the same number and lists on
// every platform. A number outside FirstPuzzleNumber..LastPuzzleNumber gives the built-in puzzle.
Puzzle NumberedPuzzle(int32_t number);
// The same, none outside the numbers.
std::optional<Puzzle> FindNumberedPuzzle(int32_t number);
// Which template puzzle `number` is laid on, without finding the puzzle: 0 for the built-in
// one, 1 + i for the i-th of PuzzleCatalogue::ShippedShapes(); -1 outside the numbers.
int ShapeOfNumber(int32_t number);
constexpr int ShapeCount = 1 + ShippedShapeCount;
// The template of ShapeOfNumber's answer `shape`.
const TemplateTable& TemplateOfShape(int shape);

// Of the 4! x 4! placements of the blocks on the spaces of their direction, how many spell words
// of the list in all nine runs. A placement is a choice of space for each block, so blocks alike
// make more than one placement of the same board.
int CountPlacements(const Puzzle& puzzle, const WordList& words = WordList::Checking());

// Whether two blocks of one direction carry the same letters.
bool HasRepeatedBlock(const Puzzle& puzzle);
// Whether two of the nine runs of the solved board spell the same word.
bool HasRepeatedWord(const Puzzle& puzzle);

// What a filled board is worth as a puzzle, judged against the big list `check`, which must hold
// every word the board spells. The first fault found is named, in this order.
enum class Verdict { Puzzle, RepeatedBlock, RepeatedWord, OtherArrangement };
Verdict Judge(const Puzzle& puzzle, const WordList& check = WordList::Checking());

// Where the filler's depth-first search stands: the word (an index into WordsOfLength) that it
// took for each run, in the order it fills them.
using SearchPath = std::array<uint16_t, RunCount>;

// Every puzzle of a word list in the order the search finds them, with the search's path at every
// Interval()-th one, so that any one of them is found again by a short search from the last mark.
class PuzzleCatalogue {
  public:
    // Every fill of `words` on `table` judged against `check` (which must hold `words`), up to
    // the first `most` puzzles; both lists must outlive the catalogue.
    static PuzzleCatalogue Scan(const WordList& words, const WordList& check, int interval,
                                const TemplateTable& table = BuiltInTemplate,
                                int32_t most = INT32_MAX);
    // The puzzles of `table` in blocks of `interval` found one after another in the search's
    // order: all of them when there are no more than `blocks` blocks' worth, else `blocks`
    // blocks from starts spread over the search by `seed`, any that overlap left out.
    static PuzzleCatalogue Sample(const WordList& words, const WordList& check, int interval,
                                  const TemplateTable& table, int blocks, uint64_t seed);
    // The shipped lists with the compiled-in marks: no search until a puzzle is asked for.
    static const PuzzleCatalogue& Shipped();
    // The same for every other template with puzzles, in the order of their numbers.
    static const std::vector<PuzzleCatalogue>& ShippedShapes();

    PuzzleCatalogue(const WordList& words, const WordList& check, int interval, int32_t count,
                    std::vector<SearchPath> marks, const TemplateTable& table = BuiltInTemplate);

    int32_t Count() const { return count_; }
    int Interval() const { return interval_; }
    const std::vector<SearchPath>& Marks() const { return marks_; }
    const TemplateTable& Table() const { return table_; }

    // The index-th puzzle (0..Count()-1) in the search's order, block j on space j; none for an
    // index out of range.
    std::optional<Puzzle> At(int32_t index) const;
    // Puzzle `number` (1..Count()): the At() of its place in one fixed shuffled order, with each
    // direction's blocks in an order other than their spaces'.
    std::optional<Puzzle> Numbered(int32_t number) const;
    // Every puzzle with its index, in the search's order, faster than At() one by one.
    void Visit(const std::function<void(int32_t index, const Puzzle&)>& visit) const;

  private:
    const WordList* words_;
    const WordList* check_;
    int interval_;
    int32_t count_;
    std::vector<SearchPath> marks_;
    TemplateTable table_;
};

// Puzzle `number` of the other templates (FirstOtherShapeNumber..LastPuzzleNumber) among
// `shapes`: the number's place in one fixed shuffle of all of their puzzles names a template and
// a puzzle of it, so neighbouring numbers have unrelated shapes. None outside those numbers.
std::optional<Puzzle> OtherShapePuzzle(const std::vector<PuzzleCatalogue>& shapes, int32_t number);

// A fixed one-to-one shuffle of 0..count-1, the same on every platform: numbered puzzles that
// follow each other lie far apart in the search's order.
int32_t ShuffledIndex(int32_t place, int32_t count);

// Every puzzle of `words` judged against `check`, in the search's order, block j on space j.
void VisitPuzzles(const WordList& words, const WordList& check,
                  const std::function<void(const Puzzle&)>& visit,
                  const TemplateTable& table = BuiltInTemplate);

// Every way to fill the template's cells with words of `words` in all nine runs, sorted out by
// Judge against `check`.
struct PuzzleCount {
    int64_t Fills = 0;
    int64_t WithRepeatedBlock = 0;
    int64_t WithRepeatedWord = 0;
    int64_t WithOtherArrangement = 0;
    int64_t Puzzles = 0;
};
PuzzleCount CountPuzzles(const WordList& words, const WordList& check,
                         const TemplateTable& table = BuiltInTemplate);

// A fingerprint of a word list's words, to tie compiled-in marks to the lists they were made from.
uint64_t Fingerprint(const WordList& words);
