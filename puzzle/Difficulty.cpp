// SPDX-License-Identifier: GPL-3.0-or-later
// Difficulty.cpp: the player-like solver, the other measures, the score and the grades' table.
#include "Difficulty.h"

#include "Generator.h"
#include "PerTemplate.h"
#include "SearchSteps.h"
#include "puzzle/words/PuzzleGrades.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Names and Keys are indexed by a Grade's numeric value, so their order must follow the enum's.
const char* const Names[GradeCount] = {"Easy", "Medium", "Hard"};
const char* const Keys[GradeCount] = {"easy", "medium", "hard"};

// A letter of either case as 0..25. The result serves as an index into the letter tables, so the
// character must be a letter.
int Code(char ch) {
    return ch >= 'a' && ch <= 'z' ? ch - 'a' : ch - 'A';
}

// Where each run reads its letters: the space and the half of the space's block at each cell.
struct RunShape {
    int Length = 0;
    int Space[WordList::MaxLength] = {};
    int Half[WordList::MaxLength] = {};
};
// The template's runs and spaces linked both ways: from a space to the runs that a block there
// affects, and from a run to the spaces that decide what it spells.
struct Shapes {
    int RunTotal = 0;
    RunShape Runs[RunCount];
    // The runs through each space's cells, each once.
    int RunsOfSpace[BlockCount][4] = {};
    int RunCountOfSpace[BlockCount] = {};
    // The spaces each run reads, each once.
    int SpacesOfRun[RunCount][WordList::MaxLength] = {};
    int SpaceCountOfRun[RunCount] = {};
};

Shapes MakeShapes(const TemplateTable& table) {
    Shapes shapes;
    const std::vector<TemplateRun> runs = RunsOf(table);
    // The arrays have room for RunCount runs, so the total is capped there.
    shapes.RunTotal = static_cast<int>(std::min<std::size_t>(runs.size(), RunCount));
    for (int r = 0; r < shapes.RunTotal; ++r) {
        const TemplateRun& run = runs[r];
        RunShape& shape = shapes.Runs[r];
        shape.Length = run.Length;
        for (int i = 0; i < run.Length; ++i) {
            const Cell c = run.At(i);
            const TTemplateCell& t = table[c.Col][c.Row];
            shape.Space[i] = t.Space;
            shape.Half[i] = t.Offset == 0 ? 0 : 1;
            int* const begin = shapes.RunsOfSpace[t.Space];
            int* const end = begin + shapes.RunCountOfSpace[t.Space];
            // A run along a block passes both of its cells and meets the same space twice. The
            // search before adding keeps each run once per space, and the one below each space
            // once per run.
            if (std::find(begin, end, r) == end)
                shapes.RunsOfSpace[t.Space][shapes.RunCountOfSpace[t.Space]++] = r;
            int* const first = shapes.SpacesOfRun[r];
            int* const last = first + shapes.SpaceCountOfRun[r];
            if (std::find(first, last, t.Space) == last)
                shapes.SpacesOfRun[r][shapes.SpaceCountOfRun[r]++] = t.Space;
        }
    }
    return shapes;
}

const Shapes& ShapesOf(const TemplateTable& table) {
    return MadeOnceFor<MakeShapes>(table);
}

// Solves the puzzle the way DifficultyMeasures::DeadEnds describes, counting what it takes back.
class PlayerSolver {
  public:
    PlayerSolver(const Puzzle& puzzle, const WordUses& uses)
        : uses_(uses), words_(uses.Words()), shapes_(ShapesOf(puzzle.Template)) {
        for (int b = 0; b < BlockCount; ++b)
            for (int h = 0; h < 2; ++h)
                letters_[b][h] = Code(puzzle.BlockLetters[b][h]);
        // -1 marks an empty space; 0 is a block.
        std::fill(std::begin(blockOn_), std::end(blockOn_), -1);
        for (int length = WordList::MinLength; length <= WordList::MaxLength; ++length)
            set_[length].resize(words_.Chunks(length));
    }

