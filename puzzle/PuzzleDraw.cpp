// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleDraw.cpp: the pool a new puzzle is drawn from, and the draw that avoids recent words.
#include "PuzzleDraw.h"

#include "Generator.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_set>
#include <utility>

namespace {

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

} // namespace

int32_t DrawPuzzleNumber(const std::vector<int32_t>& candidates, const NumberRuns& played,
                         const std::vector<int32_t>& recent, const WordsOfPuzzle& wordsOf,
                         RandomSource& random) {
    return DrawPuzzleNumber(candidates, played, recent, wordsOf, nullptr, random);
}

int32_t DrawPuzzleNumber(const std::vector<int32_t>& candidates, const NumberRuns& played,
                         const std::vector<int32_t>& recent, const WordsOfPuzzle& wordsOf,
                         const ShapeOfPuzzle& shapeOf, RandomSource& random) {
    // Both ascending: one walk through the candidates and the played runs together.
    std::vector<int32_t> pool;
    pool.reserve(candidates.size());
    auto run = played.Runs().begin();
    const auto runsEnd = played.Runs().end();
    for (const int32_t number : candidates) {
        while (run != runsEnd && run->second < number)
            ++run;
        if (run == runsEnd || run->first > number)
            pool.push_back(number);
    }
    if (pool.empty())
        pool = candidates;

    std::unordered_set<std::string> avoided;
    for (const int32_t number : recent)
        for (const std::string& word : wordsOf(number))
            if (!word.empty())
                avoided.insert(word);
    const bool byShape = shapeOf && !recent.empty();
    const int lastShape = byShape ? shapeOf(recent.back()) : 0;
    if (avoided.empty() && !byShape)
        return pool[static_cast<std::size_t>(random.Draw(static_cast<int>(pool.size())))];

    // A partial shuffle: the first `drawn` places hold distinct numbers, each order equally likely.
    const int size = static_cast<int>(pool.size());
    const int samples = std::min(size, RecentDrawSamples);
    int32_t best = pool[0];
    // The last game's shape first, then the words shared: the smaller the better.
    std::pair<int, int> fewest = {2, std::numeric_limits<int>::max()};
    for (int drawn = 0; drawn < samples; ++drawn) {
        std::swap(pool[static_cast<std::size_t>(drawn)],
                  pool[static_cast<std::size_t>(drawn + random.Draw(size - drawn))]);
        const int32_t number = pool[static_cast<std::size_t>(drawn)];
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
