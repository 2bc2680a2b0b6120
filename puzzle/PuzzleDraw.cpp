// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleDraw.cpp: the pool a new puzzle is drawn from, and the draw that avoids recent words.
#include "PuzzleDraw.h"

#include "Generator.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Draws the number of the next puzzle: unplayed numbers are preferred, and among a few samples of
// them the one sharing the fewest words with recent puzzles wins. The short overload picks the
// candidates, by grade or all, and passes WordsOfNumber as the word lookup. That lookup goes from
// number to puzzle to solved board to lowercase words.
int Shared(const PuzzleWords& words, const std::unordered_set<std::string>& recent) {
    int shared = 0;
    for (const std::string& word : words)
        shared += !word.empty() && recent.count(word) != 0;
    return shared;
}

const std::vector<int32_t>& AllNumbers() {
    static const std::vector<int32_t> all = [] {
        std::vector<int32_t> numbers(static_cast<std::size_t>(LastPuzzleNumber - FirstPuzzleNumber + 1));
        std::iota(numbers.begin(), numbers.end(), FirstPuzzleNumber);
        return numbers;
    }();
    return all;
}

// The first of [first, last) that `before` no longer holds for (it holds for a leading part),
// looked for in steps that double from `first`: a record's runs lie a few dozen candidates apart,
// so each is found in a few steps where a search of all the candidates takes twenty.
template <class It, class Before> It Gallop(It first, It last, Before before) {
    const std::ptrdiff_t size = last - first;
    std::ptrdiff_t step = 1;
    while (step < size && before(first[step]))
        step *= 2;
    return std::partition_point(first + step / 2, first + std::min(step, size), before);
}

// The candidates not played, or all of them when every one was, without copying them: a press
// walks the played runs, not the 738,171 numbers. Each stretch of played candidates is kept with
// how many unplayed ones come before it and how many are skipped up to its end.
class UnplayedPool {
  public:
    UnplayedPool(const std::vector<int32_t>& candidates, const NumberRuns& played)
        : candidates_(candidates) {
        auto from = candidates.begin();
        int64_t skipped = 0;
        for (const auto& [low, high] : played.Runs()) {
            from = Gallop(from, candidates.end(), [low = low](int32_t n) { return n < low; });
            if (from == candidates.end())
                break;
            const auto to =
                Gallop(from, candidates.end(), [high = high](int32_t n) { return n <= high; });
            if (to != from) {
                const int64_t unplayedBefore = (from - candidates.begin()) - skipped;
                skipped += to - from;
                stretches_.push_back({unplayedBefore, skipped});
            }
            from = to;
        }
        size_ = static_cast<int64_t>(candidates.size()) - skipped;
        if (size_ == 0) {
            stretches_.clear();
            size_ = static_cast<int64_t>(candidates.size());
        }
    }

    int Size() const { return static_cast<int>(size_); }
    // The place-th unplayed candidate, ascending.
    int32_t At(int place) const {
        const auto after = std::upper_bound(
            stretches_.begin(), stretches_.end(), place,
            [](int p, const Stretch& stretch) { return p < stretch.unplayedBefore; });
        const int64_t skipped = after == stretches_.begin() ? 0 : std::prev(after)->skippedThrough;
        return candidates_[static_cast<std::size_t>(place + skipped)];
    }

  private:
    struct Stretch {
        int64_t unplayedBefore;
        int64_t skippedThrough;
    };
    const std::vector<int32_t>& candidates_;
    std::vector<Stretch> stretches_;
    int64_t size_ = 0;
};

} // namespace

int32_t DrawPuzzleNumber(const std::vector<int32_t>& candidates, const NumberRuns& played,
                         const std::vector<int32_t>& recent, const WordsOfPuzzle& wordsOf,
                         RandomSource& random) {
    return DrawPuzzleNumber(candidates, played, recent, wordsOf, nullptr, random);
}

int32_t DrawPuzzleNumber(const std::vector<int32_t>& candidates, const NumberRuns& played,
                         const std::vector<int32_t>& recent, const WordsOfPuzzle& wordsOf,
                         const ShapeOfPuzzle& shapeOf, RandomSource& random) {
    const UnplayedPool pool(candidates, played);
    std::unordered_set<std::string> avoided;
    for (const int32_t number : recent)
        for (const std::string& word : wordsOf(number))
            if (!word.empty())
                avoided.insert(word);
    const bool byShape = shapeOf && !recent.empty();
    const int lastShape = byShape ? shapeOf(recent.back()) : 0;
    if (avoided.empty() && !byShape)
        return pool.At(random.Draw(pool.Size()));

    // A partial shuffle: the first `drawn` places hold distinct numbers, each order equally likely.
    // Only the places a swap moved are written down; the rest still hold the pool's own.
    const int size = pool.Size();
    const int samples = std::min(size, RecentDrawSamples);
    std::unordered_map<int, int32_t> moved;
    const auto at = [&](int place) {
        const auto it = moved.find(place);
        return it == moved.end() ? pool.At(place) : it->second;
    };
    int32_t best = pool.At(0);
    // The last game's shape first, then the words shared: the smaller the better.
    std::pair<int, int> fewest = {2, std::numeric_limits<int>::max()};
    for (int drawn = 0; drawn < samples; ++drawn) {
        const int other = drawn + random.Draw(size - drawn);
        const int32_t here = at(drawn);
        const int32_t number = at(other);
        moved[other] = here; // place `drawn` is never read again
        const int sameShape = byShape && shapeOf(number) == lastShape ? 1 : 0;
        if (sameShape > fewest.first)
            continue; // its words need not be read
        const std::pair<int, int> found = {
            sameShape, avoided.empty() ? 0 : Shared(wordsOf(number), avoided)};
        if (found < fewest) {
            fewest = found;
            best = number;
            if (found == std::pair<int, int>{0, 0})
                break;
        }
    }
    return best;
}

int32_t DrawPuzzleNumber(const NumberRuns& played, std::optional<Grade> grade,
                         const std::vector<int32_t>& recent, RandomSource& random) {
    // 0 stands for the built-in puzzle, which lies on the first shape's template.
    const auto words = [](int32_t n) { return n == 0 ? WordsOf(BuiltInPuzzle()) : WordsOfNumber(n); };
    const auto shape = [](int32_t n) { return ShapeOfNumber(n == 0 ? FirstPuzzleNumber : n); };
    return DrawPuzzleNumber(grade ? NumbersOfGrade(*grade) : AllNumbers(), played, recent, words,
                            shape, random);
}

PuzzleWords WordsOfNumber(int32_t number) {
    const std::optional<Puzzle> puzzle = FindNumberedPuzzle(number);
    return puzzle ? WordsOf(*puzzle) : PuzzleWords{};
}

PuzzleWords WordsOf(const Puzzle& puzzle) {
    PuzzleWords words;
    const SolvedBoard board = SolvedBoardOf(puzzle);
    const std::vector<TemplateRun> runs = RunsOf(puzzle.Template);
    for (std::size_t r = 0; r < runs.size() && r < words.size(); ++r) {
        words[r] = RunText(board, runs[r]);
        for (char& ch : words[r])
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    return words;
}
