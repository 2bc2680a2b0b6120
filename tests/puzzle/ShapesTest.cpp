// SPDX-License-Identifier: GPL-3.0-or-later
// ShapesTest.cpp: every template the board holds, the numbered puzzles of the other templates,
// and the rules, the hint and a kept game played on them.
#include "PuzzleFixture.h"
#include "puzzle/Difficulty.h"
#include "puzzle/GameSession.h"
#include "puzzle/Generator.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/Templates.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The rows of a template's text, read by hand: '.' or the digit of the cell's space.
char At(const std::string& text, Cell c) {
    return text[std::size_t(c.Row) * (BoardCols + 1) + std::size_t(c.Col)];
}

// A space's first cell by hand: the left of the two for a lying space, the upper for a
// standing one.
Cell FirstByHand(const std::string& text, int space) {
    for (int row = 0; row < BoardRows; ++row)
        for (int col = 0; col < BoardCols; ++col)
            if (At(text, {col, row}) == '0' + space)
                return {col, row};
    return {-1, -1};
}

std::string Mirror(const std::string& text) {
    std::string mirrored;
    for (int row = 0; row < BoardRows; ++row) {
        std::string line = text.substr(std::size_t(row) * (BoardCols + 1), BoardCols);
        std::reverse(line.begin(), line.end());
        mirrored += (row ? "/" : "") + line;
    }
    return mirrored;
}

// The template's cells as a pattern: '#' in, '.' out, numbers forgotten.
std::string PatternOf(const std::string& text) {
    std::string pattern = text;
    for (char& c : pattern)
        if (c >= '0' && c <= '7')
            c = '#';
    return pattern;
}

// A number of every shape, the lowest.
std::map<int, int32_t> FirstNumberOfEachShape() {
    std::map<int, int32_t> first;
    for (int32_t n = FirstPuzzleNumber; n <= LastPuzzleNumber; ++n)
        first.emplace(ShapeOfNumber(n), n);
    return first;
}


TEST(Templates, TheBoardHoldsTheCountedTemplates) {
    const std::vector<TemplateTable> all = FindTemplates();
    EXPECT_EQ(all.size(), 206u);
    EXPECT_EQ(CountCellPatterns(), 46);
    std::map<std::size_t, int> byWords;
    std::set<std::string> texts;
    std::set<std::string> patterns;
    for (const TemplateTable& t : all) {
        const std::string text = TemplateText(t);
        ++byWords[RunsOf(t).size()];
        EXPECT_TRUE(texts.insert(text).second) << text << " twice";
        patterns.insert(PatternOf(text));
        EXPECT_EQ(ParseTemplate(text), std::optional<TemplateTable>(t)) << text;
        for (const TemplateRun& run : RunsOf(t)) {
            EXPECT_GE(run.Length, 3) << text;
            EXPECT_LE(run.Length, 5) << text;
        }
        // Each direction's spaces numbered in reading order of their first cells.
        for (int s = 1; s < BlockCount; ++s) {
            if (s == HorizontalBlockCount)
                continue;
            const Cell before = FirstByHand(text, s - 1);
            const Cell after = FirstByHand(text, s);
            EXPECT_TRUE(before.Row < after.Row || (before.Row == after.Row && before.Col < after.Col))
                << text << ": spaces " << s - 1 << " and " << s;
        }
    }
    EXPECT_EQ(byWords, (std::map<std::size_t, int>{{5, 3}, {7, 47}, {8, 140}, {9, 16}}));
    EXPECT_EQ(patterns.size(), 46u);
    EXPECT_TRUE(texts.count(TemplateText(BuiltInTemplate)));
}

// The template's tiling, numbers forgotten: each cell the half of its space it is ('L', 'R'
// lying, 'T', 'B' standing) or '.'.
std::string TilingOf(const TemplateTable& t) {
    std::string tiling;
    for (int row = 0; row < BoardRows; ++row)
        for (int col = 0; col < BoardCols; ++col) {
            const TTemplateCell& c = t[col][row];
            tiling += c.Space < 0 ? '.'
                      : c.Space < HorizontalBlockCount ? (c.Offset == 0 ? 'L' : 'R')
                                                       : (c.Offset == 0 ? 'T' : 'B');
        }
    return tiling;
}

std::string MirroredTiling(const std::string& tiling) {
    std::string mirrored;
    for (int row = 0; row < BoardRows; ++row)
        for (int col = BoardCols - 1; col >= 0; --col) {
            const char c = tiling[std::size_t(row * BoardCols + col)];
            mirrored += c == 'L' ? 'R' : c == 'R' ? 'L' : c;
        }
    return mirrored;
}

