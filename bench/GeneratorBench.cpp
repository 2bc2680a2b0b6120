// SPDX-License-Identifier: GPL-3.0-or-later
// GeneratorBench.cpp: how long a numbered puzzle takes to find from its number, its grade to
// measure afresh, New Puzzle's draw with ten recent games to avoid, and how long the count of
// every puzzle of the shipped lists takes.
//   wendlow_generator_bench [--puzzles N] [--first K] [--no-count]
// Puzzles K..K+N-1 (default 1..10000) are found one by one, then N numbers spread evenly over all
// of them; each is judged again, outside the clock, as a player's puzzle must be. The lists are
// parsed before the clock starts. Prints one line per figure.
#include "puzzle/Difficulty.h"
#include "puzzle/Generator.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/WordList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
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

void PrintTimes(const char* what, std::vector<double> times, const std::vector<int32_t>& numbers) {
    const auto worst = std::max_element(times.begin(), times.end());
    const int32_t worstNumber = numbers[static_cast<std::size_t>(worst - times.begin())];
    const double worstMs = *worst;
    double total = 0;
    for (const double t : times)
        total += t;
    std::sort(times.begin(), times.end());
    std::printf("%s (%zu): median %.3f ms, mean %.3f ms, 99th percentile %.3f ms, worst %.3f ms "
                "(%d)\n",
                what, times.size(), times[times.size() / 2], total / times.size(),
                times[std::min(times.size() - 1, times.size() * 99 / 100)], worstMs, worstNumber);
}

// Each number's grade measured afresh (the puzzle found and solved) and read from the table;
// false when they differ.
bool TimeGrades(const std::vector<int32_t>& numbers) {
    std::vector<double> measured;
    std::vector<double> read;
    int differing = 0;
    for (const int32_t n : numbers) {
        Clock::time_point start = Clock::now();
        const std::optional<Grade> fresh = MeasureGrade(n);
        measured.push_back(MillisecondsSince(start));
        start = Clock::now();
        const std::optional<Grade> kept = GradeOf(n);
        read.push_back(MillisecondsSince(start));
        differing += fresh != kept;
    }
    PrintTimes("grade measured from the number", measured, numbers);
    PrintTimes("grade read from the table", read, numbers);
    if (differing != 0)
        std::printf("GRADES DIFFERING FROM THE TABLE: %d\n", differing);
    return differing == 0;
}

// New Puzzle's draw of each grade with ten recent games, as many times as asked.
void TimeDraws(int draws) {
    RandomSource random(20261225);
    // The record keeps the played numbers and the last games begun as the window's does.
    GameRecord record;
    const auto begin = [&record](int32_t n) {
        ApplyEvent(record, {GameEvent::Started, {PuzzleKind::Numbered, n, {}}, {}});
    };
    for (int32_t n = 1; n <= RecentGamesAvoided; ++n)
        begin(n * 11047);
    for (const Grade grade : Grades) {
        std::vector<double> times;
        std::vector<int32_t> drawn;
        int sharing = 0;
        for (int i = 0; i < draws; ++i) {
            const Clock::time_point start = Clock::now();
            const int32_t n =
                DrawPuzzleNumber(record.PlayedNumbers, grade, record.RecentNumbers, random);
            times.push_back(MillisecondsSince(start));
            drawn.push_back(n);
            std::set<std::string> avoided;
            for (const int32_t r : record.RecentNumbers)
                for (const std::string& w : WordsOfNumber(r))
                    if (!w.empty()) // a template of fewer lines leaves places empty
                        avoided.insert(w);
            for (const std::string& w : WordsOfNumber(n))
                if (!w.empty() && avoided.count(w) != 0) {
                    ++sharing;
                    break;
                }
            // The drawn game joins the last ten, as a game played does.
            begin(n);
        }
        char what[96];
        std::snprintf(what, sizeof what, "draw of grade %s avoiding 10 games (%d shared a word)",
                      GradeKey(grade), sharing);
        PrintTimes(what, times, drawn);
    }
}