    // A solver serves one call: a solve that succeeds leaves its blocks placed, and the count is
    // not reset.
    void Measure(DifficultyMeasures& measures) {
        Solve(0);
        measures.DeadEnds = deadEnds_;
    }

  private:
    struct Choice {
        int Block;
        double Pull; // how common the words are that the block's runs can still become
    };

    // The most uses of a word that run `r` can still become with the blocks placed; none when
    // it can become no word.
    std::optional<uint32_t> BestUses(int r) {
        // Keeps one bit per word of the run's length, in order of use, and strikes out the words
        // that disagree with a letter already placed.
        const RunShape& run = shapes_.Runs[r];
        const int chunks = words_.Chunks(run.Length);
        const int count = static_cast<int>(words_.WordsOfLength(run.Length).size());
        uint64_t* set = set_[run.Length].data();
        for (int k = 0; k < chunks; ++k)
            set[k] = ~uint64_t{0};
        // Clears the bits past the list's end: with 130 words the third chunk keeps 130 % 64 = 2
        // bits, mask 3. A multiple of 64 is skipped because its last chunk is full and the mask
        // would come out as 0.
        if (count % 64 != 0)
            set[chunks - 1] = (uint64_t{1} << (count % 64)) - 1;
        for (int i = 0; i < run.Length; ++i) {
            const int block = blockOn_[run.Space[i]];
            // An empty space does not restrict the word yet.
            if (block < 0)
                continue;
            const uint64_t* with =
                uses_.ByUseWithLetterAt(run.Length, i, letters_[block][run.Half[i]]);
            for (int k = 0; k < chunks; ++k)
                set[k] &= with[k];
        }
        // The words are in order of use: the first one left is the most used.
        for (int k = 0; k < chunks; ++k)
            if (set[k] != 0)
                return uses_.UsesByRank(run.Length, k * 64 + LowestBit(set[k]));
        return std::nullopt;
    }

    // The blocks that fit space `s` now, the likeliest first; none fits when a run through the
    // space could then become no word.
    void Fitting(int s, std::vector<Choice>& out) {
        out.clear();
        // Lying blocks go on the first HorizontalBlockCount spaces and standing ones on the rest,
        // so half of the blocks are tried.
        const int first = s < HorizontalBlockCount ? 0 : HorizontalBlockCount;
        for (int b = first; b < first + HorizontalBlockCount; ++b) {
            if (used_[b])
                continue;
            // The block is laid on trial so that BestUses reads its letters, and is lifted again
            // before the next one is tried.
            blockOn_[s] = b;
            double pull = 0;
            bool fits = true;
            for (int k = 0; k < shapes_.RunCountOfSpace[s] && fits; ++k) {
                const std::optional<uint32_t> best = BestUses(shapes_.RunsOfSpace[s][k]);
                fits = best.has_value();
                // Adding logarithms ranks the blocks by the product of their runs' best uses. The
                // floor of 1 lets a word with 0 uses add 0 instead of minus infinity.
                pull += std::log(static_cast<double>(std::max<uint32_t>(1, best.value_or(1))));
            }
            blockOn_[s] = -1;
            if (fits)
                out.push_back({b, pull});
        }
        // Ties by the letters, so that the blocks' order in the puzzle changes nothing.
        std::sort(out.begin(), out.end(), [&](const Choice& a, const Choice& b) {
            if (a.Pull != b.Pull)
                return a.Pull > b.Pull;
            return std::make_pair(letters_[a.Block][0], letters_[a.Block][1]) <
                   std::make_pair(letters_[b.Block][0], letters_[b.Block][1]);
        });
    }

