// SPDX-License-Identifier: GPL-3.0-or-later
// ShippedWords.h: the word files as compiled into the program (by EmbedWords.cmake at build time).
#pragma once

#include <cstdint>

// Count words of Length letters, back to back without separators, in the file's order, and how
// often each is used where the file says so (Uses[i] for word i; null otherwise).
struct ShippedWordBlock {
    int Length;
    int Count;
    const char* Letters;
    const uint32_t* Uses;
};

// words.txt, lengths 3, 4 and 5 in that order: the words puzzles are made of, with their counts
// in SUBTLEX-US.
extern const ShippedWordBlock ShippedWordBlocks[3];
// more-words.txt, likewise: the big list's words that words.txt lacks, read only when a puzzle is
// checked for another arrangement.
extern const ShippedWordBlock MoreWordBlocks[3];
