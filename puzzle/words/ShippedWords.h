// ShippedWords.h: words.txt as compiled into the program (by EmbedWords.cmake at build time).
#pragma once

// Count words of Length letters, back to back without separators, in the list's order.
struct ShippedWordBlock {
    int Length;
    int Count;
    const char* Letters;
};

// Lengths 3, 4 and 5, in that order.
extern const ShippedWordBlock ShippedWordBlocks[3];