// Mirror images are templates of their own: each is found, the symmetric ones once.
TEST(Templates, EveryMirrorImageIsATemplate) {
    std::set<std::string> tilings;
    for (const TemplateTable& t : FindTemplates())
        EXPECT_TRUE(tilings.insert(TilingOf(t)).second) << TemplateText(t) << " found twice";
    for (const std::string& tiling : tilings)
        EXPECT_TRUE(tilings.count(MirroredTiling(tiling))) << tiling;
    EXPECT_EQ(MirroredTiling(MirroredTiling(TilingOf(BuiltInTemplate))), TilingOf(BuiltInTemplate));
    EXPECT_TRUE(tilings.count(MirroredTiling(TilingOf(BuiltInTemplate))));
}

TEST(Templates, EveryMirrorImageIsAPatternOfTheBoard) {
    std::set<std::string> patterns;
    for (const TemplateTable& t : FindTemplates())
        patterns.insert(PatternOf(TemplateText(t)));
    for (const std::string& p : patterns)
        EXPECT_TRUE(patterns.count(Mirror(p))) << p;
}

TEST(Shapes, EveryOtherTemplateHasItsPuzzles) {
    std::vector<std::string> expected;
    for (const TemplateTable& t : FindTemplates())
        if (t != BuiltInTemplate)
            expected.push_back(TemplateText(t));
    std::vector<std::string> shipped;
    int64_t total = 0;
    int withThousand = 0;
    for (const PuzzleCatalogue& shape : PuzzleCatalogue::ShippedShapes()) {
        shipped.push_back(TemplateText(shape.Table()));
        total += shape.Count();
        withThousand += shape.Count() >= 1000;
    }
    EXPECT_EQ(shipped, expected) << "templates with no puzzle would be left out";
    EXPECT_EQ(total, int64_t{LastPuzzleNumber} - LastBuiltInShapeNumber);
    EXPECT_GE(withThousand, 30);
    EXPECT_EQ(ShapeCount, 1 + int(shipped.size()));
}

TEST(Shapes, NumbersNameTheirShapeAndFirstTheBuiltInOne) {
    const std::map<int, int32_t> first = FirstNumberOfEachShape();
    EXPECT_EQ(first.size(), std::size_t(ShapeCount)) << "every shape has a number";
    EXPECT_EQ(first.at(0), FirstPuzzleNumber);
    for (const int32_t n : {1, 76779, int(LastBuiltInShapeNumber)}) {
        EXPECT_EQ(ShapeOfNumber(n), 0) << n;
        EXPECT_EQ(NumberedPuzzle(n).Template, BuiltInTemplate) << n;
    }
    for (const auto& [shape, n] : first) {
        if (shape == 0)
            continue;
        EXPECT_GE(n, FirstOtherShapeNumber) << "shape " << shape;
        EXPECT_EQ(NumberedPuzzle(n).Template, TemplateOfShape(shape)) << "puzzle " << n;
    }
    EXPECT_EQ(ShapeOfNumber(0), -1);
    EXPECT_EQ(ShapeOfNumber(LastPuzzleNumber + 1), -1);
    // Neighbouring numbers lie on unrelated shapes.
    int changes = 0;
    for (int32_t n = FirstOtherShapeNumber; n < FirstOtherShapeNumber + 200; ++n)
        changes += ShapeOfNumber(n) != ShapeOfNumber(n + 1);
    EXPECT_GT(changes, 180);
}

