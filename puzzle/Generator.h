// Generator.h: numbered puzzles filled from the word list, the placements of a puzzle that spell
// words, and the count of every puzzle the list allows.
#pragma once

#include "Puzzle.h"
#include "WordList.h"

#include <cstdint>

constexpr int32_t FirstPuzzleNumber = 1;
constexpr int32_t LastPuzzleNumber = 2147483647;

// The puzzle with this number: the same for the same number and list on every platform. Its nine
// runs spell words of the list, no direction has two blocks alike, exactly one placement spells
// words, and neither direction's blocks lie in the order of their spaces. Any number is accepted;
// FirstPuzzleNumber..LastPuzzleNumber are the ones a player can name.
Puzzle NumberedPuzzle(int32_t number, const WordList& words = WordList::Shipped());

// Of the 4! x 4! placements of the blocks on the spaces of their direction, how many spell words
// of the list in all nine runs. A placement is a choice of space for each block, so blocks alike
// make more than one placement of the same board.
int CountPlacements(const Puzzle& puzzle, const WordList& words = WordList::Shipped());

// Whether two blocks of one direction carry the same letters.
bool HasRepeatedBlock(const Puzzle& puzzle);

// Every way to fill the template's cells with words of the list in all nine runs, sorted out.
// Blocks shuffled among the spaces of their direction make the same puzzle again, so a puzzle is
// a filled board: the fair ones (no block repeated, one placement) are the puzzles a number can
// give, and no two of them share their blocks.
struct PuzzleCount {
    int64_t Fills = 0;
    int64_t WithRepeatedBlock = 0;
    int64_t WithOtherPlacements = 0;
    int64_t Fair = 0;
};
PuzzleCount CountPuzzles(const WordList& words = WordList::Shipped());