// Finds each numbered puzzle, prints the figures; false when one is not a puzzle.
bool TimePuzzles(const char* what, const std::vector<int32_t>& numbers) {
    std::vector<double> times;
    times.reserve(numbers.size());
    int faulty = 0;
    for (const int32_t n : numbers) {
        const Clock::time_point start = Clock::now();
        const Puzzle p = NumberedPuzzle(n);
        times.push_back(MillisecondsSince(start));
        faulty += Judge(p) != Verdict::Puzzle;
    }
    PrintTimes(what, times, numbers);
    if (faulty != 0)
        std::printf("NOT PUZZLES: %d\n", faulty);
    return faulty == 0;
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
    const WordList& check = WordList::Checking();
    const double parseMs = MillisecondsSince(parseStart);
    std::printf("word lists: %d words to place, %d to check against, parsed in %.3f ms\n",
                words.Size(), check.Size(), parseMs);
    std::printf("puzzles: %d\n", LastPuzzleNumber);

    std::vector<int32_t> run;
    for (long n = first; n < first + puzzles; ++n)
        run.push_back(static_cast<int32_t>(n));
    std::vector<int32_t> spread;
    for (long i = 0; i < puzzles; ++i)
        spread.push_back(static_cast<int32_t>(FirstPuzzleNumber +
                                              (int64_t{LastPuzzleNumber} - FirstPuzzleNumber) * i /
                                                  std::max(1L, puzzles - 1)));
    char what[64];
    std::snprintf(what, sizeof what, "puzzles %ld..%ld", first, first + puzzles - 1);
    bool good = TimePuzzles(what, run);
    good = TimePuzzles("puzzles spread over all numbers", spread) && good;
    std::vector<int32_t> others;
    for (long n = FirstOtherShapeNumber; n < FirstOtherShapeNumber + puzzles && n <= LastPuzzleNumber;
         ++n)
        others.push_back(static_cast<int32_t>(n));
    std::snprintf(what, sizeof what, "puzzles %d.. of the other templates", FirstOtherShapeNumber);
    good = TimePuzzles(what, others) && good;
    {
        // What --print-puzzles does for each line: the puzzle, its words and its grade.
        const Clock::time_point start = Clock::now();
        std::size_t letters = 0;
        for (const int32_t n : others) {
            const Puzzle p = NumberedPuzzle(n);
            for (const std::string& w : WordsOf(p))
                letters += w.size();
            letters += GradeOf(n).has_value();
        }
        std::printf("%zu puzzles of the other templates listed in %.0f ms (%zu letters)\n",
                    others.size(), MillisecondsSince(start), letters);
    }
    good = TimeGrades(spread) && good;
    TimeDraws(static_cast<int>(std::min(puzzles, 200L)));

    if (count) {
        Clock::time_point start = Clock::now();
        const PuzzleCount c = CountPuzzles(words, check);
        double ms = MillisecondsSince(start);
        std::printf("count of every puzzle: %lld fills of the template, %lld with a repeated "
                    "block, %lld with a repeated word, %lld with another arrangement under the "
                    "big list, %lld puzzles, in %.0f ms\n",
                    static_cast<long long>(c.Fills), static_cast<long long>(c.WithRepeatedBlock),
                    static_cast<long long>(c.WithRepeatedWord),
                    static_cast<long long>(c.WithOtherArrangement),
                    static_cast<long long>(c.Puzzles), ms);
        start = Clock::now();
        const PuzzleCatalogue scanned =
            PuzzleCatalogue::Scan(words, check, PuzzleCatalogue::Shipped().Interval());
        ms = MillisecondsSince(start);
        std::printf("scan for the marks: %d puzzles, %zu marks, in %.0f ms\n", scanned.Count(),
                    scanned.Marks().size(), ms);
        good = good && c.Puzzles == LastBuiltInShapeNumber &&
               scanned.Count() == LastBuiltInShapeNumber;
    }
    return good ? 0 : 1;
}