    // Fills the space with the fewest fitting blocks, then goes on one level deeper. True leaves
    // the solution in blockOn_; false leaves the board as it was on entry.
    bool Solve(int placed) {
        if (placed == BlockCount)
            return true;
        int space = -1;
        // Each depth has its own list, because the loop below is still walking it while deeper
        // calls fill theirs.
        std::vector<Choice>& choices = choices_[placed];
        std::vector<Choice> fitting;
        for (int s = 0; s < BlockCount; ++s) {
            if (blockOn_[s] >= 0)
                continue;
            Fitting(s, fitting);
            // The strict comparison keeps the lowest-numbered space among equals, so the search
            // and its count are repeatable.
            if (space < 0 || fitting.size() < choices.size()) {
                space = s;
                choices.swap(fitting);
            }
            // A space that no block fits cannot be mended by placing more, so the caller takes its
            // last block back.
            if (choices.empty())
                return false;
        }
        for (const Choice& choice : choices) {
            blockOn_[space] = choice.Block;
            used_[choice.Block] = true;
            if (Solve(placed + 1))
                return true;
            // Both marks are undone before the next choice. Each block taken back counts as one
            // dead end, at whatever depth.
            blockOn_[space] = -1;
            used_[choice.Block] = false;
            ++deadEnds_;
        }
        return false;
    }

    // These are references, so the uses, their word list and the shapes must outlive the solver.
    const WordUses& uses_;
    const WordList& words_;
    const Shapes& shapes_;
    int letters_[BlockCount][2];
    int blockOn_[BlockCount];
    bool used_[BlockCount] = {};
    int deadEnds_ = 0;
    std::vector<Choice> choices_[BlockCount];
    // Working bits for BestUses, by run length; sized once in the constructor because they are
    // rewritten for every trial.
    std::array<std::vector<uint64_t>, WordList::MaxLength + 1> set_;
};

// Tries all 24 orders of the lying blocks with all 24 of the standing ones and counts the
// placements where enough runs are words of `check`. The puzzle's own solution is not left out.
int CountTempting(const Puzzle& puzzle, const WordList& check) {
    static const std::array<std::array<int, 4>, 24> orders = [] {
        std::array<std::array<int, 4>, 24> all;
        for (int k = 0; k < 24; ++k)
            all[k] = Permutation(k);
        return all;
    }();
    const Shapes& shapes = ShapesOf(puzzle.Template);
    // More than half of the runs: five of the built-in template's nine.
    const int enough = shapes.RunTotal / 2 + 1;
    int letter[BlockCount][2];
    for (int b = 0; b < BlockCount; ++b)
        for (int h = 0; h < 2; ++h)
            letter[b][h] = Code(puzzle.BlockLetters[b][h]);
    // What a run spells follows from which of its direction's four blocks lies on each space it
    // reads: each is looked up once, and the 576 placements only read the answers.
    int8_t spelled[RunCount][1 << (2 * WordList::MaxLength)];
    // Filling every byte with -1 marks each answer as not yet looked up; 0 and 1 are the known
    // ones.
    std::memset(spelled, -1, sizeof spelled);
    int blockOn[BlockCount];
    auto spells = [&](int r) {
        const RunShape& run = shapes.Runs[r];
        int key = 0;
        // Each space adds one base-4 digit: blocks 2 and 5 give 2 * 4 + 1 = 9. The remainder drops
        // the block's direction, which the space already fixes.
        for (int k = 0; k < shapes.SpaceCountOfRun[r]; ++k)
            key = key * 4 + blockOn[shapes.SpacesOfRun[r][k]] % 4;
        int8_t& known = spelled[r][key];
        if (known < 0) {
            uint8_t codes[WordList::MaxLength];
            for (int i = 0; i < run.Length; ++i)
                codes[i] = static_cast<uint8_t>(letter[blockOn[run.Space[i]]][run.Half[i]]);
            known = check.Contains(codes, run.Length) ? 1 : 0;
        }
        return known;
    };
    int tempting = 0;
    for (const auto& across : orders) {
        for (int i = 0; i < 4; ++i)
            blockOn[i] = across[i];
        for (const auto& down : orders) {
            for (int i = 0; i < 4; ++i)
                blockOn[HorizontalBlockCount + i] = HorizontalBlockCount + down[i];
            int words = 0;
            for (int r = 0; r < shapes.RunTotal; ++r)
                words += spells(r);
            tempting += words >= enough;
        }
    }
    return tempting;
}