// Each template through the drop test and the drop over every cell, the hint's placing and the
// solved test, played on a real puzzle of it.
TEST(Shapes, TheRulesReadThePuzzlesTemplate) {
    for (const auto& [shape, number] : FirstNumberOfEachShape()) {
        const PuzzleId id{PuzzleKind::Numbered, number, {}};
        const Puzzle puzzle = NumberedPuzzle(number);
        const std::string text = TemplateText(puzzle.Template);
        const std::string name = "puzzle " + std::to_string(number) + " on " + text;
        for (int j : {0, HorizontalBlockCount}) {
            const GameSession game(id);
            for (int row = 0; row < BoardRows; ++row)
                for (int col = 0; col < BoardCols; ++col) {
                    const char c = At(text, {col, row});
                    const bool fits = c != '.' && (j < HorizontalBlockCount) == (c < '4');
                    ASSERT_EQ(game.DropAccepts(j, {col, row}), fits)
                        << name << ", block " << j << " at " << Cell{col, row};
                    if (!fits)
                        continue;
                    const auto step =
                        game.Drop(j, SpaceAt(game.CurrentPuzzle().Template, {col, row}));
                    ASSERT_TRUE(step) << name << ", block " << j << " at " << Cell{col, row};
                    EXPECT_EQ(step->After.Blocks[j], (BlockPlace{c - '0', Placement::Dropped}))
                        << name << " at " << Cell{col, row};
                }
        }
        // A hint on an empty board puts a block on its space, as hinted.
        GameSession game(id);
        RandomSource random(static_cast<uint64_t>(number));
        const GameSession::HintTaken hint = game.Hint(random);
        ASSERT_EQ(hint.Outcome, HintOutcome::PlacedMissingBlock) << name;
        const int moved = hint.Step->Moved;
        EXPECT_EQ(hint.Step->After.Blocks[moved],
                  (BlockPlace{puzzle.Solution[moved], Placement::Hinted}))
            << name;
        // Every block dropped on its space solves it, the last drop telling so.
        const CivilDate day{2027, 3, 1};
        for (int j = 0; j < BlockCount; ++j) {
            const auto step = game.Drop(j, SpaceAt(puzzle.Template, FirstByHand(text, puzzle.Solution[j])));
            if (!step) {
                EXPECT_EQ(j, moved) << name << ": the hinted block lies there already";
                continue;
            }
            EXPECT_FALSE(game.Solved()) << name;
            game.GoTo(step->After, step->Kind, true, day, 0);
        }
        EXPECT_TRUE(game.Solved()) << name;
        EXPECT_TRUE(game.Finished()) << name;
        // Solved, it spells words of the list in every line.
        const PuzzleWords words = WordsOf(puzzle);
        const std::size_t runs = RunsOf(puzzle.Template).size();
        for (std::size_t r = 0; r < words.size(); ++r)
            EXPECT_EQ(words[r].empty(), r >= runs) << name << ", run " << r;
    }
}

// A game of another shape kept as text, continued from it and finished: the text names the
// number alone, and its template comes back with the puzzle.
TEST(Shapes, AGameOfAnotherShapeIsKeptContinuedAndFinished) {
    const std::map<int, int32_t> first = FirstNumberOfEachShape();
    for (const int shape : {1, ShapeCount / 2, ShapeCount - 1}) {
        const int32_t number = first.at(shape);
        const PuzzleId id{PuzzleKind::Numbered, number, {}};
        GameSession game(id);
        const Puzzle& puzzle = game.CurrentPuzzle();
        ASSERT_NE(puzzle.Template, BuiltInTemplate);
        const std::string text = TemplateText(puzzle.Template);
        const CivilDate day{2027, 3, 1};
        auto dropRight = [&](GameSession& g, int j) {
            const auto step = g.Drop(j, SpaceAt(puzzle.Template, FirstByHand(text, puzzle.Solution[j])));
            ASSERT_TRUE(step) << "puzzle " << number << ", block " << j;
            g.GoTo(step->After, step->Kind, true, day, 1000);
        };
        for (int j = 0; j < 5; ++j)
            dropRight(game, j);
        const std::string kept = game.Serialize(9000);
        EXPECT_NE(kept.find("puzzle numbered " + std::to_string(number) + "\n"), std::string::npos);
        SessionParse back = ParseSession(kept);
        ASSERT_EQ(back.status, SessionParse::Ok) << kept;
        GameSession& continued = *back.session;
        EXPECT_EQ(continued.CurrentPuzzle(), puzzle);
        EXPECT_EQ(continued.CurrentPuzzle().Template, puzzle.Template);
        EXPECT_EQ(continued.State(), game.State());
        EXPECT_FALSE(continued.Finished());
        for (int j = 5; j < BlockCount; ++j)
            dropRight(continued, j);
        EXPECT_TRUE(continued.Solved()) << "puzzle " << number;
        EXPECT_TRUE(continued.Finished()) << "puzzle " << number;
        const auto finishedBack = ParseSession(continued.Serialize(0));
        ASSERT_EQ(finishedBack.status, SessionParse::Ok);
        EXPECT_TRUE(finishedBack.session->Solved());
    }
}

// The other shapes graded by the same score, thirds of their own, and a third each over all.
TEST(Shapes, GradesOfTheOtherShapesAreTheirMeasures) {
    int counts[GradeCount] = {};
    for (int32_t n = FirstOtherShapeNumber; n <= LastPuzzleNumber; n += 1009) {
        const std::optional<Grade> grade = GradeOf(n);
        ASSERT_TRUE(grade) << "puzzle " << n;
        EXPECT_EQ(MeasureGrade(n), grade) << "puzzle " << n;
        ++counts[static_cast<int>(*grade)];
    }
    const int sampled = counts[0] + counts[1] + counts[2];
    for (const Grade grade : Grades) {
        EXPECT_GT(counts[static_cast<int>(grade)], sampled / 4) << GradeName(grade);
        EXPECT_LT(counts[static_cast<int>(grade)], sampled * 5 / 12) << GradeName(grade);
    }
}

} // namespace
