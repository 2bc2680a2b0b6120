// GeneratorBench.cpp: how long a numbered puzzle takes, generated and verified, and how long the
// count of every puzzle of the shipped list takes.
//   wendlow_generator_bench [--puzzles N] [--first K] [--no-count]
// Puzzles K..K+N-1 (default 1..10000) are made one by one, each checked by the verifier as a
// player's puzzle must be; the list is parsed before the clock starts. Prints one line per figure.
#include "puzzle/Generator.h"
#include "puzzle/WordList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Usage() {
    std::fprintf(stderr, "usage: wendlow_generator_bench [--puzzles N] [--first K] [--no-count]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    long puzzles = 10000;
    long first = 1;
    bool count = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--puzzles") == 0 && i + 1 < argc)
            puzzles = std::strtol(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--first") == 0 && i + 1 < argc)
            first = std::strtol(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--no-count") == 0)
            count = false;
        else
            return Usage();
    }
    if (puzzles < 1 || first < FirstPuzzleNumber || first > LastPuzzleNumber - puzzles + 1)
        return Usage();

    const Clock::time_point parseStart = Clock::now();
    const WordList& words = WordList::Shipped();
    const double parseMs = MillisecondsSince(parseStart);
    std::printf("word list: %d words, parsed in %.3f ms\n", words.Size(), parseMs);

    std::vector<double> times;
    times.reserve(puzzles);
    int unfair = 0;
    for (long n = first; n < first + puzzles; ++n) {
        const Clock::time_point start = Clock::now();
        const Puzzle p = NumberedPuzzle(static_cast<int32_t>(n), words);
        const bool fair = !HasRepeatedBlock(p) && CountPlacements(p, words) == 1;
        times.push_back(MillisecondsSince(start));
        unfair += !fair;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const auto worst = std::max_element(times.begin(), times.end());
    double total = 0;
    for (const double t : times)
        total += t;
    std::printf("numbered puzzles %ld..%ld, generated and verified: median %.3f ms, mean %.3f ms, "
                "99th percentile %.3f ms, worst %.3f ms (puzzle %ld)\n",
                first, first + puzzles - 1, sorted[sorted.size() / 2], total / puzzles,
                sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)], *worst,
                first + static_cast<long>(worst - times.begin()));
    if (unfair != 0) {
        std::printf("UNFAIR PUZZLES: %d\n", unfair);
        return 1;
    }

    if (count) {
        const Clock::time_point start = Clock::now();
        const PuzzleCount c = CountPuzzles(words);
        const double ms = MillisecondsSince(start);
        std::printf(
            "count of every puzzle: %lld fills of the template, %lld with a repeated block, "
            "%lld with more than one placement, %lld puzzles, in %.0f ms\n",
            static_cast<long long>(c.Fills), static_cast<long long>(c.WithRepeatedBlock),
            static_cast<long long>(c.WithOtherPlacements), static_cast<long long>(c.Fair), ms);
    }
    return 0;
}