// The highest rank among the solution's words, where a high rank means little used. A word that
// the list lacks is passed over, and 0 means that none was found.
int RarestRank(const Puzzle& puzzle, const WordUses& uses) {
    const SolvedBoard board = SolvedBoardOf(puzzle);
    int rarest = 0;
    for (const TemplateRun& run : RunsOf(puzzle.Template)) {
        const std::string text = RunText(board, run);
        // The places past the word's end stay 0, since the search compares whole arrays and not
        // just the word's length.
        std::array<uint8_t, WordList::MaxLength> codes{};
        for (std::size_t i = 0; i < text.size(); ++i)
            codes[i] = static_cast<uint8_t>(Code(text[i]));
        const auto& list = uses.Words().WordsOfLength(run.Length);
        const auto at = std::lower_bound(list.begin(), list.end(), codes);
        if (at != list.end() && *at == codes)
            rarest = std::max(rarest, uses.Rank(run.Length, static_cast<int>(at - list.begin())));
    }
    return rarest;
}

} // namespace

const char* GradeName(Grade grade) {
    return Names[static_cast<int>(grade)];
}

const char* GradeKey(Grade grade) {
    return Keys[static_cast<int>(grade)];
}

// The match is exact: "easy" is a key, "Easy" is not.
std::optional<Grade> GradeOfKey(std::string_view key) {
    for (const Grade grade : Grades)
        if (key == GradeKey(grade))
            return grade;
    return std::nullopt;
}

WordUses::WordUses(const WordList& words, const std::vector<std::string>& listed,
                   const std::vector<uint32_t>& uses)
    : words_(&words) {
    std::vector<uint32_t> all;
    // Every word starts at 0 uses and keeps that if `listed` does not name it.
    for (int length = WordList::MinLength; length <= WordList::MaxLength; ++length)
        uses_[length].assign(words.WordsOfLength(length).size(), 0);
    for (std::size_t i = 0; i < listed.size() && i < uses.size(); ++i) {
        const int length = static_cast<int>(listed[i].size());
        if (length < WordList::MinLength || length > WordList::MaxLength)
            continue;
        std::array<uint8_t, WordList::MaxLength> codes{};
        for (int k = 0; k < length; ++k)
            codes[k] = static_cast<uint8_t>(Code(listed[i][k]));
        const auto& list = words.WordsOfLength(length);
        // The binary search relies on WordsOfLength being sorted by letter codes. A listed word
        // that is not in it is ignored.
        const auto at = std::lower_bound(list.begin(), list.end(), codes);
        if (at != list.end() && *at == codes)
            uses_[length][at - list.begin()] = uses[i];
    }
    for (int length = WordList::MinLength; length <= WordList::MaxLength; ++length)
        all.insert(all.end(), uses_[length].begin(), uses_[length].end());
    // The uses of all lengths are sorted together, so ranks compare words of different lengths.
    std::sort(all.begin(), all.end(), std::greater<uint32_t>());
    for (int length = WordList::MinLength; length <= WordList::MaxLength; ++length) {
        ranks_[length].resize(uses_[length].size());
        // A rank is one more than the number of words used more often, so equals share it: uses 9,
        // 7, 7, 3 rank 1, 2, 2, 4.
        for (std::size_t i = 0; i < uses_[length].size(); ++i)
            ranks_[length][i] = 1 + static_cast<int>(std::lower_bound(all.begin(), all.end(),
                                                                      uses_[length][i],
                                                                      std::greater<uint32_t>()) -
                                                     all.begin());
        // Most used first, the list's order among equals.
        const auto& list = words.WordsOfLength(length);
        std::vector<int> order(list.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return uses_[length][a] > uses_[length][b]; });
        const std::size_t chunks = words.Chunks(length);
        byUse_[length].resize(order.size());
        byUseLetterAt_[length].assign(std::size_t(length) * 26 * chunks, 0);
        // One row of bits for each position and letter, where bit i stands for the i-th most used
        // word. With two chunks, word 70 with letter code 2 at position 1 sets bit 6 of entry (26
        // + 2) * 2 + 1 = 57. BestUses depends on this order to find the most used word first.
        for (std::size_t i = 0; i < order.size(); ++i) {
            byUse_[length][i] = uses_[length][order[i]];
            for (int pos = 0; pos < length; ++pos)
                byUseLetterAt_[length][(std::size_t(pos) * 26 + list[order[i]][pos]) * chunks +
                                       i / 64] |= uint64_t{1} << (i % 64);
        }
    }
}

