// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleDrawTest.cpp: New Puzzle's draw: the grade, unplayed numbers first, and the words of the
// last games avoided, on small catalogues of made-up puzzles and on the shipped one.
#include "puzzle/PuzzleDraw.h"

#include "puzzle/Generator.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Made-up puzzles 1 and on: words of their own, and first the words the fixture gives them.
// Numbers below 1 have none, as WordsOfNumber gives none outside the numbers.
struct Catalogue {
    std::map<int32_t, std::vector<std::string>> shared;
    PuzzleWords operator()(int32_t number) const {
        PuzzleWords words;
        if (number < 1)
            return words;
        for (int r = 0; r < RunCount; ++r)
            words[r] = "w" + std::to_string(number) + "_" + std::to_string(r);
        const auto it = shared.find(number);
        for (std::size_t i = 0; it != shared.end() && i < it->second.size(); ++i)
            words[i] = it->second[i];
        return words;
    }
};

std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> numbers;
    for (int32_t n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

// Every number the draw gives over many seeds.
std::set<int32_t> Drawn(const std::vector<int32_t>& candidates, const NumberRuns& played,
                        const std::vector<int32_t>& recent, const Catalogue& catalogue,
                        int draws = 200) {
    std::set<int32_t> drawn;
    for (int seed = 0; seed < draws; ++seed) {
        RandomSource random(static_cast<uint64_t>(seed));
        drawn.insert(DrawPuzzleNumber(candidates, played, recent, catalogue, random));
    }
    return drawn;
}

TEST(PuzzleDraw, UnplayedFirstThenAnyOfThePool) {
    const Catalogue none;
    const struct {
        const char* name;
        std::vector<int32_t> candidates;
        std::set<int32_t> played;
        std::set<int32_t> expected;
    } cases[] = {
        {"nothing played", Range(1, 6), {}, {1, 2, 3, 4, 5, 6}},
        {"one left", Range(1, 6), {1, 2, 3, 5, 6}, {4}},
        {"played numbers of other grades count for nothing", {2, 4, 6}, {1, 3, 4, 5}, {2, 6}},
        {"one run of played numbers over several candidates", {1, 3, 5, 7, 9}, {2, 3, 4, 5, 6, 7},
         {1, 9}},
        {"every one played: all again", {2, 4, 6}, {1, 2, 3, 4, 5, 6, 7}, {2, 4, 6}},
        {"a single candidate", {9}, {9}, {9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.candidates, c.played, {}, none), c.expected) << c.name;
}

TEST(PuzzleDraw, AvoidsTheWordsOfRecentGames) {
    // Puzzle 1 was played last; 2 and 3 share one of its words, 4 two of them, 5 none.
    Catalogue catalogue;
    catalogue.shared = {{1, {"yes", "spa", "cow"}},
                        {2, {"yes"}},
                        {3, {"zoo", "cow"}},
                        {4, {"yes", "spa"}},
                        {5, {"zoo"}}};
    const struct {
        const char* name;
        std::vector<int32_t> candidates;
        std::set<int32_t> played;
        std::vector<int32_t> recent;
        std::set<int32_t> expected;
    } cases[] = {
        {"one sharing none remains", Range(2, 5), {}, {1}, {5}},
        {"else the fewest shared, any of them", Range(2, 4), {}, {1}, {2, 3}},
        {"two shared beats nothing when it is all there is", {4}, {}, {1}, {4}},
        {"the unplayed come before the words", Range(2, 5), {5}, {1}, {2, 3}},
        {"all played: the words decide among all", Range(2, 5), {1, 2, 3, 4, 5}, {1}, {5}},
        {"an older game counts as much", Range(2, 5), {}, {5, 1, 8}, {2}},
        {"numbers of no puzzle add no word", Range(2, 4), {}, {0, -3}, {2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.candidates, c.played, c.recent, catalogue), c.expected) << c.name;
}

// Chi-square critical values at p = 1e-6 by degrees of freedom, as in RandomTest.
double Critical(int degrees) {
    const double critical[] = {0, 23.928, 27.631, 30.665, 33.377, 35.888, 38.258, 40.522};
    return critical[degrees];
}

// Every number that the rule allows is as likely as any other.
TEST(PuzzleDraw, UniformOverWhatTheRuleAllows) {
    // Puzzle 20 was played last; 2, 5 and 7 share one of its words, 3 two.
    Catalogue catalogue;
    catalogue.shared = {{20, {"yes", "spa"}}, {2, {"yes"}}, {3, {"yes", "spa"}}, {5, {"spa"}},
                        {7, {"yes"}}};
    const struct {
        const char* name;
        int32_t last; // the candidates are 1..last
        std::set<int32_t> played;
        std::vector<int32_t> recent;
        std::vector<int32_t> expected; // the numbers a draw may give
    } cases[] = {
        {"none played", 8, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a few played", 10, {2, 5, 6}, {}, {1, 3, 4, 7, 8, 9, 10}},
        {"runs of played", 10, {1, 2, 3, 5, 6, 9, 10}, {}, {4, 7, 8}},
        {"all played: any again", 8, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"played outside the candidates do not count", 8, {-3, 0, 9, 12, 500}, {},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"those sharing no recent word", 8, {}, {20}, {1, 4, 6, 8}},
        {"else those sharing fewest", 7, {1, 4, 6}, {20}, {2, 5, 7}},
    };
    for (const auto& c : cases) {
        RandomSource random(42);
        std::map<int32_t, long> counts;
        constexpr long PerValue = 4000;
        const long draws = PerValue * long(c.expected.size());
        for (long i = 0; i < draws; ++i)
            ++counts[DrawPuzzleNumber(Range(1, c.last), c.played, c.recent, catalogue, random)];
        double chiSquare = 0;
        long expectedTotal = 0;
        for (const int32_t n : c.expected) {
            const double d = double(counts[n] - PerValue);
            chiSquare += d * d / PerValue;
            expectedTotal += counts[n];
        }
        EXPECT_EQ(expectedTotal, draws) << c.name << ": a number outside the expected ones";
        if (c.expected.size() > 1) {
            EXPECT_LT(chiSquare, Critical(int(c.expected.size()) - 1)) << c.name;
        }
    }
}

// A pool too large to read whole: one of the few sharing nothing is found all the same.
TEST(PuzzleDraw, FindsTheFewSharingNothingInALargePool) {
    Catalogue catalogue;
    catalogue.shared[1] = {"yes"};
    std::set<int32_t> fresh;
    for (int32_t n = 2; n <= 20000; ++n) {
        if (n % 20 == 0)
            fresh.insert(n); // one in twenty shares nothing
        else
            catalogue.shared[n] = {"yes"};
    }
    const std::set<int32_t> drawn = Drawn(Range(2, 20000), {}, {1}, catalogue, 100);
    for (const int32_t n : drawn)
        EXPECT_TRUE(fresh.count(n)) << "puzzle " << n << " shares a word";
    EXPECT_GT(drawn.size(), 50u) << "the draw is spread over them";
}

TEST(PuzzleDraw, ShippedDrawHonoursTheGrade) {
    const std::set<int32_t> played = {1, 2, 3};
    for (const Grade grade : Grades)
        for (int seed = 0; seed < 20; ++seed) {
            RandomSource random(static_cast<uint64_t>(seed));
            const int32_t n = DrawPuzzleNumber(played, grade, {}, random);
            EXPECT_EQ(GradeOf(n), grade) << "puzzle " << n;
            EXPECT_EQ(played.count(n), 0u) << "puzzle " << n;
        }
    RandomSource random(7);
    const int32_t any = DrawPuzzleNumber({}, std::nullopt, {}, random);
    EXPECT_GE(any, FirstPuzzleNumber);
    EXPECT_LE(any, LastPuzzleNumber);
}

// Ten real games played, and the next puzzle spells none of their 90 words.
TEST(PuzzleDraw, ShippedDrawAvoidsTheLastTenGames) {
    std::vector<int32_t> recent;
    for (int32_t n = 1; n <= RecentGamesAvoided; ++n)
        recent.push_back(n * 9973);
    std::set<std::string> avoided;
    for (const int32_t n : recent)
        for (const std::string& w : WordsOfNumber(n))
            avoided.insert(w);
    ASSERT_GT(avoided.size(), 60u);
    const std::set<int32_t> played(recent.begin(), recent.end());
    for (const Grade grade : Grades)
        for (int seed = 0; seed < 5; ++seed) {
            RandomSource random(static_cast<uint64_t>(seed));
            const int32_t n = DrawPuzzleNumber(played, grade, recent, random);
            EXPECT_EQ(GradeOf(n), grade);
            for (const std::string& w : WordsOfNumber(n))
                EXPECT_EQ(avoided.count(w), 0u) << "puzzle " << n << " spells " << w;
        }
}

// Made-up shapes: number n lies on shape n % 4.
int ShapeOf(int32_t number) {
    return number % 4;
}

TEST(PuzzleDraw, NeverTheShapeOfTheLastGame) {
    const Catalogue catalogue;
    const struct {
        const char* name;
        std::vector<int32_t> candidates;
        std::vector<int32_t> played;
        std::vector<int32_t> recent; // oldest first
        std::set<int32_t> allowed;
    } cases[] = {
        // The last game's shape 3 is left out; the older game's shape 2 is not (2 itself shares
        // its own words).
        {"the last game's shape", Range(1, 12), {}, {2, 7}, {1, 4, 5, 6, 8, 9, 10, 12}},
        // One number of another shape among many of the last shape.
        {"one other shape", {3, 7, 11, 15, 16, 19}, {}, {23}, {16}},
        // Unplayed ones first all the same: the only other shape is played.
        {"the unplayed first", {3, 7, 11, 16}, {16}, {23}, {3, 7, 11}},
        // Nothing of another shape: the last game's shape it is.
        {"no other shape", {3, 7, 11}, {}, {23}, {3, 7, 11}},
        // No last game: every shape.
        {"no games", Range(1, 8), {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        std::set<int32_t> drawn;
        for (int seed = 0; seed < 300; ++seed) {
            RandomSource random(static_cast<uint64_t>(seed));
            drawn.insert(DrawPuzzleNumber(c.candidates, NumberRuns(std::set<int32_t>(
                                                            c.played.begin(), c.played.end())),
                                          c.recent, catalogue, ShapeOf, random));
        }
        EXPECT_EQ(drawn, c.allowed) << c.name;
    }
}

// The shape comes before the words: a number of another shape that shares a word beats one of
// the last game's shape that shares none.
TEST(PuzzleDraw, ShapeBeforeWords) {
    Catalogue catalogue;
    catalogue.shared[5] = {"w5_0"};    // the last game's words
    catalogue.shared[6] = {"w5_0"};    // shape 2, one word of the last game
    for (int seed = 0; seed < 100; ++seed) {
        RandomSource random(static_cast<uint64_t>(seed));
        EXPECT_EQ(DrawPuzzleNumber({1, 6, 9}, NumberRuns(), {5}, catalogue, ShapeOf, random), 6)
            << "seed " << seed;
    }
}

// Twenty New Puzzles in a row, each game joining the record, lie on many shapes, and never two
// in a row on the same one.
TEST(PuzzleDraw, ShippedDrawChangesShape) {
    for (const std::optional<Grade> grade : {std::optional<Grade>(), std::optional(Grade::Hard)}) {
        RandomSource random(grade ? 11 : 5);
        std::vector<int32_t> recent;
        std::set<int32_t> played;
        std::set<int> shapes;
        int last = -1;
        for (int game = 0; game < 20; ++game) {
            const int32_t n = DrawPuzzleNumber(NumberRuns(played), grade, recent, random);
            const int shape = ShapeOfNumber(n);
            ASSERT_GE(shape, 0) << "puzzle " << n;
            EXPECT_EQ(NumberedPuzzle(n).Template, TemplateOfShape(shape)) << "puzzle " << n;
            EXPECT_NE(shape, last) << "game " << game << ", puzzle " << n;
            last = shape;
            shapes.insert(shape);
            played.insert(n);
            recent.push_back(n);
            if (recent.size() > std::size_t(RecentGamesAvoided))
                recent.erase(recent.begin());
        }
        EXPECT_GE(shapes.size(), 8u) << (grade ? GradeName(*grade) : "any grade");
    }
}

TEST(PuzzleDraw, WordsOfNumberAreThePrintedWords) {
    // Puzzle 1 as `--print-puzzles 1` lists it.
    const PuzzleWords one = WordsOfNumber(1);
    EXPECT_EQ(std::vector<std::string>(one.begin(), one.end()),
              (std::vector<std::string>{"cow", "stone", "oiled", "bed", "sob", "tie", "cold", "one",
                                        "wed"}));
    for (const std::string& w : WordsOfNumber(0))
        EXPECT_TRUE(w.empty());
}

} // namespace

// The pool is never copied: the number drawn for a seed is the one a shuffle of a copy of the
// unplayed candidates gives, whatever the played runs' layout over sparse candidates.
TEST(PuzzleDraw, DrawsAsFromACopyOfTheUnplayed) {
    const auto copyDraw = [](const std::vector<int32_t>& candidates, const NumberRuns& played,
                             const std::vector<int32_t>& recent, const Catalogue& catalogue,
                             RandomSource& random) {
        std::vector<int32_t> pool;
        for (const int32_t n : candidates)
            if (!played.Contains(n))
                pool.push_back(n);
        if (pool.empty())
            pool = candidates;
        std::set<std::string> avoided;
        for (const int32_t n : recent)
            for (const std::string& word : catalogue(n))
                avoided.insert(word);
        if (avoided.empty())
            return pool[static_cast<std::size_t>(random.Draw(static_cast<int>(pool.size())))];
        const int size = static_cast<int>(pool.size());
        int32_t best = pool[0];
        int fewest = RunCount + 1;
        for (int drawn = 0; drawn < std::min(size, RecentDrawSamples); ++drawn) {
            std::swap(pool[static_cast<std::size_t>(drawn)],
                      pool[static_cast<std::size_t>(drawn + random.Draw(size - drawn))]);
            int shared = 0;
            for (const std::string& word : catalogue(pool[static_cast<std::size_t>(drawn)]))
                shared += avoided.count(word) != 0;
            if (shared < fewest) {
                fewest = shared;
                best = pool[static_cast<std::size_t>(drawn)];
                if (shared == 0)
                    break;
            }
        }
        return best;
    };
    std::vector<int32_t> everyThird;
    for (int32_t n = 2; n <= 3000; n += 3)
        everyThird.push_back(n);
    NumberRuns scattered;
    for (int32_t n = 1; n <= 3000; n += 7)
        scattered.InsertRun(n, n + 2);
    NumberRuns allOfThem;
    allOfThem.InsertRun(1, 50);
    // Most of the pool played and all of it sharing a word but a few: a long partial shuffle.
    Catalogue sharing;
    for (int32_t n = 1; n <= 3000; ++n)
        if (n % 97 != 0)
            sharing.shared[n] = {"common"};
    const struct {
        const char* name;
        std::vector<int32_t> candidates;
        NumberRuns played;
        std::vector<int32_t> recent;
    } cases[] = {
        {"nothing played", everyThird, {}, {}},
        {"runs between and over sparse candidates", everyThird, scattered, {}},
        {"runs that meet, before and past the candidates",
         everyThird, NumberRuns({-5, -4, 1, 2, 3, 4, 5, 6, 7, 8, 2990, 2991, 2992, 2993, 4000}), {}},
        {"every one played", Range(1, 50), allOfThem, {}},
        {"a long shuffle past played runs", Range(1, 3000), scattered, {1}},
    };
    for (const auto& c : cases) {
        const Catalogue& catalogue = c.recent.empty() ? Catalogue() : sharing;
        for (int seed = 0; seed < 100; ++seed) {
            RandomSource drawing(static_cast<uint64_t>(seed));
            RandomSource copying(static_cast<uint64_t>(seed));
            EXPECT_EQ(DrawPuzzleNumber(c.candidates, c.played, c.recent, catalogue, drawing),
                      copyDraw(c.candidates, c.played, c.recent, catalogue, copying))
                << c.name << ", seed " << seed;
        }
    }
}
