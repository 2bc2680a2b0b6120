// SPDX-License-Identifier: GPL-3.0-or-later
// PuzzleDraw.h: New Puzzle's draw: a number of the chosen grade, not yet played while any remain,
// and sharing no word with the last games played while it can.
#pragma once

#include "Difficulty.h"
#include "GameRecord.h"
#include "Puzzle.h"
#include "Random.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// How many of the last games' words a new puzzle avoids: all the record remembers.
constexpr int RecentGamesAvoided = RecentGameCount;

using PuzzleWords = std::array<std::string, RunCount>;
using WordsOfPuzzle = std::function<PuzzleWords(int32_t number)>;
// Which template a number's puzzle is laid on, as ShapeOfNumber says.
using ShapeOfPuzzle = std::function<int(int32_t number)>;

// A number from `candidates` (ascending): among those not in `played`, or among all of them when
// every one was played; of those, one whose words meet none of the words of `recent` (numbers
// of the last games, any order), else one that meets the fewest. Each such number is equally
// likely. `candidates` must not be empty.
//
// Reading a puzzle's words means finding it (a tenth of a millisecond), so a large pool is not
// read whole: numbers are drawn from it without repeats, RecentDrawSamples at most, and the
// first that meets no recent word is taken; at the end the one that met the fewest. Some
// puzzles sharing nothing remain in any large pool, and among 256 draws one of them is missed
// only when they are very few. A pool of up to RecentDrawSamples numbers is read whole, so the
// rule holds exactly there.
constexpr int RecentDrawSamples = 256;
int32_t DrawPuzzleNumber(const std::vector<int32_t>& candidates, const NumberRuns& played,
                         const std::vector<int32_t>& recent, const WordsOfPuzzle& wordsOf,
                         RandomSource& random);
// The same, and before the words, never a puzzle of the shape of the last game (the last of
// `recent`, which lists the games oldest first) while the pool holds one of another shape:
// of the numbers drawn, one of another shape beats any of the last one's.
int32_t DrawPuzzleNumber(const std::vector<int32_t>& candidates, const NumberRuns& played,
                         const std::vector<int32_t>& recent, const WordsOfPuzzle& wordsOf,
                         const ShapeOfPuzzle& shapeOf, RandomSource& random);

// The same over the shipped puzzles, across their shapes: those of `grade`, or all for none; a 0
// in `recent` is the built-in puzzle.
int32_t DrawPuzzleNumber(const NumberRuns& played, std::optional<Grade> grade,
                         const std::vector<int32_t>& recent, RandomSource& random);

// The words of puzzle `number`, across then down, lowercase, as many as its template has runs and
// the places after them empty; all empty outside the numbers.
PuzzleWords WordsOfNumber(int32_t number);
// The words `puzzle` spells when solved, across then down, lowercase, likewise.
PuzzleWords WordsOf(const Puzzle& puzzle);