// Built at the first call and kept, so the references handed out stay valid while the program
// runs.
const WordUses& WordUses::Shipped() {
    static const WordUses uses(WordList::Shipped(), WordList::ShippedWords(),
                               WordList::ShippedUses());
    return uses;
}

// Two lists take part: the solver and the rank go by the words of `uses`, the tempting
// arrangements by `check`.
DifficultyMeasures MeasureDifficulty(const Puzzle& puzzle, const WordUses& uses,
                                     const WordList& check) {
    DifficultyMeasures measures;
    PlayerSolver(puzzle, uses).Measure(measures);
    measures.Tempting = CountTempting(puzzle, check);
    measures.RarestRank = RarestRank(puzzle, uses);
    return measures;
}

double DifficultyScore(const DifficultyMeasures& measures) {
    // Over the shipped puzzles each part spreads alike (standard deviations 0.73, 0.76 and
    // 0.74): the dead ends and the tempting arrangements grow in steps that matter less the more
    // there are, the rank evenly.
    return std::log2(1.0 + measures.DeadEnds) + std::log2(std::max(1, measures.Tempting)) +
           measures.RarestRank / 800.0;
}

// A score on a boundary gets the higher grade. Hard is tested first, so HardFrom must not lie
// below MediumFrom.
Grade GradeOfScore(double score, const GradeBoundaries& boundaries) {
    return score >= boundaries.HardFrom     ? Grade::Hard
           : score >= boundaries.MediumFrom ? Grade::Medium
                                            : Grade::Easy;
}

GradeBoundaries ShippedBoundaries() {
    return {ShippedMediumFrom, ShippedHardFrom};
}

GradeBoundaries ShippedShapesBoundaries() {
    return {ShippedShapesMediumFrom, ShippedShapesHardFrom};
}

GradeTable MakeGradeTable(const WordList& words, const WordList& check, const WordUses& uses) {
    std::vector<DifficultyMeasures> measures; // in the search's order
    std::vector<double> scores;
    VisitPuzzles(words, check, [&](const Puzzle& puzzle) {
        measures.push_back(MeasureDifficulty(puzzle, uses, check));
        scores.push_back(DifficultyScore(measures.back()));
    });
    const int32_t count = static_cast<int32_t>(scores.size());
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    // Halfway below the score at the third, so that a score computed a last bit differently on
    // another platform falls on the same side: the measures are whole numbers and their scores
    // lie far further apart than that.
    auto from = [&](int32_t k) {
        // Scores are never negative, so -1 puts every puzzle at or above the boundary, and one
        // past the largest puts none there. k <= 0 is settled first, which also covers an empty
        // list, where back() must not be called.
        if (k <= 0 || k >= count)
            return k <= 0 ? -1.0 : sorted.back() + 1.0;
        // Goes back to the first of equal scores, so that equal puzzles get equal grades: for 1,
        // 2, 2, 4 and k = 2 the boundary is (1 + 2) / 2 = 1.5.
        const auto below = std::lower_bound(sorted.begin(), sorted.end(), sorted[k]);
        return below == sorted.begin() ? sorted[k] - 0.5 : (*(below - 1) + sorted[k]) / 2;
    };
    GradeTable table;
    // The product is taken in 64 bits, as twice the count could overflow 32.
    table.Boundaries = {from(count / 3), from(int32_t(int64_t{count} * 2 / 3))};
    for (int32_t place = 0; place < count; ++place) {
        // The measures lie in the search's order and the table in the shuffled one; Grades and
        // Measures are filled together and share their index.
        const auto index = static_cast<std::size_t>(ShuffledIndex(place, count));
        table.Grades.push_back(GradeOfScore(scores[index], table.Boundaries));
        table.Measures.push_back(measures[index]);
    }
    return table;
}

// Three grades go into one character as base-3 digits, the first as the lowest: 1, 2, 0 give 1 + 2
// * 3 + 0 * 9 = 7, 'h'. Places missing from the last three count as 0.
std::string PackGrades(const std::vector<Grade>& grades) {
    std::string packed;
    for (std::size_t i = 0; i < grades.size(); i += 3) {
        int value = 0;
        // Runs from the third grade down to the first; testing before the decrement lets the
        // unsigned k stop at i = 0.
        for (std::size_t k = i + 3; k-- > i;)
            value = value * 3 + (k < grades.size() ? static_cast<int>(grades[k]) : 0);
        // Three digits reach 26, one more than 'z' can hold, so that value is written 'A'.
        packed += value < 26 ? static_cast<char>('a' + value) : 'A';
    }
    return packed;
}

// Undoes PackGrades for one grade by dividing the lower digits away: in 'h', 7, index 1 gives 7 /
// 3 = 2 and 2 % 3 = 2. The index must lie within the packed text.
Grade GradeAt(std::string_view packed, int32_t index) {
    int value = packed[std::size_t(index / 3)] == 'A' ? 26 : packed[std::size_t(index / 3)] - 'a';
    for (int k = index % 3; k > 0; --k)
        value /= 3;
    return static_cast<Grade>(value % 3);
}

std::vector<Grade> UnpackGrades(std::string_view packed, int32_t count) {
    std::vector<Grade> grades;
    grades.reserve(static_cast<std::size_t>(count));
    // A text too short for `count` ends the list early instead of being read past its end.
    for (int32_t i = 0; i < count && std::size_t(i / 3) < packed.size(); ++i)
        grades.push_back(GradeAt(packed, i));
    return grades;
}

namespace {

// The compiled-in grades, read a character at a time: no table is unpacked for a puzzle's
// grade, at start-up or after.
std::string_view ShippedPacked() {
    // The size less one leaves out the closing null character.
    return std::string_view(ShippedGrades, sizeof ShippedGrades - 1);
}

} // namespace

std::optional<Grade> GradeOf(int32_t number) {
    // Subtracted in 64 bits, so that no 32-bit number can overflow.
    const int64_t index = int64_t{number} - FirstPuzzleNumber;
    if (number > LastPuzzleNumber || index < 0 || index >= ShippedGradedCount)
        return std::nullopt;
    return GradeAt(ShippedPacked(), static_cast<int32_t>(index));
}

// Works the grade out anew from the puzzle, where GradeOf looks it up. The number decides which
// pair of boundaries applies.
std::optional<Grade> MeasureGrade(int32_t number) {
    const std::optional<Puzzle> puzzle = FindNumberedPuzzle(number);
    if (!puzzle)
        return std::nullopt;
    return GradeOfScore(DifficultyScore(MeasureDifficulty(*puzzle)),
                        number < FirstOtherShapeNumber ? ShippedBoundaries()
                                                       : ShippedShapesBoundaries());
}

const std::vector<int32_t>& NumbersOfGrade(Grade grade) {
    // One pass at the first call sorts all graded numbers into their lists, each in rising order;
    // later calls return the same lists.
    static const std::array<std::vector<int32_t>, GradeCount> numbers = [] {
        std::array<std::vector<int32_t>, GradeCount> all;
        const std::string_view packed = ShippedPacked();
        for (int32_t i = 0; i < ShippedGradedCount; ++i)
            all[static_cast<int>(GradeAt(packed, i))].push_back(FirstPuzzleNumber + i);
        return all;
    }();
    return numbers[static_cast<int>(grade)];
}
